/*
 * Derives tangents, orientation frames and nearest-point answers for a segmented curve from the
 * readers an implementation supplies. A query by parameter turns its segment into a span of
 * curve-wide point indices, bisects that span and takes differences of neighbouring points, while
 * a query by index first searches for the segment that holds the point. Both hand their tangent to
 * the same two frame builders, one turning the fixed axes and one following a reference matrix.
 * Nothing is cached here, so each call reads the points again through getPoint.
 */
#include "foundation/CurveBase.h"

#include <algorithm>
#include <cmath>

#include "foundation/SegmentDistance.h"

namespace sylvo {

namespace {

// Rounding can leave a unit vector's component slightly above 1, where acos would answer NaN.
double clampedAcos(double c) { return std::acos(std::clamp(c, -1.0, 1.0)); }

bool allWithin(const Vector& v, double limit) {
    return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}

// The shortest rotation that takes (0, 0, 1) onto the direction of tangent,
// applied to the fixed axes; position row at the origin.
Matrix4 turnedFrame(const Vector& tangent) {
    Matrix4 frame;
    const Vector n = normalized(tangent);
    const double a = clampedAcos(n.z);
    // A tangent already along Z needs no turn, and its x and y would be too small to give q a
    // direction.
    if (a > 1e-8) {
        const Vector q = normalized(Vector(tangent.x, tangent.y, 0.0));
        // The turn by b and its inverse enclose the tilt by a, so the axes lean towards the
        // tangent without an added twist about Z. acos only covers 0 to π, so the sign comes from
        // tangent.x: for (1, 0, 0), a is π/2 and b becomes -π/2.
        double b = clampedAcos(-q.y);
        if (tangent.x > 0.0) b = -b;
        frame = Matrix4::multiply(Matrix4::multiply(Matrix4::rotateZ(b), Matrix4::rotateX(a)),
                                  Matrix4::rotateZ(-b));
    }
    return frame;
}

// Axes along tangent with Y as close as possible to the reference's Y axis.
Matrix4 referencedFrame(const Matrix4& reference, const Vector& tangent, const Vector& position) {
    const Vector z = normalized(tangent);
    Vector a = cross(reference.row(1), z);
    // The cross product vanishes when the reference's Y axis runs along the tangent, so the
    // reference's X axis stands in, and the fixed X axis if that row is empty too.
    if (allWithin(a, 1e-8)) {
        a = reference.row(0);
        if (allWithin(a, 1e-8)) a = Vector(1, 0, 0);
    }
    const Vector y = normalized(cross(z, a));
    const Vector x = normalized(cross(y, z));
    Matrix4 frame;
    frame.setRow(0, x);
    frame.setRow(1, y);
    frame.setRow(2, z);
    frame.setRow(3, position);
    return frame;
}

}  // namespace

CurveBase::Span CurveBase::locateSegment(uint32_t segment) const {
    const uint64_t points = pointCount();
    // Summed in 64 bits so that large segment counts cannot wrap. With counts 3 and 4 but only 5
    // points, segment 1 starts at 3 and is clipped to 2 points.
    uint64_t start = 0;
    for (uint32_t s = 0; s < segment && start < points; ++s) start += segmentPointCount(s);
    Span span;
    if (start >= points) {
        span.start = static_cast<uint32_t>(points);
        return span;
    }
    span.start = static_cast<uint32_t>(start);
    span.count = static_cast<uint32_t>(std::min<uint64_t>(segmentPointCount(segment), points - start));
    return span;
}

uint32_t CurveBase::firstAtOrAbove(uint32_t from, uint32_t end, double t) const {
    // The parameters rise along a segment, so "t > u" holds for a prefix.
    while (from < end) {
        // Everything before from stays below t, and nothing from end onwards does. Halving the
        // difference avoids overflow of from + end.
        const uint32_t mid = from + (end - from) / 2;
        if (t > parameterOf(mid)) {
            from = mid + 1;
        } else {
            end = mid;
        }
    }
    return from;
}

Vector CurveBase::positionOf(uint32_t index) const {
    double u = 0.0;
    Vector p;
    getPoint(index, &u, &p);
    return p;
}

double CurveBase::parameterOf(uint32_t index) const {
    double u = 0.0;
    Vector p;
    getPoint(index, &u, &p);
    return u;
}

Vector CurveBase::tangentAt(uint32_t segment, bool smooth, double t) const {
    if (segment >= segmentCount()) return {};
    const Span span = locateSegment(segment);
    const uint32_t start = span.start;
    const uint32_t n = span.count;
    if (n <= 1) return {};
    // A single chord serves every t, so t is not compared with the parameters here.
    if (n == 2) return positionOf(start + 1) - positionOf(start);

    const uint32_t end = start + n;
    // The search starts at the second point so that j - 1 exists. A t before the segment therefore
    // gets the first chord, and a t exactly on an inner point gets the chord that arrives there.
    const uint32_t j = firstAtOrAbove(start + 1, end, t);
    if (j == end) return {};
    if (!smooth) return positionOf(j) - positionOf(j - 1);

    const double uj = parameterOf(j);
    const double uPrev = parameterOf(j - 1);
    // k is the nearer of the two points around t, and a tie goes to the later one. At either end
    // of the segment only one chord is available, so there is nothing to blend.
    const uint32_t k = std::fabs(uj - t) > std::fabs(uPrev - t) ? j - 1 : j;
    if (k == start) return positionOf(start + 1) - positionOf(start);
    if (k == end - 1) return positionOf(k) - positionOf(k - 1);

    const Vector pk = positionOf(k);
    const Vector d0 = normalized(pk - positionOf(k - 1));
    const Vector d1 = normalized(positionOf(k + 1) - pk);
    const double uk = parameterOf(k);
    // The blend runs between the middles of the two chords around k. With parameters 0, 1, 3 and t
    // = 1.25, m0 is 0.5, m1 is 2 and w is 0.5, so both unit directions weigh the same.
    const double m0 = (parameterOf(k - 1) + uk) / 2.0;
    const double m1 = (uk + parameterOf(k + 1)) / 2.0;
    // Three equal parameters leave no span to blend over; take both sides equally.
    const double w = m1 != m0 ? (t - m0) / (m1 - m0) : 0.5;
    return d0 * (1.0 - w) + d1 * w;
}

Matrix4 CurveBase::transportedFrameAt(uint32_t segment, bool smooth, double t) const {
    Matrix4 frame = turnedFrame(tangentAt(segment, smooth, t));
    frame.setRow(3, positionAt(segment, t));
    return frame;
}

Matrix4 CurveBase::frameAt(const Matrix4& reference, uint32_t segment, bool smooth, double t) const {
    return referencedFrame(reference, tangentAt(segment, smooth, t), positionAt(segment, t));
}

bool CurveBase::getPoint(uint32_t, double*, Vector*) const { return false; }

bool CurveBase::pointTangent(uint32_t index, double* u, Vector* tangent) const {
    const uint32_t points = pointCount();
    if (points == 0) return false;
    if (points == 1) {
        if (u) *u = 0.0;
        if (tangent) *tangent = Vector(0, 0, 1);
        return true;
    }
    const uint32_t segments = segmentCount();
    Span span;
    uint32_t segment = 0;
    for (; segment < segments; ++segment) {
        span = locateSegment(segment);
        if (index >= span.start && index - span.start < span.count) break;
        // Later segments start no earlier, so none of them can hold the index either.
        if (span.start >= points) return false;
    }
    if (segment == segments) return false;

    double ui = 0.0;
    Vector pi;
    if (!getPoint(index, &ui, &pi)) return false;
    const uint32_t first = span.start;
    // Cannot wrap: the search only stops on a span that contains index, so count is at least 1.
    const uint32_t last = span.start + span.count - 1;
    const bool closed = isSegmentClosed(segment);
    Vector result;
    if (span.count == 1 && !closed) {
        // A lone point of an open segment has no neighbour; answer the fixed Z axis.
        result = Vector(0, 0, 1);
    } else if (!closed && index == first) {
        result = positionOf(index + 1) - pi;
    } else if (!closed && index == last) {
        result = pi - positionOf(index - 1);
    } else {
        // A closed segment wraps within itself: with points 5 to 8, point 5 has the neighbours 8
        // and 6.
        const uint32_t prev = index == first ? last : index - 1;
        const uint32_t next = index == last ? first : index + 1;
        result = normalized(pi - positionOf(prev)) * 0.5 + normalized(positionOf(next) - pi) * 0.5;
    }
    if (u) *u = ui;
    if (tangent) *tangent = result;
    return true;
}

bool CurveBase::transportedPointFrame(uint32_t index, double* u, Matrix4* frame) const {
    Vector tangent;
    if (!pointTangent(index, u, &tangent)) return false;
    Matrix4 turned = turnedFrame(tangent);
    Vector position;
    const bool placed = getPoint(index, u, &position);
    if (placed) turned.setRow(3, position);
    // Without the point the frame still receives the rotation.
    if (frame) *frame = turned;
    return placed;
}

bool CurveBase::pointFrame(uint32_t index, const Matrix4& reference, double* u, Matrix4* frame) const {
    Vector tangent;
    Vector position;
    // The frame is written only when both reads succeed, though u may already have been set by the
    // first.
    if (!pointTangent(index, u, &tangent) || !getPoint(index, u, &position)) return false;
    if (frame) *frame = referencedFrame(reference, tangent, position);
    return true;
}

bool CurveBase::nearestPoint(const Vector& p, uint32_t* segment, double* t) const {
    const uint32_t segments = segmentCount();
    if (segments == 0) return false;
    double best = 1e38;
    bool found = false;
    for (uint32_t s = 0; s < segments; ++s) {
        const Span span = locateSegment(s);
        const bool closed = isSegmentClosed(s);
        // A closed segment has one extra piece, from its last point back to its first. The test
        // for fewer than two points keeps count - 1 from wrapping at zero.
        const uint32_t pieces = closed ? span.count : (span.count < 2 ? 0 : span.count - 1);
        for (uint32_t j = 0; j < pieces; ++j) {
            const uint32_t ia = span.start + j;
            const uint32_t ib = j + 1 < span.count ? ia + 1 : span.start;
            double u0 = 0.0, u1 = 0.0;
            Vector a, b;
            getPoint(ia, &u0, &a);
            getPoint(ib, &u1, &b);
            double f = 0.0;
            const double d = distancePointSegment(p, a, b, &f, nullptr);
            // The strict comparison keeps the first of equally near pieces. The outputs are
            // overwritten at each improvement and stay untouched when nothing is found.
            if (d < best) {
                best = d;
                found = true;
                if (segment) *segment = s;
                if (t) *t = u0 + f * (u1 - u0);
            }
        }
    }
    return found;
}

bool CurveBase::resize(uint32_t, uint32_t) { return false; }
bool CurveBase::finish() { return false; }
bool CurveBase::setPoint(uint32_t, const Vector&, double) { return false; }
bool CurveBase::setSegment(uint32_t, uint32_t, bool) { return false; }

}  // namespace sylvo
