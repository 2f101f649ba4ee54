#pragma once

#include "c4d/SceneLoaderData.h"

// The scene loader for classic plant files. It recognises no file yet.
class SyvImport : public c4d::SceneLoaderData {
public:
    static constexpr c4d::Long ID = 1009919;
    static c4d::NodeData* Alloc();

    c4d::Bool Identify(c4d::GeListNode* node, const c4d::Filename& name, const c4d::UChar* probe,
                       c4d::Long size) override;
    c4d::Long Load(c4d::GeListNode* node, const c4d::Filename& name, c4d::BaseDocument* doc, c4d::Long filterFlags,
                   c4d::String* error, c4d::BaseThread* thread) override;
};

// Answers false when the loader's name resource is blank; otherwise the
// host's verdict on the loader. A refused description is reported on the
// console and the loader registered all the same.
bool RegisterSyvImport();
