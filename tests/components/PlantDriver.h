#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "components/Simple.h"
#include "foundation/Matrix4.h"
#include "foundation/ParamSet.h"
#include "foundation/SplineCurve.h"

namespace sylvo {

class GeometryStream;

namespace test {

// One object of a plant: a component with its parameters, or a spline that
// its parent consumes as a profile or a path. The order of the children
// carries their roles, as the parent's listOutputTypes gives them; the
// children of a spline are the path modifiers that bend it.
struct PlantNode {
    std::unique_ptr<Simple> component;  // null for a spline
    SplineCurve spline;
    ParamSet params;
    std::vector<std::unique_ptr<PlantNode>> children;

    // Appends the child and answers it.
    PlantNode& add(std::unique_ptr<PlantNode> child);
};

// A component node whose parameters hold the component's defaults for `size`.
std::unique_ptr<PlantNode> componentNode(std::unique_ptr<Simple> component, double size);
std::unique_ptr<PlantNode> splineNode(const SplineCurve& spline);

// The instance values a copy evaluates with (6000 to 6004).
struct InstanceValues {
    double growth = 1.0;
    double thickness = 1.0;
    double density = 1.0;
    int32_t index = 0;
    int32_t count = 1;
};

// Evaluates a plant the way its host does, without the host: the node's
// component evaluates at `world` into the stream, with its spline children
// handed over as the links 1006 and 1007 (each bent first by the path
// modifiers below it); then every child whose role was produced is evaluated
// again at each Link of the outputs of that role, placed by the Link's
// transform and carrying the Link's instance values (the Link's own count)
// when it has them, its parent's otherwise.
void generatePlant(const PlantNode& node, const Matrix4& world, const InstanceValues& instance,
                   GeometryStream& stream);

}  // namespace test
}  // namespace sylvo
