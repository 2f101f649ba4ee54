/*
 * Flattens builder arguments into one list of text and real items, then prints or compares such
 * lists. The composite methods all end in text() and real(), which append an item and return the
 * record so that calls chain. Item order is therefore the record's format: a changed order or an
 * added item changes every comparison against records built by other means. compareRecords walks
 * two lists in step and falls back on print() for its message.
 */
#include "scene/support/Record.h"

#include <charconv>
#include <cmath>

#include "foundation/CurveParam.h"
#include "foundation/PolygonMesh.h"
#include "foundation/SplineCurve.h"
#include "scene/ComponentInfo.h"
#include "scene/MaterialRecord.h"

namespace sylvo::test {

Record& Record::text(const std::string& value) {
    items.push_back({true, value, 0.0});
    return *this;
}

Record& Record::real(double value) {
    items.push_back({false, std::string(), value});
    return *this;
}

Record& Record::vector(const Vector& value) { return real(value.x).real(value.y).real(value.z); }

Record& Record::matrix(const Matrix4& value) {
    for (const double v : value.m) real(v);
    return *this;
}

// Relies on getPointByIndex giving a point for every index below getPointCount. The count goes in
// before the points, so curves of different length already differ there.
Record& Record::curve(const CurveParam& value) {
    text("curve").real(value.getMin()).real(value.getMax()).integer(value.getRangeLock());
    const int32_t count = value.getPointCount();
    integer(count);
    for (int32_t i = 0; i < count; ++i) {
        const CurvePoint* point = value.getPointByIndex(static_cast<uint32_t>(i));
        real(point->x).real(point->y).integer(static_cast<int64_t>(point->interpolation));
    }
    return text(value.getExpression());
}

Record& Record::points(const std::vector<Vector>& value) {
    text("points").integer(static_cast<int64_t>(value.size()));
    for (const Vector& p : value) vector(p);
    return *this;
}

// All segments come first, then the points of the whole spline in one run, not grouped by segment.
Record& Record::spline(const SplineCurve& value) {
    text("spline").integer(value.segments().size());
    for (const SplineSegment& segment : value.segments()) integer(segment.count).flag(segment.closed);
    integer(static_cast<int64_t>(value.points().size()));
    for (const SplinePoint& point : value.points()) real(point.u).vector(point.position);
    return *this;
}

// A null mesh is recorded as -1, which keeps it apart from an empty one, recorded as 0 0. Polygons
// enter by their number only, points by their coordinates.
Record& Record::mesh(const PolygonMesh* value) {
    text("mesh");
    if (!value) return integer(-1);
    integer(value->pointCount()).integer(value->polygonCount());
    for (uint32_t i = 0; i < value->pointCount(); ++i) vector(value->getPoint(i));
    return *this;
}

Record& Record::material(const MaterialRecord& value) {
    text(value.name).text(value.colorName).text(value.texture).text(value.textureFile);
    for (const MaterialRecord::Rgb& c : {value.ambient, value.diffuse, value.specular, value.emission}) {
        real(c.r).real(c.g).real(c.b);
    }
    return real(value.alpha).vector(value.uvOffset).vector(value.uvScale);
}

Record& Record::info(const ComponentInfo& value) {
    flag(value.hidden).real(value.existenceLow).real(value.existenceHigh).text(value.name).matrix(value.transform);
    integer(static_cast<int64_t>(value.switchWords.size()));
    for (const uint64_t word : value.switchWords) integer(static_cast<int64_t>(word));
    integer(value.alignAxis).integer(value.alignMode).real(value.alignAmount).text(value.primitiveType);
    flag(value.smooth).integer(value.attractorMode).real(value.attractorCenter).real(value.attractorStrength);
    return vector(value.primitiveTranslation).vector(value.primitiveScale).vector(value.primitiveRotation);
}

// Skips reals, so a record without any text, such as setFrames, gives "".
std::string Record::name() const {
    for (const Item& item : items) {
        if (item.isText) return item.text;
    }
    return "";
}

namespace {

// to_chars writes the shortest digits that read back as the same double, so unequal reals never
// print alike. It adds no terminator, hence the end taken from result.ptr.
std::string realText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Equality is tested before the difference because inf - inf is NaN, which would fail the
// tolerance test. Two NaNs agree; a NaN and a number do not.
bool itemsAgree(const Record::Item& a, const Record::Item& b, double tolerance) {
    if (a.isText != b.isText) return false;
    if (a.isText) return a.text == b.text;
    if (a.real == b.real) return true;
    if (std::isnan(a.real) && std::isnan(b.real)) return true;
    return std::fabs(a.real - b.real) <= tolerance;
}

}  // namespace

std::string Record::print() const {
    std::string out = op;
    for (const Item& item : items) {
        out += ' ';
        // Quotes keep the text "1" apart from the real 1 in the printed line.
        out += item.isText ? "\"" + item.text + "\"" : realText(item.real);
    }
    return out;
}

std::string compareRecords(const Record& actual, const Record& expected, double tolerance) {
    // The size check must come first: the loop indexes both lists by the length of the first, and
    // it stops at the first mismatch.
    bool same = actual.op == expected.op && actual.items.size() == expected.items.size();
    for (size_t i = 0; same && i < actual.items.size(); ++i) {
        same = itemsAgree(actual.items[i], expected.items[i], tolerance);
    }
    if (same) return "";
    return "actual:   " + actual.print() + "\nexpected: " + expected.print();
}

}  // namespace sylvo::test
