#pragma once

#include "foundation/Matrix4.h"

namespace sylvo {

class ParameterSource;
class SplineCurve;

// The cross-section linked as 1006, when it is a curve: copied into profile,
// with the linked object's local matrix in local. False, with profile
// untouched, when nothing usable is linked.
bool copyLinkedProfile(ParameterSource* params, SplineCurve& profile, Matrix4& local);

}  // namespace sylvo
