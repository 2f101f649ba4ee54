#pragma once

#include <vector>

#include "classic/ClassicSimple.h"

namespace sylvo {

// The classic free-form deformer: a lattice of m × m × m control points
// (m = 2 … 5) spans a Bézier volume over the bounding cube of the geometry
// collected below the node, and every point moves to where the volume takes
// its place in the cube. Control point (a, b, c) is lattice entry
// a + m·b + m²·c, given in the cube's unit coordinates, so the regular
// lattice (a, b, c) / (m − 1) leaves the geometry as it is. Places its
// children as ClassicSimple does.
class ClassicHyperpatch : public ClassicSimple {
public:
    std::string getName() const override;
    // Deforms the collected geometry (kind 1).
    int32_t deformerKind() const override;
    // Moves the points in place; params are not read. False, with the mesh
    // unchanged, for a null mesh, a mesh without points, a point that is not
    // finite, a cube side below 1e-8 or not finite, and a lattice that is
    // not 8, 27, 64 or 125 points.
    bool deformGeometry(ParameterSource* params, MemoryMesh* mesh) override;

    void setLattice(std::vector<Vector> points) { lattice_ = std::move(points); }
    const std::vector<Vector>& lattice() const { return lattice_; }

private:
    std::vector<Vector> lattice_;
};

}  // namespace sylvo
