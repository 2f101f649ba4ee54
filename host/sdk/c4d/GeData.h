#pragma once

#include <variant>

#include "c4d/BaseTime.h"
#include "c4d/Ids.h"
#include "c4d/Matrix.h"
#include "c4d/String.h"

namespace c4d {

// One value of a container or a parameter. A Bool is held as a Long;
// reading a Long as a Real (or back) converts, any other mismatch reads the
// type's neutral value. Links and custom data types join the alternatives
// when the host supports them.
class GeData {
public:
    GeData() = default;
    GeData(Long v) : value_(v) {}
    GeData(Real v) : value_(v) {}
    GeData(const Vector& v) : value_(v) {}
    GeData(const Matrix& v) : value_(v) {}
    GeData(const String& v) : value_(v) {}
    GeData(const BaseTime& v) : value_(v) {}

    Long GetType() const {
        switch (value_.index()) {
            case 1: return DA_LONG;
            case 2: return DA_REAL;
            case 3: return DA_VECTOR;
            case 4: return DA_MATRIX;
            case 5: return DA_STRING;
            case 6: return DA_TIME;
            default: return DA_NIL;
        }
    }

    void SetLong(Long v) { value_ = v; }
    void SetReal(Real v) { value_ = v; }
    void SetVector(const Vector& v) { value_ = v; }
    void SetMatrix(const Matrix& v) { value_ = v; }
    void SetString(const String& v) { value_ = v; }
    void SetTime(const BaseTime& v) { value_ = v; }

    Bool GetBool() const { return GetLong() != 0; }
    Long GetLong() const {
        if (auto* v = std::get_if<Long>(&value_)) return *v;
        if (auto* r = std::get_if<Real>(&value_)) return clampToLong(*r);
        return 0;
    }
    Real GetReal() const {
        if (auto* v = std::get_if<Real>(&value_)) return *v;
        if (auto* l = std::get_if<Long>(&value_)) return static_cast<Real>(*l);
        return 0.0;
    }
    Vector GetVector() const { return get<Vector>(); }
    Matrix GetMatrix() const { return get<Matrix>(); }
    String GetString() const { return get<String>(); }
    BaseTime GetTime() const { return get<BaseTime>(); }

    Bool operator==(const GeData& o) const { return value_ == o.value_; }
    Bool operator!=(const GeData& o) const { return !(value_ == o.value_); }

private:
    template <class T>
    T get() const {
        if (auto* v = std::get_if<T>(&value_)) return *v;
        return T();
    }
    // Truncates toward zero; NaN reads 0, values beyond the range its end.
    static Long clampToLong(Real r) {
        if (r != r) return 0;
        if (r <= -2147483648.0) return -2147483647 - 1;
        if (r >= 2147483647.0) return 2147483647;
        return static_cast<Long>(r);
    }

    std::variant<std::monostate, Long, Real, Vector, Matrix, String, BaseTime> value_;
};

}  // namespace c4d
