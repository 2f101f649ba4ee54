// The Revo as a Branch sweeping its primitive along a straight path through
// the profile's heights, with the radii as its thickness.
#include <cmath>

#include "foundation/CurveParam.h"
#include "scene/ClassicConverter.h"
#include "scene/ConversionCurves.h"

namespace sylvo {

namespace {

constexpr double kFlatStep = 1e-8;

// Whether the heights never turn back. A flat step continues the direction
// before it; fewer than three points always count.
bool risesOrFallsOnly(const std::vector<Vector>& profile) {
    if (profile.size() < 3) return true;
    double previous = profile[1].z - profile[0].z;
    for (size_t i = 2; i < profile.size(); ++i) {
        double current = profile[i].z - profile[i - 1].z;
        if (std::fabs(current) > kFlatStep && std::fabs(previous) > kFlatStep &&
            ((current < 0.0 && previous > 0.0) || (previous < 0.0 && current > 0.0))) {
            return false;
        }
        if (std::fabs(current) <= kFlatStep) current = previous;
        previous = current;
    }
    return true;
}

// The radius (x) of each point over its height fraction along the path, a
// linear curve with its range a tenth wider than the radii at either end.
// Points all at one height are spread evenly instead.
CurveParam radiusOverHeight(const std::vector<Vector>& profile) {
    double length = 0.0;
    for (size_t i = 1; i < profile.size(); ++i) length += std::fabs(profile[i].z - profile[i - 1].z);
    const size_t n = profile.size();
    KnotMap knots;
    double lo = 1e38;
    double hi = -1e38;
    double along = 0.0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) along += std::fabs(profile[i].z - profile[i - 1].z);
        double key = 0.0;
        if (length > 0.0) {
            key = along / length;
        } else if (n > 1) {
            key = static_cast<double>(i) / static_cast<double>(n - 1);
        }
        putFirst(knots, key, profile[i].x);
        lo = std::min(lo, profile[i].x);
        hi = std::max(hi, profile[i].x);
    }
    CurveParam thickness(knots, true, "id", lo + 0.1 * lo, hi + 0.1 * hi);
    thickness.setInterpolationAll(CurveInterpolation::Corner);
    return thickness;
}

}  // namespace

std::string ClassicConverter::createClassicRevo(const ComponentInfo& info, const std::string& primitive,
                                                const std::vector<Vector>& profile, const CurveParam& displace) {
    if (!risesOrFallsOnly(profile)) return createRevoMesh(info, primitive, profile, displace);
    std::vector<Vector> heights;
    heights.reserve(profile.size());
    for (const Vector& p : profile) heights.push_back({0.0, 0.0, p.z});
    const std::string pathName =
        createPathFromPoints(info.name + "_Path", false, Matrix4::identity(), 0, false, 0, heights);
    const CurveParam plain;
    return createBranch(info, primitive, pathName, false, false, false, radiusOverHeight(profile), true, false,
                        plain, false, plain, plain, plain, plain, plain, false, plain, 0, 1.0, 0.0);
}

}  // namespace sylvo
