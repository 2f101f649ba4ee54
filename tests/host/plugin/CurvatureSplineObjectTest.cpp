// The Curvature Spline object's contour: the spline it hands the host, its
// settings, its empty and failed cases, and the contour as a Branch's path in
// a host pass.
#include "../SceneHelpers.h"
#include "C4dCurvatureSpline.h"
#include "C4dParameterSource.h"
#include "GenerationHost.h"
#include "foundation/ParamSet.h"

namespace {

using generation::GenerationHost;
using sylvo::CurvatureSpline;

constexpr c4d::Long kNoFrames = 900111;

// A Curvature Spline whose component computes nothing and reports success:
// the object never has frames.
class NoFramesSpline : public C4dCurvatureSpline {
public:
    static c4d::NodeData* Alloc() { return new (std::nothrow, "NoFramesSpline") NoFramesSpline; }
    bool computeFrames(sylvo::ParameterSource*) override { return true; }
};

// Non-trivial turns and moves, written into the host object and an engine
// parameter set alike.
void writeShape(sylvo::ParameterSource& p) {
    using sylvo::CurveParam;
    using sylvo::CurveInterpolation;
    p.setReal(CurvatureSpline::segments, 6.5);
    p.setReal(CurvatureSpline::length, 3.0);
    p.setCurve(CurvatureSpline::rotationX, CurveParam(CurveInterpolation::Smooth, -3.0, 3.0, 0.4, -0.2, 1.1));
    p.setCurve(CurvatureSpline::rotationY, CurveParam("id", -3.0, 3.0, 0.7, -0.5));
    p.setCurve(CurvatureSpline::rotationZ, CurveParam("id", -3.0, 3.0, 0.25, 0.25));
    p.setCurve(CurvatureSpline::translationX, CurveParam("id", -5.0, 5.0, 1.5, -2.0));
    p.setCurve(CurvatureSpline::translationY, CurveParam(CurveInterpolation::Smooth, -5.0, 5.0, 0.0, 3.0, 1.0));
}

struct ContourHost : GenerationHost {
    ContourHost() {
        host.registerNodePlugin(library, host::RegisterFunction::ObjectPlugin, kNoFrames, "NoFrames",
                                c4d::OBJECT_GENERATOR | c4d::OBJECT_ISSPLINE, &NoFramesSpline::Alloc, "", nullptr, 0);
        consoleBefore = host.recorder.console.size();
    }
    // The console lines since the plug-in started.
    std::vector<std::string> console() const {
        return {host.recorder.console.begin() + static_cast<std::ptrdiff_t>(consoleBefore), host.recorder.console.end()};
    }
    c4d::SplineObject* contour(c4d::BaseObject* op) {
        auto* data = static_cast<c4d::ObjectData*>(host::HostNode::from(op)->nodeData());
        return data->GetContour(op, doc, 1.0, nullptr);
    }
    // The frames the object keeps between calls.
    static size_t keptFrames(c4d::BaseObject* op) {
        return dynamic_cast<C4dCurvatureSpline*>(host::HostNode::from(op)->nodeData())->frames().size();
    }
    static void freeSpline(c4d::SplineObject* s) { c4d::SplineObject::Free(s); }
    size_t consoleBefore = 0;
};

TEST_F(ContourHost, PointsAreTheFrameOriginsInHostAxes) {
    c4d::BaseObject* op = add(C4dCurvatureSpline::ID, "curve");
    {
        C4dParameterSource params;
        params.setObject(op, doc);
        writeShape(params);
    }
    // The same frames from the engine alone, over its own parameter set.
    sylvo::ParamSet set;
    CurvatureSpline engine;
    ASSERT_TRUE(engine.initParams(&set, 100.0));
    writeShape(set);
    ASSERT_TRUE(engine.computeFrames(&set));
    ASSERT_EQ(engine.frames().size(), 8u);  // 6.5 steps rounded up, and the start

    c4d::SplineObject* spline = contour(op);
    ASSERT_NE(spline, nullptr);
    EXPECT_FALSE(host::HostNode::from(spline)->inserted());
    ASSERT_EQ(spline->GetPointCount(), 8);
    for (size_t i = 0; i < engine.frames().size(); ++i) {
        const sylvo::Matrix4& m = engine.frames()[i].matrix;
        // The translation row, with y and z exchanged.
        EXPECT_EQ(spline->GetPointR()[i], c4d::Vector(m(3, 0), m(3, 2), m(3, 1))) << i;
    }
    EXPECT_TRUE(console().empty());
    EXPECT_EQ(keptFrames(op), 8u);
    freeSpline(spline);
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(ContourHost, TypeFollows1210AndTheIntermediatePointSettingsAreCopied) {
    struct Case {
        const char* what;
        int cubic;  // -1 unset
        c4d::Long type;
    };
    const Case cases[] = {{"1210 unset", -1, 0}, {"1210 false", 0, 0}, {"1210 true", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c4d::BaseObject* op = add(C4dCurvatureSpline::ID, "curve");
        c4d::BaseContainer& bc = *op->GetDataInstance();
        if (c.cubic >= 0) bc.SetBool(1210, c.cubic == 1);
        bc.SetLong(c4d::SPLINEOBJECT_INTERPOLATION, 2);
        bc.SetLong(c4d::SPLINEOBJECT_SUB, 5);
        bc.SetReal(c4d::SPLINEOBJECT_ANGLE, 0.25);
        c4d::SplineObject* spline = contour(op);
        ASSERT_NE(spline, nullptr);
        EXPECT_EQ(spline->GetInterpolationType(), c.type);
        const c4d::BaseContainer& s = *spline->GetDataInstance();
        EXPECT_EQ(s.GetLong(c4d::SPLINEOBJECT_INTERPOLATION), 2);
        EXPECT_EQ(s.GetLong(c4d::SPLINEOBJECT_SUB), 5);
        EXPECT_EQ(s.GetReal(c4d::SPLINEOBJECT_ANGLE), 0.25);
        EXPECT_EQ(spline->GetPointCount(), 21);  // the default 20 steps
        freeSpline(spline);
    }
    // The defaults of a new object reach the spline as they stand.
    c4d::SplineObject* spline = contour(add(C4dCurvatureSpline::ID, "fresh"));
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->GetDataInstance()->GetLong(c4d::SPLINEOBJECT_INTERPOLATION), 3);
    EXPECT_EQ(spline->GetDataInstance()->GetLong(c4d::SPLINEOBJECT_SUB), 8);
    EXPECT_EQ(spline->GetDataInstance()->GetReal(c4d::SPLINEOBJECT_ANGLE), 0.08726646259971647);
    freeSpline(spline);
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(ContourHost, NoFramesGiveASplineWithoutPointsAndNoMessage) {
    c4d::SplineObject* spline = contour(add(kNoFrames, "empty"));
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->GetPointCount(), 0);
    EXPECT_TRUE(console().empty());
    freeSpline(spline);
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(ContourHost, AFailureAfterASuccessGivesNoPointsNotTheOldOnes) {
    c4d::BaseObject* op = add(C4dCurvatureSpline::ID, "curve");
    c4d::SplineObject* first = contour(op);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPointCount(), 21);
    freeSpline(first);
    op->GetDataInstance()->RemoveData(CurvatureSpline::rotationY);
    c4d::SplineObject* failed = contour(op);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->GetPointCount(), 0);
    EXPECT_EQ(keptFrames(op), 0u);
    // The component's own message is the only line.
    ASSERT_EQ(console().size(), 1u);
    EXPECT_NE(console()[0].find("Parameter Retrieval failed!CurvatureSpline::curv_rota_x,y,z"),
              std::string::npos);
    freeSpline(failed);
    // A copy, which starts without frames, answers the same.
    c4d::BaseObject* copy = static_cast<c4d::BaseObject*>(op->GetClone(0, nullptr));
    ASSERT_NE(copy, nullptr);
    c4d::SplineObject* fromCopy = contour(copy);
    ASSERT_NE(fromCopy, nullptr);
    EXPECT_EQ(fromCopy->GetPointCount(), 0);
    freeSpline(fromCopy);
    c4d::BaseObject::Free(copy);
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(ContourHost, ASplineTheHostCannotMakeGivesNull) {
    c4d::BaseObject* op = add(C4dCurvatureSpline::ID, "curve");
    host.allocator.failLabel("BaseObject");
    EXPECT_EQ(contour(op), nullptr);
    host.allocator.clearFailures();
    EXPECT_TRUE(console().empty());
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(ContourHost, AsABranchPathItsContourIsSweptAndFollowsItsSteps) {
    c4d::BaseObject* branch = add(BranchObject::ID, "Branch");
    circle("profile", branch);
    c4d::BaseObject* curve = add(C4dCurvatureSpline::ID, "curve", branch);
    evaluate();
    auto* mesh = static_cast<c4d::PolygonObject*>(branch->GetCache());
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetType(), c4d::Opolygon);
    // The profile circle's line: the fewest equal steps within its 5 degree
    // angle, 360 / 5 = 72 points, closed. The contour is linear with mode 3,
    // so its line is its 20 + 1 frame origins. The sweep's rows are the 21
    // path points, each holding the 72 profile points (the repeated first
    // column dropped): 21 * 72 points and 20 * 72 quads.
    EXPECT_EQ(mesh->GetPointCount(), 21 * 72);
    EXPECT_EQ(mesh->GetPolygonCount(), 20 * 72);
    EXPECT_EQ(calls("GetContour", "curve"), 1u);
    evaluate();
    EXPECT_EQ(calls("GetContour", "curve"), 1u);  // unchanged: the host keeps the spline
    ASSERT_TRUE(curve->SetParameter(c4d::DescID(c4d::DescLevel(CurvatureSpline::segments)), c4d::GeData(10.0),
                                    c4d::DESCFLAGS_SET_0));
    evaluate();
    EXPECT_EQ(calls("GetContour", "curve"), 2u);
    mesh = static_cast<c4d::PolygonObject*>(branch->GetCache());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetPointCount(), 11 * 72);
    EXPECT_EQ(mesh->GetPolygonCount(), 10 * 72);
    EXPECT_TRUE(cleanAfterFree());
}

}  // namespace
