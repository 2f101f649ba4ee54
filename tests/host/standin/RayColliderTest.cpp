// The ray collider library against hand-worked cases and an independent
// oracle.
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "StandIn.h"

namespace {

using c4d::Vector;

using RayColliderTest = StandIn;

const std::vector<Vector> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const Vector kDown(0, 0, -1);

TEST_F(RayColliderTest, HandWorkedRaysOnAUnitSquare) {
    struct Case {
        const char* name;
        std::vector<Vector> points;
        c4d::CPolygon polygon;
        Vector start, direction;
        double length;
        double distance;  // -1: no hit
        Vector bary;      // of the nearest hit, when checked
        bool checkBary;
        bool backface;
    };
    const Vector above(0.25, 0.75, 5);
    // The square's triangles: (a, b, c) covers y <= x, (a, c, d) y >= x. Its
    // normal (b - a) x (c - a) is +z, so a ray down meets its front.
    const std::vector<Case> cases = {
        {"centre", kSquare, {0, 1, 2, 3}, {0.5, 0.5, 5}, kDown, 100, 5, {}, false, false},
        // (0.25, 0.75) = a + u (c - a) + v (d - a) with u = 0.25, v = 0.5.
        {"second triangle", kSquare, {0, 1, 2, 3}, above, kDown, 100, 5, {0.25, 0.25, 0.5}, true, false},
        // (0.75, 0.25) = a + u (b - a) + v (c - a) with u = 0.5, v = 0.25.
        {"first triangle", kSquare, {0, 1, 2, 3}, {0.75, 0.25, 5}, kDown, 100, 5, {0.25, 0.5, 0.25}, true, false},
        {"edge", kSquare, {0, 1, 2, 3}, {1, 0.5, 2}, kDown, 100, 2, {}, false, false},
        {"vertex", kSquare, {0, 1, 2, 3}, {0, 0, 2}, kDown, 100, 2, {}, false, false},
        {"beside", kSquare, {0, 1, 2, 3}, {1.5, 0.5, 5}, kDown, 100, -1, {}, false, false},
        {"parallel in the plane", kSquare, {0, 1, 2, 3}, {-1, 0.5, 0}, {1, 0, 0}, 100, -1, {}, false, false},
        {"parallel above", kSquare, {0, 1, 2, 3}, {-1, 0.5, 1}, {1, 0, 0}, 100, -1, {}, false, false},
        {"grazing the edge", kSquare, {0, 1, 2, 3}, {-1, 0, 0}, {1, 0, 0}, 100, -1, {}, false, false},
        {"from below: the back", kSquare, {0, 1, 2, 3}, {0.5, 0.5, -2}, {0, 0, 1}, 100, 2, {}, false, true},
        {"pointing away", kSquare, {0, 1, 2, 3}, {0.5, 0.5, 2}, {0, 0, 1}, 100, -1, {}, false, false},
        {"just too short", kSquare, {0, 1, 2, 3}, {0.5, 0.5, 5}, kDown, 4.999, -1, {}, false, false},
        {"exactly long enough", kSquare, {0, 1, 2, 3}, {0.5, 0.5, 5}, kDown, 5, 5, {}, false, false},
        {"slanted", kSquare, {0, 1, 2, 3}, {0.5, -2.5, 4}, {0, 0.6, -0.8}, 100, 5, {}, false, false},
        // d lifted to z = 1: (a, c, d) lies in x - y + z = 0, so above
        // (0.25, 0.75) it is at z = 0.5.
        {"non-planar quad", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}}, {0, 1, 2, 3}, above, kDown, 100, 4.5, {}, false, false},
        {"triangle", kSquare, {0, 1, 2, 2}, above, kDown, 100, -1, {}, false, false},
        {"triangle hit", kSquare, {0, 1, 2, 2}, {0.75, 0.25, 5}, kDown, 100, 5, {}, false, false},
        {"index past the points", kSquare, {0, 1, 7, 3}, {0.5, 0.5, 5}, kDown, 100, -1, {}, false, false},
        {"negative index", kSquare, {0, -1, 2, 3}, {0.25, 0.75, 5}, kDown, 100, -1, {}, false, false},
    };
    c4d::GeRayCollider* rc = c4d::GeRayCollider::Alloc();
    ASSERT_NE(rc, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c4d::PolygonObject* p = mesh(c.points, {c.polygon});
        ASSERT_TRUE(rc->Init(p, false));
        const bool hit = rc->Intersect(c.start, c.direction, c.length, false);
        EXPECT_EQ(hit, c.distance >= 0);
        c4d::GeRayColResult r;
        EXPECT_EQ(rc->GetNearestIntersection(&r), hit);
        if (hit) {
            EXPECT_NEAR(r.distance, c.distance, 1e-12);
            EXPECT_EQ(r.face_id, 0);
            EXPECT_EQ(r.backface, c.backface);
            const Vector at = c.start + c.direction * c.distance;
            EXPECT_NEAR(r.hitpos.x, at.x, 1e-12);
            EXPECT_NEAR(r.hitpos.y, at.y, 1e-12);
            EXPECT_NEAR(r.hitpos.z, at.z, 1e-12);
            if (c.checkBary) {
                EXPECT_NEAR(r.barrycoords.x, c.bary.x, 1e-12);
                EXPECT_NEAR(r.barrycoords.y, c.bary.y, 1e-12);
                EXPECT_NEAR(r.barrycoords.z, c.bary.z, 1e-12);
            }
        }
        c4d::PolygonObject::Free(p);
    }
    c4d::BaseObject* null = c4d::BaseObject::Alloc(c4d::Onull);
    EXPECT_FALSE(rc->Init(null, false));
    c4d::BaseObject::Free(null);
    c4d::GeRayCollider::Free(rc);
    host.controls.absentLibraries.insert(c4d::LIBRARY_RAYCOLLIDER);
    EXPECT_EQ(c4d::GeRayCollider::Alloc(), nullptr);
    EXPECT_TRUE(clean());
}

