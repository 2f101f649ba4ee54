/*
 * Turns a link id into a curve or mesh by fetching its proxy and asking for that view; an unset
 * link and an unsuitable object both give null.
 */
#include "foundation/ParameterSource.h"

#include "foundation/ObjectProxy.h"

namespace sylvo {

CurveBase* ParameterSource::getLinkedSpline(int64_t id, bool* found) {
    ObjectProxy* proxy = getLink(id);
    CurveBase* spline = proxy ? proxy->splineView() : nullptr;
    if (found) *found = spline != nullptr;
    return spline;
}

PolygonMesh* ParameterSource::getLinkedMesh(int64_t id, bool* found) {
    ObjectProxy* proxy = getLink(id);
    PolygonMesh* mesh = proxy ? proxy->meshView() : nullptr;
    if (found) *found = mesh != nullptr;
    return mesh;
}

}  // namespace sylvo
