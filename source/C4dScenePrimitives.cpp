// The scene builder's host primitives: box, cone, cylinder, sphere, plane,
// disc, circle, arc and the attractor's marker. They are named and
// registered, but get no modes and no display tag.
#include <cmath>

#include "AxisConversion.h"
#include "C4dSceneBuilder.h"
#include "foundation/Count.h"

namespace {

// The cosine of pi/2 as a double gives it, not an exact zero, so the turn's diagonal carries this
// residue.
constexpr c4d::Real kCosQuarterTurn = 6.123233995736766e-17;

// Phong as the classic smooth primitives are shaded.
bool limitedPhong(c4d::BaseObject* object) { return object->SetPhong(true, true, C4dSceneBuilder::PHONG_ANGLE); }
// Phong of the spheres: no angle limit, angle 0.
bool roundPhong(c4d::BaseObject* object) { return object->SetPhong(true, false, 0.0); }

// The single polygon's orientation for the classic one.
c4d::Long planeOrientation(int orientation) {
    // The pairs 2/3 and 4/5 trade places, so 2 becomes 4 and 4 becomes 2. The default serves 5,
    // and also turns a number outside 0 to 5 into 3.
    switch (orientation) {
        case 0: return 0;
        case 1: return 1;
        case 2: return 4;
        case 3: return 5;
        case 4: return 2;
        default: return 3;
    }
}

// The quarter turn about the engine's y axis that a classic circle takes
// before its own matrix.
sylvo::Matrix4 circleTurn() {
    // A default Matrix4 is the identity, so only the entries that mix x and z are written; y and
    // the translation stay as they are.
    sylvo::Matrix4 r;
    r(0, 0) = kCosQuarterTurn;
    r(0, 2) = 1.0;
    r(2, 0) = -1.0;
    r(2, 2) = kCosQuarterTurn;
    return r;
}

}  // namespace

// Gives back an object that is not registered yet: the caller must pass it on to registerObject or
// discard. Null means an empty name or a failed allocation. A null matrix leaves the host's own
// placement, for callers that set theirs later or not at all.
c4d::BaseObject* C4dSceneBuilder::makePrimitive(c4d::Long type, const std::string& name,
                                                const sylvo::Matrix4* matrix) {
    if (name.empty()) return nullptr;
    c4d::BaseObject* object = c4d::BaseObject::Alloc(type);
    if (object && matrix) object->SetMl(toHostMatrix(*matrix));
    return object;
}

std::string C4dSceneBuilder::createBox(const std::string& name, const sylvo::Matrix4& matrix, int segments,
                                       double size) {
    c4d::BaseObject* box = makePrimitive(c4d::Ocube, name, &matrix);
    // The test order keeps the Phong call away from a null box; discard then receives that null,
    // or the box whose Phong call failed.
    if (!box || !limitedPhong(box)) return discard(box);
    c4d::BaseContainer& data = *box->GetDataInstance();
    // Zero or a negative count leaves the host's own subdivisions in place; the size is written
    // either way.
    if (segments > 0) {
        data.SetLong(c4d::PRIM_CUBE_SUBX, segments);
        data.SetLong(c4d::PRIM_CUBE_SUBY, segments);
        data.SetLong(c4d::PRIM_CUBE_SUBZ, segments);
    }
    data.SetVector(c4d::PRIM_CUBE_LEN, c4d::Vector(size, size, size));
    return registerObject(name, box);
}

std::string C4dSceneBuilder::createCone(const std::string& name, const sylvo::Matrix4& matrix, int a, int b, int c,
                                        double height, double radius) {
    c4d::BaseObject* cone = makePrimitive(c4d::Ocone, name, &matrix);
    if (!cone || !limitedPhong(cone)) return discard(cone);
    c4d::BaseContainer& data = *cone->GetDataInstance();
    // The counts have lower bounds: one step along the height, one on the caps, three around. So b
    // = 0 is stored as 1 and a = 2 as 3.
    data.SetLong(c4d::PRIM_CONE_HSUB, b < 1 ? 1 : b);
    data.SetLong(c4d::PRIM_CONE_CSUB, c < 1 ? 1 : c);
    data.SetLong(c4d::PRIM_CONE_SEG, a < 3 ? 3 : a);
    data.SetReal(c4d::PRIM_CONE_BRAD, radius);
    data.SetReal(c4d::PRIM_CONE_HEIGHT, height);
    return registerObject(name, cone);
}

std::string C4dSceneBuilder::createCylinder(const std::string& name, const sylvo::Matrix4& matrix, int segments,
                                            double radius, double height) {
    (void)segments, (void)radius, (void)height;
    c4d::BaseObject* cylinder = makePrimitive(c4d::Ocylinder, name, &matrix);
    if (!cylinder || !limitedPhong(cylinder)) return discard(cylinder);
    return registerObject(name, cylinder);
}

std::string C4dSceneBuilder::createSphere(const std::string& name, const sylvo::Matrix4& matrix, int segments,
                                          double radius) {
    c4d::BaseObject* sphere = makePrimitive(c4d::Osphere, name, &matrix);
    if (!sphere || !roundPhong(sphere)) return discard(sphere);
    c4d::BaseContainer& data = *sphere->GetDataInstance();
    data.SetLong(c4d::PRIM_SPHERE_SUB, segments);
    data.SetReal(c4d::PRIM_SPHERE_RAD, radius);
    // Settings are optional here: without them the host's own value of this flag stays.
    // createCircle, by contrast, makes nothing without settings.
    if (settings_) data.SetBool(c4d::PRIM_SPHERE_PERFECT, settings_->GetBool(2006));
    return registerObject(name, sphere);
}

