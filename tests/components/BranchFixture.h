#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "components/Branch.h"
#include "foundation/CurveParam.h"
#include "foundation/GeometryStream.h"
#include "foundation/Log.h"
#include "foundation/ObjectProxy.h"
#include "foundation/ParamSet.h"
#include "foundation/SplineCurve.h"
#include "TokenRecorder.h"
#include "foundation/CapturedLog.h"
#include "foundation/ParamsWithout.h"

namespace sylvo::branch_test {

using test::TokenRecorder;

constexpr double kPi = 3.141592653589793;

inline void expectNear(const Vector& actual, const Vector& expected, double tolerance,
                       const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A linked spline.
class SplineProxy : public ObjectProxy {
public:
    SplineCurve curve;

    std::string getName() const override { return "spline"; }
    Matrix4 getGlobalMatrix() const override { return {}; }
    Matrix4 getLocalMatrix() const override { return {}; }
    CurveBase* splineView() override { return &curve; }
    PolygonMesh* meshView() override { return nullptr; }
    double rayDistance(const Vector&, const Vector&, bool) override { return -1.0; }
};

// A ray target: the plane z = height, hit by rays that cross it upwards
// within the length of their direction. Records every ray it is asked about.
class PlaneTarget : public ObjectProxy {
public:
    explicit PlaneTarget(double height) : height_(height) {}

    struct Ray {
        Vector origin, direction;
        bool limited;
    };
    std::vector<Ray> rays;

    std::string getName() const override { return "plane"; }
    Matrix4 getGlobalMatrix() const override { return {}; }
    Matrix4 getLocalMatrix() const override { return {}; }
    CurveBase* splineView() override { return nullptr; }
    PolygonMesh* meshView() override { return nullptr; }
    double rayDistance(const Vector& origin, const Vector& direction, bool limited) override {
        rays.push_back({origin, direction, limited});
        if (!(origin.z < height_) || direction.z <= 0.0) return -1.0;
        const double along = (height_ - origin.z) / direction.z;  // in lengths of direction
        if (limited && along > 1.0) return -1.0;
        return along * std::sqrt(dot(direction, direction));
    }

private:
    double height_;
};

// One open segment of n points from (0, 0, 0) up the z axis to (0, 0, height),
// evenly spaced, point i at the parameter i / (n - 1).
inline void makeStraight(SplineCurve& curve, uint32_t n, double height) {
    curve.resize(n, 1);
    curve.setSegment(0, n, false);
    for (uint32_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / (n - 1);
        curve.setPoint(i, Vector(0, 0, u * height), u);
    }
}

// Appends a segment to curve; the points are given with their parameters.
inline void appendSegment(SplineCurve& curve, const std::vector<std::pair<Vector, double>>& points,
                          bool closed) {
    const uint32_t start = curve.pointCount();
    const uint32_t segment = curve.segmentCount();
    std::vector<SplinePoint> keptPoints = curve.points();
    std::vector<SplineSegment> keptSegments = curve.segments();
    curve.resize(start + static_cast<uint32_t>(points.size()), segment + 1);
    for (uint32_t s = 0; s < segment; ++s) curve.setSegment(s, keptSegments[s].count, keptSegments[s].closed);
    for (uint32_t i = 0; i < start; ++i) curve.setPoint(i, keptPoints[i].position, keptPoints[i].u);
    for (uint32_t i = 0; i < points.size(); ++i) curve.setPoint(start + i, points[i].first, points[i].second);
    curve.setSegment(segment, static_cast<uint32_t>(points.size()), closed);
}

// n points on a circle of the given radius in the xy plane, point i at angle
// 2 pi i / n and parameter i / n.
inline std::vector<std::pair<Vector, double>> circlePoints(uint32_t n, double radius) {
    std::vector<std::pair<Vector, double>> points;
    for (uint32_t i = 0; i < n; ++i) {
        const double a = 2.0 * kPi * i / n;
        points.push_back({Vector(radius * std::cos(a), radius * std::sin(a), 0.0),
                          static_cast<double>(i) / n});
    }
    return points;
}

using test::ParamsWithout;

// A constant curve.
inline CurveParam constantCurve(double value) { return CurveParam("id", -10.0, 10.0, value, value); }

// The lines of a captured log at one level ("E:" errors, "D:" debug), without the prefix.
inline std::vector<std::string> linesAt(const test::CapturedLog& log, const std::string& level) {
    std::vector<std::string> out;
    for (const std::string& line : log.lines) {
        if (line.rfind(level, 0) == 0) out.push_back(line.substr(level.size()));
    }
    return out;
}

// A Branch on a parameter set with its defaults, a path and a profile.
struct BranchRig {
    Branch branch;
    ParamsWithout params;
    SplineProxy path;
    SplineProxy profile;

    BranchRig() {
        branch.initParams(&params, 100.0);
        params.pathLink = &path;
    }
    void linkProfile() { params.geometryLink = &profile; }

    std::vector<ComponentOutput> evaluateLinks(int32_t mask, int32_t* result = nullptr) {
        std::vector<ComponentOutput> outputs;
        const int32_t r = branch.evaluateLinks(&params, mask, &outputs);
        if (result) *result = r;
        return outputs;
    }
};

// The shared recorder, with names kept too, read back as text lines
// ("begin 16", "i 3", "[", "sub 1", "name C1", "p" for a point, "r" for a
// real) and the points and reals by value.
class NamedTokenRecorder : public TokenRecorder {
public:
    std::vector<std::string> names;

    GeometryStream& putName(const std::string& name) override {
        tokens.push_back({'n', static_cast<int64_t>(names.size()), 0.0, {}});
        names.push_back(name);
        return GeometryStream::putName(name);
    }

    std::vector<std::string> text() const {
        std::vector<std::string> lines;
        for (const Token& t : tokens) {
            switch (t.kind) {
                case 'b': lines.push_back("begin " + std::to_string(t.number)); break;
                case 'i': lines.push_back("i " + std::to_string(t.number)); break;
                case 's': lines.push_back("sub " + std::to_string(t.number)); break;
                case 'm': lines.push_back(std::string(1, static_cast<char>(t.number))); break;
                case 'n': lines.push_back("name " + names[static_cast<size_t>(t.number)]); break;
                default: lines.push_back(std::string(1, t.kind)); break;
            }
        }
        return lines;
    }
    std::vector<Vector> points() const {
        std::vector<Vector> out;
        for (const Token& t : tokens) {
            if (t.kind == 'p') out.push_back(t.point);
        }
        return out;
    }
    std::vector<double> reals() const {
        std::vector<double> out;
        for (const Token& t : tokens) {
            if (t.kind == 'r') out.push_back(t.real);
        }
        return out;
    }
    size_t count(const std::string& line) const {
        size_t n = 0;
        for (const std::string& l : text()) n += l == line;
        return n;
    }
};

}  // namespace sylvo::branch_test
