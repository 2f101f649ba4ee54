#pragma once

#include "c4d/Filename.h"
#include "c4d/Ids.h"
#include "c4d/NodeData.h"

namespace c4d {

class BaseDocument;
class BaseThread;

// The plug-in part of a scene loader. The host asks Identify with the first
// bytes of a file, then Load into a document.
class SceneLoaderData : public NodeData {
public:
    virtual Bool Identify(GeListNode* node, const Filename& name, const UChar* probe, Long size) {
        (void)node;
        (void)name;
        (void)probe;
        (void)size;
        return false;
    }
    virtual Long Load(GeListNode* node, const Filename& name, BaseDocument* doc, Long filterFlags, String* error,
                      BaseThread* thread) {
        (void)node;
        (void)name;
        (void)doc;
        (void)filterFlags;
        (void)error;
        (void)thread;
        return FILEERROR_READ;
    }
};

}  // namespace c4d
