/*
 * Walks a plant tree depth first and writes all of it into one stream. Each call of generatePlant
 * asks the component for its children's roles, hands bent copies of the spline children over in
 * the parameters, and lets the component evaluate. The links it gets back then drive the
 * recursion, which carries matrices and instance values down as arguments. Nodes stay const
 * throughout: parameters and splines are copied before they are changed, so one child can be
 * evaluated at many links.
 */
#include "PlantDriver.h"

#include <string>

#include "foundation/GeometryStream.h"
#include "foundation/ObjectProxy.h"

namespace sylvo::test {

namespace {

// A spline child as its parent sees it: the bent copy, at the parent's place.
class SplineProxy : public ObjectProxy {
public:
    // The curve is copied, so the proxy stays valid after the temporary from bentSpline is gone.
    SplineProxy(const SplineCurve& curve, const Matrix4& world) : curve_(curve), world_(world) {}
    std::string getName() const override { return "spline"; }
    Matrix4 getGlobalMatrix() const override { return world_; }
    Matrix4 getLocalMatrix() const override { return Matrix4(); }
    CurveBase* splineView() override { return &curve_; }
    PolygonMesh* meshView() override { return nullptr; }
    double rayDistance(const Vector&, const Vector&, bool) override { return -1.0; }

private:
    SplineCurve curve_;
    Matrix4 world_;
};

void applyInstance(ParamSet& params, const Matrix4& world, const InstanceValues& instance) {
    params.globalMatrix = world;
    params.growth = instance.growth;
    params.thickness = instance.thickness;
    params.density = instance.density;
    params.instanceIndex = instance.index;
    params.instanceCount = instance.count;
}

// The spline as the modifiers below it leave it; the spline lies at `world`.
SplineCurve bentSpline(const PlantNode& node, const Matrix4& world, const InstanceValues& instance) {
    // The modifiers work on this one copy in child order, so each bends what the one before it
    // left.
    SplineCurve curve = node.spline;
    for (const auto& child : node.children) {
        if (!child->component) continue;
        if (!(child->component->deformerKind() & DeformerKind::PathModifier)) continue;
        ParamSet params = child->params;
        applyInstance(params, world, instance);
        child->component->modifyPaths(&params, &curve, &world);
    }
    return curve;
}

// A link replaces all five values or none; they are not mixed with or multiplied by the inherited
// ones.
InstanceValues instanceOf(const Link& link, const InstanceValues& inherited) {
    if (!link.hasInstanceData) return inherited;
    return {link.growth, link.thickness, link.density, link.index, link.count};
}

}  // namespace

// The reference stays good when later calls grow the vector, because the node itself lives on the
// heap.
PlantNode& PlantNode::add(std::unique_ptr<PlantNode> child) {
    children.push_back(std::move(child));
    return *children.back();
}

std::unique_ptr<PlantNode> componentNode(std::unique_ptr<Simple> component, double size) {
    auto node = std::make_unique<PlantNode>();
    // Must run before the move below, which leaves the local pointer null.
    component->initParams(&node->params, size);
    node->component = std::move(component);
    return node;
}

std::unique_ptr<PlantNode> splineNode(const SplineCurve& spline) {
    auto node = std::make_unique<PlantNode>();
    node->spline = spline;
    return node;
}

void generatePlant(const PlantNode& node, const Matrix4& world, const InstanceValues& instance,
                   GeometryStream& stream) {
    if (!node.component) return;  // a spline shows nothing of its own
    Simple& component = *node.component;
    ParamSet params = node.params;
    applyInstance(params, world, instance);

    std::vector<int32_t> roles;
    component.listOutputTypes(&params, &roles, static_cast<uint32_t>(node.children.size()));
    // The resize also drops surplus codes, so roles[i] and children[i] can be indexed together.
    roles.resize(node.children.size(), OutputType::None);  // a child without a code gets nothing

    // Owns the proxies while params points at them, so it must outlive evaluate.
    std::vector<std::unique_ptr<SplineProxy>> inputs;
    int32_t mask = 0;
    for (size_t i = 0; i < roles.size(); ++i) {
        mask |= roles[i];
        const PlantNode& child = *node.children[i];
        const bool input = roles[i] == OutputType::Geometry || roles[i] == OutputType::Consumed;
        // A child with a component is not linked here, even in the Geometry role; the recursion
        // below may reach it.
        if (!input || child.component) continue;
        inputs.push_back(std::make_unique<SplineProxy>(bentSpline(child, world, instance), world));
        (roles[i] == OutputType::Geometry ? params.geometryLink : params.pathLink) = inputs.back().get();
    }
    const bool consumesGeometry = component.usesLinkedGeometry(&params);

    std::vector<ComponentOutput> outputs;
    stream.begin(BlockType::PushGroup);
    stream.begin(BlockType::TransformBlock);
    stream.putMatrix(world);
    const int32_t produced = component.evaluate(&params, &stream, mask, &outputs, 1.0);
    stream.begin(BlockType::PopGroup);

    for (size_t i = 0; i < roles.size(); ++i) {
        const int32_t role = roles[i];
        // Roles are bits: if only 16 was produced, a child of role 4 is skipped, since 16 & 4 is
        // 0.
        if (role == OutputType::None || role == OutputType::Consumed || !(produced & role)) continue;
        if (role == OutputType::Geometry && consumesGeometry) continue;
        for (const ComponentOutput& output : outputs) {
            if (!(output.type & role)) continue;
            for (const Link& link : output.links) {
                if (!linkPlacesCopy(link)) continue;
                // Copies multiply by level: three placing links on each of two levels give nine
                // grandchildren. The link's transform is relative to this node, so the child
                // receives a full world matrix.
                generatePlant(*node.children[i], Matrix4::multiply(link.transform, world),
                              instanceOf(link, instance), stream);
            }
        }
    }
}

}  // namespace sylvo::test
