// The line of a spline: how the stand-in host builds line objects.
//
// - Intermediate points by SPLINEOBJECT_INTERPOLATION: 0 none; 1 and 2
//   SPLINEOBJECT_SUB points per span, at equal parameter steps; 3 (and any
//   other mode) by the angle SPLINEOBJECT_ANGLE: a span gets the fewest equal
//   steps whose tangent turns by at most the angle each, so straight spans
//   get none.
// - Linear splines (SPLINEOBJECT_TYPE 0) stay straight between their points;
//   cubic ones (1) follow the uniform Catmull-Rom cubic through the control
//   points, whose open ends repeat their end points. Each curve point is an
//   affine combination of control points, so collinear points stay on their
//   line.
// - Circles and arcs (the spline forms of the primitives) give points on the
//   exact curve, in the fewest equal steps within the angle, whatever the
//   mode.
// - Each point's line parameter u rises from 0 to 1 along its segment in
//   proportion to the length of the line; a closed segment does not repeat
//   its first point, and its closing piece counts in the length.
// - The level of detail is not used; the line object has the identity
//   matrix, so its points are in the spline's own coordinates.
#include <algorithm>
#include <cmath>
#include <vector>

#include "HostObject.h"

namespace host {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Bounds on what damaged settings can ask for.
constexpr int32_t kMaxSub = 1000;
constexpr double kLeastAngle = kPi / 1800.0;

struct Settings {
    int32_t mode = 3;
    int32_t sub = 8;
    double angle = 5.0 * kPi / 180.0;
    bool cubic = false;
};

Settings settingsOf(const c4d::BaseContainer& bc) {
    Settings s;
    s.mode = bc.GetLong(c4d::SPLINEOBJECT_INTERPOLATION, 3);
    s.sub = std::clamp(bc.GetLong(c4d::SPLINEOBJECT_SUB, 8), 0, kMaxSub);
    const double angle = bc.GetReal(c4d::SPLINEOBJECT_ANGLE, s.angle);
    s.angle = std::isnan(angle) ? s.angle : std::clamp(angle, kLeastAngle, 2.0 * kPi);
    s.cubic = bc.GetLong(c4d::SPLINEOBJECT_TYPE, 0) == 1;
    return s;
}

double length(const c4d::Vector& v) { return std::sqrt(v * v); }

double angleBetween(const c4d::Vector& a, const c4d::Vector& b) {
    const double la = length(a), lb = length(b);
    if (la == 0.0 || lb == 0.0) return 0.0;
    return std::acos(std::clamp((a * b) / (la * lb), -1.0, 1.0));
}

// The cubic span from p1 to p2 with neighbours p0 and p3.
struct Span {
    c4d::Vector p0, p1, p2, p3;
    c4d::Vector at(double t) const {
        const double t2 = t * t, t3 = t2 * t;
        return (p1 * 2.0 + (p2 - p0) * t + (p0 * 2.0 - p1 * 5.0 + p2 * 4.0 - p3) * t2 +
                (p1 * 3.0 - p0 - p2 * 3.0 + p3) * t3) *
               0.5;
    }
    c4d::Vector tangent(double t) const {
        return ((p2 - p0) + (p0 * 2.0 - p1 * 5.0 + p2 * 4.0 - p3) * (2.0 * t) + (p1 * 3.0 - p0 - p2 * 3.0 + p3) * (3.0 * t * t)) *
               0.5;
    }
};

int32_t stepsByAngle(const Span& s, double angle) {
    constexpr int kSamples = 32;
    double turn = 0.0;
    c4d::Vector before = s.tangent(0.0);
    for (int k = 1; k <= kSamples; ++k) {
        const c4d::Vector now = s.tangent(double(k) / kSamples);
        turn += angleBetween(before, now);
        before = now;
    }
    return std::clamp(static_cast<int32_t>(std::ceil(turn / angle - 1e-9)), 1, kMaxSub + 1);
}

std::vector<c4d::Vector> segmentLine(const std::vector<c4d::Vector>& p, bool closed, const Settings& s) {
    const auto n = static_cast<int32_t>(p.size());
    if (n < 2) return p;
    std::vector<c4d::Vector> out;
    auto point = [&](int32_t i) {
        if (closed) return p[static_cast<size_t>((i % n + n) % n)];
        return p[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    const int32_t spans = closed ? n : n - 1;
    for (int32_t i = 0; i < spans; ++i) {
        const Span span{point(i - 1), point(i), point(i + 1), point(i + 2)};
        int32_t steps = 1;
        if (s.mode == 1 || s.mode == 2) {
            steps = s.sub + 1;
        } else if (s.mode != 0 && s.cubic) {
            steps = stepsByAngle(span, s.angle);
        }
        for (int32_t k = 0; k < steps; ++k) {
            const double t = double(k) / steps;
            out.push_back(s.cubic ? span.at(t) : span.p1 + (span.p2 - span.p1) * t);
        }
    }
    if (!closed) out.push_back(p.back());
    return out;
}

std::vector<c4d::Vector> arcLine(const ArcShape& a, double angle) {
    const double sweep = a.closed ? 2.0 * kPi : a.end - a.start;
    const auto steps =
        std::clamp(static_cast<int32_t>(std::ceil(std::fabs(sweep) / angle - 1e-9)), 1, 2 * 1800 + 1);
    std::vector<c4d::Vector> out;
    const int32_t count = a.closed ? steps : steps + 1;
    for (int32_t k = 0; k < count; ++k) out.push_back(a.at(a.start + sweep * k / steps));
    return out;
}

}  // namespace

c4d::LineObject* Host::buildLine(HostNode& spline) {
    auto* s = dynamic_cast<HostSplineObject*>(&spline);
    if (!s) return nullptr;
    const Settings settings = settingsOf(s->data);
    const c4d::Vector* points = s->GetPointR();
    const int32_t pointCount = points ? s->GetPointCount() : 0;
    std::vector<c4d::Segment> segments;
    if (const c4d::Segment* seg = s->GetSegmentR()) {
        segments.assign(seg, seg + s->GetSegmentCount());
    } else {
        segments.push_back(c4d::Segment{pointCount, s->data.GetBool(c4d::SPLINEOBJECT_CLOSED) ? 1 : 0});
    }
    std::vector<std::vector<c4d::Vector>> lines;
    int32_t start = 0;
    for (const c4d::Segment& seg : segments) {
        const int32_t count = std::clamp(seg.cnt, 0, pointCount - start);
        std::vector<c4d::Vector> control;
        if (count > 0) control.assign(points + start, points + start + count);
        start += count;
        if (s->shape) {
            lines.push_back(arcLine(*s->shape, settings.angle));
        } else {
            lines.push_back(segmentLine(control, seg.closed != 0, settings));
        }
    }
    size_t total = 0;
    for (const auto& l : lines) total += l.size();
    HostNode* line = HostNode::from(allocPointObject(c4d::Oline, static_cast<int32_t>(total), static_cast<int32_t>(lines.size())));
    if (!line) return nullptr;
    auto* out = dynamic_cast<c4d::LineObject*>(line->listNode());
    c4d::Vector* p = out->GetPointW();
    c4d::Segment* seg = out->GetSegmentW();
    c4d::LineParameter* lp = out->GetLineW();
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        const bool closed = s->shape ? s->shape->closed : segments[i].closed != 0;
        seg[i] = c4d::Segment{static_cast<c4d::Long>(l.size()), closed ? 1 : 0};
        std::vector<double> along(l.size(), 0.0);
        for (size_t k = 1; k < l.size(); ++k) along[k] = along[k - 1] + length(l[k] - l[k - 1]);
        const double whole = l.empty() ? 0.0 : along.back() + (closed ? length(l.front() - l.back()) : 0.0);
        for (size_t k = 0; k < l.size(); ++k) {
            double u = 0.0;
            if (whole > 0.0) {
                u = along[k] / whole;
            } else if (l.size() > 1) {
                u = double(k) / double(closed ? l.size() : l.size() - 1);
            }
            *p++ = l[k];
            *lp++ = c4d::LineParameter{along[k], u};
        }
    }
    return out;
}

c4d::LineObject* HostSplineObject::GetLineObject(c4d::BaseDocument* doc, c4d::Real lod, c4d::BaseThread* thread) {
    (void)doc;
    (void)lod;
    (void)thread;
    return host_.buildLine(*this);
}

}  // namespace host
