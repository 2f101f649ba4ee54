#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Matrix4.h"
#include "foundation/Vector.h"

namespace sylvo {
class CurveParam;
class SplineCurve;
class SplinePath;
class PolygonMesh;
struct ComponentInfo;
struct MaterialRecord;
}  // namespace sylvo

namespace sylvo::test {

// One call of a builder as a flat list of texts and reals: the operation,
// then each argument in order. Composite arguments are spelled out so that
// two records compare item by item:
// - a matrix as its 16 values, a vector as 3;
// - a curve as "curve", min, max, lock, point count, then x, y and
//   interpolation of every point by index (ends included), then the
//   expression text;
// - a point list as "points", the count and the coordinates;
// - a spline as "spline", the segment count, each segment's count and closed
//   flag, the point count and each point's u and position;
// - a path as "path", the tension, the point count and each key and position;
// - a material and a ComponentInfo field by field.
class Record {
public:
    struct Item {
        bool isText = false;
        std::string text;
        double real = 0.0;
    };

    explicit Record(std::string operation) : op(std::move(operation)) {}

    Record& text(const std::string& value);
    Record& real(double value);
    Record& integer(int64_t value) { return real(static_cast<double>(value)); }
    Record& flag(bool value) { return real(value ? 1.0 : 0.0); }
    Record& vector(const Vector& value);
    Record& matrix(const Matrix4& value);
    Record& curve(const CurveParam& value);
    Record& points(const std::vector<Vector>& value);
    Record& spline(const SplineCurve& value);
    Record& path(const SplinePath& value);
    Record& mesh(const PolygonMesh* value);
    Record& material(const MaterialRecord& value);
    Record& info(const ComponentInfo& value);

    // The first text after the operation, the created object's name for most calls.
    std::string name() const;
    std::string print() const;

    std::string op;
    std::vector<Item> items;
};

// "" when the records agree, texts exactly and reals within `tolerance`
// (0 compares exactly); otherwise both records, printed.
std::string compareRecords(const Record& actual, const Record& expected, double tolerance = 0.0);

}  // namespace sylvo::test
