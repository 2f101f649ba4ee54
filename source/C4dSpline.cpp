/*
 * Reads a host line object through its data tags for segments, points and line parameters, which
 * the reading methods look up afresh on each call. Positions go through the matrix and then into
 * engine axes on the way out; a stored point only changes axes. After storing points, finish must
 * be called to tell the host. Replacing or destroying the wrapper frees the object only if it is
 * owned.
 */
#include "C4dSpline.h"

#include "AxisConversion.h"
#include "c4d/Ids.h"
#include "c4d/LineObject.h"
#include "c4d/VariableTag.h"

C4dSpline::~C4dSpline() { release(); }

void C4dSpline::release() {
    if (ownsObject_) c4d::BaseObject::Free(object_);
    object_ = nullptr;
    ownsObject_ = false;
}

// The old object goes first, so the new one must not be an object already owned here. Release also
// clears the ownership flag, which leaves the new object with its owner.
void C4dSpline::wrap(c4d::BaseObject* object, const c4d::Matrix& matrix) {
    release();
    object_ = object;
    matrix_ = matrix;
}

// The records of the object's data tag of the type; null, with *count 0,
// when it has none.
template <class Record>
const Record* C4dSpline::records(c4d::Long type, c4d::Long* count) const {
    *count = 0;
    if (!object_) return nullptr;
    auto* tag = static_cast<c4d::VariableTag*>(object_->GetTag(type));
    // The count is still 0 here, so callers that look only at the count need no null test.
    if (!tag || !tag->GetDataAddressR()) return nullptr;
    *count = tag->GetDataCount();
    return static_cast<const Record*>(tag->GetDataAddressR());
}

uint32_t C4dSpline::segmentCount() const {
    c4d::Long n = 0;
    records<c4d::Segment>(c4d::Tsegment, &n);
    return static_cast<uint32_t>(n);
}

uint32_t C4dSpline::segmentPointCount(uint32_t segment) const {
    c4d::Long n = 0;
    const c4d::Segment* s = records<c4d::Segment>(c4d::Tsegment, &n);
    if (!s || segment >= static_cast<uint32_t>(n) || s[segment].cnt < 0) return 0;
    return static_cast<uint32_t>(s[segment].cnt);
}

bool C4dSpline::isSegmentClosed(uint32_t segment) const {
    c4d::Long n = 0;
    const c4d::Segment* s = records<c4d::Segment>(c4d::Tsegment, &n);
    return s && segment < static_cast<uint32_t>(n) && s[segment].closed != 0;
}

uint32_t C4dSpline::pointCount() const {
    c4d::Long n = 0;
    records<c4d::Vector>(c4d::Tpoint, &n);
    return static_cast<uint32_t>(n);
}

sylvo::Vector C4dSpline::positionAt(uint32_t segment, double t) const {
    c4d::Long segments = 0, points = 0, lines = 0;
    const c4d::Segment* seg = records<c4d::Segment>(c4d::Tsegment, &segments);
    const c4d::Vector* p = records<c4d::Vector>(c4d::Tpoint, &points);
    const c4d::LineParameter* line = records<c4d::LineParameter>(c4d::Tline, &lines);
    // Parameters are indexed by point number below, so there must be at least one for each point.
    if (!seg || segment >= static_cast<uint32_t>(segments) || !p || !line || lines < points) return sylvo::Vector();
    // A count that is negative or reaches past the points counts as 0.
    auto usable = [&](c4d::Long start, c4d::Long count) {
        // Subtracting keeps a huge count from overflowing. With 10 points and start 6, a count of
        // 4 is kept and 5 becomes 0, so start never passes the end.
        return count < 0 || count > points - start ? 0 : count;
    };
    c4d::Long start = 0;
    for (uint32_t i = 0; i < segment; ++i) start += usable(start, seg[i].cnt);
    const c4d::Long n = usable(start, seg[segment].cnt);
    // This also keeps p[start] from being read when start equals the point count.
    if (n == 0) return sylvo::Vector();
    c4d::Vector at = p[start];
    if (n > 1) {
        c4d::Long i = start;
        const c4d::Long end = start + n;
        while (i < end && line[i].u < t) ++i;
        if (i == end) {
            at = p[end - 1];
        } else if (i > start && line[i].u != t) {
            // The loop stopped between the two parameters, so the divisor is above zero. For u of
            // 0.2 and 0.6 and t = 0.3, w is 0.25: three quarters of the earlier point and one of
            // the later.
            const double w = (t - line[i - 1].u) / (line[i].u - line[i - 1].u);
            at = p[i - 1] * (1.0 - w) + p[i] * w;
        } else {
            at = p[i];
        }
    }
    return toEngineVector(matrix_ * at);
}

bool C4dSpline::getPoint(uint32_t index, double* u, sylvo::Vector* position) const {
    c4d::Long points = 0, lines = 0;
    const c4d::Vector* p = records<c4d::Vector>(c4d::Tpoint, &points);
    const c4d::LineParameter* line = records<c4d::LineParameter>(c4d::Tline, &lines);
    // Unlike positionAt, this needs a parameter only for the point asked for.
    if (!p || !line || index >= static_cast<uint32_t>(points) || index >= static_cast<uint32_t>(lines)) return false;
    if (position) *position = toEngineVector(matrix_ * p[index]);
    if (u) *u = line[index].u;
    return true;
}

bool C4dSpline::resize(uint32_t, uint32_t) { return false; }

bool C4dSpline::finish() {
    if (!object_) return false;
    object_->Message(c4d::MSG_UPDATE);
    return true;
}

bool C4dSpline::setPoint(uint32_t index, const sylvo::Vector& position, double) {
    // An index below pointCount proves that the point tag exists and holds data, so the tag is
    // used below without a test.
    if (!object_ || index >= pointCount()) return false;
    auto* tag = static_cast<c4d::VariableTag*>(object_->GetTag(c4d::Tpoint));
    static_cast<c4d::Vector*>(tag->GetDataAddressW())[index] = toHostVector(position);
    return true;
}
