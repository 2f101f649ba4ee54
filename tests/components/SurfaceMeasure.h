#pragma once

#include <cmath>
#include <cstdint>

#include "foundation/MemoryMesh.h"

namespace sylvo::test {

// Area, enclosed volume and orientation of a quad mesh.
//
// A quad (a, b, c, d) runs along u from a to b and along v from c to b, so
// cross(c - a, b - d) points to its u x v side: the side a primitive turns
// outwards. Each quad is measured as the triangles (a, b, c) and (a, c, d).
// The volume is the flux of F = (x/2, y/2, 0) (divergence 1) through the
// outward side; F is parallel to horizontal caps, so open cylinders and
// cones measure the volume their missing caps would close.
struct SurfaceMeasure {
    double area = 0.0;
    double volume = 0.0;
    uint32_t inward = 0;  // quads whose u x v side faces the centre
    uint32_t measured = 0;  // quads with a normal to check

    // fromAxis: outward means away from the z axis rather than the origin.
    SurfaceMeasure(const MemoryMesh& mesh, bool fromAxis) {
        for (uint32_t k = 0; k < mesh.polygonCount(); ++k) {
            const CPolygon q = mesh.getPolygon(k);
            const Vector a = mesh.getPoint(q.a), b = mesh.getPoint(q.b);
            const Vector c = mesh.getPoint(q.c), d = mesh.getPoint(q.d);
            addTriangle(a, b, c);
            addTriangle(a, c, d);
            const Vector normal = cross(c - a, b - d);
            if (length(normal) < 1e-12) continue;
            const Vector centre = (a + b + c + d) * 0.25;
            const Vector away = fromAxis ? Vector(centre.x, centre.y, 0.0) : centre;
            ++measured;
            if (!(dot(normal, away) > 0.0)) ++inward;
        }
    }

private:
    void addTriangle(const Vector& p, const Vector& q, const Vector& r) {
        const Vector outward = cross(r - p, q - p) * 0.5;  // (p, q, r) turns against u x v
        area += length(outward);
        const Vector centroid = (p + q + r) * (1.0 / 3.0);
        volume += 0.5 * (centroid.x * outward.x + centroid.y * outward.y);
    }
};

}  // namespace sylvo::test
