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
    // A new spline through the origins of freshly computed frames, in host
    // axes: cubic when 1210 is set, with the object's intermediate-point
    // settings 1001, 1003 and 1004. A computation that fails leaves no
    // frames, so the spline then has no points. Null without a container or
    // when the host cannot make the spline. The frames stay in the object
    // between calls; the host asks from one thread at a time.
    c4d::SplineObject* GetContour(c4d::BaseObject* op, c4d::BaseDocument* doc, c4d::Real lod,
                                  c4d::BaseThread* thread) override;
};

bool RegisterCurvatureSpline();
