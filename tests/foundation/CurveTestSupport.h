#pragma once

// Helpers shared by the curve tests: a logger that records, and an
// independent evaluation of one Bezier segment by bisection and de Casteljau.

#include <string>
#include <vector>

#include "foundation/CurvePoint.h"
#include "foundation/Log.h"

namespace curvetest {

constexpr sylvo::CurveInterpolation kCorner = sylvo::CurveInterpolation::Corner;
constexpr sylvo::CurveInterpolation kSmooth = sylvo::CurveInterpolation::Smooth;
constexpr sylvo::CurveInterpolation kMirrored = sylvo::CurveInterpolation::Mirrored;
constexpr sylvo::CurveInterpolation kFree = sylvo::CurveInterpolation::Free;

struct RecordingLogger : sylvo::Logger {
    std::vector<std::string> errors, warnings;
    RecordingLogger() { sylvo::setLogSink(this); }
    ~RecordingLogger() override { sylvo::setLogSink(nullptr); }
    void error(const std::string& t) override { errors.push_back(t); }
    void warning(const std::string& t) override { warnings.push_back(t); }
    void info(const std::string&) override {}
    void debug(const std::string&) override {}
    void message(const std::string&) override {}
};

inline double casteljau(double a, double b, double c, double d, double t) {
    const double ab = a + (b - a) * t, bc = b + (c - b) * t, cd = c + (d - c) * t;
    const double abc = ab + (bc - ab) * t, bcd = bc + (cd - bc) * t;
    return abc + (bcd - abc) * t;
}

// y at x = t on the Bezier P, P's outgoing handle, Q's incoming handle, Q,
// with τ found by bisection on the control polygon's x.
inline double bezierValueAt(const sylvo::CurvePoint& p, const sylvo::CurvePoint& q, double t) {
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (casteljau(p.x, p.rightX, q.leftX, q.x, mid) < t) lo = mid; else hi = mid;
    }
    return casteljau(p.y, p.rightY, q.leftY, q.y, 0.5 * (lo + hi));
}

}  // namespace curvetest
