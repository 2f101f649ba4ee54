#pragma once

#include <cstdint>

#include "foundation/Matrix4.h"

namespace sylvo {

class NameCodes;
class Node;
class ProgressHolder;

// What one traversal of the scene graph shares beyond the name table:
// whether it was cancelled, and whether the depth warning was given.
struct Traversal {
    bool cancelled = false;
    bool depthWarned = false;
};

// The state handed down Node::generate. Generation changes the state it is
// given (matrix, material, hidden flag, pruning node); each child gets a
// fresh copy. A copy never owns the name table, whatever the source does.
class GenerateState {
public:
    // No name table, no progress holder.
    GenerateState() = default;
    // The state a whole generation starts from: a new empty name table of
    // its own (none when its memory cannot be had) and the given holder,
    // which may be null; the import hands globalProgressHolder().
    explicit GenerateState(ProgressHolder* holder);
    GenerateState(const GenerateState& other);
    GenerateState& operator=(const GenerateState& other);
    virtual ~GenerateState();

    // The accumulated world-to-object matrix: the inverse of the
    // accumulated placement.
    Matrix4 matrix;
    int32_t materialIndex = -1;
    bool hidden = false;
    NameCodes* nameCodes = nullptr;
    bool ownsNameCodes = false;
    // Handed to the shape as 6000, 6003 and 6004, then 6001 and 6002.
    double growth = 1.0;
    double thickness = 1.0;
    double density = 1.0;
    int32_t index = 0;
    int32_t count = 1;
    uint32_t depth = 0;
    ProgressHolder* progress = nullptr;
    double progressBase = 0.0;
    double progressRange = 1.0;
    // The nearest enclosing node whose shape is "ClassicPrune".
    Node* pruneNode = nullptr;
    // Set by Node::generate for the length of the traversal it starts.
    Traversal* traversal = nullptr;

private:
    void releaseNameCodes();
};

}  // namespace sylvo
