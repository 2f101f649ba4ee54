// ClassicHyperpatch: the Bézier volume deformer, and its Bernstein table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "classic/BernsteinTable.h"
#include "classic/ClassicHyperpatch.h"
#include "classic/MatrixChecks.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ParamSet.h"

using namespace sylvo;
using namespace sylvo::test;

namespace {

// Points keep their order, so index i in the mesh is index i in the vector. The single polygon
// names points 0 to 3, so it is added only from four points on.
MemoryMesh meshOf(const std::vector<Vector>& points) {
    MemoryMesh mesh;
    const uint32_t n = static_cast<uint32_t>(points.size());
    EXPECT_TRUE(mesh.resize(n, n >= 4 ? 1 : 0));
    for (uint32_t i = 0; i < n; ++i) mesh.setPoint(i, points[i]);
    if (n >= 4) mesh.setPolygon(0, CPolygon{0, 1, 2, 3, 5});
    return mesh;
}

std::vector<Vector> pointsOf(const MemoryMesh& mesh) {
    std::vector<Vector> points;
    for (uint32_t i = 0; i < mesh.pointCount(); ++i) points.push_back(mesh.getPoint(i));
    return points;
}

// Control point (a, b, c) of an m-lattice from f(a, b, c) / (m − 1).
template <class F>
std::vector<Vector> lattice(int m, F f) {
    // a runs fastest and c slowest: for m = 3 the control point (1, 2, 0) is at index 1 + 3·2 = 7.
    // casteljau reads its control points in this same order.
    std::vector<Vector> points(static_cast<size_t>(m * m * m));
    // Kept as a double so that a / last is a real division: m = 3 gives 0, 0.5 and 1. m must be at
    // least 2, or the division is 0 / 0.
    const double last = m - 1;
    for (int c = 0; c < m; ++c) {
        for (int b = 0; b < m; ++b) {
            for (int a = 0; a < m; ++a) points[a + m * b + m * m * c] = f(a / last, b / last, c / last);
        }
    }
    return points;
}

// Evenly spaced control points make the volume the identity, because Bernstein polynomials
// reproduce linear functions at every degree.
std::vector<Vector> regular(int m) {
    return lattice(m, [](double x, double y, double z) { return Vector(x, y, z); });
}

// The volume at u by de Casteljau's construction: repeated linear
// interpolation of the control points along x, then y, then z.
Vector casteljau(const std::vector<Vector>& control, int m, const Vector& u) {
    // The row is taken by value because it is overwritten. Each pass blends neighbours in place,
    // reading row[k + 1] before it is replaced, then drops the last entry: {0, 1, 4} at t = 0.5
    // becomes {0.5, 2.5}, then 1.5. The row must not be empty.
    auto reduce = [](std::vector<Vector> row, double t) {
        while (row.size() > 1) {
            for (size_t k = 0; k + 1 < row.size(); ++k) row[k] = row[k] * (1 - t) + row[k + 1] * t;
            row.pop_back();
        }
        return row[0];
    };
    // The x pass turns m³ control points into m lines of m points, the y pass leaves one point per
    // plane, and the z pass leaves the result.
    std::vector<Vector> planes;
    for (int c = 0; c < m; ++c) {
        std::vector<Vector> lines;
        for (int b = 0; b < m; ++b) {
            std::vector<Vector> row;
            for (int a = 0; a < m; ++a) row.push_back(control[a + m * b + m * m * c]);
            lines.push_back(reduce(row, u.x));
        }
        planes.push_back(reduce(lines, u.y));
    }
    return reduce(planes, u.z);
}

// The ranges match the box that LatticesOfEverySize pins with its first two points, so no random
// point can widen it.
std::vector<Vector> randomPoints(std::mt19937& rng, size_t n) {
    std::uniform_real_distribution<double> x(-3, 5), y(-1, 2), z(0, 4);
    std::vector<Vector> points;
    for (size_t i = 0; i < n; ++i) points.push_back({x(rng), y(rng), z(rng)});
    return points;
}

}  // namespace

