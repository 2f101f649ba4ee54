#include "foundation/EarGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

#include "foundation/TryReserve.h"

namespace sylvo {

namespace {

// Four units in the last place: above the relative rounding error of one
// cross product of differences of doubles, (3 + 16e) e.
constexpr double kRounding = 4.0 * std::numeric_limits<double>::epsilon();

template <class T>
bool tryResize(std::vector<T>& values, size_t count) {
    if (!tryReserve(values, count)) return false;
    values.resize(count);
    return true;
}

// Overflow gives infinity, which leaves the search to the caller.
double squaredDistance(const PlanePoint& p, const PlanePoint& q) {
    const double ds = p.s - q.s, dt = p.t - q.t;
    return ds * ds + dt * dt;
}

}  // namespace

bool EarGrid::build(std::span<const PlanePoint> vertices) {
    const size_t n = vertices.size();
    if (n == 0 || n >= UINT32_MAX) return false;
    double loS = vertices[0].s, hiS = loS, loT = vertices[0].t, hiT = loT;
    for (const PlanePoint& p : vertices) {
        if (!std::isfinite(p.s) || !std::isfinite(p.t)) return false;
        loS = std::min(loS, p.s);
        hiS = std::max(hiS, p.s);
        loT = std::min(loT, p.t);
        hiT = std::max(hiT, p.t);
    }
    const double spanS = hiS - loS, spanT = hiT - loT;
    extent_ = std::max(spanS, spanT);
    if (!std::isfinite(extent_)) return false;
    // About one vertex a cell for an outline spread over its box.
    const size_t side = std::max<size_t>(1, static_cast<size_t>(std::sqrt(static_cast<double>(n))));
    columns_ = spanS > 0.0 ? side : 1;
    rows_ = spanT > 0.0 ? side : 1;
    minS_ = loS;
    minT_ = loT;
    scaleS_ = spanS > 0.0 ? static_cast<double>(columns_) / spanS : 0.0;
    scaleT_ = spanT > 0.0 ? static_cast<double>(rows_) / spanT : 0.0;
    vertices_ = vertices;

    magnitude_ = std::max({std::fabs(loS), std::fabs(hiS), std::fabs(loT), std::fabs(hiT)});

    const size_t cells = columns_ * rows_;
    if (!tryResize(cellStart_, cells + 1) || !tryResize(itemS_, n) || !tryResize(itemT_, n) || !tryResize(slot_, n)) {
        return false;
    }
    // slot_ holds each vertex's cell until the items are placed.
    std::fill(cellStart_.begin(), cellStart_.end(), 0u);
    for (size_t i = 0; i < n; ++i) {
        const size_t k = cellOf(vertices[i].s, vertices[i].t);
        slot_[i] = static_cast<uint32_t>(k);
        ++cellStart_[k];
    }
    // Each cell's end, counted down to its start as its items are placed.
    for (size_t k = 1; k <= cells; ++k) cellStart_[k] += cellStart_[k - 1];
    for (size_t i = n; i-- > 0;) {
        const uint32_t at = --cellStart_[slot_[i]];
        itemS_[at] = vertices[i].s;
        itemT_[at] = vertices[i].t;
        slot_[i] = at;
    }
    return true;
}

// floor((s - minS) * scale) is monotone in s, so a vertex inside a range of
// s falls into a column between those of the range's ends.
size_t EarGrid::column(double s) const {
    const double x = (s - minS_) * scaleS_;
    if (!(x > 0.0)) return 0;
    return std::min(columns_ - 1, static_cast<size_t>(std::min(x, 1e18)));
}

size_t EarGrid::row(double t) const {
    const double y = (t - minT_) * scaleT_;
    if (!(y > 0.0)) return 0;
    return std::min(rows_ - 1, static_cast<size_t>(std::min(y, 1e18)));
}

size_t EarGrid::cellOf(double s, double t) const { return row(t) * columns_ + column(s); }

// A vertex q that passes the computed covering test has, for each edge e,
// exact cross_e(q) >= -r with r <= kRounding * 2 * extent^2 (the products of
// two differences within the vertices' box), so its signed distance from
// each edge line is at least -d = -r / shortest edge. Such points form the
// triangle with every edge moved out by d, whose corners lie within
// d / sin(angle / 2) <= 2 d L^2 / cross of the triangle's own (L the longest
// edge). The box of the triangle widened by twice that holds them all; the
// cross is first lowered by its own rounding bound.
// (The square root is monotone, so the shortest edge is the root of the
// least square; the longest edge's square serves as it is.)
bool EarGrid::anyCovered(const EarTriangle& triangle, uint32_t u, uint32_t v, uint32_t w, double cross,
                         bool& searched) {
    searched = false;
    const PlanePoint a = vertices_[u], b = vertices_[v], c = vertices_[w];
    const double ab = squaredDistance(a, b), bc = squaredDistance(b, c), ca = squaredDistance(c, a);
    const double shortest = std::sqrt(std::min({ab, bc, ca})), longestSquared = std::max({ab, bc, ca});
    const double lowCross = cross - 4.0 * kRounding * longestSquared;
    if (!(shortest > 0.0) || !(lowCross > 0.0)) return false;
    const double shift = 2.0 * kRounding * extent_ * extent_ * 1.01 / shortest;
    const double margin = 4.0 * shift * longestSquared / lowCross;
    if (!std::isfinite(margin) || margin > extent_) return false;
    searched = true;
    // The corners read NaN during the search.
    const uint32_t su = slot_[u], sv = slot_[v], sw = slot_[w];
    itemS_[su] = itemS_[sv] = itemS_[sw] = kNone;
    // Row by row, the run of items in the columns of the box widened by the
    // margin and by a slack for the rounding of its sides.
    const double reach = margin + 1e-12 * (extent_ + magnitude_);
    const size_t r0 = row(std::min({a.t, b.t, c.t}) - reach), r1 = row(std::max({a.t, b.t, c.t}) + reach);
    const size_t c0 = column(std::min({a.s, b.s, c.s}) - reach), c1 = column(std::max({a.s, b.s, c.s}) + reach);
    bool covered = false;
    for (size_t r = r0; r <= r1 && !covered; ++r) {
        const uint32_t first = cellStart_[r * columns_ + c0], end = cellStart_[r * columns_ + c1 + 1];
        covered = anyPointCovered(triangle, itemS_.data() + first, itemT_.data() + first, end - first);
    }
    itemS_[su] = a.s;
    itemS_[sv] = b.s;
    itemS_[sw] = c.s;
    return covered;
}

}  // namespace sylvo
