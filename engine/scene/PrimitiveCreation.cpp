/*
 * Maps a primitive's type string to one builder call and passes back the name the builder returns.
 * createPrimitive computes the import scale and one placement matrix, then tests the types in
 * turn; outlines and flat shapes go through helpers that also adjust the placement when the
 * component is a Leaf. Element counts from the file pass through fileInteger, and matrices
 * multiplied here pass through finiteOrZero before they reach the builder.
 */
#include "scene/PrimitiveCreation.h"

#include <cmath>
#include <limits>
#include <vector>

#include "foundation/Count.h"
#include "foundation/Log.h"
#include "foundation/SplineCurve.h"
#include "scene/ClassicConverters.h"
#include "scene/ClassicImporter.h"
#include "scene/FiniteValues.h"
#include "scene/Struct.h"

namespace sylvo {

namespace {

// The computed cosine of pi/2 and sine of pi.
constexpr double kCosHalfPi = 6.123233995736766e-17;
constexpr double kSinPi = 1.2246467991473532e-16;

Matrix4 rows(std::initializer_list<double> values) {
    Matrix4 m;
    int i = 0;
    for (const double v : values) m.m[i++] = v;
    return m;
}

// Half turn about z.
const Matrix4 kHalfTurnZ = rows({-1, kSinPi, 0, 0, -kSinPi, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
// Quarter turn about z taking x to y.
const Matrix4 kQuarterTurnZ = rows({kCosHalfPi, 1, 0, 0, -1, kCosHalfPi, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});

// An integer argument from an already rounded file real: saturated to 32
// bits, sign kept, and capped at the engine's element limit with a warning.
int fileInteger(double rounded) {
    // Saturating comes first because casting a double outside the int range is undefined. The cap
    // is symmetric: -5e9 saturates to the lowest 32-bit value and then becomes -kMaxElementCount.
    const int32_t value = saturatingCast<int32_t>(rounded);
    if (value > kMaxElementCount || value < -kMaxElementCount) {
        logWarning("primitive resolution capped at " + std::to_string(kMaxElementCount));
        return value > 0 ? kMaxElementCount : -kMaxElementCount;
    }
    return value;
}

// Rounds toward zero, so 7.9 gives 7 and -7.9 gives -7.
int truncated(double value) { return fileInteger(std::trunc(value)); }

bool isFlatInLeaf(const std::string& type) {
    return type == "Square" || type == "Triangle1" || type == "Triangle2";
}

// The "Area" outline: the profile heights reversed along x from 0.5 down to
// -0.5, the profile itself, or a straight line; then scaled.
bool makeAreaOutline(const PrimitiveAttributes& primitive, double scale, SplineCurve& outline) {
    const std::vector<Vector>& profile = primitive.profile;
    if (profile.size() > std::numeric_limits<uint32_t>::max()) return false;
    const uint32_t n = static_cast<uint32_t>(profile.size());
    if (!outline.resize(n, 1)) return false;
    outline.setSegment(0, n, false);
    for (uint32_t i = 0; i < n; ++i) {
        // The parameter runs evenly from 0 to 1. With five points, i = 1 gives u = 0.25 and x =
        // 0.25, and its height comes from profile[3]. A single point gets 0, which avoids dividing
        // by zero.
        const double u = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        Vector point(0.5 - u, 0.0, 0.0);
        // When both flags are set, applyProfil wins and only the heights are used. applyProfil3D
        // replaces the whole point, x included.
        if (primitive.applyProfil) {
            point.y = profile[n - 1 - i].y;
        } else if (primitive.applyProfil3D) {
            point = profile[i];
        }
        outline.setPoint(i, finiteOrZero(point * scale), u);
    }
    return outline.finish();
}

std::string createArea(ClassicImporter* builder, const std::string& name, const Struct& object,
                       const Matrix4& placement, double scale) {
    SplineCurve outline;
    if (!makeAreaOutline(object.primitive, scale, outline)) return "";
    Matrix4 matrix = placement;
    if (object.component.type == "Leaf") {
        // The y and z factors swap places and x is halved: a scale of (2, 3, 4) puts 1, 4 and 3 on
        // the diagonal.
        const Vector& v = object.component.scaleRange.value;
        Matrix4 leafScale;
        leafScale(0, 0) = 0.5 * v.x;
        leafScale(1, 1) = v.z;
        leafScale(2, 2) = v.y;
        matrix = finiteOrZero(Matrix4::multiply(placement, leafScale));
    }
    return builder->createSpline(name, true, matrix, 0, 0, &outline);
}

std::string createFlat(ClassicImporter* builder, const std::string& name, const Struct& object,
                       const Matrix4& placement, double scale) {
    const bool leaf = object.component.type == "Leaf";
    Matrix4 matrix = placement;
    if (leaf) {
        const Matrix4 halfUp = Matrix4::translation(Vector(0.0, 0.0, 0.5 * scale));
        // The square moves in its own frame, the triangles in the parent's.
        matrix = finiteOrZero(object.primitive.type == "Square" ? Matrix4::multiply(halfUp, placement)
                                                                : Matrix4::multiply(placement, halfUp));
    }
    // Floor and truncation differ only below zero: -0.5 becomes -1 here, where truncated would
    // give 0.
    return builder->createPlane(name, matrix, leaf ? 3 : 4, fileInteger(std::floor(object.primitive.resolution)),
                                scale);
}

}  // namespace

std::string createPrimitive(ParameterSource* settings, ClassicImporter* builder, const Struct& object) {
    const PrimitiveAttributes& primitive = object.primitive;
    const std::string& type = primitive.type;
    const std::string name = object.name + "_" + type;
    logDebug("createPrimitive: " + object.component.type + " : " + type);
    // Without a builder nothing can be made, and the empty name tells the caller so.
    if (!builder) return "";
    const double s = importScale(settings);
    const Matrix4 m =
        makeTransform(primitive.translation.value, primitive.rotation.value, primitive.scale.value, s);
    const double resolution = primitive.resolution;

    if (type == "Attractor") {
        // Of the strength vector only x, the value, is passed on; y and z are its range. Neither
        // it nor the center is multiplied by the import scale.
        return builder->createAttractorPrim(name, m, primitive.attractorMode, primitive.attractorCenter,
                                            primitive.attractorStrength.x);
    }
    if (type == "Tube") {
        // A 3D profile replaces the circle with a path through its own points, so the point count
        // is not used then.
        if (primitive.applyProfil3D) {
            std::vector<Vector> points;
            points.reserve(primitive.profile.size());
            for (const Vector& p : primitive.profile) points.push_back(finiteOrZero(p * s));
            return builder->createPathFromPoints(name, true, m, 0, true, 0, points);
        }
        return builder->createCircle(name, m, truncated(primitive.points), 0.5 * s);
    }
    if (type == "Area") return createArea(builder, name, object, m, s);
    if (isFlatInLeaf(type)) return createFlat(builder, name, object, m, s);
    if (type == "Circle") return builder->createDisk(name, m, truncated(resolution), 0.5 * s);
    if (type == "Box") {
        // The turn is the second factor, as the shift is for the triangles in createFlat, so it
        // acts in the parent's frame and turns the placement's translation as well.
        return builder->createBox(name, finiteOrZero(Matrix4::multiply(m, kHalfTurnZ)), truncated(resolution), s);
    }
    if (type == "Sphere") {
        return builder->createSphere(name, finiteOrZero(Matrix4::multiply(m, kQuarterTurnZ)), truncated(resolution),
                                     0.5 * s);
    }
    if (type == "Cylinder") return builder->createCylinder(name, m, truncated(resolution), 0.5 * s, s);
    if (type == "Cone") {
        // The three counts follow from one resolution: 5.9 gives b = 5, so 10 and 5, and the
        // ceiling of 2.95 gives 3.
        const int b = truncated(resolution);
        return builder->createCone(name, m, b + 5, b, fileInteger(std::trunc(std::ceil(resolution * 0.5))), s,
                                   0.5 * s);
    }
    return "";
}

}  // namespace sylvo
