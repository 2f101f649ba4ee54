// The curve data type's stored record: written at level 3, read at levels 1
// to 3.
#include <cstdint>
#include <string>
#include <vector>

#include "AxisConversion.h"
#include "CurveDataType.h"
#include "c4d/General.h"
#include "c4d/HyperFile.h"

using sylvo::CurveInterpolation;
using sylvo::CurveParam;
using sylvo::CurvePoint;

namespace {

// Reads values until the first read that fails; after that every read
// answers 0 without touching the stream.
class RecordReader {
public:
    explicit RecordReader(c4d::HyperFile& hf) : hf_(hf) {}
    bool ok() const { return ok_; }
    c4d::Long readLong() {
        c4d::Long v = 0;
        ok_ = ok_ && hf_.ReadLong(&v);
        return v;
    }
    double readReal() {
        c4d::Real v = 0.0;
        ok_ = ok_ && hf_.ReadReal(&v);
        return v;
    }
    std::string readText() {
        c4d::String v;
        ok_ = ok_ && hf_.ReadString(&v);
        return toStdString(v, c4d::STRINGENCODING_XBIT);
    }

private:
    c4d::HyperFile& hf_;
    bool ok_ = true;
};

uint32_t asStored(c4d::Long v) { return static_cast<uint32_t>(v); }

// One stored point of level 2 or 3. Level 2 stores no handles and no
// interpolation: the point comes in smooth with its handles on it.
CurvePoint readPoint(RecordReader& in, c4d::Long level) {
    const uint32_t id = asStored(in.readLong());
    const double x = in.readReal();
    const double y = in.readReal();
    CurvePoint point = sylvo::pointWithHandlesOn(x, y, CurveInterpolation::Smooth, id);
    if (level == 3) {
        point.leftX = in.readReal();
        point.leftY = in.readReal();
        point.rightX = in.readReal();
        point.rightY = in.readReal();
        point.interpolation = static_cast<CurveInterpolation>(asStored(in.readLong()));
    }
    return point;
}

// The stored points into `curve`. Levels 2 and 3 give every point with its
// id and place them all at once, each weighed against the finished curve:
// while half read, a curve's computed handles reach over points still to
// come. Level 1 gives positions only; each moves an end point or adds an
// inner point with a new id.
void readPoints(RecordReader& in, CurveParam& curve, c4d::Long level, c4d::Long count) {
    if (level == 1) {
        curve.clearPoints();
        for (c4d::Long i = 0; i < count && in.ok(); ++i) {
            const double x = in.readReal();
            const double y = in.readReal();
            if (in.ok()) curve.addPoint(CurveInterpolation::Smooth, x, y);
        }
        return;
    }
    // Grown as points are read, never from the stored count.
    std::vector<CurvePoint> points;
    for (c4d::Long i = 0; i < count && in.ok(); ++i) {
        const CurvePoint point = readPoint(in, level);
        if (in.ok()) points.push_back(point);
    }
    curve.replacePoints(points);
}

// The record of a known level into `curve`; false at the first failed read
// or for a corrupt point count.
bool readRecord(RecordReader& in, CurveParam& curve, c4d::Long level) {
    const c4d::Long count = in.readLong();
    if (!in.ok() || count < 0 || count > CurveDataTypeClass::MAX_STORED_POINTS) return false;
    readPoints(in, curve, level, count);
    const std::string expression = in.readText();
    // A curve without an expression is stored with an empty text.
    if (in.ok() && expression.empty()) {
        curve.clearExpression();
    } else if (in.ok()) {
        curve.setExpression(expression);
    }
    curve.setMax(in.readReal());
    curve.setMin(in.readReal());
    if (level < 3) {
        const c4d::Long interpolation = in.readLong();
        if (in.ok()) curve.setInterpolationAll(static_cast<CurveInterpolation>(asStored(interpolation)));
    }
    curve.setRangeLock(asStored(in.readLong()));
    return in.ok();
}

}  // namespace

c4d::Bool CurveDataTypeClass::WriteData(const c4d::CustomDataType* data, c4d::HyperFile* hf) {
    if (!data || !hf) return false;
    const auto& curve = *static_cast<const CurveData*>(data);
    const c4d::Long count = curve.getPointCount();
    bool ok = hf->WriteLong(count);
    for (c4d::Long i = 0; i < count; ++i) {
        const CurvePoint& p = *curve.getPointByIndex(static_cast<uint32_t>(i));
        ok = hf->WriteLong(static_cast<c4d::Long>(p.id)) && ok;
        for (double v : {p.x, p.y, p.leftX, p.leftY, p.rightX, p.rightY}) ok = hf->WriteReal(v) && ok;
        ok = hf->WriteLong(static_cast<c4d::Long>(p.interpolation)) && ok;
    }
    const std::string expression = curve.getExpression();
    c4d::String text;
    text.SetCString(expression.data(), static_cast<c4d::Long>(expression.size()));
    ok = hf->WriteString(text) && ok;
    ok = hf->WriteReal(curve.getMax()) && ok;
    ok = hf->WriteReal(curve.getMin()) && ok;
    ok = hf->WriteLong(static_cast<c4d::Long>(curve.getRangeLock())) && ok;
    return ok;
}

c4d::Bool CurveDataTypeClass::ReadData(c4d::CustomDataType* data, c4d::HyperFile* hf, c4d::Long level) {
    if (!data || !hf) return false;
    if (level < 1 || level > 3) {
        c4d::GePrint("Sylvo Error: Invalid Instance Data Version");
        return true;
    }
    auto& value = static_cast<CurveParam&>(*static_cast<CurveData*>(data));
    CurveParam read = value;
    RecordReader in(*hf);
    if (!readRecord(in, read, level)) return false;
    value = read;
    return true;
}
