// Line objects built from splines and spline primitives.
#include <cmath>
#include <vector>

#include "StandIn.h"

namespace {

using c4d::Vector;

// Builds line objects from splines and from circle and arc primitives through GetLineObject and
// compares them with results worked out by hand. One test walks the kCases table: make turns a row
// into a spline, and distanceToPolyline or the radius tells whether each line point lies where it
// should. The other tests bring their own numbers for control points, arc ends and a spline of two
// segments. Lines are freed before the spline or primitive they came from, and each test ends on
// clean().
constexpr double kPi = 3.14159265358979323846;

// The product of two vectors is their dot product, so this is the Euclidean length.
double len(const Vector& v) { return std::sqrt(v * v); }

// Distance from p to the polyline through the points (closed adds the last
// piece back to the first).
double distanceToPolyline(const Vector& p, const std::vector<Vector>& pts, bool closed) {
    const size_t n = pts.size();
    // With no points the distance is 1e300, which fails any tolerance. A single open point is
    // settled here, as the loop then runs zero times.
    double best = n ? len(p - pts[0]) : 1e300;
    for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
        const Vector a = pts[i], b = pts[(i + 1) % n];
        const Vector ab = b - a;
        const double l2 = ab * ab;
        // t is the foot of p on the line through a and b, as a fraction of ab. For a = (0, 0, 0),
        // b = (100, 0, 0) and p = (130, 0, 0) it is 1.3, clamped to 1, so the distance is 30 to
        // the end b. Coinciding ends take t = 0 instead of dividing by zero.
        double t = l2 > 0 ? ((p - a) * ab) / l2 : 0.0;
        t = std::fmax(0.0, std::fmin(1.0, t));
        best = std::fmin(best, len(p - (a + ab * t)));
    }
    return best;
}

// The rows of kCases fill these fields by position, so their order must match the table. Spline
// rows give points and a radius of 0; primitive rows give a radius and no points.
struct LineCase {
    const char* name;
    int32_t type;  // Ospline, Osplinecircle, Osplinearc
    // Handed to SplineObject::Alloc as the curve type. The setting SPLINEOBJECT_INTERPOLATION
    // comes from mode, not from this field.
    int32_t interpolation;
    int32_t mode;
    // Points added inside each span of a spline in modes 1 and 2. The counts expected in modes 0
    // and 3 do not depend on it.
    int32_t sub;
    // In radians. It sets the step of circles and arcs whatever their mode.
    double angle;
    std::vector<Vector> points;
    bool closed;
    int32_t expectedPoints;  // counted by hand from the rules
    // Where the points must lie: 0 on the control polyline, r > 0 at
    // radius r from the origin in the XY plane.
    double radius;
};

// An open line ends with one extra point, a closed one does not: the open cubic row has 3 x (1 +
// 4) + 1 = 16 points, the closed square with one point per span 4 x (1 + 1) = 8. The cubic rows
// keep their points collinear because a bent cubic would leave the control polyline it is measured
// against.
const std::vector<LineCase> kCases = {
    {"linear, none", c4d::Ospline, 0, 0, 8, 0.1, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, false, 3, 0},
    // 2 spans of 1 + 3 points, then the last point.
    {"linear, 3 per span", c4d::Ospline, 0, 1, 3, 0.1, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, false, 9, 0},
    {"linear, 2 per span, mode 2", c4d::Ospline, 0, 2, 2, 0.1, {{0, 0, 0}, {30, 0, 0}}, false, 4, 0},
    {"linear, adaptive: straight spans", c4d::Ospline, 0, 3, 8, 0.1, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, false, 3, 0},
    {"linear square, closed", c4d::Ospline, 0, 0, 8, 0.1, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true, 4, 0},
    {"linear square, closed, 1 per span", c4d::Ospline, 0, 1, 1, 0.1, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true, 8, 0},
    {"cubic, collinear", c4d::Ospline, 1, 1, 4, 0.1, {{0, 0, 0}, {10, 0, 0}, {30, 0, 0}, {35, 0, 0}}, false, 16, 0},
    {"cubic, collinear, adaptive", c4d::Ospline, 1, 3, 4, 0.1, {{0, 0, 0}, {10, 0, 0}, {30, 0, 0}}, false, 3, 0},
    {"one point", c4d::Ospline, 0, 1, 5, 0.1, {{7, 8, 9}}, false, 1, 0},
    // 360 / 20 = 18 steps, the first point not repeated.
    {"circle by 20 degrees", c4d::Osplinecircle, 0, 3, 8, 20 * kPi / 180, {}, true, 18, 50},
    {"circle, mode 0 still exact", c4d::Osplinecircle, 0, 0, 8, 30 * kPi / 180, {}, true, 12, 50},
    // 90 / 20 = 4.5, so 5 steps and 6 points.
    {"arc by 20 degrees", c4d::Osplinearc, 0, 3, 8, 20 * kPi / 180, {}, false, 6, 100},
    {"arc by 30 degrees", c4d::Osplinearc, 0, 1, 8, 30 * kPi / 180, {}, false, 4, 100},
};

