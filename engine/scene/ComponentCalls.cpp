/*
 * Converts the stored attributes of a Horn, Leaf or Tree into the arguments of one builder call
 * each and hands back the builder's answer. Horn and Leaf get their common curves from
 * SpineCurves, while a Tree builds nearly all of its curves from point lists. The arguments are
 * matched by position and many neighbours have the same type, so two swapped curves would still
 * compile. The builder is used at once and must not be null.
 */
#include "scene/ComponentCalls.h"

#include "classic/SplinePath.h"
#include "foundation/Angles.h"
#include "scene/ArcLengthPath.h"
#include "scene/ClassicConverters.h"
#include "scene/ClassicImporter.h"
#include "scene/Struct.h"

namespace sylvo {

namespace {

// The Tree's screw multiplier, with exactly these digits.
constexpr double kScrewFactor = 3.2360678;

// The spine of a Horn, Leaf or Tree: its knots by arc length, when it has a
// spline at all.
SplinePath spinePath(const ComponentAttributes& c) {
    // Without a spline the knots are ignored and an empty path goes to the builder.
    return c.spline ? arcLengthPath(c.knots, 20.0) : SplinePath();
}

CurveParam shapeCurve(const ComponentAttributes& c) {
    return c.applyShape ? pointsToCurveParam(c.shapeKnots, 1, false) : rawCurve(c.shape);
}

// A point list's keys, every value times `factor`, as a curve from 0 to `max`.
CurveParam scaledKeyCurve(const std::vector<Vector>& points, double factor, double max) {
    std::map<double, double> keys = curveToKeyMap(points, true);
    // Only the values change, so the keys stay in order; `max` is not multiplied and must already
    // be in scaled units. With the factor pi, a value of 0.4 becomes about 1.257.
    for (auto& entry : keys) entry.second *= factor;
    return knotCurve(keys, false, "id", 0.0, max);
}

// The curves a Horn and a Leaf share, in the order of their calls.
struct SpineCurves {
    explicit SpineCurves(const Struct& object)
        : shape(shapeCurve(object.component)),
          rotX(functionToCurveParam(object.component.rotX)),
          rotY(functionToCurveParam(object.component.rotY)),
          rotZ(functionToCurveParam(object.component.rotZ)),
          trX(functionToCurveParam(object.component.trX)),
          trY(functionToCurveParam(object.component.trY)),
          // The third translation comes from the "Dense" line; "TrZ" feeds nothing.
          trZ(functionToCurveParam(object.component.dense)),
          screw(rawCurve(object.component.screw)),
          flap(functionToCurveParam(object.component.flap)),
          scale(functionToCurveParam(object.component.scaleCurve)),
          displace(functionToCurveParam(object.primitive.displace)) {}

    // Members are initialized in the order of this declaration, whatever the order of the
    // initializer list, so moving a name here changes the order of the conversions.
    CurveParam shape, rotX, rotY, rotZ, trX, trY, trZ, screw, flap, scale, displace;
};

}  // namespace

CurveParam rawCurve(const CurveValue& value) {
    return CurveParam(value.expression, value.min, value.max, value.start, value.end);
}

CurveParam keyCurve(const std::vector<Vector>& points, bool collapse, double max) {
    return knotCurve(curveToKeyMap(points, collapse), false, "id", 0.0, max);
}

std::string createHorn(ClassicImporter* builder, const ComponentInfo& info, const Struct& object,
                       const std::string& primitive, double scale) {
    const ComponentAttributes& c = object.component;
    const SplinePath path = spinePath(c);
    const SpineCurves k(object);
    // Of the vectors only x is passed; with the default segments (20, 1, 100) that is 20.
    return builder->createClassicHorn(info, primitive, c.top, c.smooth, path, k.shape, k.rotX, k.rotY, k.rotZ,
                                      k.trX, k.trY, k.trZ, k.screw, k.flap, k.scale, functionToCurveParam(c.steps),
                                      k.displace, object.primitive.separator, scale, c.segments.x, c.moveScale,
                                      c.length.x);
}

std::string createLeaf(ClassicImporter* builder, const ComponentInfo& info, const Struct& object,
                       const std::string& primitive, double scale) {
    const ComponentAttributes& c = object.component;
    const SplinePath path = spinePath(c);
    const SpineCurves k(object);
    // In the place where a Horn passes its top flag, a Leaf passes whether the Struct has
    // children.
    return builder->createClassicLeaf(info, primitive, !object.children.empty(), c.smooth, path, k.shape, k.rotX,
                                      k.rotY, k.rotZ, k.trX, k.trY, k.trZ, k.screw, k.flap, k.scale,
                                      keyCurve(c.phototropism, true, 1.0), keyCurve(c.gravitropism, true, 1.0),
                                      k.displace, scale, c.segments.x, c.length.x);
}

std::string createTree(ClassicImporter* builder, const ComponentInfo& info, const Struct& object,
                       const std::string& primitive, double scale) {
    const ComponentAttributes& c = object.component;
    CurveParam branchiness = keyCurve(c.branchiness, true, 1.0);
    // This curve needs its own variable, since its interpolation is changed after keyCurve has
    // made it and before the call.
    branchiness.setInterpolationAll(CurveInterpolation::Corner);
    // Deviate and kruschtl are the only lists converted with `collapse` off. A screw value of 1
    // becomes 3.2360678 in a range up to 2pi.
    return builder->createClassicTree(
        info, primitive, c.top, keyCurve(c.shapeKnots, true, 1.0), keyCurve(c.deviate, false, 1.0),
        keyCurve(c.kruschtl, false, 1.0), branchiness, scaledKeyCurve(c.screwPoints, kScrewFactor, 2.0 * kPi),
        scaledKeyCurve(c.anglePoints, kPi, kPi), keyCurve(c.densePoints, true, 4.0),
        keyCurve(c.scalePoints, true, 1.0), keyCurve(c.geomScale, true, 4.0), static_cast<uint16_t>(c.pairs),
        keyCurve(c.phototropism, true, 1.0), keyCurve(c.gravitropism, true, 1.0), c.version, spinePath(c),
        functionToCurveParam(object.primitive.displace), object.primitive.separator, scale, c.segments.x, c.length.x,
        c.iniScale.x, c.branchNum.x, c.kruschtlKnots.x);
}

}  // namespace sylvo
