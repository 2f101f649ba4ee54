/*
 * Builds the expected side of the converter tests: short ways to make curves, and Records that
 * hold the arguments of a generator call. A test runs a conversion, fetches the recorded call with
 * firstOf and compares it with the Record built here. Items are matched by position, so the
 * chained text, flag, curve and number calls have to follow the order in which the recorder writes
 * them. holdsCurve and allFinite examine recorded results without a complete expected record.
 */
#pragma once

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/CurveParam.h"
#include "scene/ComponentInfo.h"
#include "scene/support/Record.h"

namespace sylvo::test {

inline constexpr double kPi = std::numbers::pi;

// The range comes before the two end values: idCurve(0, 2, 2, 1) runs from 2 to 1 within 0 to 2.
inline CurveParam idCurve(double min, double max, double start, double end) {
    return CurveParam("id", min, max, start, end);
}

// A curve through the keys with corner ends and linear segments.
inline CurveParam linearCurve(const std::map<double, double>& keys, bool cornerEnds, double min, double max,
                              const std::string& expression = "id") {
    CurveParam curve(keys, cornerEnds, expression, min, max);
    curve.setInterpolationAll(CurveInterpolation::Corner);
    return curve;
}

// The record of a spline made through createPathFromPoints: one open
// segment, point i at u = i / (n - 1).
inline Record pathRecord(const std::string& name, int curveType, int subdivision, const std::vector<Vector>& points) {
    Record r("createSpline");
    r.text(name).flag(false).matrix(Matrix4()).integer(curveType).integer(subdivision);
    const int64_t n = static_cast<int64_t>(points.size());
    // n is written twice, as the length of the one segment and as the total of points. The matrix
    // takes 16 items, so the total is item 24 and the first point's u is item 25, counted from 0.
    r.text("spline").integer(1).integer(n).flag(false).integer(n);
    for (int64_t i = 0; i < n; ++i) {
        // Three points get u 0, 0.5 and 1. The check on n keeps a single point from dividing 0 by
        // 0.
        r.real(n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0).vector(points[i]);
    }
    return r;
}

// The arguments of a Branch, at the values a Revo's Branch has.
struct BranchCall {
    // The defaults below are themselves expected values, so changing one changes what a Revo's
    // Branch is checked against.
    ComponentInfo info;
    std::string profile;
    std::string path;
    bool inheritGrowth = false;
    bool inheritThickness = false;
    bool passThickness = false;
    CurveParam thickness;
    bool twoPerNode = true;
    bool countByDensity = false;
    CurveParam nodeAngle;
    bool useNodeGrowth = false;
    CurveParam nodeGrowth;
    CurveParam nodeFlap;
    CurveParam nodeDistribution;
    CurveParam nodeScale;
    CurveParam nodeScrew;
    bool useNodeDensity = false;
    CurveParam nodeDensity;
    int preset = 0;
    double growth = 1.0;
    double nodeCount = 0.0;
};

// A field added to BranchCall also has to be appended here, at the place where the recorder writes
// it.
inline Record branchRecord(const BranchCall& c) {
    Record r("createBranch");
    r.text(c.info.name).info(c.info).text(c.profile).text(c.path);
    r.flag(c.inheritGrowth).flag(c.inheritThickness).flag(c.passThickness).curve(c.thickness);
    r.flag(c.twoPerNode).flag(c.countByDensity).curve(c.nodeAngle).flag(c.useNodeGrowth).curve(c.nodeGrowth);
    r.curve(c.nodeFlap).curve(c.nodeDistribution).curve(c.nodeScale).curve(c.nodeScrew);
    r.flag(c.useNodeDensity).curve(c.nodeDensity).integer(c.preset).real(c.growth).real(c.nodeCount);
    return r;
}

inline Record hydraRecord(const ComponentInfo& info, const CurveParam& azimuth, const CurveParam& elevation, int mode,
                          const CurveParam& twist, const CurveParam& scale, double count, double radius) {
    Record r("createHydra");
    r.text(info.name).info(info).flag(false).curve(azimuth).curve(elevation).integer(mode);
    return r.curve(twist).curve(scale).real(count).real(radius);
}

inline Record phyllotaxisRecord(const ComponentInfo& info, const std::string& profile, const CurveParam& angle,
                                const CurveParam& scale, const CurveParam& tilt, bool align, double count,
                                double spacing) {
    Record r("createPhyllotaxis");
    // The two fixed flags are partial last and linked geometry.
    r.text(info.name).info(info).text(profile).curve(angle).curve(scale).flag(false).flag(false);
    return r.curve(tilt).flag(align).real(count).real(spacing);
}

inline Record tropismRecord(const std::string& name, int axis, const CurveParam& strength) {
    return Record("createTropism").text(name).integer(0).integer(axis).curve(strength);
}

inline Record curvatureRecord(const std::string& name, bool partialLast, const std::vector<CurveParam>& curves,
                              double segments, double forwardScale, double length) {
    Record r("createCurvatureSpline");
    r.text(name).flag(partialLast);
    // No count is written before the curves, so one too few or too many shifts each item after
    // them.
    for (const CurveParam& c : curves) r.curve(c);
    return r.real(segments).real(forwardScale).real(length);
}

// The first record of an operation, or an empty record named "missing".
template <class Builder>
Record firstOf(const Builder& builder, const std::string& op) {
    const std::vector<Record> found = builder.recordsOf(op);
    // The op of a missing record reads like "missing createArc" and there are no items, so check
    // op before indexing them.
    return found.empty() ? Record("missing " + op) : found.front();
}

// Whether the curve's record lies somewhere among the record's items.
inline bool holdsCurve(const Record& record, const CurveParam& curve) {
    const Record wanted = Record("").curve(curve);
    // Adding on the left avoids an unsigned wrap when the record is shorter than the curve: with 3
    // items against 5, 5 <= 3 ends the loop at once.
    for (size_t i = 0; i + wanted.items.size() <= record.items.size(); ++i) {
        bool same = true;
        for (size_t k = 0; k < wanted.items.size() && same; ++k) {
            const Record::Item& a = record.items[i + k];
            const Record::Item& b = wanted.items[k];
            // Exact equality without a tolerance, so the expected curve must be built from numbers
            // that come out identical.
            same = a.isText == b.isText && a.text == b.text && a.real == b.real;
        }
        if (same) return true;
    }
    return false;
}

// Whether every real of every record is finite.
template <class Builder>
bool allFinite(const Builder& builder) {
    // A converter without records also gives true, so pair this with a check that something was
    // made.
    for (const Record& record : builder.records) {
        for (const Record::Item& item : record.items) {
            if (!item.isText && !std::isfinite(item.real)) return false;
        }
    }
    return true;
}

}  // namespace sylvo::test
