#pragma once

#include <cstddef>
#include <string>

#include "Recorder.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseObject.h"

// Scene building and pass records shared by the host test folders.
namespace scene {

// Names the object and puts it last under parent or, without one, first in
// the document; answers it (null stays null).
inline c4d::BaseObject* place(c4d::BaseDocument* doc, c4d::BaseObject* o, const char* name, c4d::BaseObject* parent) {
    if (!o) return nullptr;
    o->SetName(name);
    if (parent) {
        o->InsertUnderLast(parent);
    } else {
        doc->InsertObject(o, nullptr, nullptr);
    }
    return o;
}

// How many calls of the kind the host's passes made on objects of the name.
inline size_t passCalls(const host::Recorder& recorder, const std::string& call, const std::string& object) {
    size_t n = 0;
    for (const host::PassCall& c : recorder.passCalls) n += c.call == call && c.object == object;
    return n;
}

}  // namespace scene
