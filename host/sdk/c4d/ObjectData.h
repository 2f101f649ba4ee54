#pragma once

#include "c4d/Matrix.h"
#include "c4d/NodeData.h"
#include "c4d/Vector.h"

namespace c4d {

class BaseDocument;
class BaseObject;
class BaseThread;
class HierarchyHelp;
class SplineObject;

// The host's record of one interactive handle: its position in the
// object's own coordinates.
struct HandleInfo {
    Vector position;
};

// The plug-in part of a scene object: generators, spline generators and
// modifiers. The defaults below are the host's.
class ObjectData : public NodeData {
public:
    // A generator's virtual objects: a new uninserted tree the host takes
    // over as the cache, the cache it has (GetCache) when nothing changed,
    // or null.
    virtual BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) {
        (void)op;
        (void)hh;
        return nullptr;
    }
    // A modifier deforms op, an object below it; op_mg and mod_mg are the
    // world matrices of the deformed object and of the modifier.
    virtual Bool ModifyObject(BaseObject* mod, BaseDocument* doc, BaseObject* op, const Matrix& op_mg,
                              const Matrix& mod_mg, Real lod, Long flags, BaseThread* thread) {
        (void)mod;
        (void)doc;
        (void)op;
        (void)op_mg;
        (void)mod_mg;
        (void)lod;
        (void)flags;
        (void)thread;
        return true;
    }
    // A spline generator's spline: new and uninserted, the host's from then
    // on; null when there is none.
    virtual SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* thread) {
        (void)op;
        (void)doc;
        (void)lod;
        (void)thread;
        return nullptr;
    }
    // Asked before the host uses a modifier: a modifier that knows it
    // changed says so with op->SetDirty.
    virtual void CheckDirty(BaseObject* op, BaseDocument* doc) {
        (void)op;
        (void)doc;
    }
    // Interactive handles: how many there are, where handle i sits, and
    // what dragging it to p (object coordinates) does.
    virtual Long GetHandleCount(BaseObject* op) {
        (void)op;
        return 0;
    }
    virtual void GetHandle(BaseObject* op, Long i, HandleInfo& info) {
        (void)op;
        (void)i;
        (void)info;
    }
    virtual void SetHandle(BaseObject* op, Long i, Vector p, const HandleInfo& info) {
        (void)op;
        (void)i;
        (void)p;
        (void)info;
    }
};

}  // namespace c4d
