#pragma once

#include "c4d/BaseContainer.h"
#include "c4d/Description.h"
#include "c4d/String.h"

// The "UNIT" property of a curve parameter's settings: 1 percent, 2
// degrees, 3 metres, any other value plain numbers.
inline constexpr c4d::Long kCurveUnitProperty = 1000;

enum CurveUnit : c4d::Long { CURVEUNIT_PERCENT = 1, CURVEUNIT_DEGREE = 2, CURVEUNIT_METER = 3 };

inline c4d::Long curveUnitOf(const c4d::BaseContainer& settings) { return settings.GetLong(kCurveUnitProperty, 0); }

// The number format values of the unit are shown in.
inline c4d::Long curveUnitFormat(c4d::Long unit) {
    switch (unit) {
        case CURVEUNIT_PERCENT: return c4d::FORMAT_PERCENT;
        case CURVEUNIT_DEGREE: return c4d::FORMAT_DEGREE;
        case CURVEUNIT_METER: return c4d::FORMAT_METER;
        default: return c4d::FORMAT_REAL;
    }
}

// The degree sign, from the host's 7-bit escape encoding.
inline c4d::String degreeSign() {
    c4d::String sign;
    sign.SetCString("\\u00B0", -1, c4d::STRINGENCODING_7BITHEX);
    return sign;
}
