/*
 * Settles who deletes the name table as the state is copied. Both kinds of copy run through the
 * assignment, which shares the table's pointer without taking it over, so the state that created
 * the table must outlive its copies.
 */
#include "scene/GenerateState.h"

#include <new>

#include "scene/NameCodes.h"

namespace sylvo {

GenerateState::GenerateState(ProgressHolder* holder)
    : nameCodes(new (std::nothrow) NameCodes()), progress(holder) {
    ownsNameCodes = nameCodes != nullptr;
}

// The member defaults are already set here, so the assignment finds no owned table to release.
GenerateState::GenerateState(const GenerateState& other) { *this = other; }

GenerateState& GenerateState::operator=(const GenerateState& other) {
    if (this == &other) return *this;
    // Taking back a copy of its own table keeps it owned.
    const bool keepOwned = ownsNameCodes && other.nameCodes == nameCodes;
    // Has to come before nameCodes is overwritten, or the owned table would leak.
    if (!keepOwned) releaseNameCodes();
    matrix = other.matrix;
    materialIndex = other.materialIndex;
    hidden = other.hidden;
    nameCodes = other.nameCodes;
    ownsNameCodes = keepOwned;
    growth = other.growth;
    thickness = other.thickness;
    density = other.density;
    index = other.index;
    count = other.count;
    depth = other.depth;
    progress = other.progress;
    progressBase = other.progressBase;
    progressRange = other.progressRange;
    pruneNode = other.pruneNode;
    traversal = other.traversal;
    return *this;
}

GenerateState::~GenerateState() { releaseNameCodes(); }

void GenerateState::releaseNameCodes() {
    if (ownsNameCodes) delete nameCodes;
    nameCodes = nullptr;
    ownsNameCodes = false;
}

}  // namespace sylvo