TEST(ClassicHyperpatch, LatticesOfEverySize) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> jitter(-0.4, 0.4);
    for (int m = 2; m <= 5; ++m) {
        SCOPED_TRACE(m);
        std::vector<Vector> points = randomPoints(rng, 40);
        // Fix the bounding box: lo (−3, −1, 0), hi (5, 2, 4), cube side 8.
        points[0] = {-3, -1, 0};
        points[1] = {5, 2, 4};
        {
            ClassicHyperpatch patch;
            // With the identity volume, mapping into the cube and back must return every point,
            // whatever the lattice size.
            patch.setLattice(regular(m));
            MemoryMesh mesh = meshOf(points);
            ASSERT_TRUE(patch.deformGeometry(nullptr, &mesh));
            for (size_t i = 0; i < points.size(); ++i) expectVectorNear(mesh.getPoint(i), points[i], 1e-12);
            EXPECT_EQ(mesh.getPolygon(0), (CPolygon{0, 1, 2, 3, 5}));
        }
        {
            // Stored once because the patch and casteljau must see the same jitter; a second call
            // would draw new values.
            const std::vector<Vector> control = lattice(m, [&](double x, double y, double z) {
                return Vector(x + jitter(rng), y + jitter(rng), z + jitter(rng));
            });
            ClassicHyperpatch patch;
            patch.setLattice(control);
            MemoryMesh mesh = meshOf(points);
            ASSERT_TRUE(patch.deformGeometry(nullptr, &mesh));
            // The middle of the box: (−3 + 5) / 2, (−1 + 2) / 2, (0 + 4) / 2.
            const Vector centre(1, 0.5, 2);
            for (size_t i = 0; i < points.size(); ++i) {
                // Maps the cube of side 8 around the centre onto 0 .. 1: x = 5 gives 4/8 + 0.5 =
                // 1, while y = 2 gives only 1.5/8 + 0.5 = 0.6875. The next line undoes this
                // mapping after the volume is evaluated.
                const Vector u = (points[i] - centre) / 8.0 + Vector(0.5, 0.5, 0.5);
                const Vector expected = (casteljau(control, m, u) - Vector(0.5, 0.5, 0.5)) * 8.0 + centre;
                expectVectorNear(mesh.getPoint(i), expected, 1e-12);
            }
        }
    }
}

// The corner lattice with its top four points lifted to z = 2: a point on
// the top of the bounding cube rises by one cube side, one on the bottom
// stays, one halfway up rises by half a side: the volume's z is 2·u.z.
TEST(ClassicHyperpatch, StretchedCornerLattice) {
    std::vector<Vector> corners = regular(2);
    // c runs slowest, so indices 4 to 7 are the four corners with c = 1.
    for (size_t i = 4; i < 8; ++i) corners[i].z = 2.0;
    ClassicHyperpatch patch;
    patch.setLattice(corners);
    // A cube of side 2 from (0, 0, 0) to (2, 2, 2).
    MemoryMesh mesh = meshOf({{0, 0, 0}, {2, 2, 2}, {1, 0.5, 2}, {0.5, 1.5, 0}, {1, 1, 1}});
    ASSERT_TRUE(patch.deformGeometry(nullptr, &mesh));
    expectVectorNear(mesh.getPoint(0), {0, 0, 0}, 1e-12);
    expectVectorNear(mesh.getPoint(1), {2, 2, 4}, 1e-12);
    expectVectorNear(mesh.getPoint(2), {1, 0.5, 4}, 1e-12);
    expectVectorNear(mesh.getPoint(3), {0.5, 1.5, 0}, 1e-12);
    // Here u.z = 0.5, the volume's z is 1, and mapping back gives (1 − 0.5)·2 + 1 = 2.
    expectVectorNear(mesh.getPoint(4), {1, 1, 2}, 1e-12);
}

// One cube side for all axes: a 2 × 1 × 0.5 box lies in u.y ∈ [1/4, 3/4]
// and u.z ∈ [3/8, 5/8]. A lattice that trades x and y shows it: the box's
// points come out with x and y traded, not stretched to the box's width.
TEST(ClassicHyperpatch, OneCubeSideForAllAxes) {
    ClassicHyperpatch patch;
    // Trading x and y is linear, so the 3-lattice reproduces it exactly. The corner (1, 0.5, 0.25)
    // has u = (1, 0.75, 0.625), which becomes (0.75, 1, 0.625) and maps back to (0.5, 1, 0.25).
    // Scaling each axis by its own width would give u = (1, 1, 1) and leave the corner where it
    // was.
    patch.setLattice(lattice(3, [](double x, double y, double z) { return Vector(y, x, z); }));
    std::vector<Vector> box;
    for (double x : {-1.0, 1.0}) {
        for (double y : {-0.5, 0.5}) {
            for (double z : {-0.25, 0.25}) box.push_back({x, y, z});
        }
    }
    MemoryMesh mesh = meshOf(box);
    ASSERT_TRUE(patch.deformGeometry(nullptr, &mesh));
    for (size_t i = 0; i < box.size(); ++i) expectVectorNear(mesh.getPoint(i), {box[i].y, box[i].x, box[i].z}, 1e-12);
}

