#pragma once

#include "SylvoObjectData.h"
#include "components/CurvatureSpline.h"

// The Curvature Spline generator.
class C4dCurvatureSpline : public SylvoObjectData, public sylvo::CurvatureSpline {
public:
    static constexpr c4d::Long ID = 1011291;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();
};

bool RegisterCurvatureSpline();