// The oracle: the ray meets the triangle's plane at t = n.(a - s) / n.d; the
// point is inside when its three barycentric weights, as ratios of signed
// areas, are all at least 0. Rays whose point lies within 1e-9 of an edge
// are skipped, where rounding may go either way.
struct Oracle {
    enum Answer { Miss, Hit, Unsure };
    static Answer triangle(const Vector& a, const Vector& b, const Vector& c, const Vector& s, const Vector& d,
                           double* t) {
        const Vector n = (b - a) % (c - a);
        const double nd = n * d;
        if (std::fabs(nd) < 1e-9 * std::sqrt(n * n)) return Miss;
        *t = (n * (a - s)) / nd;
        if (*t < 0) return Miss;
        const Vector q = s + d * *t;
        const double area = n * n;
        const double wa = (n * ((b - q) % (c - q))) / area;
        const double wb = (n * ((c - q) % (a - q))) / area;
        const double wc = 1.0 - wa - wb;
        const double least = std::fmin(wa, std::fmin(wb, wc));
        if (std::fabs(least) < 1e-9) return Unsure;
        return least > 0 ? Hit : Miss;
    }
};

TEST_F(RayColliderTest, AgreesWithThePlaneAndBarycentricOracle) {
    std::mt19937 random(20261219u);
    std::uniform_real_distribution<double> coord(-1.0, 1.0);
    auto vec = [&] { return Vector(coord(random), coord(random), coord(random)); };
    c4d::GeRayCollider* rc = c4d::GeRayCollider::Alloc();
    int hits = 0, compared = 0;
    for (int round = 0; round < 40; ++round) {
        std::vector<Vector> points;
        std::vector<c4d::CPolygon> polygons;
        for (int f = 0; f < 6; ++f) {
            const auto base = static_cast<c4d::Long>(points.size());
            for (int k = 0; k < 4; ++k) points.push_back(vec());
            polygons.emplace_back(base, base + 1, base + 2, f % 2 ? base + 3 : base + 2);
        }
        c4d::PolygonObject* p = mesh(points, polygons);
        ASSERT_TRUE(rc->Init(p, false));
        for (int ray = 0; ray < 50; ++ray) {
            const Vector s = vec() * 3.0;
            Vector d = vec() * 0.5 - s;  // towards the middle, so that many rays hit
            d = d * (1.0 / std::sqrt(d * d));
            double nearest = -1;
            bool unsure = false;
            for (const c4d::CPolygon& f : polygons) {
                const Vector* v = points.data();
                std::vector<std::array<c4d::Long, 3>> tris = {{f.a, f.b, f.c}};
                if (f.c != f.d) tris.push_back({f.a, f.c, f.d});
                for (const auto& tri : tris) {
                    double t = 0;
                    const Oracle::Answer a = Oracle::triangle(v[tri[0]], v[tri[1]], v[tri[2]], s, d, &t);
                    unsure = unsure || a == Oracle::Unsure;
                    if (a == Oracle::Hit && (nearest < 0 || t < nearest)) nearest = t;
                }
            }
            if (unsure) continue;
            ++compared;
            const bool hit = rc->Intersect(s, d, 1e38, false);
            ASSERT_EQ(hit, nearest >= 0) << round << " " << ray;
            if (!hit) continue;
            ++hits;
            c4d::GeRayColResult r;
            ASSERT_TRUE(rc->GetNearestIntersection(&r));
            EXPECT_NEAR(r.distance, nearest, 1e-9);
        }
        c4d::PolygonObject::Free(p);
    }
    EXPECT_GT(hits, 100);
    EXPECT_GT(compared, 1500);
    c4d::GeRayCollider::Free(rc);
    EXPECT_TRUE(clean());
}

}  // namespace
