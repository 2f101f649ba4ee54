// The polygon forms of the host's polygon primitives.
//
// - Cube: edge lengths PRIM_CUBE_LEN (default 200 each) centred on the
//   origin, each face a grid of PRIM_CUBE_SUBX/Y/Z segments (default 1) with
//   points of its own, quads turning by the right hand towards the outside.
// - Sphere: radius PRIM_SPHERE_RAD (default 100), PRIM_SPHERE_SUB segments
//   around (default 24, at least 3) and half as many rings (at least 2),
//   triangles (a, b, c, c) at the poles and quads between.
// - Cone: along y from -height/2 (bottom radius PRIM_CONE_BRAD, default 100)
//   to +height/2 (top radius PRIM_CONE_TRAD, default 0), height 200; a band
//   of PRIM_CONE_SEG segments around (default 36, at least 3) and
//   PRIM_CONE_HSUB along the height (default 8, at least 1); a cap of
//   PRIM_CONE_CSUB rings (default 1, at least 1) at each end whose radius is
//   above 0.
// - Cylinder: a cone of equal radii PRIM_CYLINDER_RADIUS (default 50),
//   height PRIM_CYLINDER_HEIGHT (200), PRIM_CYLINDER_SEG around (36) and
//   PRIM_CYLINDER_HSUB along the height (4), one ring per cap.
// - Disc: in the xz plane, from PRIM_DISC_IRAD (default 0) to PRIM_DISC_ORAD
//   (default 100), PRIM_DISC_DSUB rings (default 1, at least 1) and
//   PRIM_DISC_SUB segments around (default 36, at least 3); a disc without
//   inner radius meets in a centre point with triangles.
// - Single polygon: one quad of PRIM_POLY_WIDTH by PRIM_POLY_HEIGHT (default
//   400 each) centred on the origin, facing along PRIM_AXIS (0 +x, 1 -x,
//   2 +y, 3 -y, 4 +z, 5 -z; default 2; any other value +z); the width runs
//   along the first of the other two axes in x, y, z order. It stays one
//   polygon whatever PRIM_POLY_SUB holds.
// Ring points go round from +x towards +z.
#include "PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Host.h"
#include "HostNode.h"

