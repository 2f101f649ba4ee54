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

bool tryResize(std::vector<uint32_t>& values, size_t count) {
    if (!tryReserve(values, count)) return false;
    values.resize(count);
    return true;
}

// Overflow gives infinity, which leaves the search to the caller.
double distance(const PlanePoint& p, const PlanePoint& q) {
    const double ds = p.s - q.s, dt = p.t - q.t;
    return std::sqrt(ds * ds + dt * dt);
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
    // About two vertices a cell for an outline spread over its box.
    const size_t side = std::max<size_t>(1, static_cast<size_t>(std::sqrt(static_cast<double>(n) / 2.0)));
    columns_ = spanS > 0.0 ? side : 1;
    rows_ = spanT > 0.0 ? side : 1;
    minS_ = loS;
    minT_ = loT;
    scaleS_ = spanS > 0.0 ? static_cast<double>(columns_) / spanS : 0.0;
    scaleT_ = spanT > 0.0 ? static_cast<double>(rows_) / spanT : 0.0;
    vertices_ = vertices;

    magnitude_ = std::max({std::fabs(loS), std::fabs(hiS), std::fabs(loT), std::fabs(hiT)});

    const size_t cells = columns_ * rows_;
    if (!tryResize(cellStart_, cells + 1) || !tryResize(cellLive_, cells) || !tryResize(items_, n) ||
        !tryResize(slot_, n)) {
        return false;
    }
    std::fill(cellStart_.begin(), cellStart_.end(), 0u);
    std::fill(cellLive_.begin(), cellLive_.end(), 0u);
    for (const PlanePoint& p : vertices) ++cellStart_[cellOf(p.s, p.t) + 1];
    for (size_t k = 0; k < cells; ++k) cellStart_[k + 1] += cellStart_[k];
    for (size_t i = 0; i < n; ++i) {
        const size_t k = cellOf(vertices[i].s, vertices[i].t);
        const uint32_t at = cellStart_[k] + cellLive_[k]++;
        items_[at] = static_cast<uint32_t>(i);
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

// The vertex swaps places with its cell's last live one.
void EarGrid::remove(uint32_t vertex) {
    const size_t k = cellOf(vertices_[vertex].s, vertices_[vertex].t);
    if (cellLive_[k] == 0) return;
    const uint32_t last = cellStart_[k] + --cellLive_[k];
    const uint32_t at = slot_[vertex];
    if (at > last) {  // already removed
        ++cellLive_[k];
        return;
    }
    const uint32_t other = items_[last];
    items_[last] = vertex;
    items_[at] = other;
    slot_[vertex] = last;
    slot_[other] = at;
}

bool EarGrid::rangeWithin(const PlanePoint (&corners)[3], double t0, double t1, double& lo, double& hi) {
    bool any = false;
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    auto take = [&](double s) {
        any = true;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    };
    for (int e = 0; e < 3; ++e) {
        const PlanePoint& p = corners[e];
        const PlanePoint& q = corners[(e + 1) % 3];
        if (p.t >= t0 && p.t <= t1) take(p.s);
        // Where the edge crosses either line of the band.
        for (const double line : {t0, t1}) {
            if ((p.t < line && q.t > line) || (p.t > line && q.t < line)) {
                take(p.s + (line - p.t) * ((q.s - p.s) / (q.t - p.t)));
            }
        }
    }
    return any;
}

// A vertex q that passes the computed covering test has, for each edge e,
// exact cross_e(q) >= -r with r <= kRounding * 2 * extent^2 (the products of
// two differences within the vertices' box), so its signed distance from
// each edge line is at least -d = -r / shortest edge. Such points form the
// triangle with every edge moved out by d, whose corners lie within
// d / sin(angle / 2) <= 2 d L^2 / cross of the triangle's own (L the longest
// edge). The box of the triangle widened by twice that holds them all; the
// cross is first lowered by its own rounding bound.
bool EarGrid::anyCovered(uint32_t u, uint32_t v, uint32_t w, double cross, bool& searched) const {
    searched = false;
    const PlanePoint a = vertices_[u], b = vertices_[v], c = vertices_[w];
    const double ab = distance(a, b), bc = distance(b, c), ca = distance(c, a);
    const double shortest = std::min({ab, bc, ca}), longest = std::max({ab, bc, ca});
    const double lowCross = cross - 4.0 * kRounding * longest * longest;
    if (!(shortest > 0.0) || !(lowCross > 0.0)) return false;
    const double shift = 2.0 * kRounding * extent_ * extent_ * 1.01 / shortest;
    const double margin = 4.0 * shift * longest * longest / lowCross;
    if (!std::isfinite(margin) || margin > extent_) return false;
    searched = true;

    // Row by row, the columns that the triangle's part in the row's band
    // (widened by the margin, and by a slack for the rounding of the
    // band's and the crossings' positions) reaches.
    const PlanePoint corners[3] = {a, b, c};
    const double slack = 1e-12 * (extent_ + magnitude_);
    const double reach = margin + slack;
    const double cellT = rows_ > 1 ? 1.0 / scaleT_ : 0.0;
    const size_t r0 = row(std::min({a.t, b.t, c.t}) - reach), r1 = row(std::max({a.t, b.t, c.t}) + reach);
    for (size_t r = r0; r <= r1; ++r) {
        const double bandLo = r == 0 ? -std::numeric_limits<double>::infinity() : minT_ + double(r) * cellT - reach;
        const double bandHi =
            r + 1 >= rows_ ? std::numeric_limits<double>::infinity() : minT_ + double(r + 1) * cellT + reach;
        double sLo = 0.0, sHi = 0.0;
        if (!rangeWithin(corners, bandLo, bandHi, sLo, sHi)) continue;
        const size_t first = r * columns_ + column(sLo - reach), last = r * columns_ + column(sHi + reach);
        for (size_t k = first; k <= last; ++k) {
            for (uint32_t i = cellStart_[k], end = cellStart_[k] + cellLive_[k]; i < end; ++i) {
                const uint32_t q = items_[i];
                if (q == u || q == v || q == w) continue;
                if (triangleCovers(a, b, c, vertices_[q])) return true;
            }
        }
    }
    return false;
}

}  // namespace sylvo
