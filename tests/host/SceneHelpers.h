#pragma once

#include <cstddef>
#include <string>

#include "Recorder.h"
#include "c4d/BaseDocument.h"
#include "c4d/AtomArray.h"
#include "c4d/BaseObject.h"
#include "c4d/ModelingCommand.h"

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

// The one object command 245 makes of op, with doc as the command's
// document; caller-owned. Null when the command fails or gives no object.
inline c4d::BaseObject* currentState(c4d::BaseDocument* doc, c4d::BaseObject* op) {
    c4d::ModelingCommandData data;
    data.doc = doc;
    data.op = op;
    if (!c4d::SendModelingCommand(c4d::MCOMMAND_CURRENTSTATETOOBJECT, data) || !data.result) return nullptr;
    return data.result->GetCount() == 1 ? static_cast<c4d::BaseObject*>(data.result->GetIndex(0)) : nullptr;
}

// How many calls of the kind the host's passes made on objects of the name.
inline size_t passCalls(const host::Recorder& recorder, const std::string& call, const std::string& object) {
    size_t n = 0;
    for (const host::PassCall& c : recorder.passCalls) n += c.call == call && c.object == object;
    return n;
}

}  // namespace scene
