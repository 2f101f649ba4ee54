// The host's primitives: their defaults and their polygon and spline forms
// (the polygon geometry is in PrimitiveMeshes.cpp).
//
// Spline forms: a circle of radius PRIM_CIRCLE_RADIUS (default 200) in the
// plane PRIM_PLANE (0 XY, 1 ZY, 2 XZ) as a closed cubic spline through four
// points at the quarter turns; an arc of radius PRIM_ARC_RADIUS (default
// 200) from PRIM_ARC_START to PRIM_ARC_END (default 0 to pi/2) as an open
// cubic spline through its ends and middle. Both carry the exact shape, so
// their lines lie on the curve; they keep the primitive's intermediate
// point settings. An n-sided polygon of radius PRIM_NSIDE_RADIUS (default
// 200) with PRIM_NSIDE_SIDES corners (default 6, at least 3, at most the
// element cap) in the plane PRIM_PLANE is a closed linear spline through
// its corners, the first on the plane's second axis (y in XY and ZY, z in
// XZ) and the others turning towards the first axis; rounding is not
// applied.
//
// The lattice (FFD) starts as a grid of 3 x 3 x 3 points spanning its size
// FFDOBJECT_SIZE (default 300 on each axis) centred on the origin; point
// i + j*nx + k*nx*ny lies at grid step (i, j, k).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "HostObject.h"
#include "PrimitiveMeshes.h"
#include "Primitives.h"
#include "c4d/Hair.h"

namespace host {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDefaultAngle = 5.0 * kPi / 180.0;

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
        case c4d::Offd: return "FFD";
        case c4d::Oinstance: return "Instance";
        case c4d::Ocone: return "Cone";
        case c4d::Odisc: return "Disc";
        case c4d::Ocylinder: return "Cylinder";
        case c4d::Osinglepoly: return "Polygon";
        case c4d::Osplinenside: return "n-Side";
        case c4d::Ohair: return "Hair";
        default: return "Object";
    }
}

