/*
 * Answers parameter reads from two places, the inherited ParamSet as the layer and the base set
 * behind it. Each getter asks the layer first and turns to the base only when the layer reports no
 * value. No setter is overridden, so writes go to the layer and later reads find them there.
 */
#include "scene/ParamOverlay.h"

namespace sylvo {

namespace {

// Reports a hit in the layer to a caller who may have passed no flag; on a miss the base set gets
// the caller's flag instead.
template <class Value>
Value answered(Value value, bool* found) {
    if (found) *found = true;
    return value;
}

}  // namespace

// The fixed fields are copied once, so later changes to them in the base do not show here, while
// values missing from the layer are read from the base at each call.
ParamOverlay::ParamOverlay(ParamSet& base) : ParamSet(), base_(base) {
    globalMatrix = base.globalMatrix;
    localMatrix = base.localMatrix;
    growth = base.growth;
    thickness = base.thickness;
    density = base.density;
    instanceIndex = base.instanceIndex;
    instanceCount = base.instanceCount;
    geometryLink = base.geometryLink;
    rayTarget = base.rayTarget;
    pathLink = base.pathLink;
}

// Each getter: the layer's value when it holds the id (a fixed field always
// does), else the base's.

std::string ParamOverlay::getString(int64_t id, bool* found) {
    // The flag decides, not the value, so an empty string held by the layer still hides the
    // base's. The qualified call matters: an unqualified one would call this override again
    // without end.
    bool inLayer = false;
    const std::string value = ParamSet::getString(id, &inLayer);
    return inLayer ? answered(value, found) : base_.getString(id, found);
}

double ParamOverlay::getReal(int64_t id, bool* found) {
    bool inLayer = false;
    const double value = ParamSet::getReal(id, &inLayer);
    return inLayer ? answered(value, found) : base_.getReal(id, found);
}

int32_t ParamOverlay::getInt(int64_t id, bool* found) {
    bool inLayer = false;
    const int32_t value = ParamSet::getInt(id, &inLayer);
    return inLayer ? answered(value, found) : base_.getInt(id, found);
}

Vector ParamOverlay::getVector(int64_t id, bool* found) {
    bool inLayer = false;
    const Vector value = ParamSet::getVector(id, &inLayer);
    return inLayer ? answered(value, found) : base_.getVector(id, found);
}

Matrix4 ParamOverlay::getMatrix(int64_t id, bool* found) {
    bool inLayer = false;
    const Matrix4 value = ParamSet::getMatrix(id, &inLayer);
    return inLayer ? answered(value, found) : base_.getMatrix(id, found);
}

CurveParam* ParamOverlay::getCurve(int64_t id, bool* found) {
    bool inLayer = false;
    CurveParam* value = ParamSet::getCurve(id, &inLayer);
    return inLayer ? answered(value, found) : base_.getCurve(id, found);
}

bool ParamOverlay::getBool(int64_t id, bool* found) {
    bool inLayer = false;
    const bool value = ParamSet::getBool(id, &inLayer);
    return inLayer ? answered(value, found) : base_.getBool(id, found);
}

ObjectProxy* ParamOverlay::getLink(int64_t id, bool* found) {
    bool inLayer = false;
    ObjectProxy* value = ParamSet::getLink(id, &inLayer);
    return inLayer ? answered(value, found) : base_.getLink(id, found);
}

}  // namespace sylvo
