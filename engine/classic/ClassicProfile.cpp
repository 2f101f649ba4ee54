/*
 * Fetches the cross-section that a component sweeps: the link is resolved to a curve and copied,
 * and the matrix is written only once the copy has succeeded.
 */
#include "classic/ClassicProfile.h"

#include "foundation/CurveBase.h"
#include "foundation/ObjectProxy.h"
#include "foundation/ParameterSource.h"
#include "foundation/SplineCurve.h"
#include "foundation/SplineFunctions.h"

namespace sylvo {

bool copyLinkedProfile(ParameterSource* params, SplineCurve& profile, Matrix4& local) {
    ObjectProxy* link = params->getLink(ParamId::GeometryLink);
    if (!link) return false;
    const CurveBase* curve = link->splineView();
    if (!curve || !copySpline(profile, *curve)) return false;
    local = link->getLocalMatrix();
    return true;
}

}  // namespace sylvo
