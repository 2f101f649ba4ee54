#include "classic/SplinePath.h"

#include <cmath>
#include <iterator>

namespace sylvo {

namespace {

bool isFinite(const Vector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The tangent at a point between the chords `before` and `after`, or at an
// end of the path when one of them is missing.
Vector innerTangent(const Vector& before, const Vector& after, double tension) {
    return (normalized(before) + normalized(after)) * ((length(before) + length(after)) / (4.0 * tension));
}

Vector endTangent(const Vector& chord, double tension) {
    return normalized(chord) * (length(chord) / tension);
}

}  // namespace

bool SplinePath::setPoint(double key, const Vector& point) {
    if (!std::isfinite(key) || !isFinite(point)) return false;
    points_[key] = point;
    return true;
}

double SplinePath::length() const {
    double sum = 0.0;
    if (points_.size() < 2) return sum;
    for (auto it = std::next(points_.begin()); it != points_.end(); ++it) {
        sum += sylvo::length(it->second - std::prev(it)->second);
    }
    return sum;
}

Vector SplinePath::pointAt(double t) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_.begin()->second;

    double u = std::isnan(t) ? 0.0 : t;
    if (u < 0.0) u = 0.0;
    if (u > 1.0) u = 1.0;

    // The segment [k(i), k(i+1)] with the first k(i+1) >= u, or the last one.
    auto end = points_.lower_bound(u);
    if (end == points_.begin()) ++end;
    if (end == points_.end()) --end;
    const auto start = std::prev(end);

    const Vector& p0 = start->second;
    const Vector& p1 = end->second;
    const Vector chord = p1 - p0;
    const Vector m0 = start == points_.begin()
                          ? endTangent(chord, tension_)
                          : innerTangent(p0 - std::prev(start)->second, chord, tension_);
    const auto after = std::next(end);
    const Vector m1 = after == points_.end() ? endTangent(chord, tension_)
                                             : innerTangent(chord, after->second - p1, tension_);

    // The tangents are deliberately not rescaled by the key span.
    const double s = (u - start->first) / (end->first - start->first);
    const double s2 = s * s, s3 = s2 * s;
    const double h00 = 2.0 * s3 - 3.0 * s2 + 1.0;
    const double h10 = s3 - 2.0 * s2 + s;
    const double h01 = -2.0 * s3 + 3.0 * s2;
    const double h11 = s3 - s2;
    return p0 * h00 + m0 * h10 + p1 * h01 + m1 * h11;
}

}  // namespace sylvo
