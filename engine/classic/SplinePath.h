#pragma once

#include <map>

#include "foundation/Vector.h"

namespace sylvo {

// The classic 3-D path: points keyed by a parameter, read as a cubic Hermite
// curve whose tangents follow the neighbouring chords with a fixed tension.
// A path without points counts as absent.
class SplinePath {
public:
    static constexpr double kTension = 1.325;

    SplinePath() = default;
    SplinePath(const SplinePath&) = default;
    SplinePath& operator=(const SplinePath&) = default;
    virtual ~SplinePath() = default;

    // Stores the point under the key, replacing one already there. A key or
    // point that is not finite is refused: nothing is stored and the answer
    // is false, so the keys always stay ordered.
    bool setPoint(double key, const Vector& point);

    // The points in increasing key order.
    const std::map<double, Vector>& points() const { return points_; }
    double tension() const { return tension_; }

    // The summed straight distances between consecutive points; 0 with fewer than two.
    double length() const;

    // The curve at t clamped to [0, 1] (not a number reads as 0). Before the
    // first key or after the last, the end segment's cubic extrapolates.
    // (0, 0, 0) without points, the point itself with one.
    Vector pointAt(double t) const;

private:
    std::map<double, Vector> points_;
    double tension_ = kTension;
};

}  // namespace sylvo
