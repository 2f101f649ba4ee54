// The host spline: a line object read as an engine curve.
#include <gtest/gtest.h>

#include "AdapterHost.h"
#include "C4dSpline.h"

namespace {

using sylvo::Vector;

// A line object of the given host points, segments and line parameters
// (none when `u` is empty; no segment data when `segments` is empty).
struct LineTest : ::testing::Test {
    // Each line made here is kept in `made` and freed by the fixture, so a spline built on it must
    // be given false for ownership.
    c4d::LineObject* line(const std::vector<c4d::Vector>& points, const std::vector<c4d::Segment>& segments,
                          const std::vector<double>& u) {
        c4d::LineObject* l = c4d::LineObject::Alloc(static_cast<c4d::Long>(points.size()),
                                                    static_cast<c4d::Long>(segments.size()));
        std::copy(points.begin(), points.end(), l->GetPointW());
        std::copy(segments.begin(), segments.end(), l->GetSegmentW());
        if (u.empty()) {
            // A new line object already has line data, as the writes in the other branch rely on,
            // so a line without it needs the tag removed.
            l->KillTag(c4d::Tline);
        } else {
            // Stops at the shorter of the two lists, so surplus parameters are not written past
            // the line data.
            for (size_t i = 0; i < u.size() && i < points.size(); ++i) l->GetLineW()[i].u = u[i];
        }
        made.push_back(l);
        return l;
    }
    // The body runs before the member `in` is destroyed, so the host still exists while the lines
    // are freed.
    ~LineTest() override {
        for (c4d::LineObject* l : made) c4d::LineObject::Free(l);
    }
    AdapterHost in;
    std::vector<c4d::LineObject*> made;
};

// Host points (x, 0, 0) read as engine (x, 0, 0).
TEST_F(LineTest, PositionsFollowTheLineParameterWithinTheSegment) {
    c4d::LineObject* l = line({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {50, 0, 0}, {60, 0, 0}},
                              {{3, 0}, {2, 1}}, {0.0, 0.5, 1.0, 0.0, 1.0});
    C4dSpline s(l, c4d::Matrix(), false);
    struct Case {
        uint32_t segment;
        double t;
        Vector at;
    };
    // Segment 0 owns points 0 to 2 and segment 1 points 3 and 4. The parameter is looked up among
    // the values of that segment: 0.25 is halfway from 0 to 0.5, so x is 5, and in segment 1 0.5
    // is halfway from 50 to 60, so x is 55. At 0.75 the host point is (10, 0, 5), read as (10, 5,
    // 0).
    const Case cases[] = {
        {0, 0.25, {5, 0, 0}},   // between the first two points
        {0, 0.5, {10, 0, 0}},   // exactly the second
        {0, 0.75, {10, 5, 0}},  // host z is engine y
        {0, 1.5, {10, 10, 0}},  // past the last parameter: the last point
        {0, -1.0, {0, 0, 0}},   // below the first: the first point
        {1, 0.5, {55, 0, 0}},   // the second segment's own points
        {1, 0.0, {50, 0, 0}},
        {2, 0.5, {0, 0, 0}},    // no such segment
        {0xffffffffu, 0.5, {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(s.positionAt(c.segment, c.t), c.at) << c.segment << " " << c.t;
    EXPECT_EQ(s.segmentCount(), 2u);
    EXPECT_EQ(s.segmentPointCount(1), 2u);
    // A segment index out of range reads as having no points and, further down, as open.
    EXPECT_EQ(s.segmentPointCount(2), 0u);
    EXPECT_FALSE(s.isSegmentClosed(0));
    EXPECT_TRUE(s.isSegmentClosed(1));
    EXPECT_FALSE(s.isSegmentClosed(5));
    EXPECT_EQ(s.pointCount(), 5u);
}

TEST_F(LineTest, AOnePointSegmentIsThatPointAnywhere) {
    // Two segments of one point each, so segment 1 starts at point 1. With a single point there is
    // no interval to divide, and host (4, 5, 6) reads as (4, 6, 5).
    C4dSpline s(line({{1, 2, 3}, {4, 5, 6}}, {{1, 0}, {1, 0}}, {0.0, 0.0}), c4d::Matrix(), false);
    for (double t : {-5.0, 0.0, 0.3, 7.0}) EXPECT_EQ(s.positionAt(1, t), Vector(4, 6, 5)) << t;
}

TEST_F(LineTest, MissingOrShortDataGivesZerosAndBadSegmentsCountAsEmpty) {
    struct Case {
        const char* name;
        std::vector<c4d::Segment> segments;
        std::vector<double> u;
        uint32_t segment;
        Vector at;
    };
    const std::vector<c4d::Vector> points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // Each case is read at 0.75. After the negative count all three points belong to segment 1,
    // and 0.75 is halfway from 0.5 to 1, between x 2 and 3: 2.5. After the overlong count segment
    // 1 has points 0 and 1 with parameters 0 and 1, so x is 1 + 0.75 = 1.75.
    const Case cases[] = {
        {"no segment data", {}, {0, 0.5, 1}, 0, {}},
        {"no line data", {{3, 0}}, {}, 0, {}},
        {"line data shorter than the points", {{3, 0}}, {0, 0.5}, 0, {}},
        {"a segment past the points", {{5, 0}}, {0, 0.5, 1}, 0, {}},
        {"a negative count", {{-2, 0}}, {0, 0.5, 1}, 0, {}},
        // The bad first segment counts as empty, so the second starts at 0.
        {"after a negative count", {{-2, 0}, {3, 0}}, {0, 0.5, 1}, 1, {2.5, 0, 0}},
        {"after an overlong one", {{9, 0}, {2, 0}}, {0, 1, 1}, 1, {1.75, 0, 0}},
        {"an empty segment", {{0, 0}, {3, 0}}, {0, 0.5, 1}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c4d::LineObject* l = line(points, c.segments, c.u);
        // Just one case has two parameters. `line` always makes line data as long as the points,
        // so the short data has to come from another object.
        if (c.u.size() == 2) {
            ASSERT_TRUE(l->ResizeObject(3, static_cast<c4d::Long>(c.segments.size())));
            // Line data of two points for three.
            c4d::LineObject* shorter = line({{0, 0, 0}, {0, 0, 0}}, {}, {0, 1});
            // Cloned because the tag itself stays with `shorter`, which the fixture frees as an
            // object of its own.
            c4d::BaseTag* two = static_cast<c4d::BaseTag*>(shorter->GetTag(c4d::Tline)->GetClone(0, nullptr));
            // The full-length data must go first, so that the short tag is the one found on the
            // line.
            l->KillTag(c4d::Tline);
            l->InsertTag(two);
        }
        C4dSpline s(l, c4d::Matrix(), false);
        EXPECT_EQ(s.positionAt(c.segment, 0.75), c.at);
    }
    // Without segment data the points are still there.
    C4dSpline bare(line(points, {}, {0, 0.5, 1}), c4d::Matrix(), false);
    EXPECT_EQ(bare.segmentCount(), 0u);
    EXPECT_EQ(bare.pointCount(), 3u);
    double u = -1;
    Vector p;
    EXPECT_TRUE(bare.getPoint(2, &u, &p));
    EXPECT_EQ(u, 1.0);
    EXPECT_EQ(p, Vector(3, 0, 0));
    C4dSpline noLine(line(points, {{3, 0}}, {}), c4d::Matrix(), false);
    // The point exists, but getPoint gives position and parameter together and fails when the
    // parameter is missing.
    EXPECT_FALSE(noLine.getPoint(0, &u, &p));
    C4dSpline empty;
    // Without a line object behind it, reads give zeros and every write or finish answers false.
    EXPECT_TRUE(empty.isInvalid());
    EXPECT_EQ(empty.positionAt(0, 0.5), Vector());
    EXPECT_FALSE(empty.getPoint(0, &u, &p));
    EXPECT_FALSE(empty.finish());
    EXPECT_FALSE(empty.setPoint(0, Vector(), 0));
}

TEST_F(LineTest, ReadsApplyTheMatrixAndWritesDoNot) {
    c4d::LineObject* l = line({{0, 0, 0}, {1, 0, 0}}, {{2, 0}}, {0, 1});
    // The move is along host z, which is engine y, so only y changes in what is read.
    C4dSpline moved(l, c4d::MatrixMove(c4d::Vector(0, 0, 7)), false);
    EXPECT_TRUE(moved.setPoint(1, Vector(1, 2, 3), 0.9));
    EXPECT_EQ(l->GetPointR()[1], c4d::Vector(1, 3, 2));
    double u = 0;
    Vector p;
    ASSERT_TRUE(moved.getPoint(1, &u, &p));
    EXPECT_EQ(p, Vector(1, 9, 3));  // host (1, 3, 2 + 7)
    EXPECT_EQ(u, 1.0);              // u is not written
    EXPECT_EQ(moved.positionAt(0, 1.0), Vector(1, 9, 3));
    EXPECT_FALSE(moved.setPoint(2, Vector(), 0));
    // With the identity matrix a write and the read after it agree, which they do not for `moved`.
    C4dSpline plain(l, c4d::Matrix(), false);
    ASSERT_TRUE(plain.setPoint(0, Vector(4, 5, 6), 0));
    ASSERT_TRUE(plain.getPoint(0, &u, &p));
    EXPECT_EQ(p, Vector(4, 5, 6));
    EXPECT_TRUE(plain.isEditable());
    // Being editable covers moving points only: the number of points and the segments stay as they
    // are.
    EXPECT_FALSE(plain.resize(4, 1));
    EXPECT_FALSE(plain.setSegment(0, 2, true));
    in.host.recorder.messages.clear();
    EXPECT_TRUE(plain.finish());
    EXPECT_EQ(in.host.recorder.messages, (std::vector<host::NodeMessage>{{c4d::Oline, "Line", 5}}));
}

TEST_F(LineTest, AnOwningSplineFreesItsLine) {
    {
        // This line is not put in `made`, since the spline frees it and the fixture would free it
        // a second time.
        C4dSpline owning(c4d::LineObject::Alloc(3, 1), c4d::Matrix(), true);
        EXPECT_EQ(owning.pointCount(), 3u);
    }
    EXPECT_TRUE(in.clean());
}

}  // namespace
