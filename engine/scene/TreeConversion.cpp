// The Tree as a Branch over a "_Path" through the classic tree's own trunk,
// its branch arrangement as a preset and its tropisms as one Tropism
// modifier whose strength bends the path as the classic tilts did.
#include <cmath>
#include <numbers>

#include "classic/SplinePath.h"
#include "classic/TreeFrames.h"
#include "foundation/CurveParam.h"
#include "scene/ClassicConverter.h"
#include "scene/ConversionCurves.h"
#include "scene/FiniteValues.h"

namespace sylvo {

namespace {

constexpr double kPi = std::numbers::pi;

// What the branch arrangement and the version make of the nodes.
struct NodeLayout {
    CurveParam screw;
    int preset = 1;
    bool twoPerNode = false;
    double startAngle = kPi;
};

NodeLayout treeLayout(uint16_t pairs, uint16_t version, const CurveParam& screw) {
    NodeLayout layout;
    const CurveParam halfTurn = constantCurve(0.0, 2.0 * kPi, kPi);
    switch (pairs) {
        case 1: layout = {screw, 2, false, kPi / 2.0}; break;
        case 2: layout = {halfTurn, 3, false, kPi}; break;
        case 3: layout = {halfTurn, 4, false, kPi / 2.0}; break;
        case 4: layout = {halfTurn, 5, true, kPi}; break;
        case 5: layout = {halfTurn, 6, true, kPi / 2.0}; break;
        default: layout = {screw, 1, false, kPi}; break;
    }
    if (version == 2) {
        layout.preset = 0;
        layout.startAngle = 0.0;
    } else if (version >= 3 && version <= 5) {
        layout.preset = 0;
        layout.startAngle -= kPi;
    }
    return layout;
}

// The trunk as the classic tree computes it.
struct Trunk {
    std::vector<double> knots;
    SplinePath line;
    std::vector<KnotSample> samples;
    std::vector<PathFrame> frames;
};

// The inverse of the density at each branch position, as the spacing of the
// nodes along the Branch.
CurveParam nodeDensity(const CurveParam& dense, const std::vector<double>& knots) {
    KnotMap values;
    const auto spacing = [&dense](double u) { return 1.0 / std::max(0.05, dense.evaluate(u)); };
    putLast(values, 0.0, spacing(0.0));
    for (size_t i = 1; i + 1 < knots.size(); ++i) putLast(values, knots[i], spacing(knots[i]));
    putLast(values, 1.0, spacing(1.0));
    double lo = 0.0;
    double hi = 1.0;
    for (const auto& [key, value] : values) {
        lo = std::min(lo, value);
        hi = std::max(hi, value);
    }
    return CurveParam(values, false, "id", lo - 0.1, hi + 0.1);
}

// The classic scale at each branch position over the spacing there (old
// versions), or the scale clamped into [0, 1].
CurveParam nodeGrowth(const CurveParam& scale, const CurveParam& density, const std::vector<double>& knots,
                      uint16_t version) {
    CurveParam growth = scale;
    if (version > 3) {
        ClassicConverter::clampCurve(growth, knots, 0.0, 1.0);
        return growth;
    }
    KnotMap values;
    for (const double knot : knots) putFirst(values, knot, clampUnit(scale.evaluate(knot)) / density.evaluate(knot));
    growth = CurveParam(values, false, "id", 0.0, 1.0);
    growth.setInterpolationAll(CurveInterpolation::Corner);
    return growth;
}

CurveParam clampedCopy(const CurveParam& curve, const std::vector<double>& keys, double lo, double hi) {
    CurveParam copy = curve;
    ClassicConverter::clampCurve(copy, keys, lo, hi);
    return copy;
}

// The path points: the trunk line scaled to the tree's length, or the frame
// positions, times the import scale; old versions mirror x and y.
std::vector<Vector> trunkPoints(const Trunk& trunk, const SplinePath& path, bool fromLine, uint16_t version,
                                double length, double scale) {
    const double sign = version < 6 ? -1.0 : 1.0;
    const auto placed = [&](const Vector& p, double factor) {
        return finiteOrZero(Vector{sign * p.x * factor, sign * p.y * factor, p.z * factor});
    };
    std::vector<Vector> points;
    if (fromLine) {
        const double pathLength = path.points().empty() ? length : path.length();
        // A path without length leaves the line at its own size.
        const double r = pathLength != 0.0 ? length / pathLength : 1.0;
        for (const auto& [key, p] : trunk.line.points()) points.push_back(placed(p, r * scale));
    } else {
        for (const PathFrame& frame : trunk.frames) points.push_back(placed(frame.matrix.row(3), scale));
    }
    return points;
}

// The strength along the trunk whose trapezoids give each step the tilt
// d·(p - g) of the classic tropisms, d the step's length; the walk ends with
// the first sample beyond ini scale.
CurveParam tropismStrength(const Trunk& trunk, const CurveParam& up, const CurveParam& down, double iniScale,
                           double scale) {
    CurveParam strength;
    if (trunk.samples.empty() || !(iniScale >= 0.0)) return strength;
    double previous = 0.0;
    for (size_t i = 0; i < trunk.samples.size(); ++i) {
        const double t = trunk.samples[i].t;
        double y = 0.0;
        if (i >= 2) {
            const double dt = t - trunk.samples[i - 1].t;
            if (dt == 0.0 || i >= trunk.frames.size()) {
                if (t > iniScale) break;
                continue;
            }
            const double u = iniScale == 0.0 ? 0.0 : trunk.samples[i - 1].t / iniScale;
            const double p = clampUnit(up.evaluate(u));
            const double g = clampUnit(down.evaluate(u));
            // The step's length in the scene's units and back; without a
            // scale the plain length.
            const Vector step = trunk.frames[i - 1].matrix.row(3) - trunk.frames[i - 2].matrix.row(3);
            const double d = scale == 0.0 ? length(step) : length(step * scale) / scale;
            y = finiteOrZero(2.0 * d * (p - g) / dt - previous);
        }
        strength.addPoint(CurveInterpolation::Corner, t, y);
        previous = y;
        if (t > iniScale) break;
    }
    return strength;
}

}  // namespace

std::string ClassicConverter::createClassicTree(
    const ComponentInfo& info, const std::string& primitive, bool, const CurveParam& shape,
    const CurveParam& deviate, const CurveParam& kruschtl, const CurveParam& branchiness, const CurveParam& screw,
    const CurveParam& angle, const CurveParam& dense, const CurveParam& scale, const CurveParam& geomScale,
    uint16_t pairs, const CurveParam& phototropism, const CurveParam& gravitropism, uint16_t version,
    const SplinePath& path, const CurveParam&, bool, double, double segments, double length, double iniScale,
    double branchNum, double kruschtlKnots) {
    const NodeLayout layout = treeLayout(pairs, version, screw);
    const CurveParam flap = constantCurve(-kPi, 2.0 * kPi, layout.startAngle);

    Trunk trunk;
    trunk.knots = sampleByDensity(branchiness, version, branchNum, 1.0);
    double trunkLength = 0.0;
    trunk.line = buildPathSamples(trunk.knots, version, kruschtl, deviate, path, screw, trunk.samples, trunkLength,
                                  segments, length, kruschtlKnots, 1.0);
    trunk.frames = buildBranchFrames(version, trunk.line, trunk.samples, path, length, trunkLength, 1.0);

    const CurveParam thickness = clampedCopy(shape, trunk.knots, 0.0, 1.0);
    const CurveParam nodeAngle = clampedCopy(angle, trunk.knots, 0.0, kPi);
    const CurveParam density = nodeDensity(dense, trunk.knots);
    const CurveParam growth = nodeGrowth(scale, density, trunk.knots, version);
    const CurveParam nodeScale = clampedCopy(geomScale, trunk.knots, 0.0, 1.0);
    const bool inheritThickness = info.primitiveType == "Tube" || info.primitiveType == "Area";

    const ImportOptions options = importOptions();
    const std::vector<Vector> points =
        trunkPoints(trunk, path, options.trunkPath, version, length, options.scale);
    const std::string pathName = createPathFromPoints(info.name + "_Path", false, Matrix4::identity(),
                                                      options.trunkPath ? 1 : 0, false, 0, points);
    if (hasInnerPoint(phototropism) || hasInnerPoint(gravitropism)) {
        const CurveParam strength = tropismStrength(trunk, phototropism, gravitropism, iniScale, options.scale);
        const std::string tropism = createTropism(info.name + "_Tropism", 0, 4, strength);
        if (!tropism.empty() && !pathName.empty()) insertUnder(tropism, pathName);
    }
    return createBranch(info, primitive, pathName, true, inheritThickness, true, thickness, layout.twoPerNode, true,
                        nodeAngle, true, growth, flap, branchiness, nodeScale, layout.screw, true, density,
                        layout.preset, iniScale, branchNum);
}

}  // namespace sylvo
