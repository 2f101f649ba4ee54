#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "foundation/EarCover.h"
#include "foundation/Triangulator.h"

namespace sylvo {

// The vertices of an outline still being clipped, in no particular order,
// their coordinates in two arrays that the ear test reads front to back.
// The arrays run on to a multiple of four entries, for the search's groups
// of four; the s of those past the live ones reads NaN, which no covering
// test passes. Works in storage the caller provides.
class LiveVertices {
public:
    static size_t paddedCount(size_t n) { return (n + 3) / 4 * 4; }

    struct Storage {
        double* s;         // paddedCount(n) entries
        double* t;         // paddedCount(n) entries
        uint32_t* slot;    // n entries: where each vertex sits
        uint32_t* vertex;  // n entries: the vertex at each place
    };

    // All n vertices (projected, by vertex index) live.
    LiveVertices(const PlanePoint* vertices, uint32_t n, Storage storage);

    // A clipped vertex gives its place to the last live one.
    void remove(uint32_t vertex) {
        const uint32_t place = at_.slot[vertex], last = --count_;
        const uint32_t moved = at_.vertex[last];
        at_.s[place] = at_.s[last];
        at_.t[place] = at_.t[last];
        at_.s[last] = kNone;
        at_.vertex[place] = moved;
        at_.slot[moved] = place;
    }

    // Some live vertex other than u, v and w (which must be live) lies in
    // the triangle. The three read NaN during the search.
    bool anyCovered(const EarTriangle& triangle, uint32_t u, uint32_t v, uint32_t w) {
        double* const s = at_.s;
        const uint32_t su = at_.slot[u], sv = at_.slot[v], sw = at_.slot[w];
        s[su] = s[sv] = s[sw] = kNone;
        const bool covered = anyPointCovered(triangle, s, at_.t, paddedCount(count_));
        s[su] = vertices_[u].s;
        s[sv] = vertices_[v].s;
        s[sw] = vertices_[w].s;
        return covered;
    }

    uint32_t count() const { return count_; }

private:
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

    const PlanePoint* vertices_;
    Storage at_;
    uint32_t count_;
};

}  // namespace sylvo
