#include "SceneSearch.h"

#include "Branch.h"
#include "SylvoTag.h"
#include "c4d/Ids.h"

// Both searches end: the host refuses hierarchy cycles, and only a cache
// root, which has no parent, carries a cache parent.
c4d::BaseTag* findDataTag(c4d::BaseObject* object) {
    while (object) {
        if (c4d::BaseTag* tag = object->GetTag(SylvoTag::ID, 0)) return tag;
        if (c4d::BaseTag* tag = findDataTag(object->GetUp())) return tag;
        object = object->GetCacheParent();
    }
    return nullptr;
}

c4d::BaseObject* findBranchOrSweepAncestor(c4d::BaseObject* object, int levels) {
    while (object && levels > 0) {
        const c4d::Long type = object->GetType();
        if (type == c4d::Osweep || type == BranchObject::ID) return object;
        --levels;
        if (c4d::BaseObject* found = findBranchOrSweepAncestor(object->GetUp(), levels)) return found;
        object = object->GetCacheParent();
    }
    return nullptr;
}

c4d::BaseObject* grandparent(c4d::BaseObject* object) {
    c4d::BaseObject* parent = object ? object->GetUp() : nullptr;
    return parent ? parent->GetUp() : nullptr;
}
