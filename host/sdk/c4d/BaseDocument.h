#pragma once

#include "c4d/BaseList2D.h"
#include "c4d/BaseMaterial.h"
#include "c4d/BaseObject.h"
#include "c4d/BaseTime.h"
#include "c4d/HostApi.h"

namespace c4d {

// A scene: top-level objects and materials, the current time and frame rate.
class BaseDocument : public BaseList2D {
public:
    // With no parent the object becomes a top-level object, after pred or
    // first; else a child of parent, after pred or first. An object still
    // in a tree is taken out first; nothing happens on a cycle. With
    // checknames the host makes the name unique among the document's
    // objects (the stand-in host renames nothing).
    virtual void InsertObject(BaseObject* op, BaseObject* parent, BaseObject* pred, Bool checknames = false) = 0;
    virtual BaseObject* GetFirstObject() = 0;
    // After pred or, without one, first; checknames as for objects.
    virtual void InsertMaterial(BaseMaterial* material, BaseMaterial* pred = nullptr, Bool checknames = false) = 0;
    virtual BaseMaterial* GetFirstMaterial() = 0;
    virtual BaseTime GetTime() = 0;
    virtual Long GetFps() = 0;
    // The object the user has selected, when it is in this document.
    virtual BaseObject* GetActiveObject() = 0;
    // The document's time range.
    virtual BaseTime GetMinTime() = 0;
    virtual void SetMinTime(const BaseTime& t) = 0;
    virtual BaseTime GetMaxTime() = 0;
    virtual void SetMaxTime(const BaseTime& t) = 0;

    static BaseDocument* Alloc() {
        const HostApi* t = hostTable();
        return t ? t->documentAlloc(t->context) : nullptr;
    }
    // Frees the document with every object and material it holds.
    static void Free(BaseDocument*& doc) {
        const HostApi* t = hostTable();
        if (t && doc) t->atomFree(t->context, doc);
        doc = nullptr;
    }
};

inline BaseDocument* GetActiveDocument() {
    const HostApi* t = hostTable();
    return t ? t->activeDocument(t->context) : nullptr;
}

}  // namespace c4d
