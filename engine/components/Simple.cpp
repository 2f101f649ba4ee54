/*
 * Supplies the neutral behaviour that components inherit: children are passed through once, and
 * deforming, path changes and point tests answer false. It also holds the helpers that build a
 * link with instance values and test whether a link is large enough to place anything.
 */
#include "components/Simple.h"

#include <cmath>

namespace sylvo {

Link instanceLink(const Matrix4& transform, double position, int32_t index, int32_t count) {
    Link link;
    link.transform = transform;
    link.hasInstanceData = true;
    link.position = position;
    link.index = index;
    link.count = count;
    return link;
}

bool linkPlacesCopy(const Link& link) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Magnitudes are compared, so mirrored copies count as placed; the translation is not
            // examined, and a matrix scaled to zero places nothing wherever it stands.
            if (std::fabs(link.transform(r, c)) > 1e-6) return true;
        }
    }
    return false;
}

bool Simple::initParams(ParameterSource*, double) { return true; }

std::string Simple::getName() const { return "Simple"; }

bool Simple::usesLinkedGeometry(ParameterSource*) { return false; }

bool Simple::listOutputTypes(ParameterSource*, std::vector<int32_t>* types, uint32_t childCount) {
    if (!types) return false;
    // Appends behind any codes already in the list; a child count of 0 adds nothing and still
    // succeeds.
    types->insert(types->end(), childCount, OutputType::Standard);
    return true;
}

int32_t Simple::evaluate(ParameterSource*, GeometryStream*, int32_t mask,
                         std::vector<ComponentOutput>* outputs, double) {
    if (!(mask & OutputType::Standard) || !outputs) return 0;
    ComponentOutput out;
    out.type = OutputType::Standard;
    // One default link stands for the child placed once, without instance values.
    out.links.emplace_back();
    outputs->push_back(std::move(out));
    return OutputType::Standard;
}

int32_t Simple::deformerKind() const { return DeformerKind::None; }

bool Simple::deformGeometry(ParameterSource*, MemoryMesh*) { return false; }

bool Simple::deformPoints(ParameterSource*, MemoryMesh*, std::vector<ComponentOutput>*, SceneNode*) {
    return false;
}

bool Simple::modifyPaths(ParameterSource*, CurveBase*, const Matrix4*) { return false; }

bool Simple::contains(ParameterSource*, const Vector&) { return false; }

}  // namespace sylvo
