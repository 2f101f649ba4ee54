// The curve data type's sub-parameters: how a curve is described to the
// attribute manager, and how its range, expression and control points are
// read and set one by one.
#include <cstdint>
#include <limits>
#include <map>

#include "AxisConversion.h"
#include "CurveDataType.h"
#include "CurveUnit.h"
#include "c4d/Description.h"
#include "c4d/General.h"

using c4d::BaseContainer;
using c4d::Long;
using c4d::String;
using sylvo::CurveInterpolation;
using sylvo::CurveParam;
using sylvo::CurvePoint;

namespace {

// Offsets j of a point's sub-parameters.
enum PointValue : int { kX = 0, kValue, kInterpolation, kInX, kInValue, kOutX, kOutValue, kLastPointValue = kOutValue };

// 1200 + 10 k + j in 64 bits: stored point ids may be any 32-bit value.
int64_t pointParameter(uint32_t k, int j) {
    return CurveDataTypeClass::FIRST_POINT_PARAMETER + 10 * static_cast<int64_t>(k) + j;
}

// A point has sub-parameters only when all its ids fit a Long.
bool hasParameters(const CurvePoint& p) {
    return pointParameter(p.id, kLastPointValue) <= std::numeric_limits<Long>::max();
}

// The point a sub-parameter id names, searched in index order, and which of
// its values (j); null when the id names none.
const CurvePoint* pointOf(const CurveParam& curve, Long id, int& j) {
    if (id < CurveDataTypeClass::FIRST_POINT_PARAMETER) return nullptr;
    const int64_t offset = static_cast<int64_t>(id) - CurveDataTypeClass::FIRST_POINT_PARAMETER;
    j = static_cast<int>(offset % 10);
    const int64_t k = offset / 10;
    if (j > kLastPointValue) return nullptr;
    for (int32_t i = 0; i < curve.getPointCount(); ++i) {
        const CurvePoint* p = curve.getPointByIndex(static_cast<uint32_t>(i));
        if (p->id == k && hasParameters(*p)) return p;
    }
    return nullptr;
}

bool hasUserHandles(const CurvePoint& p) { return sylvo::hasUserHandles(p.interpolation); }

Long unitFormat(const BaseContainer& parentDescription) { return curveUnitFormat(curveUnitOf(parentDescription)); }

// "[k - 1] " before an inner point's names.
String pointNumber(uint32_t k) { return String("[") + c4d::LongToString(static_cast<Long>(k - 1)) + String("] "); }

// One sub-parameter of the curve: its settings start from the host's
// defaults for the type and carry the name as both names.
class Declarer {
public:
    Declarer(c4d::Description& description, Long unit) : description_(description), unit_(unit) {}

    BaseContainer settings(Long dtype, const String& name) const {
        BaseContainer s = c4d::GetCustomDataTypeDefault(dtype);
        s.SetString(c4d::DESC_NAME, name);
        s.SetString(c4d::DESC_SHORT_NAME, name);
        return s;
    }
    void declare(int64_t id, Long dtype, const BaseContainer& s) const {
        const c4d::DescID descId(c4d::DescLevel(static_cast<Long>(id), dtype, CurveDataTypeClass::ID));
        description_.SetParameter(descId, s, c4d::DESCID_ROOT);
    }
    // A Real with step 0.05, in the curve's unit when `inUnit`.
    void declareStepped(int64_t id, const String& name, bool inUnit) const {
        BaseContainer s = settings(c4d::DTYPE_REAL, name);
        s.SetReal(c4d::DESC_STEP, 0.05);
        if (inUnit) s.SetLong(c4d::DESC_UNIT, unit_);
        declare(id, c4d::DTYPE_REAL, s);
    }
    void declareRange(Long id, Long nameId) const {
        BaseContainer s = settings(c4d::DTYPE_REAL, c4d::GeLoadString(nameId));
        s.SetLong(c4d::DESC_UNIT, unit_);
        s.SetLong(c4d::DESC_ANIMATE, c4d::DESC_ANIMATE_OFF);
        declare(id, c4d::DTYPE_REAL, s);
    }
    void declareExpression() const {
        declare(CurveDataTypeClass::EXPRESSION, c4d::DTYPE_STRING,
                settings(c4d::DTYPE_STRING, c4d::GeLoadString(10053)));
    }
    void declarePoint(const CurvePoint& p) const;

private:
    // The end points' own name resource, else the inner point's number and
    // the shared resource; 0 for an end point that has no such parameter.
    static String name(uint32_t k, Long first, Long last, Long inner) {
        if (k == 0) return c4d::GeLoadString(first);
        if (k == 1) return c4d::GeLoadString(last);
        return pointNumber(k) + c4d::GeLoadString(inner);
    }

