#pragma once

#include <cstdint>

namespace sylvo {

// How the curve runs through a control point. Stored as an unsigned 32-bit
// value; stored curves may carry values above Free, which behave like Free.
enum class CurveInterpolation : uint32_t {
    Corner = 0,    // both handles lie on the point
    Smooth = 1,    // handles placed by CurveParam::updateHandles
    Mirrored = 2,  // user handles, kept mirrored by the editor; never on an end point via setPointInterpolation
    Free = 3,      // user handles, moved separately
};

// Corner and Smooth handles are computed; every other value keeps the user's.
inline bool hasUserHandles(CurveInterpolation interpolation) {
    return static_cast<uint32_t>(interpolation) > 1;
}

// One control point of a CurveParam.
struct CurvePoint {
    double x = 0.0;       // in [0, 1]
    double y = 0.0;
    double leftX = 0.0;   // incoming Bezier handle
    double leftY = 0.0;
    double rightX = 0.0;  // outgoing Bezier handle
    double rightY = 0.0;
    CurveInterpolation interpolation = CurveInterpolation::Smooth;
    uint32_t id = 0;      // 0 first end point, 1 last end point, 2 and up inner points
};

// A point with both handles on it.
inline CurvePoint pointWithHandlesOn(double x, double y, CurveInterpolation interpolation,
                                     uint32_t id) {
    CurvePoint point;
    point.x = point.leftX = point.rightX = x;
    point.y = point.leftY = point.rightY = y;
    point.interpolation = interpolation;
    point.id = id;
    return point;
}

}  // namespace sylvo
