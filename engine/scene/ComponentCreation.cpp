/*
 * Makes one builder component from a Struct. createComponent first answers from the builder's
 * registered names; otherwise it collects the placement and alignment in a ComponentInfo, has the
 * primitive made, and lets dispatch pick the component operation from the component type and, for
 * some types, the primitive type. The primitive comes before dispatch because its name is either
 * an argument of that operation or is handed to the caller through extraChild. A non-empty result
 * is registered, so a later Struct of the same name can reuse it.
 */
#include "scene/ComponentCreation.h"

#include <cmath>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Log.h"
#include "scene/ClassicConverters.h"
#include "scene/ClassicImporter.h"
#include "scene/ComponentCalls.h"
#include "scene/FiniteValues.h"
#include "scene/PrimitiveCreation.h"
#include "scene/Struct.h"

namespace sylvo {

namespace {

// The golden ratio of the Phiball's angle curve.
constexpr double kPhi = 1.618033988749895;

// Text other than "X" or "Z", the empty string included, gives 1, the y axis.
uint16_t alignAxisOf(const std::string& photoDir) {
    if (photoDir == "X") return 0;
    if (photoDir == "Z") return 2;
    return 1;
}

ComponentInfo componentInfo(const Struct& object, const BuildContext& context, double scale) {
    const Matrix4 transform =
        makeTransform(object.translation.value, object.rotation.value, object.scale.value, scale);
    // makeComponentInfo goes first, since the assignments below replace the alignment, attractor
    // and primitive placement fields of what it returns.
    ComponentInfo info = makeComponentInfo(object, context, transform);
    const PrimitiveAttributes& primitive = object.primitive;
    info.alignAxis = alignAxisOf(object.photoDir);
    info.alignMode = 0;
    info.alignAmount = object.photo.x;
    info.attractorMode = primitive.attractorMode;
    info.attractorCenter = primitive.attractorCenter;
    info.attractorStrength = primitive.attractorStrength.x;
    info.primitiveTranslation = primitive.translation.value;
    info.primitiveScale = primitive.scale.value;
    info.primitiveRotation = primitive.rotation.value;
    return info;
}

bool isFlat(const std::string& primitiveType) {
    return primitiveType == "Square" || primitiveType == "Triangle1" || primitiveType == "Triangle2";
}

// 2pi / (phi * v); a zero v has no such angle and gives 0.
double phiballAngle(double v) {
    // With v = 1 the angle is about 3.883, with v = 10 about 0.388. Dividing by zero gives an
    // infinity, which the test below turns into 0.
    const double angle = 2.0 * kPi / (kPhi * v);
    return std::isfinite(angle) ? angle : 0.0;
}

std::string createPhiball(ClassicImporter* builder, const ComponentInfo& info, const ComponentAttributes& c,
                          double scale) {
    const CurveValue& a = c.angle;
    // The four numbers are already converted, so the curve uses "id" and the expression stored in
    // c.angle is not passed on.
    const CurveParam angle("id", phiballAngle(a.min), phiballAngle(a.max), phiballAngle(a.start),
                           phiballAngle(a.end));
    return builder->createClassicPhiball(info, angle, rawCurve(c.fan), functionToCurveParam(c.scaleCurve),
                                         functionToCurveParam(c.trans), scale, c.number.x, c.radius.x,
                                         c.influence.x);
}

std::string createHydra(ClassicImporter* builder, const ComponentInfo& info, const ComponentAttributes& c,
                        double scale) {
    return builder->createClassicHydra(info, functionToCurveParam(c.spin), functionToCurveParam(c.twist),
                                       functionToCurveParam(c.fan), functionToCurveParam(c.scaleCurve), scale, c.number.x);
}

std::string createRevo(ClassicImporter* builder, const ComponentInfo& info, const Struct& object,
                       const std::string& primitive, double scale) {
    std::vector<Vector> profile;
    profile.reserve(object.component.shapeKnots.size());
    // Only z is multiplied by the import scale; x and y go through as they are.
    for (const Vector& p : object.component.shapeKnots) profile.emplace_back(p.x, p.y, finiteOrZero(p.z * scale));
    return builder->createClassicRevo(info, primitive, profile, functionToCurveParam(object.primitive.displace));
}

// The turn a Tree gets before its own placement: -pi/2 about z from version
// 6 on, pi before.
Matrix4 treeTurn(uint16_t version) {
    // These are cos(pi/2) and sin(pi) as double arithmetic gives them, tiny but not zero. Only the
    // upper left four elements are set; the rest stay as Matrix4 makes them.
    constexpr double c = 6.123233995736766e-17;
    constexpr double s = 1.2246467991473532e-16;
    Matrix4 r;
    if (version >= 6) {
        r(0, 0) = c;
        r(0, 1) = -1.0;
        r(1, 0) = 1.0;
        r(1, 1) = c;
    } else {
        r(0, 0) = -1.0;
        r(0, 1) = s;
        r(1, 0) = -s;
        r(1, 1) = -1.0;
    }
    return r;
}

std::string dispatch(ClassicImporter* builder, ComponentInfo& info, const Struct& object,
                     const std::string& primitiveName, double scale, std::string* extraChild) {
    const ComponentAttributes& c = object.component;
    const std::string& type = c.type;
    const std::string& primitiveType = object.primitive.type;
    // The caller may pass no extraChild; the primitive's name is then not reported.
    auto carryPrimitive = [&] {
        if (extraChild) *extraChild = primitiveName;
    };
    if (type == "Camera") return builder->createClassicSimple(info);
    if (type == "Prune") {
        carryPrimitive();
        return builder->createClassicPruning(info, c.method);
    }
    if (type == "Tree") {
        // The transform is changed in info itself, so this has to happen before createTree hands
        // info to the builder.
        info.transform = finiteOrZero(Matrix4::multiply(treeTurn(c.version), info.transform));
        return createTree(builder, info, object, primitiveName, scale);
    }
    if (type == "Horn") return createHorn(builder, info, object, primitiveName, scale);
    // A Leaf on a flat primitive fails this test and is made as a Simple further down; a Revo on
    // anything but a Tube reaches the fallback at the end.
    if (type == "Leaf" && !isFlat(primitiveType)) return createLeaf(builder, info, object, primitiveName, scale);
    if (type == "Revo" && primitiveType == "Tube") return createRevo(builder, info, object, primitiveName, scale);
    if (type == "PhiBall") {
        carryPrimitive();
        return createPhiball(builder, info, c, scale);
    }
    if (type == "Hydra") return createHydra(builder, info, c, scale);
    if (type == "Wreath") return builder->createClassicWreath(info, c.number.x, finiteOrZero(scale * c.translation.x));
    if (type == "Simple" || type == "Leaf") {
        carryPrimitive();
        return builder->createClassicSimple(info);
    }
    if (type == "HyperPatch") return builder->createClassicHyperpatch(info, c.patchPoints);
    logDebug("Unknown Component Type");
    logDebug(type);
    return builder->createClassicSimple(info);
}

}  // namespace

std::string createComponent(ParameterSource* settings, ClassicImporter* builder, const Struct& object,
                            const BuildContext& context, std::string* extraChild) {
    logDebug("createComponent(" + object.name + ", " + object.primitive.type + ")");
    if (!builder) return "";
    if (!object.name.empty()) {
        const auto registered = builder->registeredNames.find(object.name);
        // An empty registered name counts as none, so the component is made anew. On a hit no
        // primitive is made and extraChild is not written.
        if (registered != builder->registeredNames.end() && !registered->second.empty()) {
            return registered->second;
        }
    }
    const double scale = importScale(settings);
    ComponentInfo info = componentInfo(object, context, scale);
    const std::string primitiveName = createPrimitive(settings, builder, object);
    const std::string result = dispatch(builder, info, object, primitiveName, scale, extraChild);
    if (!result.empty()) builder->registerName(object.name, result);
    return result;
}

}  // namespace sylvo