std::string C4dSceneBuilder::createPlane(const std::string& name, const sylvo::Matrix4& matrix, int orientation,
                                         int segments, double size) {
    c4d::BaseObject* plane = makePrimitive(c4d::Osinglepoly, name, &matrix);
    if (!plane) return std::string();
    c4d::BaseContainer& data = *plane->GetDataInstance();
    data.SetLong(c4d::PRIM_AXIS, planeOrientation(orientation));
    data.SetReal(c4d::PRIM_POLY_WIDTH, size);
    data.SetReal(c4d::PRIM_POLY_HEIGHT, size);
    data.SetReal(c4d::PRIM_POLY_SUB, static_cast<double>(segments));
    data.SetReal(c4d::PRIM_POLY_TRIANG, 0.0);
    return registerObject(name, plane);
}

// The counts are worked out in doubles, which hold every int exactly:
// segments + 5 overflows an int.
std::string C4dSceneBuilder::createDisk(const std::string& name, const sylvo::Matrix4& matrix, int segments,
                                        double radius) {
    c4d::BaseObject* disc = makePrimitive(c4d::Odisc, name, &matrix);
    if (!disc) return std::string();
    c4d::BaseContainer& data = *disc->GetDataInstance();
    data.SetReal(c4d::PRIM_DISC_IRAD, 0.0);
    data.SetReal(c4d::PRIM_DISC_ORAD, radius);
    data.SetLong(c4d::PRIM_DISC_DSUB, sylvo::saturatingCast<c4d::Long>((static_cast<double>(segments) + 1.0) / 2.0));
    data.SetLong(c4d::PRIM_DISC_SUB, sylvo::saturatingCast<c4d::Long>(static_cast<double>(segments) + 5.0));
    return registerObject(name, disc);
}

// A point count that is a multiple of four gives the host's circle with
// intermediate points, any other an n-sided polygon. Setting 2005 is read
// and decides nothing.
std::string C4dSceneBuilder::createCircle(const std::string& name, const sylvo::Matrix4& matrix, int points,
                                          double radius) {
    if (!settings_) return std::string();
    (void)settings_->GetBool(2005);
    // A quarter of an int is exact in a double, so comparing with the floor is a true test for a
    // multiple of four: 8 gives 2 and a circle, 6 gives 1.5 and a polygon. Zero and negative
    // multiples also pass as circles.
    const double q = points * 0.25;
    const bool circle = q == std::floor(q);
    c4d::BaseObject* object = makePrimitive(circle ? c4d::Osplinecircle : c4d::Osplinenside, name, nullptr);
    if (!object) return std::string();
    c4d::BaseContainer& data = *object->GetDataInstance();
    if (circle) {
        data.SetBool(c4d::PRIM_CIRCLE_ELLIPSE, false);
        data.SetBool(c4d::PRIM_CIRCLE_RING, false);
        data.SetReal(c4d::PRIM_CIRCLE_RADIUS, radius);
        data.SetLong(c4d::PRIM_PLANE, 0);
        data.SetLong(c4d::SPLINEOBJECT_INTERPOLATION, 2);
        // The count is per quarter of the circle, without the quarter's own end point: 12 points
        // give q = 3 and 2 between. Multiples below 4 would give a negative count and get 0
        // instead.
        data.SetLong(c4d::SPLINEOBJECT_SUB, points >= 4 ? sylvo::saturatingCast<c4d::Long>(std::round(q - 1.0)) : 0);
    } else {
        data.SetBool(c4d::PRIM_NSIDE_ROUNDING, false);
        // Counts of 1 and 2, and negative ones such as -3, become a triangle.
        data.SetLong(c4d::PRIM_NSIDE_SIDES, points > 3 ? points : 3);
        data.SetReal(c4d::PRIM_NSIDE_RADIUS, radius);
        data.SetLong(c4d::PRIM_PLANE, 0);
    }
    // The turn comes first in the product so that it acts about the circle's own centre; in the
    // other order it would also swing the placement round the origin. Both factors are in engine
    // axes, so the conversion comes last.
    object->SetMl(toHostMatrix(sylvo::Matrix4::multiply(circleTurn(), matrix)));
    return registerObject(name, object);
}

// The offset is a height in the host's axes.
std::string C4dSceneBuilder::createArc(const std::string& name, double radius, double endAngle, double startAngle,
                                       double offsetY) {
    // The parameters name the end angle before the start angle, so callers must keep to that
    // order.
    c4d::BaseObject* arc = makePrimitive(c4d::Osplinearc, name, nullptr);
    if (!arc) return std::string();
    c4d::BaseContainer& data = *arc->GetDataInstance();
    data.SetLong(c4d::PRIM_ARC_TYPE, 0);
    data.SetReal(c4d::PRIM_ARC_START, startAngle);
    data.SetReal(c4d::PRIM_ARC_END, endAngle);
    data.SetReal(c4d::PRIM_ARC_RADIUS, radius);
    arc->SetMl(c4d::MatrixMove(c4d::Vector(0.0, offsetY, 0.0)));
    return registerObject(name, arc);
}

std::string C4dSceneBuilder::createAttractorPrim(const std::string& name, const sylvo::Matrix4& matrix, int mode,
                                                 double centre, double strength) {
    (void)matrix, (void)mode, (void)centre, (void)strength;
    c4d::BaseObject* sphere = makePrimitive(c4d::Osphere, name, nullptr);
    if (!sphere || !roundPhong(sphere)) return discard(sphere);
    c4d::BaseContainer& data = *sphere->GetDataInstance();
    // The marker has a fixed size and, with no matrix passed to makePrimitive, stays where the
    // host put it.
    data.SetLong(c4d::PRIM_SPHERE_SUB, 3);
    data.SetReal(c4d::PRIM_SPHERE_RAD, 1.0);
    return registerObject(name, sphere);
}