namespace host {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Whether a mesh of that many points may be made; a refusal is recorded as
// "<type> <name> points <count>".
bool withinCap(HostNode& primitive, int64_t points) {
    if (points <= kPrimitiveElementCap) return true;
    primitive.host().recorder.caps.push_back(std::to_string(primitive.type()) + " " + primitive.name + " points " +
                                             std::to_string(points));
    return false;
}

using Mesh = PrimitiveMesh;

c4d::Long nextIndex(const Mesh& m) { return static_cast<c4d::Long>(m.points.size()); }

// A grid from corner o along u (nu segments) and v (nv segments).
void addGrid(Mesh& m, const c4d::Vector& o, const c4d::Vector& u, int32_t nu, const c4d::Vector& v, int32_t nv) {
    const c4d::Long first = nextIndex(m);
    for (int32_t j = 0; j <= nv; ++j) {
        for (int32_t i = 0; i <= nu; ++i) m.points.push_back(o + u * (double(i) / nu) + v * (double(j) / nv));
    }
    auto at = [&](int32_t i, int32_t j) { return first + j * (nu + 1) + i; };
    for (int32_t j = 0; j < nv; ++j) {
        for (int32_t i = 0; i < nu; ++i) m.polygons.emplace_back(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
}

c4d::Vector around(double radius, double y, int32_t j, int32_t seg) {
    const double phi = 2.0 * kPi * j / seg;
    return c4d::Vector(radius * std::cos(phi), y, radius * std::sin(phi));
}

// Rings of seg points each, closed around, joined by quads; `flip` turns
// the quads over.
void addRings(Mesh& m, const std::vector<std::pair<double, double>>& rings, int32_t seg, bool flip) {
    const c4d::Long first = nextIndex(m);
    for (const auto& [radius, y] : rings) {
        for (int32_t j = 0; j < seg; ++j) m.points.push_back(around(radius, y, j, seg));
    }
    auto at = [&](size_t k, int32_t j) { return first + static_cast<c4d::Long>(k) * seg + j % seg; };
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        for (int32_t j = 0; j < seg; ++j) {
            if (flip) {
                m.polygons.emplace_back(at(k, j), at(k + 1, j), at(k + 1, j + 1), at(k, j + 1));
            } else {
                m.polygons.emplace_back(at(k, j), at(k, j + 1), at(k + 1, j + 1), at(k + 1, j));
            }
        }
    }
}

// A flat ring from inner to outer radius at height y, or a disc meeting in
// a centre point when inner is 0.
void addCap(Mesh& m, double y, double inner, double outer, int32_t rings, int32_t seg, bool up) {
    std::vector<std::pair<double, double>> radii;
    const bool centre = inner <= 0.0;
    for (int32_t c = centre ? 1 : 0; c <= rings; ++c) radii.emplace_back(inner + (outer - inner) * c / rings, y);
    if (centre) {
        const c4d::Long middle = nextIndex(m);
        m.points.emplace_back(0.0, y, 0.0);
        const c4d::Long ring = nextIndex(m);
        for (int32_t j = 0; j < seg; ++j) {
            const c4d::Long a = ring + j, b = ring + (j + 1) % seg;
            if (up) {
                m.polygons.emplace_back(middle, b, a);
            } else {
                m.polygons.emplace_back(middle, a, b);
            }
        }
    }
    addRings(m, radii, seg, up);
}

bool cube(HostNode& p, Mesh& m) {
    const c4d::BaseContainer& bc = p.data;
    const c4d::Vector s = bc.GetVector(c4d::PRIM_CUBE_LEN, c4d::Vector(200, 200, 200));
    const int32_t nx = primitiveCount(p, c4d::PRIM_CUBE_SUBX, 1, 1);
    const int32_t ny = primitiveCount(p, c4d::PRIM_CUBE_SUBY, 1, 1);
    const int32_t nz = primitiveCount(p, c4d::PRIM_CUBE_SUBZ, 1, 1);
    const int64_t X = nx + 1, Y = ny + 1, Z = nz + 1;
    if (!withinCap(p, 2 * (Y * Z + Z * X + X * Y))) return false;
    const c4d::Vector h = s * 0.5;
    const c4d::Vector ex(s.x, 0, 0), ey(0, s.y, 0), ez(0, 0, s.z);
    addGrid(m, c4d::Vector(h.x, -h.y, -h.z), ey, ny, ez, nz);    // +x
    addGrid(m, c4d::Vector(-h.x, -h.y, -h.z), ez, nz, ey, ny);   // -x
    addGrid(m, c4d::Vector(-h.x, h.y, -h.z), ez, nz, ex, nx);    // +y
    addGrid(m, c4d::Vector(-h.x, -h.y, -h.z), ex, nx, ez, nz);   // -y
    addGrid(m, c4d::Vector(-h.x, -h.y, h.z), ex, nx, ey, ny);    // +z
    addGrid(m, c4d::Vector(-h.x, -h.y, -h.z), ey, ny, ex, nx);   // -z
    return true;
}

bool sphere(HostNode& p, Mesh& m) {
    const double r = p.data.GetReal(c4d::PRIM_SPHERE_RAD, 100.0);
    const int32_t n = primitiveCount(p, c4d::PRIM_SPHERE_SUB, 24, 3);
    const int32_t rings = std::max(2, n / 2);
    if (!withinCap(p, int64_t{n} * (rings - 1) + 2)) return false;
    m.points.emplace_back(0.0, r, 0.0);
    for (int32_t k = 1; k < rings; ++k) {
        const double theta = kPi * k / rings;
        for (int32_t j = 0; j < n; ++j) {
            const double phi = 2.0 * kPi * j / n;
            m.points.emplace_back(r * std::sin(theta) * std::cos(phi), r * std::cos(theta), r * std::sin(theta) * std::sin(phi));
        }
    }
    m.points.emplace_back(0.0, -r, 0.0);
    const auto bottom = static_cast<c4d::Long>(m.points.size() - 1);
    auto at = [&](int32_t k, int32_t j) { return 1 + (k - 1) * n + j % n; };
    for (int32_t j = 0; j < n; ++j) m.polygons.emplace_back(0, at(1, j + 1), at(1, j));
    for (int32_t k = 1; k + 1 < rings; ++k) {
        for (int32_t j = 0; j < n; ++j) m.polygons.emplace_back(at(k, j), at(k, j + 1), at(k + 1, j + 1), at(k + 1, j));
    }
    for (int32_t j = 0; j < n; ++j) m.polygons.emplace_back(bottom, at(rings - 1, j), at(rings - 1, j + 1));
    return true;
}

struct Tube {
    double bottom = 0.0, top = 0.0, height = 0.0;
    int32_t seg = 3, hsub = 1, csub = 1;
};

bool tube(HostNode& p, const Tube& t, Mesh& m) {
    const int64_t caps = (t.bottom > 0.0) + (t.top > 0.0);
    if (!withinCap(p, int64_t{t.seg} * (t.hsub + 1) + caps * (int64_t{t.seg} * t.csub + 1))) return false;
    std::vector<std::pair<double, double>> rings;
    for (int32_t k = 0; k <= t.hsub; ++k) {
        const double f = double(k) / t.hsub;
        rings.emplace_back(t.bottom + (t.top - t.bottom) * f, -t.height / 2.0 + t.height * f);
    }
    addRings(m, rings, t.seg, false);
    if (t.bottom > 0.0) addCap(m, -t.height / 2.0, 0.0, t.bottom, t.csub, t.seg, false);
    if (t.top > 0.0) addCap(m, t.height / 2.0, 0.0, t.top, t.csub, t.seg, true);
    return true;
}

bool cone(HostNode& p, Mesh& m) {
    const c4d::BaseContainer& bc = p.data;
    Tube t;
    t.bottom = bc.GetReal(c4d::PRIM_CONE_BRAD, 100.0);
    t.top = bc.GetReal(c4d::PRIM_CONE_TRAD, 0.0);
    t.height = bc.GetReal(c4d::PRIM_CONE_HEIGHT, 200.0);
    t.seg = primitiveCount(p, c4d::PRIM_CONE_SEG, 36, 3);
    t.hsub = primitiveCount(p, c4d::PRIM_CONE_HSUB, 8, 1);
    t.csub = primitiveCount(p, c4d::PRIM_CONE_CSUB, 1, 1);
    return tube(p, t, m);
}

bool cylinder(HostNode& p, Mesh& m) {
    const c4d::BaseContainer& bc = p.data;
    Tube t;
    t.bottom = t.top = bc.GetReal(c4d::PRIM_CYLINDER_RADIUS, 50.0);
    t.height = bc.GetReal(c4d::PRIM_CYLINDER_HEIGHT, 200.0);
    t.seg = primitiveCount(p, c4d::PRIM_CYLINDER_SEG, 36, 3);
    t.hsub = primitiveCount(p, c4d::PRIM_CYLINDER_HSUB, 4, 1);
    return tube(p, t, m);
}

bool disc(HostNode& p, Mesh& m) {
    const c4d::BaseContainer& bc = p.data;
    const double inner = bc.GetReal(c4d::PRIM_DISC_IRAD, 0.0);
    const double outer = bc.GetReal(c4d::PRIM_DISC_ORAD, 100.0);
    const int32_t rings = primitiveCount(p, c4d::PRIM_DISC_DSUB, 1, 1);
    const int32_t seg = primitiveCount(p, c4d::PRIM_DISC_SUB, 36, 3);
    if (!withinCap(p, int64_t{seg} * (rings + 1) + 1)) return false;
    addCap(m, 0.0, std::max(inner, 0.0), outer, rings, seg, true);
    return true;
}

void singlePolygon(HostNode& p, Mesh& m) {
    const c4d::BaseContainer& bc = p.data;
    const double w = bc.GetReal(c4d::PRIM_POLY_WIDTH, 400.0);
    const double h = bc.GetReal(c4d::PRIM_POLY_HEIGHT, 400.0);
    const c4d::Long axis = bc.GetLong(c4d::PRIM_AXIS, 2);
    c4d::Vector u(0, w, 0), v(0, 0, h);  // +x and -x: width along y, height along z
    if (axis == 2 || axis == 3) {
        u = c4d::Vector(w, 0, 0);
        v = c4d::Vector(0, 0, h);
    } else if (axis != 0 && axis != 1) {
        u = c4d::Vector(w, 0, 0);
        v = c4d::Vector(0, h, 0);
    }
    const bool negative = axis == 1 || axis == 3 || axis == 5;
    addGrid(m, (u + v) * -0.5, negative ? v : u, 1, negative ? u : v, 1);
}

}  // namespace

int32_t primitiveCount(HostNode& primitive, int32_t id, int32_t preset, int32_t least) {
    const int32_t asked = primitive.data.GetLong(id, preset);
    if (asked > kPrimitiveElementCap) {
        primitive.host().recorder.caps.push_back(std::to_string(primitive.type()) + " " + primitive.name + " " +
                                                 std::to_string(id) + " " + std::to_string(asked));
        return kPrimitiveElementCap;
    }
    return std::max(asked, least);
}

bool isPolygonPrimitive(int32_t type) {
    switch (type) {
        case c4d::Ocube:
        case c4d::Osphere:
        case c4d::Ocone:
        case c4d::Ocylinder:
        case c4d::Odisc:
        case c4d::Osinglepoly: return true;
        default: return false;
    }
}

bool primitiveMesh(HostNode& primitive, PrimitiveMesh& out) {
    out = PrimitiveMesh();
    switch (primitive.type()) {
        case c4d::Ocube: return cube(primitive, out);
        case c4d::Osphere: return sphere(primitive, out);
        case c4d::Ocone: return cone(primitive, out);
        case c4d::Ocylinder: return cylinder(primitive, out);
        case c4d::Odisc: return disc(primitive, out);
        case c4d::Osinglepoly: singlePolygon(primitive, out); return true;
        default: return false;
    }
}

}  // namespace host
