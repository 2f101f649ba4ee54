/*
 * Bends the collected mesh by a Bézier volume. deformGeometry finds the bounding cube and the
 * lattice's points per axis and makes every check before it moves a point. It then takes each
 * point into the cube's unit coordinates, sums the control points weighted by three rows of
 * Bernstein values, and takes the sum back to the mesh's space.
 */
#include "classic/ClassicHyperpatch.h"

#include <algorithm>
#include <cmath>

#include "classic/BernsteinTable.h"
#include "foundation/MemoryMesh.h"

namespace sylvo {

namespace {

// Points per lattice axis for a lattice of `size` points; 0 when the size
// is not a cube of 2 … 5.
int32_t pointsPerAxis(size_t size) {
    for (int32_t m = 2; m <= BernsteinTable::kMaxDegree + 1; ++m) {
        if (size == static_cast<size_t>(m * m * m)) return m;
    }
    return 0;
}

bool finite(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Whether every point is finite: the bounding box alone may hide a NaN.
bool allFinite(const MemoryMesh& mesh) {
    for (uint32_t j = 0; j < mesh.pointCount(); ++j) {
        if (!finite(mesh.getPoint(j))) return false;
    }
    return true;
}

}  // namespace

std::string ClassicHyperpatch::getName() const { return "ClassicHyperpatch"; }

int32_t ClassicHyperpatch::deformerKind() const { return DeformerKind::CollectedGeometry; }

bool ClassicHyperpatch::deformGeometry(ParameterSource*, MemoryMesh* mesh) {
    if (!mesh) return false;
    Vector lo, hi;
    if (!mesh->getBoundingBox(&lo, &hi)) return false;
    // One cube side for all three axes.
    const double side = std::max({0.0, hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    const Vector centre = (lo + hi) * 0.5;
    // The comparison is negated so that a NaN side fails as well; side is the divisor below.
    if (!(std::fabs(side) >= 1e-8) || !std::isfinite(side) || !finite(centre)) return false;
    const int32_t m = pointsPerAxis(lattice_.size());
    if (m == 0 || !allFinite(*mesh)) return false;

    const int32_t degree = m - 1;
    const Vector half(0.5, 0.5, 0.5);
    double bx[BernsteinTable::kMaxDegree + 1];
    double by[BernsteinTable::kMaxDegree + 1];
    double bz[BernsteinTable::kMaxDegree + 1];
    for (uint32_t j = 0; j < mesh->pointCount(); ++j) {
        // The cube is centred on the box: for a box of 4 × 2 × 2 the side is 4, so x runs from 0
        // to 1 but y and z only from 0.25 to 0.75.
        const Vector u = (mesh->getPoint(j) - centre) / side + half;
        BernsteinTable::row(degree, u.x, bx);
        BernsteinTable::row(degree, u.y, by);
        BernsteinTable::row(degree, u.z, bz);
        Vector q;
        for (int32_t a = 0; a < m; ++a) {
            for (int32_t b = 0; b < m; ++b) {
                for (int32_t c = 0; c < m; ++c) {
                    // The x index runs fastest in the lattice: with m = 3, (a, b, c) = (1, 2, 0)
                    // is entry 1 + 6 + 0 = 7.
                    q += lattice_[static_cast<size_t>(a + m * b + m * m * c)] * bx[a] * by[b] * bz[c];
                }
            }
        }
        mesh->setPoint(j, (q - half) * side + centre);
    }
    return true;
}

}  // namespace sylvo
