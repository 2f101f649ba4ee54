#pragma once

#include "c4d/Types.h"

namespace c4d {

class BaseDocument;
class BaseThread;

// What the host hands a generator it asks for its virtual objects: the
// document being evaluated (null outside one), the level of detail and the
// thread (null when the work cannot be stopped).
class HierarchyHelp {
public:
    HierarchyHelp(BaseDocument* doc, Real lod, BaseThread* thread) : doc_(doc), lod_(lod), thread_(thread) {}
    BaseDocument* GetDocument() const { return doc_; }
    Real GetLOD() const { return lod_; }
    BaseThread* GetThread() const { return thread_; }

private:
    BaseDocument* doc_;
    Real lod_;
    BaseThread* thread_;
};

}  // namespace c4d
