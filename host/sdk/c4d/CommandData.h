/*
 * Gives menu commands default answers, so a subclass overrides just the calls it needs.
 */
#pragma once

#include "c4d/BaseData.h"
#include "c4d/Ids.h"

namespace c4d {

class BaseDocument;

// A menu command.
class CommandData : public BaseData {
public:
    virtual Bool Execute(BaseDocument* doc) {
        (void)doc;
        return false;
    }
    virtual Long GetState(BaseDocument* doc) {
        (void)doc;
        // The default ignores doc, so a null document changes nothing.
        return CMD_ENABLED;
    }
    virtual Bool RestoreLayout(void* layout) {
        (void)layout;
        return false;
    }
};

}  // namespace c4d
