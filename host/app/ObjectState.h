#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "c4d/Ids.h"

namespace host {

class HostNode;

// The monotonic dirty counters of an object.
struct DirtyCounters {
    uint32_t matrix = 0;
    uint32_t data = 0;
    uint32_t children = 0;
    uint32_t tags = 0;

    uint32_t sum(int32_t flags) const {
        uint32_t s = 0;
        if (flags & c4d::DIRTYFLAGS_MATRIX) s += matrix;
        if (flags & c4d::DIRTYFLAGS_DATA) s += data;
        if (flags & c4d::DIRTYFLAGS_CHILDREN) s += children;
        if (flags & c4d::DIRTYFLAGS_TAGS) s += tags;
        return s;
    }
    void bump(int32_t flags) {
        if (flags & c4d::DIRTYFLAGS_MATRIX) ++matrix;
        if (flags & c4d::DIRTYFLAGS_DATA) ++data;
        if (flags & c4d::DIRTYFLAGS_CHILDREN) ++children;
        if (flags & c4d::DIRTYFLAGS_TAGS) ++tags;
    }
    bool operator==(const DirtyCounters&) const = default;
};

// What a generator last learnt of one of its inputs, by the input's serial.
struct InputAsk {
    bool hasChecksum = false;
    uint64_t checksum = 0;  // GetHierarchyClone: the subtree's structure and counters
    bool askedLine = false;
    uint64_t lineBuild = 0;  // GetVirtualLineObject: the line cache it saw
    uint32_t matrix = 0;     // and the input's matrix counter
};

// (object serial, dirty sum) entries of a dependence list.
using DependenceList = std::vector<std::pair<int64_t, uint32_t>>;

// What the host knows of a generator's cache and inputs; saved and put
// back around a private evaluation (the current-state conversion).
struct GeneratorState {
    bool built = false;  // the pass installed a cache answer
    double lod = 0.0;
    uint32_t children = 0;
    uint32_t tags = 0;
    DependenceList pending;
    DependenceList committed;
    std::map<int64_t, InputAsk> inputs;
};

// How a spline's line cache was made: the spline's data counter, the
// contour it came from (serial, 0 for none) and the modifier children with
// their data counters, in child order.
struct LineSignature {
    uint32_t data = 0;
    int64_t contour = 0;
    std::vector<std::pair<int64_t, uint32_t>> modifiers;
    bool operator==(const LineSignature&) const = default;
};

// The evaluation side of an object.
struct ObjectState {
    DirtyCounters dirty;
    bool hasBaseline = false;
    DirtyCounters baseline;
    int32_t editorMode = c4d::MODE_UNDEF;
    int32_t renderMode = c4d::MODE_UNDEF;
    GeneratorState generator;
    // The host-owned line cache and, for a plug-in spline generator, the
    // spline its GetContour gave with the data counter it was asked at.
    HostNode* line = nullptr;
    uint64_t lineBuild = 0;
    LineSignature lineSignature;
    HostNode* contour = nullptr;
    uint32_t contourData = 0;
};

}  // namespace host
