#pragma once

#include "c4d/C4DAtom.h"

namespace c4d {

class NodeData;

// A node of a host hierarchy. Inserting a node that is still in a tree takes
// it out first; an insertion that would make a node its own ancestor is
// refused and changes nothing.
class GeListNode : public C4DAtom {
public:
    virtual GeListNode* GetNext() = 0;
    virtual GeListNode* GetPred() = 0;
    virtual GeListNode* GetUp() = 0;
    virtual GeListNode* GetDown() = 0;
    virtual GeListNode* GetDownLast() = 0;

    virtual void InsertBefore(GeListNode* node) = 0;
    virtual void InsertAfter(GeListNode* node) = 0;
    virtual void InsertUnder(GeListNode* node) = 0;
    virtual void InsertUnderLast(GeListNode* node) = 0;
    virtual void Remove() = 0;

    // The plug-in part of a plug-in node, null for the host's own types.
    virtual NodeData* GetNodeData(Long index = 0) = 0;
    template <class T>
    T* GetNodeData() {
        return static_cast<T*>(GetNodeData(0));
    }
};

}  // namespace c4d
