// The host's primitives and their geometry.
//
// Polygon forms: a cube of edge lengths PRIM_CUBE_LEN (default 200 each)
// centred on the origin, each face a grid of PRIM_CUBE_SUBX/Y/Z segments
// (default 1) with points of its own, quads turning by the right hand
// towards the outside; a sphere of radius PRIM_SPHERE_RAD (default 100) with
// PRIM_SPHERE_SUB segments around (default 24, at least 3) and half as many
// rings (at least 2), triangles (a, b, c, c) at the poles and quads between.
//
// Spline forms: a circle of radius PRIM_CIRCLE_RADIUS (default 200) in the
// plane PRIM_PLANE (0 XY, 1 ZY, 2 XZ) as a closed cubic spline through four
// points at the quarter turns; an arc of radius PRIM_ARC_RADIUS (default
// 200) from PRIM_ARC_START to PRIM_ARC_END (default 0 to pi/2) as an open
// cubic spline through its ends and middle. Both carry the exact shape, so
// their lines lie on the curve; they keep the primitive's intermediate
// point settings.
#include <algorithm>
#include <cmath>
#include <vector>

#include "HostObject.h"
#include "Primitives.h"
#include "c4d/Hair.h"

namespace host {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDefaultAngle = 5.0 * kPi / 180.0;
// Beyond this a segment count is taken for a mistake and cut.
constexpr int32_t kMaxSegments = 1000;

void writeSplineSettings(c4d::BaseContainer& bc) {
    bc.SetLong(c4d::SPLINEOBJECT_INTERPOLATION, 3);
    bc.SetLong(c4d::SPLINEOBJECT_SUB, 8);
    bc.SetReal(c4d::SPLINEOBJECT_ANGLE, kDefaultAngle);
}

const char* objectName(int32_t type) {
    switch (type) {
        case c4d::Onull: return "Null";
        case c4d::Opolygon: return "Polygon";
        case c4d::Ospline: return "Spline";
        case c4d::Oline: return "Line";
        case c4d::Ocube: return "Cube";
        case c4d::Osphere: return "Sphere";
        case c4d::Osplinecircle: return "Circle";
        case c4d::Osplinearc: return "Arc";
        case c4d::Osweep: return "Sweep";
        case c4d::Ohair: return "Hair";
        default: return "Object";
    }
}

const char* tagName(int32_t type) {
    switch (type) {
        case c4d::Tphong: return "Phong";
        case c4d::Ttexture: return "Texture";
        case c4d::Tuvw: return "UVW";
        case c4d::Tpolygonselection: return "Polygon Selection";
        default: return "";
    }
}

int32_t segments(const c4d::BaseContainer& bc, c4d::Long id, int32_t preset, int32_t least) {
    return std::clamp(bc.GetLong(id, preset), least, kMaxSegments);
}

struct Mesh {
    std::vector<c4d::Vector> points;
    std::vector<c4d::CPolygon> polygons;
};

// A grid from corner o along u (nu segments) and v (nv segments).
void addFace(Mesh& m, const c4d::Vector& o, const c4d::Vector& u, int32_t nu, const c4d::Vector& v, int32_t nv) {
    const auto first = static_cast<c4d::Long>(m.points.size());
    for (int32_t j = 0; j <= nv; ++j) {
        for (int32_t i = 0; i <= nu; ++i) m.points.push_back(o + u * (double(i) / nu) + v * (double(j) / nv));
    }
    auto at = [&](int32_t i, int32_t j) { return first + j * (nu + 1) + i; };
    for (int32_t j = 0; j < nv; ++j) {
        for (int32_t i = 0; i < nu; ++i) m.polygons.emplace_back(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
}

Mesh cube(const c4d::BaseContainer& bc) {
    const c4d::Vector s = bc.GetVector(c4d::PRIM_CUBE_LEN, c4d::Vector(200, 200, 200));
    const int32_t nx = segments(bc, c4d::PRIM_CUBE_SUBX, 1, 1);
    const int32_t ny = segments(bc, c4d::PRIM_CUBE_SUBY, 1, 1);
    const int32_t nz = segments(bc, c4d::PRIM_CUBE_SUBZ, 1, 1);
    const c4d::Vector h = s * 0.5;
    const c4d::Vector X(s.x, 0, 0), Y(0, s.y, 0), Z(0, 0, s.z);
    Mesh m;
    addFace(m, c4d::Vector(h.x, -h.y, -h.z), Y, ny, Z, nz);    // +x
    addFace(m, c4d::Vector(-h.x, -h.y, -h.z), Z, nz, Y, ny);   // -x
    addFace(m, c4d::Vector(-h.x, h.y, -h.z), Z, nz, X, nx);    // +y
    addFace(m, c4d::Vector(-h.x, -h.y, -h.z), X, nx, Z, nz);   // -y
    addFace(m, c4d::Vector(-h.x, -h.y, h.z), X, nx, Y, ny);    // +z
    addFace(m, c4d::Vector(-h.x, -h.y, -h.z), Y, ny, X, nx);   // -z
    return m;
}

Mesh sphere(const c4d::BaseContainer& bc) {
    const double r = bc.GetReal(c4d::PRIM_SPHERE_RAD, 100.0);
    const int32_t n = segments(bc, c4d::PRIM_SPHERE_SUB, 24, 3);
    const int32_t rings = std::max(2, n / 2);
    Mesh m;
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
    return m;
}

ArcShape shapeOf(const HostNode& primitive) {
    const c4d::BaseContainer& bc = primitive.data;
    ArcShape a;
    a.plane = bc.GetLong(c4d::PRIM_PLANE, 0);
    if (primitive.type() == c4d::Osplinecircle) {
        a.radius = bc.GetReal(c4d::PRIM_CIRCLE_RADIUS, 200.0);
        a.start = 0.0;
        a.end = 2.0 * kPi;
        a.closed = true;
    } else {
        a.radius = bc.GetReal(c4d::PRIM_ARC_RADIUS, 200.0);
        a.start = bc.GetReal(c4d::PRIM_ARC_START, 0.0);
        a.end = bc.GetReal(c4d::PRIM_ARC_END, kPi / 2.0);
    }
    return a;
}

// Name, matrix and tags of the primitive onto its form.
HostNode* finishForm(HostNode& primitive, HostNode* form) {
    if (!form) return nullptr;
    form->name = primitive.name;
    form->ml = primitive.ml;
    if (!primitive.host().copyTags(primitive, *form)) {
        primitive.host().destroyNode(form);
        return nullptr;
    }
    return form;
}

}  // namespace

void writeBuiltinDefaults(HostNode& node) {
    c4d::BaseContainer& bc = node.data;
    switch (node.kind()) {
        case NodeKind::Object: node.name = objectName(node.type()); break;
        case NodeKind::Tag: node.name = tagName(node.type()); break;
        case NodeKind::Material: node.name = "Mat"; return;
        case NodeKind::Document: node.name = "Untitled"; return;
    }
    switch (node.type()) {
        case c4d::Ocube:
            bc.SetVector(c4d::PRIM_CUBE_LEN, c4d::Vector(200, 200, 200));
            for (c4d::Long id : {c4d::PRIM_CUBE_SUBX, c4d::PRIM_CUBE_SUBY, c4d::PRIM_CUBE_SUBZ}) bc.SetLong(id, 1);
            break;
        case c4d::Osphere:
            bc.SetReal(c4d::PRIM_SPHERE_RAD, 100.0);
            bc.SetLong(c4d::PRIM_SPHERE_SUB, 24);
            break;
        case c4d::Osplinecircle:
            bc.SetReal(c4d::PRIM_CIRCLE_RADIUS, 200.0);
            bc.SetLong(c4d::PRIM_PLANE, 0);
            writeSplineSettings(bc);
            break;
        case c4d::Osplinearc:
            bc.SetLong(c4d::PRIM_ARC_TYPE, 0);
            bc.SetReal(c4d::PRIM_ARC_RADIUS, 200.0);
            bc.SetReal(c4d::PRIM_ARC_START, 0.0);
            bc.SetReal(c4d::PRIM_ARC_END, kPi / 2.0);
            bc.SetLong(c4d::PRIM_PLANE, 0);
            writeSplineSettings(bc);
            break;
        case c4d::Ospline:
            if (node.kind() != NodeKind::Object) break;
            bc.SetLong(c4d::SPLINEOBJECT_TYPE, 0);
            bc.SetBool(c4d::SPLINEOBJECT_CLOSED, false);
            writeSplineSettings(bc);
            break;
        case c4d::Tphong:
            if (node.kind() != NodeKind::Tag) break;
            bc.SetBool(c4d::PHONGTAG_PHONG_ANGLELIMIT, false);
            bc.SetReal(c4d::PHONGTAG_PHONG_ANGLE, 80.0 * kPi / 180.0);
            bc.SetBool(c4d::PHONGTAG_PHONG_USEEDGES, false);
            break;
        default: break;
    }
}

HostNode* polygonForm(HostNode& primitive) {
    if (primitive.type() != c4d::Ocube && primitive.type() != c4d::Osphere) return nullptr;
    const Mesh m = primitive.type() == c4d::Ocube ? cube(primitive.data) : sphere(primitive.data);
    Host& host = primitive.host();
    HostNode* form = HostNode::from(host.allocPointObject(c4d::Opolygon, static_cast<int32_t>(m.points.size()),
                                                         static_cast<int32_t>(m.polygons.size())));
    if (!form) return nullptr;
    auto* p = dynamic_cast<c4d::PolygonObject*>(form->listNode());
    std::copy(m.points.begin(), m.points.end(), p->GetPointW());
    std::copy(m.polygons.begin(), m.polygons.end(), p->GetPolygonW());
    return finishForm(primitive, form);
}

HostNode* splineForm(HostNode& primitive) {
    if (primitive.type() != c4d::Osplinecircle && primitive.type() != c4d::Osplinearc) return nullptr;
    const ArcShape a = shapeOf(primitive);
    std::vector<c4d::Vector> points;
    const int32_t n = a.closed ? 4 : 3;
    const double step = (a.end - a.start) / (a.closed ? 4 : 2);
    for (int32_t i = 0; i < n; ++i) points.push_back(a.at(a.start + step * i));
    HostNode* form = HostNode::from(primitive.host().allocPointObject(c4d::Ospline, n, 1));
    if (!form) return nullptr;
    auto* s = dynamic_cast<HostSplineObject*>(form);
    std::copy(points.begin(), points.end(), s->GetPointW());
    s->GetSegmentW()[0] = c4d::Segment{n, a.closed ? 1 : 0};
    s->shape = a;
    for (c4d::Long id : {c4d::SPLINEOBJECT_INTERPOLATION, c4d::SPLINEOBJECT_SUB, c4d::SPLINEOBJECT_ANGLE}) {
        if (const c4d::GeData* d = primitive.data.GetDataPointer(id)) form->data.SetData(id, *d);
    }
    form->data.SetLong(c4d::SPLINEOBJECT_TYPE, 1);
    form->data.SetBool(c4d::SPLINEOBJECT_CLOSED, a.closed);
    return finishForm(primitive, form);
}

}  // namespace host