TEST(ClassicHyperpatch, RefusesAndLeavesTheMeshAlone) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Vector> spread = {{0, 0, 0}, {1, 2, 3}, {-1, 0, 2}, {0.5, 0.5, 0.5}};
    // The lattice sizes 0, 10 and 126 are not cubes of 2 to 5; the other cases have a valid size,
    // so their points alone must cause the refusal.
    struct Case {
        const char* name;
        std::vector<Vector> points;
        size_t latticeSize;
    } cases[] = {
        {"empty lattice", spread, 0},
        {"ten lattice points", spread, 10},
        {"126 lattice points", spread, 126},
        {"coincident points", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, 8},
        {"a NaN point", {{0, 0, 0}, {1, nan, 3}, {-1, 0, 2}, {0.5, 0.5, 0.5}}, 27},
        {"an infinite point", {{0, 0, 0}, {1, 2, 3}, {-HUGE_VAL, 0, 2}, {0.5, 0.5, 0.5}}, 27},
        {"no points", {}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassicHyperpatch patch;
        // With all control points in one place, a deformation that did run would collapse the mesh
        // to a single point and show in the comparison below.
        patch.setLattice(std::vector<Vector>(c.latticeSize, Vector(7, 7, 7)));
        MemoryMesh mesh = meshOf(c.points);
        EXPECT_FALSE(patch.deformGeometry(nullptr, &mesh));
        const std::vector<Vector> after = pointsOf(mesh);
        ASSERT_EQ(after.size(), c.points.size());
        for (size_t i = 0; i < after.size(); ++i) {
            for (int k = 0; k < 3; ++k) {
                const double was = (&c.points[i].x)[k];
                const double now = (&after[i].x)[k];
                // NaN never equals itself, so a coordinate that was NaN and still is counts as
                // unchanged; infinities compare equal as they are.
                EXPECT_TRUE(now == was || (std::isnan(now) && std::isnan(was))) << i;
            }
        }
    }
    // The lattice is valid here, so the refusal can come only from the null mesh.
    ClassicHyperpatch patch;
    patch.setLattice(regular(2));
    EXPECT_FALSE(patch.deformGeometry(nullptr, nullptr));
}

TEST(ClassicHyperpatch, NameKindAndPlacing) {
    ClassicHyperpatch patch;
    EXPECT_EQ(patch.getName(), "ClassicHyperpatch");
    EXPECT_EQ(patch.deformerKind(), 1);
    ParamSet params;
    std::vector<int32_t> types;
    EXPECT_TRUE(patch.listOutputTypes(&params, &types, 2));
    EXPECT_EQ(types, (std::vector<int32_t>{16, 16}));
    // No lattice has been set yet, and a new patch starts without one.
    EXPECT_TRUE(patch.lattice().empty());
}

// Row 2 at t = 1/4 by hand: (3/4)², 2·(1/4)·(3/4), (1/4)². Every row sums to 1.
TEST(ClassicHyperpatch, BernsteinRows) {
    // Degree d fills d + 1 entries, so five are enough for degree 4, the degree of a 5-lattice.
    double row[5] = {};
    BernsteinTable::row(2, 0.25, row);
    EXPECT_DOUBLE_EQ(row[0], 0.5625);
    EXPECT_DOUBLE_EQ(row[1], 0.375);
    EXPECT_DOUBLE_EQ(row[2], 0.0625);
    EXPECT_DOUBLE_EQ(BernsteinTable::value(4, 2, 0.5), 6.0 / 16.0);
    EXPECT_DOUBLE_EQ(BernsteinTable::value(3, 1, 0.2), 3 * 0.2 * 0.8 * 0.8);
    for (int d = 1; d <= 4; ++d) {
        // The ends 0 and 1 are included because a single term there carries the whole sum.
        for (double t : {0.0, 0.3, 0.9, 1.0}) {
            double sum = 0.0;
            for (int i = 0; i <= d; ++i) sum += BernsteinTable::value(d, i, t);
            EXPECT_NEAR(sum, 1.0, 1e-15) << d << " " << t;
        }
    }
    // Degrees outside 1 .. 4, and an index above the degree, give 0; for degree 0 this differs
    // from the mathematical value 1.
    EXPECT_EQ(BernsteinTable::value(0, 0, 0.5), 0.0);
    EXPECT_EQ(BernsteinTable::value(5, 0, 0.5), 0.0);
    EXPECT_EQ(BernsteinTable::value(2, 3, 0.5), 0.0);
}
