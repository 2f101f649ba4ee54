#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "foundation/EarCover.h"
#include "foundation/Triangulator.h"

namespace sylvo {

// A uniform grid over the vertices of an outline still being clipped, so that
// an ear test looks only at the vertices near its triangle. The region it
// searches is the triangle's box widened by a bound on the rounding of the
// covering test (see EarGrid.cpp): a vertex outside it cannot pass that test
// as computed, so the answer is the one a scan of every vertex gives.
class EarGrid {
public:
    // Indexes the vertices (projected, by vertex index). False when they
    // cannot be indexed (not finite, or no memory); the caller then scans.
    bool build(std::span<const PlanePoint> vertices);
    // A clipped vertex no longer counts.
    void remove(uint32_t vertex) { itemS_[slot_[vertex]] = kNone; }

    // Some live vertex other than u, v and w (which must be live) lies in
    // `triangle`, theirs (counter-clockwise, with the ear test's cross
    // product `cross`). False, with `searched` false, when the rounding bound
    // is too loose to narrow the search; the caller then scans.
    bool anyCovered(const EarTriangle& triangle, uint32_t u, uint32_t v, uint32_t w, double cross, bool& searched);

private:
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

    size_t cellOf(double s, double t) const;
    size_t column(double s) const;
    size_t row(double t) const;

    std::span<const PlanePoint> vertices_;
    // Cell k holds items [cellStart_[k], cellStart_[k + 1]), so that the
    // cells of a row are one run of items. The items' coordinates, of which
    // s reads NaN for a clipped vertex (no covering test passes NaN).
    std::vector<uint32_t> cellStart_;
    std::vector<double> itemS_;
    std::vector<double> itemT_;
    std::vector<uint32_t> slot_;  // where each vertex sits among the items
    size_t columns_ = 1, rows_ = 1;
    double minS_ = 0.0, minT_ = 0.0, scaleS_ = 0.0, scaleT_ = 0.0;
    double extent_ = 0.0;  // the larger side of the vertices' box
    double magnitude_ = 0.0;  // the largest coordinate, for the rounding of positions
};

}  // namespace sylvo
