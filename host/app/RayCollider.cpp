// The ray collider library: rays against the triangles of a polygon object.
//
// A quad (c != d) is hit as the triangles (a, b, c) and (a, c, d), a
// triangle (c == d) as (a, b, c); both faces count; a hit counts when its
// distance lies in [0, length]; polygons with an index outside the point
// array are skipped; a ray in the plane of a triangle misses it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "HostObject.h"
#include "c4d/RayCollider.h"

namespace host {

namespace {

class HostRayCollider final : public c4d::GeRayCollider {
public:
    ~HostRayCollider() override = default;

    c4d::Bool Init(c4d::BaseObject* goal, c4d::Bool force) override;
    c4d::Bool Intersect(const c4d::Vector& start, const c4d::Vector& direction, c4d::Real length,
                        c4d::Bool onlyTest) override;
    c4d::Long GetIntersectionCount() override { return static_cast<c4d::Long>(hits_.size()); }
    c4d::Bool GetIntersection(c4d::Long i, c4d::GeRayColResult* result) override {
        if (!result || i < 0 || static_cast<size_t>(i) >= hits_.size()) return false;
        *result = hits_[static_cast<size_t>(i)];
        return true;
    }
    c4d::Bool GetNearestIntersection(c4d::GeRayColResult* result) override { return GetIntersection(0, result); }

private:
    void triangle(c4d::Long face, c4d::Long tri, c4d::Long a, c4d::Long b, c4d::Long c, const c4d::Vector& start,
                  const c4d::Vector& dir, double length);

    std::vector<c4d::Vector> points_;
    std::vector<c4d::CPolygon> polygons_;
    std::vector<c4d::GeRayColResult> hits_;
};

double norm(const c4d::Vector& v) { return std::sqrt(v * v); }

c4d::Bool HostRayCollider::Init(c4d::BaseObject* goal, c4d::Bool force) {
    (void)force;
    points_.clear();
    polygons_.clear();
    hits_.clear();
    auto* mesh = dynamic_cast<c4d::PolygonObject*>(goal);
    if (!mesh || goal->GetType() != c4d::Opolygon) return false;
    if (const c4d::Vector* p = mesh->GetPointR()) points_.assign(p, p + mesh->GetPointCount());
    if (const c4d::CPolygon* v = mesh->GetPolygonR()) polygons_.assign(v, v + mesh->GetPolygonCount());
    return true;
}

// Moeller and Trumbore: the hit as start + t dir = (1 - u - v) a + u b + v c.
void HostRayCollider::triangle(c4d::Long face, c4d::Long tri, c4d::Long ia, c4d::Long ib, c4d::Long ic,
                               const c4d::Vector& start, const c4d::Vector& dir, double length) {
    const c4d::Vector& a = points_[static_cast<size_t>(ia)];
    const c4d::Vector e1 = points_[static_cast<size_t>(ib)] - a;
    const c4d::Vector e2 = points_[static_cast<size_t>(ic)] - a;
    const c4d::Vector pv = dir % e2;
    const double det = e1 * pv;
    if (!(std::fabs(det) > 1e-12 * norm(e1) * norm(e2) * norm(dir))) return;
    const double inv = 1.0 / det;
    const c4d::Vector tv = start - a;
    const double u = (tv * pv) * inv;
    if (u < 0.0 || u > 1.0) return;
    const c4d::Vector qv = tv % e1;
    const double v = (dir * qv) * inv;
    if (v < 0.0 || u + v > 1.0) return;
    const double t = (e2 * qv) * inv;
    if (!(t >= 0.0 && t <= length)) return;
    c4d::GeRayColResult r;
    r.face_id = face;
    r.tri_face_id = tri;
    r.distance = t;
    r.hitpos = start + dir * t;
    const c4d::Vector n = e1 % e2;
    r.f_normal = n * (1.0 / norm(n));
    r.barrycoords = c4d::Vector(1.0 - u - v, u, v);
    r.backface = (dir * n) > 0.0;
    hits_.push_back(r);
}

c4d::Bool HostRayCollider::Intersect(const c4d::Vector& start, const c4d::Vector& direction, c4d::Real length,
                                     c4d::Bool onlyTest) {
    hits_.clear();
    const auto count = static_cast<c4d::Long>(points_.size());
    auto inside = [&](c4d::Long i) { return i >= 0 && i < count; };
    for (size_t f = 0; f < polygons_.size(); ++f) {
        const c4d::CPolygon& p = polygons_[f];
        if (!inside(p.a) || !inside(p.b) || !inside(p.c) || !inside(p.d)) continue;
        const auto face = static_cast<c4d::Long>(f);
        triangle(face, 0, p.a, p.b, p.c, start, direction, length);
        if (p.c != p.d) triangle(face, 1, p.a, p.c, p.d, start, direction, length);
        if (onlyTest && !hits_.empty()) break;
    }
    std::stable_sort(hits_.begin(), hits_.end(),
                     [](const c4d::GeRayColResult& x, const c4d::GeRayColResult& y) { return x.distance < y.distance; });
    return !hits_.empty();
}

}  // namespace

c4d::GeRayCollider* Host::allocRayCollider() {
    if (controls.absentLibraries.count(c4d::LIBRARY_RAYCOLLIDER)) return nullptr;
    return allocator.create<HostRayCollider>("GeRayCollider");
}

void Host::freeRayCollider(c4d::GeRayCollider* collider) {
    if (auto* c = dynamic_cast<HostRayCollider*>(collider)) allocator.destroy(c);
}

}  // namespace host