    c4d::Description& description_;
    Long unit_;
};

void Declarer::declarePoint(const CurvePoint& p) const {
    const uint32_t k = p.id;
    if (k >= 2) {
        BaseContainer s = settings(c4d::DTYPE_REAL, pointNumber(k) + String("X"));
        s.SetReal(c4d::DESC_MIN, 0.0);
        s.SetReal(c4d::DESC_MAX, 1.0);
        s.SetReal(c4d::DESC_STEP, 0.05);
        s.SetBool(c4d::DESC_MINEX, true);
        s.SetBool(c4d::DESC_MAXEX, true);
        declare(pointParameter(k, kX), c4d::DTYPE_REAL, s);
    }
    declareStepped(pointParameter(k, kValue), name(k, 10035, 10036, 10030), true);

    BaseContainer s = settings(c4d::DTYPE_LONG, name(k, 10037, 10038, 10039));
    BaseContainer cycle;
    for (Long entry = 0; entry < 4; ++entry) cycle.SetString(entry, c4d::GeLoadString(10095 + entry));
    s.SetContainer(c4d::DESC_CYCLE, cycle);
    s.SetLong(c4d::DESC_ANIMATE, c4d::DESC_ANIMATE_OFF);
    declare(pointParameter(k, kInterpolation), c4d::DTYPE_LONG, s);

    // The first end point has no incoming handle, the last no outgoing one.
    if (k >= 1 && hasUserHandles(p)) {
        declareStepped(pointParameter(k, kInX), name(k, 0, 10041, 10042), false);
        declareStepped(pointParameter(k, kInValue), name(k, 0, 10044, 10045), true);
    }
    if (k != 1 && hasUserHandles(p)) {
        declareStepped(pointParameter(k, kOutX), name(k, 10046, 0, 10048), false);
        declareStepped(pointParameter(k, kOutValue), name(k, 10049, 0, 10051), true);
    }
}

double pointValue(const CurvePoint& p, int j) {
    switch (j) {
        case kX: return p.x;
        case kValue: return p.y;
        case kInX: return p.leftX - p.x;
        case kInValue: return p.leftY - p.y;
        case kOutX: return p.rightX - p.x;
        default: return p.rightY - p.y;
    }
}

// A value for a locked range end: above a locked maximum it becomes the
// maximum, then below a locked minimum the minimum.
double clampToLocks(const CurveParam& curve, double v) {
    if (curve.isMaxLocked() && v > curve.getMax()) v = curve.getMax();
    if (curve.isMinLocked() && v < curve.getMin()) v = curve.getMin();
    return v;
}

// A handle of the point moved to the point plus `v`; a mirrored point's
// other handle follows through the point. Refused moves change nothing.
void setHandle(CurveParam& curve, const CurvePoint& p, int j, double v) {
    CurvePoint q = p;
    switch (j) {
        case kInX: q.leftX = q.x + v; break;
        case kInValue: q.leftY = clampToLocks(curve, q.y + v); break;
        case kOutX: q.rightX = q.x + v; break;
        default: q.rightY = clampToLocks(curve, q.y + v); break;
    }
    if (q.interpolation == CurveInterpolation::Mirrored) {
        if (j == kInX || j == kInValue) {
            q.rightX = 2.0 * q.x - q.leftX;
            q.rightY = 2.0 * q.y - q.leftY;
        } else {
            q.leftX = 2.0 * q.x - q.rightX;
            q.leftY = 2.0 * q.y - q.rightY;
        }
    }
    curve.setPoint(q, false);
}

void setPointValue(CurveParam& curve, const CurvePoint& p, int j, const c4d::GeData& value) {
    const uint32_t k = p.id;
    switch (j) {
        case kX:
            curve.setPointX(k, value.GetReal());
            break;
        case kValue:
            curve.setPointY(static_cast<int32_t>(k), clampToLocks(curve, value.GetReal()));
            if (!(curve.isMinLocked() && curve.isMaxLocked())) curve.expandRange();
            break;
        case kInterpolation: {
            const Long v = value.GetLong();
            const Long clamped = v < 0 ? 0 : v > 3 ? 3 : v;
            curve.setPointInterpolation(static_cast<int32_t>(k), static_cast<CurveInterpolation>(clamped));
            break;
        }
        default:
            setHandle(curve, p, j, value.GetReal());
            break;
    }
}

}  // namespace

