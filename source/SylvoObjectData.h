#pragma once

#include "c4d/ObjectData.h"
#include "c4d/Types.h"
#include "components/Simple.h"

// The base of the plug-in's engine-backed objects. Each concrete class
// derives from it and from its component; the one Simple of an object is
// its component, and every call on the component here goes through it.
class SylvoObjectData : public c4d::ObjectData, public virtual sylvo::Simple {
public:
    // Writes 1115 = false and the component's defaults (size 100); false
    // when the component fails or a default could not be written.
    c4d::Bool Init(c4d::GeListNode* node) override;
    // The generation request: the component's mesh with the children's
    // copies at its outputs, the host's cache when nothing changed, or null.
    c4d::BaseObject* GetVirtualObjects(c4d::BaseObject* op, c4d::HierarchyHelp* hh) override;
    // Bends a line object below the modifier; always true.
    c4d::Bool ModifyObject(c4d::BaseObject* mod, c4d::BaseDocument* doc, c4d::BaseObject* op, const c4d::Matrix& op_mg,
                           const c4d::Matrix& mod_mg, c4d::Real lod, c4d::Long flags,
                           c4d::BaseThread* thread) override;
    c4d::SplineObject* GetContour(c4d::BaseObject* op, c4d::BaseDocument* doc, c4d::Real lod,
                                  c4d::BaseThread* thread) override;

    // The dirty count (matrix and data) last seen on the object linked at
    // 1120; -1 when none has been seen. Neither stored nor copied.
    c4d::Long linkDirty = -1;
};
