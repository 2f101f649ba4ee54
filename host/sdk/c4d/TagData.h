#pragma once

#include "c4d/NodeData.h"

namespace c4d {

class BaseDocument;
class BaseObject;
class BaseTag;
class BaseThread;

// Answers of TagData::Execute.
inline constexpr Long EXECUTIONRESULT_OK = 0;

// The plug-in part of a tag. The host runs Execute once per evaluation for a
// tag registered as an expression, with the object that carries it.
class TagData : public NodeData {
public:
    virtual Long Execute(BaseTag* tag, BaseDocument* doc, BaseObject* op, BaseThread* thread, Long priority,
                         Long flags) {
        (void)tag, (void)doc, (void)op, (void)thread, (void)priority, (void)flags;
        return EXECUTIONRESULT_OK;
    }
};

}  // namespace c4d
