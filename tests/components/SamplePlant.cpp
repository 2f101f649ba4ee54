/*
 * Builds the sample plant as a tree of nodes, each handed to its parent by add, which returns a
 * reference to the child so that its parameters and own children can follow. The shape sets the
 * counts, while the sizes and outlines are fixed here. The caller owns the returned root.
 */
#include "SamplePlant.h"

#include "components/Box.h"
#include "components/Branch.h"
#include "components/Phyllotaxis.h"
#include "components/Plane.h"
#include "components/PrimitiveParams.h"
#include "components/Sphere.h"
#include "components/Tropism.h"
#include "components/Variation.h"
#include "components/VariationParams.h"
#include "foundation/SplineFunctions.h"

namespace sylvo::test {

namespace {

// Needs at least two points, because u divides by points - 1. With 21 points and height 10, point
// 5 gets u = 0.25 and z = 2.5.
SplineCurve straightPath(uint32_t points, double height) {
    SplineCurve path;
    path.resize(points, 1);
    for (uint32_t i = 0; i < points; ++i) {
        const double u = static_cast<double>(i) / (points - 1);
        path.setPoint(i, {0, 0, height * u}, u);
    }
    path.setSegment(0, points, false);
    return path;
}

// The outline that the Phyllotaxis turns about its axis: a cone-like flank.
SplineCurve phyllotaxisProfile() {
    SplineCurve profile;
    profile.resize(3, 1);
    profile.setPoint(0, {0.4, 0, 0}, 0.0);
    profile.setPoint(1, {0.3, 0, 0.5}, 0.5);
    profile.setPoint(2, {0.05, 0, 1.0}, 1.0);
    profile.setSegment(0, 3, false);
    return profile;
}

// Sets the segment count under all three keys, so one helper serves the Plane, the Sphere and the
// Box alike.
std::unique_ptr<PlantNode> leaf(std::unique_ptr<Simple> primitive, int32_t segments) {
    auto node = componentNode(std::move(primitive), 0.3);
    node->params.setInt(PrimitiveParam::SegmentsU, segments);
    node->params.setInt(PrimitiveParam::SegmentsV, segments);
    node->params.setInt(PrimitiveParam::BoxSegments, segments);
    return node;
}

}  // namespace

std::unique_ptr<PlantNode> makeSamplePlant(const PlantShape& shape) {
    auto branch = componentNode(std::make_unique<Branch>(), 1.0);
    branch->params.setReal(Branch::nodeCount, shape.nodeCount);

    SplineCurve circle;
    makeCircle(circle, shape.profilePoints, 0.3);
    branch->add(splineNode(circle));
    PlantNode& path = branch->add(splineNode(straightPath(shape.pathPoints, 10.0)));
    auto tropism = componentNode(std::make_unique<Tropism>(), 1.0);
    // The default axis, 4, is +Z, along which this path already runs, so it would stay straight.
    tropism->params.setInt(Tropism::axis, 0);
    path.add(std::move(tropism));

    PlantNode& phyllotaxis = branch->add(componentNode(std::make_unique<Phyllotaxis>(), 1.0));
    phyllotaxis.params.setReal(Phyllotaxis::count, shape.elementCount);
    phyllotaxis.add(splineNode(phyllotaxisProfile()));
    PlantNode& variation = phyllotaxis.add(componentNode(std::make_unique<Variation>(), 1.0));
    variation.params.setInt(VariationParam::Mode, 0);
    // The order of these adds decides the choice: element 4 takes child 4 % 3 = 1, the Sphere.
    variation.add(leaf(std::make_unique<Plane>(), shape.leafSegments));
    variation.add(leaf(std::make_unique<Sphere>(), shape.leafSegments));
    variation.add(leaf(std::make_unique<Box>(), shape.leafSegments));
    return branch;
}

}  // namespace sylvo::test
