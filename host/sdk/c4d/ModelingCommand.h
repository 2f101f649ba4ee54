#pragma once

#include "c4d/AtomArray.h"
#include "c4d/BaseContainer.h"
#include "c4d/HostApi.h"
#include "c4d/Ids.h"

namespace c4d {

class BaseDocument;
class BaseObject;

// The arguments of a modeling command and, after it, its results. The
// result array belongs to the data and goes with it; the objects in it
// belong to the caller.
struct ModelingCommandData {
    BaseDocument* doc = nullptr;
    BaseObject* op = nullptr;
    BaseContainer* bc = nullptr;
    Long mode = 0;
    Long flags = 0;
    AtomArray* result = nullptr;

    ModelingCommandData() = default;
    ModelingCommandData(const ModelingCommandData&) = delete;
    ModelingCommandData& operator=(const ModelingCommandData&) = delete;
    ~ModelingCommandData() { AtomArray::Free(result); }
};

// MCOMMAND_CURRENTSTATETOOBJECT turns op, in its document or in none, into
// new objects of its current state: polygon objects for meshes and
// primitives, splines for splines, a Null for a Null, with op's children
// converted below.
inline Bool SendModelingCommand(Long command, ModelingCommandData& data) {
    const HostApi* t = hostTable();
    return t && t->sendModelingCommand(t->context, command, &data);
}

}  // namespace c4d