c4d::Bool CurveDataTypeClass::GetDescription(const c4d::CustomDataType* data, c4d::Description* description,
                                             c4d::DESCFLAGS_DESC& flags, const BaseContainer& parentDescription,
                                             c4d::DescID* singleId) {
    if (!description) return false;
    const Declarer declarer(*description, unitFormat(parentDescription));
    declarer.declareRange(RANGE_MAX, 10032);
    declarer.declareRange(RANGE_MIN, 10034);
    declarer.declareExpression();
    if (!data) return false;

    const auto& curve = *static_cast<const CurveData*>(data);
    std::map<uint32_t, const CurvePoint*> byId;
    for (int32_t i = 0; i < curve.getPointCount(); ++i) {
        const CurvePoint* p = curve.getPointByIndex(static_cast<uint32_t>(i));
        if (hasParameters(*p)) byId.emplace(p->id, p);
    }
    for (const auto& [id, p] : byId) declarer.declarePoint(*p);

    flags |= c4d::DESCFLAGS_DESC_LOADED;
    return c4d::CustomDataTypeClass::GetDescription(data, description, flags, parentDescription, singleId);
}

c4d::Bool CurveDataTypeClass::GetParameter(const c4d::CustomDataType* data, const c4d::DescID& id,
                                           c4d::GeData& value, c4d::DESCFLAGS_GET& flags) {
    if (!data) return false;
    const auto& curve = *static_cast<const CurveData*>(data);
    const Long sub = id[0].id;
    bool handed = true;
    int j = 0;
    if (sub == WHOLE_CURVE) {
        handed = value.SetCustomDataType(this, *data);
    } else if (sub == EXPRESSION) {
        const std::string text = curve.getExpression();
        String s;
        s.SetCString(text.data(), static_cast<Long>(text.size()));
        value.SetString(s);
    } else if (sub == RANGE_MIN) {
        value.SetReal(curve.getMin());
    } else if (sub == RANGE_MAX) {
        value.SetReal(curve.getMax());
    } else if (const CurvePoint* p = pointOf(curve, sub, j)) {
        if (j == kInterpolation) {
            value.SetLong(static_cast<Long>(p->interpolation));
        } else {
            value.SetReal(pointValue(*p, j));
        }
    } else {
        handed = false;
    }
    if (handed) flags |= c4d::DESCFLAGS_GET_PARAM_GET;
    return c4d::CustomDataTypeClass::GetParameter(data, id, value, flags);
}

// Every id counts as set, also one that names nothing or a change the curve
// refuses: the flag only keeps the host from writing a sub-parameter into
// the container.
c4d::Bool CurveDataTypeClass::SetDParameter(c4d::CustomDataType* data, const c4d::DescID& id,
                                            const c4d::GeData& value, c4d::DESCFLAGS_SET& flags) {
    if (data) {
        auto& curve = static_cast<CurveParam&>(*static_cast<CurveData*>(data));
        const Long sub = id[0].id;
        int j = 0;
        if (sub == WHOLE_CURVE) {
            if (const c4d::CustomDataType* source = value.GetCustomDataType(ID)) CopyData(source, data, nullptr);
        } else if (sub == EXPRESSION) {
            curve.setExpression(toStdString(value.GetString(), c4d::STRINGENCODING_XBIT));
        } else if (sub == RANGE_MIN) {
            curve.setMin(value.GetReal());
        } else if (sub == RANGE_MAX) {
            curve.setMax(value.GetReal());
        } else if (const CurvePoint* p = pointOf(curve, sub, j)) {
            const CurvePoint point = *p;  // p does not outlive the change
            setPointValue(curve, point, j, value);
        }
    }
    flags |= c4d::DESCFLAGS_SET_PARAM_SET;
    return c4d::CustomDataTypeClass::SetDParameter(data, id, value, flags);
}