struct LineBuildingTest : StandIn {
    // A spline of the case, or the spline form of its primitive.
    c4d::SplineObject* make(const LineCase& c) {
        if (c.type == c4d::Ospline) {
            c4d::SplineObject* s = c4d::SplineObject::Alloc(static_cast<c4d::Long>(c.points.size()), c.interpolation);
            std::copy(c.points.begin(), c.points.end(), s->GetPointW());
            s->GetDataInstance()->SetBool(c4d::SPLINEOBJECT_CLOSED, c.closed);
            setMode(s->GetDataInstance(), c);
            return s;
        }
        primitive = c4d::BaseObject::Alloc(c.type);
        c4d::BaseContainer* bc = primitive->GetDataInstance();
        bc->SetReal(c.type == c4d::Osplinecircle ? c4d::PRIM_CIRCLE_RADIUS : c4d::PRIM_ARC_RADIUS, c.radius);
        setMode(bc, c);
        return primitive->GetRealSpline();
    }
    static void setMode(c4d::BaseContainer* bc, const LineCase& c) {
        bc->SetLong(c4d::SPLINEOBJECT_INTERPOLATION, c.mode);
        bc->SetLong(c4d::SPLINEOBJECT_SUB, c.sub);
        bc->SetReal(c4d::SPLINEOBJECT_ANGLE, c.angle);
    }
    // Set by make for circles and arcs only. When it is set, the test frees it and not the spline
    // that make returned; when it is null, the test frees the spline itself.
    c4d::BaseObject* primitive = nullptr;
};

TEST_F(LineBuildingTest, PointsLieOnTheCurveAndUFollowsTheLength) {
    for (const LineCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // make leaves this alone for plain splines, so without the reset such a row after a
        // primitive would free a stale pointer.
        primitive = nullptr;
        c4d::SplineObject* spline = make(c);
        ASSERT_NE(spline, nullptr);
        c4d::LineObject* line = spline->GetLineObject(nullptr, 1.0);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetType(), c4d::Oline);
        EXPECT_EQ(line->GetUp(), nullptr);
        const int32_t n = line->GetPointCount();
        // Fatal on a mismatch, because the checks below index the points and parameters by n.
        ASSERT_EQ(n, c.expectedPoints);
        ASSERT_EQ(line->GetSegmentCount(), 1);
        ASSERT_EQ(line->GetLineCount(), n);
        EXPECT_EQ(line->GetSegmentR()[0].cnt, n);
        EXPECT_EQ(line->GetSegmentR()[0].closed != 0, c.closed);
        std::vector<Vector> pts(line->GetPointR(), line->GetPointR() + n);
        for (const Vector& p : pts) {
            if (c.radius > 0) {
                EXPECT_NEAR(len(p), c.radius, 1e-9);
                EXPECT_EQ(p.z, 0.0);
            } else {
                EXPECT_LT(distanceToPolyline(p, c.points, c.closed), 1e-9);
            }
        }
        // u: the length along the line up to the point over the whole length.
        double whole = 0;
        std::vector<double> along(n, 0.0);
        for (int32_t i = 1; i < n; ++i) along[i] = along[i - 1] + len(pts[i] - pts[i - 1]);
        // The closing piece counts towards the whole although no point ends it. On the square of
        // side 10 the last point has 30 of 40 behind it, so its u is 0.75 and not 1.
        whole = along[n - 1] + (c.closed ? len(pts[0] - pts[n - 1]) : 0.0);
        const c4d::LineParameter* u = line->GetLineR();
        // The one-point row has no length, and its u is expected to be 0.
        for (int32_t i = 0; i < n; ++i) EXPECT_NEAR(u[i].u, whole > 0 ? along[i] / whole : 0.0, 1e-12) << i;
        if (n > 1 && !c.closed) {
            EXPECT_EQ(u[n - 1].u, 1.0);
        }
        EXPECT_EQ(u[0].u, 0.0);
        c4d::LineObject::Free(line);
        if (primitive) {
            c4d::BaseObject::Free(primitive);
        } else {
            c4d::SplineObject::Free(spline);
        }
    }
    EXPECT_TRUE(clean());
}

