// Branch::sweepProfile: the profile carried along the type-1 frames as one
// bilinear patch per output and profile segment, with polygon caps at the
// ends of the tube.

#include <cmath>
#include <cstdint>
#include <vector>

#include "components/Branch.h"
#include "foundation/Count.h"
#include "foundation/CurveBase.h"
#include "foundation/CurveParam.h"
#include "foundation/GeometryStream.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

namespace {

// A cap is written only where the tube has some thickness.
constexpr double kCapThickness = 1e-08;

// Group blocks are opened and closed with the alternative codes 2 and 3.
constexpr uint32_t kCapGroupBegin = 2;
constexpr uint32_t kCapGroupEnd = 3;

struct ProfileSegment {
    uint32_t first = 0;  // offset into the point buffer
    int32_t count = 0;
    bool closed = false;
};

// The profile's points, read once per sweep, and its segments over them.
struct Profile {
    std::vector<Vector> points;
    std::vector<ProfileSegment> segments;
};

void readProfile(const CurveBase& curve, Profile* profile) {
    const uint32_t total = curve.pointCount();
    const uint32_t segments = curve.segmentCount();
    profile->points.reserve(total);
    profile->segments.reserve(segments);
    uint64_t start = 0;  // the curve's index of the segment's first point
    for (uint32_t s = 0; s < segments; ++s) {
        const uint32_t claimed = curve.segmentPointCount(s);
        ProfileSegment segment;
        segment.first = static_cast<uint32_t>(profile->points.size());
        segment.count = cappedCount(static_cast<int64_t>(claimed), "Branch profile points");
        segment.closed = curve.isSegmentClosed(s);
        for (int32_t k = 0; k < segment.count; ++k) {
            double u = 0.0;
            Vector p;
            const uint64_t index = start + static_cast<uint64_t>(k);
            if (index >= total || !curve.getPoint(static_cast<uint32_t>(index), &u, &p)) break;
            profile->points.push_back(p);
        }
        start += claimed;
        // A segment claiming more points than the curve holds keeps those it has.
        segment.count = static_cast<int32_t>(profile->points.size() - segment.first);
        profile->segments.push_back(segment);
    }
}

void putKnots(GeometryStream* g, int32_t last) {
    g->putMarker('[');
    g->putInt(0);
    for (int32_t k = 0; k <= last; ++k) g->putInt(k);
    g->putInt(last);
    g->putMarker(']');
}

// One patch: columns are the profile points (the first repeated when the
// profile is closed), rows the Links (the first repeated when the path is).
void writePatch(GeometryStream* g, const Vector* points, const ProfileSegment& segment,
                const std::vector<Link>& links, bool pathClosed) {
    const int32_t ku = segment.closed ? segment.count : segment.count - 1;
    const int32_t linkCount = cappedCount(static_cast<int64_t>(links.size()), "Branch path frames");
    const int32_t kv = pathClosed ? linkCount : linkCount - 1;

    g->begin(BlockType::PatchBlock);
    g->putInt(ku + 1);
    g->putInt(2);
    putKnots(g, ku);
    g->putInt(0);
    g->putInt(ku);
    g->putInt(kv + 1);
    g->putInt(2);
    putKnots(g, kv);
    g->putInt(0);
    g->putInt(kv);

    g->setSubtype(StreamSubtype::PointList);
    g->putMarker('[');
    for (int32_t j = 0; j <= kv; ++j) {
        const Matrix4& frame = links[j == linkCount ? 0 : j].transform;
        for (int32_t k = 0; k < ku; ++k) g->putPoint3(frame.transformPoint(points[k]));
        g->putPoint3(frame.transformPoint(points[segment.closed ? 0 : ku]));
    }
    g->putMarker(']');

    // u runs across the profile; v is the Link's position, and the row that
    // closes a path reaches 1 so that the last strip does not run back to 0.
    g->setSubtype(StreamSubtype::TextureList);
    g->putMarker('[');
    const double columns = static_cast<double>(ku);
    for (int32_t j = 0; j <= kv; ++j) {
        const double v = j == linkCount ? 1.0 : links[j].position;
        for (int32_t k = 0; k <= ku; ++k) {
            g->putReal(ku > 0 ? static_cast<double>(k) / columns : 0.0);
            g->putReal(v);
        }
    }
    g->putMarker(']');
}

// Texture coordinates of a cap: the profile's own x and y across its box.
double across(double value, double lo, double hi) {
    const double extent = hi - lo;
    return extent != 0.0 ? (value - lo) / extent : 0.0;
}

// A polygon closing the tube at one frame, collected in the named selection.
void writeCap(GeometryStream* g, const char* name, const Vector* points, int32_t count,
              const Matrix4& frame, bool reversed, const Vector& lo, const Vector& hi) {
    g->begin(kCapGroupBegin);
    g->begin(BlockType::AttributeBlock);
    g->setSubtype(StreamSubtype::NameList);
    g->putName(name);
    g->begin(BlockType::PolygonBlock);
    g->putInt(1);
    g->putMarker('[');
    g->putInt(count);
    g->putMarker(']');
    g->setSubtype(StreamSubtype::PointList);
    g->putMarker('[');
    for (int32_t i = 0; i < count; ++i) {
        g->putPoint3(frame.transformPoint(points[reversed ? count - 1 - i : i]));
    }
    g->putMarker(']');
    g->setSubtype(StreamSubtype::TextureList);
    g->putMarker('[');
    for (int32_t i = 0; i < count; ++i) {
        const Vector& p = points[reversed ? count - 1 - i : i];
        g->putReal(across(p.x, lo.x, hi.x));
        g->putReal(across(p.y, lo.y, hi.y));
    }
    g->putMarker(']');
    g->begin(kCapGroupEnd);
}

void writeCaps(GeometryStream* g, CurveParam* thickness, bool start, bool end, const Vector* points,
               int32_t count, const std::vector<Link>& links) {
    Vector lo(1e38, 1e38, 1e38);
    Vector hi(-1e38, -1e38, -1e38);
    for (int32_t i = 0; i < count; ++i) {
        const Vector& p = points[i];
        if (p.x < lo.x) lo.x = p.x;
        if (p.y < lo.y) lo.y = p.y;
        if (p.z < lo.z) lo.z = p.z;
        if (p.x > hi.x) hi.x = p.x;
        if (p.y > hi.y) hi.y = p.y;
        if (p.z > hi.z) hi.z = p.z;
    }
    if (std::fabs(thickness->evaluate(0.0)) > kCapThickness && start) {
        writeCap(g, "C1", points, count, links.front().transform, false, lo, hi);
    }
    if (std::fabs(thickness->evaluate(links.back().position)) > kCapThickness && end) {
        writeCap(g, "C2", points, count, links.back().transform, true, lo, hi);
    }
}

}  // namespace

bool Branch::sweepProfile(ParameterSource* params, GeometryStream* geometry,
                          const std::vector<ComponentOutput>* outputs) {
    if (!params) return false;
    CurveBase* curve = params->getLinkedSpline(profileSpline);
    if (!curve || !geometry) return false;
    if (!outputs) return true;
    const bool startCap = params->getBool(capStart);
    const bool endCap = params->getBool(capEnd);
    CurveParam* thicknessCurve = params->getCurve(thickness);

    Profile profile;
    readProfile(*curve, &profile);
    for (const ComponentOutput& output : *outputs) {
        if (!(output.type & OutputType::Geometry) || output.links.empty()) continue;
        for (const ProfileSegment& segment : profile.segments) {
            // A segment without points has nothing to sweep.
            if (segment.count == 0) continue;
            const Vector* points = profile.points.data() + segment.first;
            writePatch(geometry, points, segment, output.links, output.flag);
            if ((startCap || endCap) && segment.closed && !output.flag && thicknessCurve) {
                writeCaps(geometry, thicknessCurve, startCap, endCap, points, segment.count,
                          output.links);
            }
        }
    }
    return true;
}

}  // namespace sylvo