const char* tagName(int32_t type) {
    switch (type) {
        case c4d::Tphong: return "Phong";
        case c4d::Tdisplay: return "Display";
        case c4d::Ttexture: return "Texture";
        case c4d::Tuvw: return "UVW";
        case c4d::Tpolygonselection: return "Polygon Selection";
        default: return "";
    }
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

bool writeBuiltinDefaults(HostNode& node) {
    c4d::BaseContainer& bc = node.data;
    switch (node.kind()) {
        case NodeKind::Object: node.name = objectName(node.type()); break;
        case NodeKind::Tag: node.name = tagName(node.type()); break;
        case NodeKind::Material: node.name = "Mat"; return true;
        case NodeKind::Document: node.name = "Untitled"; return true;
        case NodeKind::Plugin: return true;
    }
    if (node.kind() == NodeKind::Tag) {
        if (node.type() == c4d::Tphong) {
            bc.SetBool(c4d::PHONGTAG_PHONG_ANGLELIMIT, false);
            bc.SetReal(c4d::PHONGTAG_PHONG_ANGLE, 80.0 * kPi / 180.0);
            bc.SetBool(c4d::PHONGTAG_PHONG_USEEDGES, false);
        } else if (node.type() == c4d::Tdisplay) {
            bc.SetBool(c4d::DISPLAYTAG_AFFECT_VISIBILITY, false);
        }
        return true;
    }
    switch (node.type()) {
        case c4d::Ocube:
            bc.SetVector(c4d::PRIM_CUBE_LEN, c4d::Vector(200, 200, 200));
            for (c4d::Long id : {c4d::PRIM_CUBE_SUBX, c4d::PRIM_CUBE_SUBY, c4d::PRIM_CUBE_SUBZ}) bc.SetLong(id, 1);
            break;
        case c4d::Osphere:
            bc.SetReal(c4d::PRIM_SPHERE_RAD, 100.0);
            bc.SetLong(c4d::PRIM_SPHERE_SUB, 24);
            bc.SetBool(c4d::PRIM_SPHERE_PERFECT, false);
            break;
        case c4d::Ocone:
            bc.SetReal(c4d::PRIM_CONE_TRAD, 0.0);
            bc.SetReal(c4d::PRIM_CONE_BRAD, 100.0);
            bc.SetReal(c4d::PRIM_CONE_HEIGHT, 200.0);
            bc.SetLong(c4d::PRIM_CONE_HSUB, 8);
            bc.SetLong(c4d::PRIM_CONE_CSUB, 1);
            bc.SetLong(c4d::PRIM_CONE_SEG, 36);
            break;
        case c4d::Ocylinder:
            bc.SetReal(c4d::PRIM_CYLINDER_RADIUS, 50.0);
            bc.SetReal(c4d::PRIM_CYLINDER_HEIGHT, 200.0);
            bc.SetLong(c4d::PRIM_CYLINDER_HSUB, 4);
            bc.SetLong(c4d::PRIM_CYLINDER_SEG, 36);
            break;
        case c4d::Odisc:
            bc.SetReal(c4d::PRIM_DISC_IRAD, 0.0);
            bc.SetReal(c4d::PRIM_DISC_ORAD, 100.0);
            bc.SetLong(c4d::PRIM_DISC_DSUB, 1);
            bc.SetLong(c4d::PRIM_DISC_SUB, 36);
            break;
        case c4d::Osinglepoly:
            bc.SetReal(c4d::PRIM_POLY_WIDTH, 400.0);
            bc.SetReal(c4d::PRIM_POLY_HEIGHT, 400.0);
            bc.SetLong(c4d::PRIM_AXIS, 2);
            break;
        case c4d::Osplinecircle:
            bc.SetBool(c4d::PRIM_CIRCLE_ELLIPSE, false);
            bc.SetBool(c4d::PRIM_CIRCLE_RING, false);
            bc.SetReal(c4d::PRIM_CIRCLE_RADIUS, 200.0);
            bc.SetLong(c4d::PRIM_PLANE, 0);
            writeSplineSettings(bc);
            break;
        case c4d::Osplinenside:
            bc.SetReal(c4d::PRIM_NSIDE_RADIUS, 200.0);
            bc.SetLong(c4d::PRIM_NSIDE_SIDES, 6);
            bc.SetBool(c4d::PRIM_NSIDE_ROUNDING, false);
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
            bc.SetLong(c4d::SPLINEOBJECT_TYPE, 0);
            bc.SetBool(c4d::SPLINEOBJECT_CLOSED, false);
            writeSplineSettings(bc);
            break;
        case c4d::Offd: return resetLattice(node, 3, 3, 3, c4d::Vector(300, 300, 300));
        default: break;
    }
    return true;
}

bool resetLattice(HostNode& ffd, int32_t nx, int32_t ny, int32_t nz, const c4d::Vector& size) {
    const int64_t n = int64_t{nx} * ny * nz;
    if (nx < 2 || ny < 2 || nz < 2 || n > kPrimitiveElementCap) return false;
    if (!resizePointObject(ffd, static_cast<int32_t>(n), -1)) return false;
    ffd.data.SetVector(c4d::FFDOBJECT_SIZE, size);
    ffd.data.SetLong(c4d::FFDOBJECT_SUBX, nx);
    ffd.data.SetLong(c4d::FFDOBJECT_SUBY, ny);
    ffd.data.SetLong(c4d::FFDOBJECT_SUBZ, nz);
    auto* points = dynamic_cast<c4d::PointObject*>(ffd.listNode())->GetPointW();
    for (int32_t k = 0; k < nz; ++k) {
        for (int32_t j = 0; j < ny; ++j) {
            for (int32_t i = 0; i < nx; ++i) {
                points[i + j * nx + k * nx * ny] =
                    c4d::Vector(size.x * (double(i) / (nx - 1) - 0.5), size.y * (double(j) / (ny - 1) - 0.5),
                                size.z * (double(k) / (nz - 1) - 0.5));
            }
        }
    }
    return true;
}

HostNode* polygonForm(HostNode& primitive) {
    PrimitiveMesh m;
    if (!primitiveMesh(primitive, m)) return nullptr;
    Host& host = primitive.host();
    HostNode* form = HostNode::from(host.allocPointObject(c4d::Opolygon, static_cast<int32_t>(m.points.size()),
                                                         static_cast<int32_t>(m.polygons.size())));
    if (!form) return nullptr;
    auto* p = dynamic_cast<c4d::PolygonObject*>(form->listNode());
    std::copy(m.points.begin(), m.points.end(), p->GetPointW());
    std::copy(m.polygons.begin(), m.polygons.end(), p->GetPolygonW());
    return finishForm(primitive, form);
}

namespace {

// The corners of the n-sided polygon.
std::vector<c4d::Vector> nSideCorners(HostNode& primitive) {
    const c4d::BaseContainer& bc = primitive.data;
    ArcShape a;
    a.radius = bc.GetReal(c4d::PRIM_NSIDE_RADIUS, 200.0);
    a.plane = bc.GetLong(c4d::PRIM_PLANE, 0);
    const int32_t sides = primitiveCount(primitive, c4d::PRIM_NSIDE_SIDES, 6, 3);
    std::vector<c4d::Vector> corners;
    for (int32_t k = 0; k < sides; ++k) corners.push_back(a.at(kPi / 2.0 - 2.0 * kPi * k / sides));
    return corners;
}

}  // namespace

bool hasSplineForm(int32_t type) {
    return type == c4d::Osplinecircle || type == c4d::Osplinearc || type == c4d::Osplinenside;
}

HostNode* splineForm(HostNode& primitive) {
    if (!hasSplineForm(primitive.type())) return nullptr;
    std::vector<c4d::Vector> points;
    std::optional<ArcShape> shape;
    if (primitive.type() == c4d::Osplinenside) {
        points = nSideCorners(primitive);
    } else {
        const ArcShape a = shapeOf(primitive);
        const int32_t n = a.closed ? 4 : 3;
        const double step = (a.end - a.start) / (a.closed ? 4 : 2);
        for (int32_t i = 0; i < n; ++i) points.push_back(a.at(a.start + step * i));
        shape = a;
    }
    const bool closed = !shape || shape->closed;
    const auto n = static_cast<int32_t>(points.size());
    HostNode* form = HostNode::from(primitive.host().allocPointObject(c4d::Ospline, n, 1));
    if (!form) return nullptr;
    auto* s = dynamic_cast<HostSplineObject*>(form);
    std::copy(points.begin(), points.end(), s->GetPointW());
    s->GetSegmentW()[0] = c4d::Segment{n, closed ? 1 : 0};
    s->shape = shape;
    for (c4d::Long id : {c4d::SPLINEOBJECT_INTERPOLATION, c4d::SPLINEOBJECT_SUB, c4d::SPLINEOBJECT_ANGLE}) {
        if (const c4d::GeData* d = primitive.data.GetDataPointer(id)) form->data.SetData(id, *d);
    }
    form->data.SetLong(c4d::SPLINEOBJECT_TYPE, shape ? 1 : 0);
    form->data.SetBool(c4d::SPLINEOBJECT_CLOSED, closed);
    return finishForm(primitive, form);
}

}  // namespace host
