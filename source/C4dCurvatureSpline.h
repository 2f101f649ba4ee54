#pragma once

#include "SylvoObjectData.h"
#include "components/CurvatureSpline.h"

// The Curvature Spline generator.
class C4dCurvatureSpline : public SylvoObjectData, public sylvo::CurvatureSpline {
public:
    static constexpr c4d::Long ID = 1011291;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();

    c4d::Bool Init(c4d::GeListNode* node) override;
    c4d::Bool GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                           c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) override;
};

bool RegisterCurvatureSpline();
