#pragma once

#include "c4d/BaseContainer.h"
#include "c4d/GeListNode.h"

namespace c4d {

// A named node with a container of settings.
class BaseList2D : public GeListNode {
public:
    virtual String GetName() const = 0;
    virtual void SetName(const String& name) = 0;
    // The node's own container; changes through it are the node's.
    virtual BaseContainer* GetDataInstance() = 0;
    BaseContainer GetData() { return *GetDataInstance(); }
    void SetData(const BaseContainer& data) { *GetDataInstance() = data; }
};

}  // namespace c4d
