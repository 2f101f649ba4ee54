#pragma once

#include <cmath>

#include "c4d/BaseList2D.h"
#include "c4d/BaseTag.h"
#include "c4d/HostApi.h"
#include "c4d/Ids.h"
#include "c4d/Matrix.h"

namespace c4d {

class AliasTrans;
class BaseDocument;
class HierarchyHelp;
class LineObject;
class SplineObject;
class VariableTag;

// A scene object: the host's own types and plug-in objects alike.
class BaseObject : public BaseList2D {
public:
    BaseObject* GetNext() override = 0;
    BaseObject* GetPred() override = 0;
    BaseObject* GetUp() override = 0;
    BaseObject* GetDown() override = 0;
    BaseObject* GetDownLast() override = 0;

    // OBJECT_* flags: a plug-in object's registered info, the host's own
    // for its types.
    virtual Long GetInfo() = 0;

    // Tags. Without a predecessor a tag goes in front; the host keeps its
    // data tags (points, polygons, segments, line) at the end.
    virtual BaseTag* GetFirstTag() = 0;
    // The nr-th tag of the type, null when there is none.
    virtual BaseTag* GetTag(Long type, Long nr = 0) = 0;
    // Takes the nr-th tag of the type off and frees it.
    virtual void KillTag(Long type, Long nr = 0) = 0;
    // The tag moves onto this object (taken off another first).
    virtual void InsertTag(BaseTag* tag, BaseTag* pred = nullptr) = 0;
    // A new tag of the type on this object; a plug-in tag is made through its
    // allocator and Init. Null when it cannot be made.
    virtual BaseTag* MakeTag(Long type, BaseTag* pred = nullptr) = 0;
    virtual VariableTag* MakeVariableTag(Long type, Long count, BaseTag* pred = nullptr) = 0;
    // Phong shading: on makes or updates the Phong tag, off removes it.
    virtual Bool SetPhong(Bool on, Bool angleLimit, Real angle) = 0;

    // The matrix relative to the parent, and the world matrix through the
    // parents (GetUp).
    virtual Matrix GetMl() = 0;
    virtual void SetMl(const Matrix& m) = 0;
    virtual Matrix GetMg() = 0;
    virtual void SetMg(const Matrix& m) = 0;
    // The parent's world matrix; the identity for an object without a parent.
    Matrix GetUpMg() {
        BaseObject* up = GetUp();
        return up ? up->GetMg() : Matrix();
    }
    Vector GetRelPos() { return GetMl().off; }
    // Heading, pitch and bank of the matrix's axes: the turns about y, x and
    // z, in that order, that carry the unit axes onto them.
    Vector GetRelRot() {
        const Matrix m = GetMl();
        const Real lx = std::sqrt(m.v1 * m.v1), ly = std::sqrt(m.v2 * m.v2), lz = std::sqrt(m.v3 * m.v3);
        if (lx == 0.0 || ly == 0.0 || lz == 0.0) return Vector();
        const Real pitch = -m.v3.y / lz;
        return Vector(std::atan2(m.v3.x, m.v3.z), std::asin(pitch < -1.0 ? -1.0 : pitch > 1.0 ? 1.0 : pitch),
                      std::atan2(m.v1.y / lx, m.v2.y / ly));
    }
    // The lengths of the matrix's axes.
    Vector GetRelScale() {
        const Matrix m = GetMl();
        return Vector(std::sqrt(m.v1 * m.v1), std::sqrt(m.v2 * m.v2), std::sqrt(m.v3 * m.v3));
    }

    // The generator's cache (its virtual objects), null when it has none;
    // and, for the root of a cache, the generator that holds it.
    virtual BaseObject* GetCache() = 0;
    virtual BaseObject* GetCacheParent() = 0;
    // The document holding the object (through parents and cache parents).
    virtual BaseDocument* GetDocument() = 0;
    // The object as a spline: a spline itself, the spline form of a spline
    // primitive (owned by the primitive, valid until it changes), else null.
    virtual SplineObject* GetRealSpline() = 0;

    // Dirty counters: SetDirty bumps the counters the DIRTYFLAGS select,
    // GetDirty sums them, IsDirty compares them with what they were at the
    // end of the host's last evaluation pass (an object the pass has not
    // seen is dirty). Writing into GetDataInstance bumps nothing.
    virtual void SetDirty(Long flags) = 0;
    virtual ULong GetDirty(Long flags) = 0;
    virtual Bool IsDirty(Long flags) = 0;

    // A generator's cache test: true when there is no cache, the level of
    // detail changed or the children or tags changed since the cache was
    // made.
    virtual Bool CheckCache(HierarchyHelp* hh) = 0;
    BaseObject* GetCache(HierarchyHelp* hh) {
        (void)hh;
        return GetCache();
    }
    // The dependence list of a generator: the objects its cache was built
    // from, with their dirty counts. A new list is filled with
    // AddDependence and, when the host installs a new cache, kept as the
    // cache's; CompareDependenceList tells whether the new list equals it.
    virtual void NewDependenceList() = 0;
    virtual void AddDependence(HierarchyHelp* hh, BaseObject* op) = 0;
    virtual Bool CompareDependenceList() = 0;
    virtual void TouchDependenceList() = 0;
    // Marks the object as used by a generator.
    virtual void Touch() = 0;
    // A caller-owned copy of child (one of this generator's inputs) with
    // its tags and children. With a dirty flag, null unless the child
    // changed since this generator last asked; then the flag is set.
    virtual BaseObject* GetHierarchyClone(HierarchyHelp* hh, BaseObject* child, Long flags, Bool* dirty,
                                          AliasTrans* trans) = 0;
    // The host's line object of child, a spline among this generator's
    // inputs, after its modifiers ran; the host keeps it. mres receives
    // the line's matrix; dirty is set when the line or the child's matrix
    // changed since this generator last asked. Null when child is no spline.
    virtual LineObject* GetVirtualLineObject(BaseObject* child, HierarchyHelp* hh, const Matrix& mloc,
                                             Bool keepSpline, Bool recurse, Matrix* mres, Bool* dirty) = 0;
    // Copies of the tags that pass the filters onto dest, in front of its
    // tags: each filter is -1 (any), 0 (tags without) or 1 (tags with) the
    // TAG_VISIBLE, TAG_VARIABLE and TAG_HIERARCHICAL info.
    virtual Bool CopyTagsTo(BaseObject* dest, Long visible, Long variable, Long hierarchical, AliasTrans* trans) = 0;
    // MODE_ON, MODE_OFF or MODE_UNDEF (the default).
    virtual Long GetEditorMode() = 0;
    virtual void SetEditorMode(Long mode) = 0;
    virtual Long GetRenderMode() = 0;
    virtual void SetRenderMode(Long mode) = 0;

    // A new object of the type (a plug-in object is made through its
    // registered allocator and initialised); null when it cannot be made.
    static BaseObject* Alloc(Long type) {
        const HostApi* t = hostTable();
        return t ? t->objectAlloc(t->context, type) : nullptr;
    }
    // Destroys the object with its children, tags and cache. An object still
    // in a tree or a document is taken out first (a misuse the host
    // records).
    static void Free(BaseObject*& object) {
        const HostApi* t = hostTable();
        if (t && object) t->atomFree(t->context, object);
        object = nullptr;
    }
};

inline BaseObject* BaseContainer::GetObjectLink(Long id, const BaseDocument* doc) const {
    return static_cast<BaseObject*>(GetLink(id, doc, Obase));
}

}  // namespace c4d