TEST_F(LineBuildingTest, ControlPointsStayOnTheLineAndArcsStartAndEndOnTheirAngles) {
    // Mode 1 with 2 points per span: every third line point is a control point.
    const std::vector<Vector> control = {{0, 0, 0}, {10, 5, 0}, {20, -5, 3}, {30, 0, 0}};
    c4d::SplineObject* s = c4d::SplineObject::Alloc(4, 1);
    std::copy(control.begin(), control.end(), s->GetPointW());
    s->GetDataInstance()->SetLong(c4d::SPLINEOBJECT_INTERPOLATION, 1);
    s->GetDataInstance()->SetLong(c4d::SPLINEOBJECT_SUB, 2);
    c4d::LineObject* line = s->GetLineObject(nullptr, 1.0);
    // Three spans of 1 + 2 points and the last point make 10.
    ASSERT_EQ(line->GetPointCount(), 10);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(line->GetPointR()[3 * i], control[i]) << i;
    c4d::LineObject::Free(line);
    c4d::SplineObject::Free(s);

    c4d::BaseObject* arc = c4d::BaseObject::Alloc(c4d::Osplinearc);
    arc->GetDataInstance()->SetReal(c4d::PRIM_ARC_START, -kPi / 2);
    arc->GetDataInstance()->SetReal(c4d::PRIM_ARC_END, kPi / 2);
    arc->GetDataInstance()->SetReal(c4d::SPLINEOBJECT_ANGLE, kPi / 4);
    // The spline belongs to the arc, so only the line and the arc are freed. A half turn in steps
    // of 45 degrees gives 4 steps and 5 points, with point 2 at angle 0.
    line = arc->GetRealSpline()->GetLineObject(nullptr, 1.0);
    ASSERT_EQ(line->GetPointCount(), 5);
    EXPECT_NEAR(line->GetPointR()[0].y, -200.0, 1e-12);
    EXPECT_NEAR(line->GetPointR()[2].x, 200.0, 1e-12);
    EXPECT_NEAR(line->GetPointR()[4].y, 200.0, 1e-12);
    c4d::LineObject::Free(line);
    c4d::BaseObject::Free(arc);
    EXPECT_TRUE(clean());
}

TEST_F(LineBuildingTest, SegmentsKeepTheirOwnPointsAndParameters) {
    // Two open linear segments of 3 and 2 points, 1 point added per span:
    // 5 and 3 line points.
    c4d::SplineObject* s = c4d::SplineObject::Alloc(5, 0);
    const Vector p[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}, {5, 5, 9}};
    std::copy(std::begin(p), std::end(p), s->GetPointW());
    // Makes room for two segments, which has to happen before they are written. Their counts, 3
    // and 2, share out the 5 points in order.
    ASSERT_TRUE(s->ResizeObject(5, 2));
    s->GetSegmentW()[0] = c4d::Segment{3, 0};
    s->GetSegmentW()[1] = c4d::Segment{2, 0};
    s->GetDataInstance()->SetLong(c4d::SPLINEOBJECT_INTERPOLATION, 1);
    s->GetDataInstance()->SetLong(c4d::SPLINEOBJECT_SUB, 1);
    c4d::LineObject* line = s->GetLineObject(nullptr, 1.0);
    ASSERT_EQ(line->GetSegmentCount(), 2);
    EXPECT_EQ(line->GetSegmentR()[0].cnt + line->GetSegmentR()[1].cnt, line->GetPointCount());
    EXPECT_EQ(line->GetSegmentR()[0].cnt, 5);
    EXPECT_EQ(line->GetSegmentR()[1].cnt, 3);
    // u starts again at 0 in the second segment and is measured against that segment's own length.
    const double u[] = {0, 0.25, 0.5, 0.75, 1, 0, 0.5, 1};
    for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(line->GetLineR()[i].u, u[i]) << i;
    // Point 6 follows the 5 points of the first segment and (5, 5, 5), so it is the middle of the
    // second segment's span: z = (5 + 9) / 2 = 7.
    EXPECT_EQ(line->GetPointR()[6], Vector(5, 5, 7));
    c4d::LineObject::Free(line);
    c4d::SplineObject::Free(s);
    EXPECT_TRUE(clean());
}

}  // namespace
