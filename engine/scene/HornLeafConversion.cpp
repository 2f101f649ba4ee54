// The Horn and the Leaf as a Branch: the primitive as its profile, the
// classic spine as its path, either a spline through the Horn's path or a
// Curvature Spline made of the rotation and translation curves.
#include <cmath>
#include <numbers>

#include "classic/SplinePath.h"
#include "foundation/Count.h"
#include "foundation/CurveParam.h"
#include "scene/ClassicConverter.h"
#include "scene/ConversionCurves.h"
#include "scene/FiniteValues.h"

namespace sylvo {

namespace {

constexpr double kPi = std::numbers::pi;

struct SpineCurves {
    const CurveParam& rotX;
    const CurveParam& rotY;
    const CurveParam& rotZ;
    const CurveParam& trX;
    const CurveParam& trY;
    const CurveParam& trZ;
};

// The spine as a Curvature Spline: its turns scaled by 20 (segments + 1) /
// segments (left as they are for 0 segments, where the factor has no value)
// and its advances by the size.
std::string createSpineCurvature(ClassicConverter& converter, const std::string& name, bool partialLast,
                                 const SpineCurves& curves, double size, double segments, double length,
                                 double stepLength) {
    const bool turnsScale = segments != 0.0;
    const double f = 20.0 * (segments + 1.0) / segments;
    const auto turn = [&](const CurveParam& c) { return turnsScale ? scaledCopy(c, f) : c; };
    return converter.createCurvatureSpline(
        name + "_Curvature", partialLast, turn(curves.rotX), turn(curves.rotY), turn(curves.rotZ),
        scaledCopy(curves.trX, size), scaledCopy(curves.trY, size),
        scaledCopy(curves.trZ, size), segments, finiteOrZero(length * 20.0), finiteOrZero(stepLength));
}

// The screw's turn from node to node in whole turns, or no turn for a flat screw.
CurveParam hornNodeScrew(const CurveParam& screw, double segments) {
    if (!hasInnerPoint(screw)) return constantCurve(0.0, 1.0, 0.0);
    KnotMap knots;
    const int32_t steps = stepsThrough(segments, "Horn segments");
    double previous = 0.0;
    for (int32_t k = 0; k < steps; ++k) {
        const double u = stepFraction(k, segments);
        const double w = screw.evaluate(u);
        putLast(knots, u, (w - previous) / (2.0 * kPi));
        previous = w;
    }
    return CurveParam(knots, false, "id", 0.0, 1.0);
}

// A spline through the Horn's path: its own points, subdivided to about the
// segment count, or samples at the segments in the classic units times 10.
std::string createHornPathSpline(ClassicConverter& converter, const std::string& name, const SplinePath& path,
                                 bool ownPoints, double segments) {
    std::vector<Vector> points;
    if (ownPoints) {
        for (const auto& [key, point] : path.points()) points.push_back(point);
        int32_t subdivision = 0;
        if (segments >= 1.0) {
            subdivision = cappedCount(std::floor(segments - 1.0) / static_cast<double>(points.size()),
                                      "Horn path subdivision");
        }
        return converter.createPathFromPoints(name + "_Spline", false, Matrix4::identity(), 1, false, subdivision,
                                              points);
    }
    const int32_t steps = stepsThrough(segments, "Horn segments");
    for (int32_t k = 0; k < steps; ++k) {
        points.push_back(finiteOrZero(path.pointAt(stepFraction(k, segments)) * 10.0));
    }
    return converter.createPathFromPoints(name + "_Spline", false, Matrix4::identity(), 0, false, 0, points);
}

// The segment positions along the leaf: the running sums of translation z at
// the segment starts over their total, the last 1.0. Spread evenly when the
// total is 0 or has no value.
std::vector<double> leafSegmentKeys(const CurveParam& trZ, double segments) {
    const int32_t n = cappedCount(segments, "Leaf segments");
    std::vector<double> sums(static_cast<size_t>(n) + 1, 0.0);
    for (int32_t k = 0; k < n; ++k) sums[k + 1] = sums[k] + trZ.evaluate(stepFraction(k, segments));
    const double total = sums[n];
    std::vector<double> keys(sums.size(), 1.0);
    for (int32_t i = 0; i < n; ++i) {
        const bool weighted = total != 0.0 && std::isfinite(total);
        keys[i] = weighted ? sums[i] / total : static_cast<double>(i) / static_cast<double>(n);
    }
    return keys;
}

// The shape over the weighted positions, tilted so that it ends at 0; a shape
// that already ends at 0 as it is.
CurveParam leafThickness(const CurveParam& shape, const std::vector<double>& keys, double segments) {
    const double s1 = shape.evaluate(1.0);
    if (!(std::fabs(s1) > 1e-8)) return shape;
    CurveParam thickness;
    for (size_t i = 0; i < keys.size(); ++i) {
        const double t = stepFraction(static_cast<double>(i), segments);
        const double s = shape.evaluate(t);
        thickness.addPoint(CurveInterpolation::Smooth, keys[i], finiteOrZero((s - s1) * t + (1.0 - t) * s));
    }
    return thickness;
}

// A tropism of the leaf, clamped into [0, 5] at the segment positions and
// then made five times as strong, under the leaf's spine.
void addLeafTropism(ClassicConverter& converter, const char* name, int axis, const CurveParam& curve,
                    const std::vector<double>& keys, const std::string& spine) {
    if (!hasInnerPoint(curve)) return;
    CurveParam strength = curve;
    ClassicConverter::clampCurve(strength, keys, 0.0, 5.0);
    strength.scaleValues(5.0);
    const std::string tropism = converter.createTropism(name, 0, axis, strength);
    if (!tropism.empty() && !spine.empty()) converter.insertUnder(tropism, spine);
}

}  // namespace

std::string ClassicConverter::createClassicHorn(
    const ComponentInfo& info, const std::string& primitive, bool, bool smooth, const SplinePath& path,
    const CurveParam& shape, const CurveParam& rotX, const CurveParam& rotY, const CurveParam& rotZ,
    const CurveParam& trX, const CurveParam& trY, const CurveParam& trZ, const CurveParam& screw,
    const CurveParam& flap, const CurveParam& scale, const CurveParam&, const CurveParam&, bool, double size,
    double segments, double moveScale, double length) {
    const CurveParam nodeScrew = hornNodeScrew(screw, segments);
    const ImportOptions options = importOptions();
    std::string pathName;
    if (!path.points().empty()) {
        pathName = createHornPathSpline(*this, info.name, path, options.pathPoints, segments);
    } else {
        const double stepLength = smooth ? moveScale / 20.0 : moveScale * (segments / 20.0);
        pathName = createSpineCurvature(*this, info.name, options.partialLast, {rotX, rotY, rotZ, trX, trY, trZ},
                                        size, segments, length, stepLength);
    }
    if (pathName.empty()) return "";
    return createBranch(info, primitive, pathName, false, false, false, shape, true, false,
                        constantCurve(0.0, kPi, kPi / 2.0), false, constantCurve(0.0, 1.0, 1.0), flap,
                        constantCurve(0.0, 1.0, 0.5), scale, nodeScrew, false, constantCurve(0.0, 4.0, 1.0), 0,
                        1.0, segments - 1.0);
}

std::string ClassicConverter::createClassicLeaf(
    const ComponentInfo& info, const std::string& primitive, bool hasChildren, bool, const SplinePath&,
    const CurveParam& shape, const CurveParam& rotX, const CurveParam& rotY, const CurveParam& rotZ,
    const CurveParam& trX, const CurveParam& trY, const CurveParam& trZ, const CurveParam&, const CurveParam&,
    const CurveParam&, const CurveParam& phototropism, const CurveParam& gravitropism, const CurveParam&,
    double size, double segments, double length) {
    const std::vector<double> keys = leafSegmentKeys(trZ, segments);
    const CurveParam thickness = leafThickness(shape, keys, segments);
    const std::string spine = createSpineCurvature(*this, info.name, importOptions().partialLast,
                                                   {rotX, rotY, rotZ, trX, trY, trZ}, size, segments, length, 0.05);
    addLeafTropism(*this, "Phototropism", 4, phototropism, keys, spine);
    addLeafTropism(*this, "Gravitropism", 5, gravitropism, keys, spine);
    const std::string branch = createBranch(
        info, primitive, spine, false, false, false, thickness, true, false, constantCurve(0.0, kPi, kPi / 2.0),
        false, CurveParam(CurveInterpolation::Smooth, 0.0, 1.0, 0.5, 0.5, 0.5),
        constantCurve(-kPi / 2.0, kPi, 0.0), CurveParam(CurveInterpolation::Smooth, 0.0, 1.0, 0.0, 0.5, 0.2),
        constantCurve(0.0, 4.0, 1.0), constantCurve(0.0, 2.0 * kPi, 3.883221519818898), false,
        constantCurve(0.0, 4.0, 1.0), 0, 1.0, 10.0);
    if (hasChildren && !branch.empty()) {
        const std::string link = createNull(placeholderInfo("Standard_Link"));
        if (!link.empty()) insertUnder(link, branch);
    }
    return branch;
}

}  // namespace sylvo
