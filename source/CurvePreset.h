#pragma once

#include "c4d/String.h"
#include "foundation/CurveParam.h"

// A curve over min..max from (0, startY) to (1, endY) with the expression;
// constant when startY equals endY.
sylvo::CurveParam makeCurvePreset(const c4d::String& expression, double min, double max, double startY, double endY);
