/*
 * Sweeps a profile curve along a list of frames and writes a bilinear patch with texture
 * coordinates for each segment it can read. The rings are settled first, cut off and blended at
 * the extent. Each segment's points are then read into a shared buffer before its patch is begun,
 * because the patch header declares the size in advance. Input that yields no surface, such as
 * fewer than two rings, ends the call with true and nothing written.
 */
#include "classic/ProfileSweep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "classic/ClassicMatrices.h"
#include "components/PatchNet.h"
#include "foundation/Count.h"
#include "foundation/CurveBase.h"
#include "foundation/CurveParam.h"
#include "foundation/GeometryStream.h"
#include "foundation/TryReserve.h"

namespace sylvo {

namespace {

struct Ring {
    double t = 0.0;    // the parameter the radius is read at
    Matrix4 frame;
    // Set on the last ring of a closed top: writeSegment scales it to zero, so its points meet in
    // the frame's origin.
    bool closes = false;
};

struct ProfilePoint {
    // The curve parameter at which the displacement is read.
    double u = 0.0;
    Vector position;
};

// How many frames lead the list in order with finite parameters.
size_t orderedPrefix(const PathFrames& frames) {
    // Equal neighbours are accepted. Parameters 0, 0.5, 0.4, 1 give 2, and the frames from 0.4 on
    // are ignored.
    size_t n = 0;
    while (n < frames.size() && std::isfinite(frames[n].t) && (n == 0 || frames[n].t >= frames[n - 1].t)) ++n;
    return n;
}

// The rings up to the extent e over the first `count` frames, worked out
// before anything is written so that the header declares the rings that follow.
bool collectRings(std::vector<Ring>& rings, const PathFrames& frames, size_t count, double e, bool top) {
    size_t last = count - 1;
    for (size_t j = 1; j < count; ++j) {
        if (frames[j].t >= e) {
            last = j;
            break;
        }
    }
    if (!tryReserve(rings, last + 1)) return false;
    rings.push_back({frames[0].t, frames[0].matrix, false});
    for (size_t j = 1; j <= last; ++j) {
        const PathFrame& before = frames[j - 1];
        const PathFrame& here = frames[j];
        // The previous ring already reached the extent, so nothing is left to add.
        if (e <= before.t) break;
        if (here.t <= e) {
            rings.push_back({here.t, here.matrix, top && j + 1 == count});
        } else {
            // The divisor is positive, since before.t < e < here.t. For e = 0.5 between 0.4 and
            // 0.6 the weight is 0.5. The ring keeps t = 0.6, and its radius is read at the end of
            // the curve because 0.6 / 0.5 is clamped to 1.
            const double w = (e - before.t) / (here.t - before.t);
            rings.push_back({here.t, Matrix4::blend(w, before.matrix, here.matrix), top});
            break;
        }
    }
    return true;
}

double clampedUnit(double v) {
    // The negated comparison sends NaN to 0 as well.
    if (!(v > 0.0)) return 0.0;
    return v > 1.0 ? 1.0 : v;
}

// The points of one segment, read before its header is written; false when
// any of them cannot be read.
bool readSegment(std::vector<ProfilePoint>& points, const CurveBase& profile, uint64_t start, uint32_t n) {
    points.clear();
    // The start is 64 bits wide, so the sum does not wrap at 32 bits.
    if (start + n > profile.pointCount()) return false;
    for (uint32_t i = 0; i < n; ++i) {
        ProfilePoint p;
        if (!profile.getPoint(static_cast<uint32_t>(start + i), &p.u, &p.position)) return false;
        points.push_back(p);
    }
    return true;
}

void writeSegment(GeometryStream& stream, const std::vector<ProfilePoint>& points, bool closed,
                  const std::vector<Ring>& rings, const CurveParam* radius, double e, double radiusScale,
                  const CurveParam* displacement) {
    const size_t n = points.size();
    // Four closed points make 4 steps and 5 points per ring, the fifth repeating the first; four
    // open points make 3 steps and 4 points.
    const size_t m = closed ? n : n - 1;
    const int32_t vLast = static_cast<int32_t>(rings.size() - 1);
    if (!beginBilinearPatch(stream, static_cast<int32_t>(m), vLast)) return;
    for (const Ring& ring : rings) {
        // Dividing by the extent spreads the radius curve over the swept part. Without a curve the
        // radius is 0.
        const double r = (radius ? radius->evaluate(clampedUnit(ring.t / e)) : 0.0) * radiusScale;
        Matrix4 placement = Matrix4::multiply(scaleMatrix(r), ring.frame);
        if (ring.closes) placement = Matrix4::multiply(scaleMatrix(0.0), placement);
        for (size_t i = 0; i <= m; ++i) {
            const ProfilePoint& p = points[i % n];
            const double d = 1.0 + (displacement ? displacement->evaluate(p.u) : 0.0);
            // The profile's z is dropped, so each ring lies flat in its frame's xy plane. The
            // displacement scales outward from the profile's origin.
            stream.putPoint3(placement.transformPoint({p.position.x * d, p.position.y * d, 0.0}));
        }
    }
    endBilinearPatch(stream);
    stream.setSubtype(TextureList);
    stream.putMarker('[');
    // The second coordinate counts rings, 0, 1, 2 and so on, and does not follow the spine
    // parameter.
    for (int32_t j = 0; j <= vLast; ++j) {
        for (size_t i = 0; i <= m; ++i) {
            // A single open point has no run along the profile: u 0.
            stream.putReal(m == 0 ? 0.0 : static_cast<double>(i) / static_cast<double>(m));
            stream.putReal(static_cast<double>(j));
        }
    }
    stream.putMarker(']');
}

}  // namespace

bool sweepProfileAlongFrames(GeometryStream* stream, const PathFrames& frames, const CurveParam* radius,
                             const CurveBase* profile, bool top, double extent, double radiusScale,
                             const CurveParam* displacement) {
    // The negated comparison also turns away a NaN extent.
    if (!stream || !profile || !(extent >= 0.0)) return true;
    const double e = std::min(extent, 1.0);
    const size_t count = orderedPrefix(frames);
    const uint32_t segments = profile->segmentCount();
    if (e <= 1e-8 || count < 2 || segments == 0) return true;

    std::vector<Ring> rings;
    if (!collectRings(rings, frames, count, e, top) || rings.size() < 2) return true;

    // One buffer for the points of every segment; a segment longer than any
    // patch may be is refused unread.
    uint32_t longest = 0;
    for (uint32_t s = 0; s < segments; ++s) longest = std::max(longest, profile->segmentPointCount(s));
    std::vector<ProfilePoint> points;
    // Bounds the reservation by what can be read, whatever lengths the segments report.
    longest = std::min({longest, profile->pointCount(), static_cast<uint32_t>(kMaxElementCount)});
    if (!tryReserve(points, longest)) return true;

    uint64_t start = 0;
    for (uint32_t s = 0; s < segments; ++s) {
        const uint32_t n = profile->segmentPointCount(s);
        const bool readable = n > 0 && n <= static_cast<uint32_t>(kMaxElementCount) &&
                              readSegment(points, *profile, start, n);
        if (readable) {
            writeSegment(*stream, points, profile->isSegmentClosed(s), rings, radius, e, radiusScale,
                         displacement);
        }
        // Skipped segments advance the start too; otherwise the later ones would read the wrong
        // points.
        start += n;
    }
    return true;
}

}  // namespace sylvo
