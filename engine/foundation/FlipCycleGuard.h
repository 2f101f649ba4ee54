#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "foundation/EdgeTable.h"

namespace sylvo {

// The triangles of a flip pass, written through here so that, once a state
// is remembered, each change counts how many triangles differ from it.
class WatchedTriangles {
public:
    explicit WatchedTriangles(std::span<uint32_t> triangles) : triangles_(triangles) {}

    std::span<const uint32_t> indices() const { return triangles_; }
    void set(int32_t t, int32_t p, int32_t q, int32_t r) {
        const size_t at = 3 * static_cast<size_t>(t);
        const bool before = watching_ && sameAsRemembered(at);
        triangles_[at] = static_cast<uint32_t>(p);
        triangles_[at + 1] = static_cast<uint32_t>(q);
        triangles_[at + 2] = static_cast<uint32_t>(r);
        if (!watching_) return;
        const bool after = sameAsRemembered(at);
        if (before && !after) ++differences_;
        if (!before && after) --differences_;
    }

    // False (nothing remembered) when no room is left for the copy.
    bool remember();
    bool asRemembered() const { return watching_ && differences_ == 0; }

private:
    bool sameAsRemembered(size_t at) const {
        return triangles_[at] == remembered_[at] && triangles_[at + 1] == remembered_[at + 1] &&
               triangles_[at + 2] == remembered_[at + 2];
    }

    std::span<uint32_t> triangles_;
    std::unique_ptr<uint32_t[]> remembered_;
    size_t differences_ = 0;
    bool watching_ = false;
};

// Tells when an edge-flip pass has come back to a state it was in before
// (triangles, edge records and their flags all equal), from which it would
// repeat itself forever. Brent's method: the state is remembered at
// power-of-two steps and each later state is compared with it, so a cycle is
// found within a few of its lengths after the pass enters it. The table and
// the triangles keep count of what differs from the remembered state, so a
// comparison costs nothing.
class FlipCycleGuard {
public:
    // Called before each test with the pass's current state; true once the
    // state equals the one remembered. Without room to remember a state it
    // never answers true.
    bool repeats(WatchedTriangles& triangles, EdgeTable& edges) {
        if (remembered_ && edges.asRemembered() && triangles.asRemembered()) return true;
        if (!remembered_ || ++steps_ == power_) remember(triangles, edges);
        return false;
    }

private:
    void remember(WatchedTriangles& triangles, EdgeTable& edges);

    bool remembered_ = false;
    size_t power_ = 1;
    size_t steps_ = 0;
};

}  // namespace sylvo
