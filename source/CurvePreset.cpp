/*
 * Converts the expression to UTF-8 text and passes the rest to the curve's constructor unchanged.
 */
#include "CurvePreset.h"

#include "AxisConversion.h"

sylvo::CurveParam makeCurvePreset(const c4d::String& expression, double min, double max, double startY, double endY) {
    return sylvo::CurveParam(toStdString(expression, c4d::STRINGENCODING_UTF8), min, max, startY, endY);
}
