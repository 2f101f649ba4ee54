#pragma once

#include <cmath>

#include "c4d/Types.h"

namespace c4d {

// A point in document time, held as a fraction of seconds.
class BaseTime {
public:
    BaseTime() = default;
    explicit BaseTime(Real seconds) : numerator_(seconds), denominator_(1.0) {}
    BaseTime(Real numerator, Real denominator) : numerator_(numerator), denominator_(denominator) {}

    Real Get() const { return denominator_ == 0.0 ? 0.0 : numerator_ / denominator_; }
    Real GetNumerator() const { return numerator_; }
    Real GetDenominator() const { return denominator_; }
    Bool operator==(const BaseTime& o) const { return Get() == o.Get(); }

    // The frame at the rate: seconds times fps, rounded to the nearest
    // whole frame (halves away from zero); 0 for a rate that is not
    // positive, and saturated to the Long range.
    Long GetFrame(Real fps) const {
        if (!(fps > 0.0)) return 0;
        const Real f = std::round(Get() * fps);
        if (f != f) return 0;
        if (f <= -2147483648.0) return -2147483647 - 1;
        if (f >= 2147483647.0) return 2147483647;
        return static_cast<Long>(f);
    }
    // The time snapped to whole frames of the rate: GetFrame over fps.
    BaseTime Quantize(Real fps) const {
        if (!(fps > 0.0)) return *this;
        return BaseTime(static_cast<Real>(GetFrame(fps)), fps);
    }

private:
    Real numerator_ = 0.0;
    Real denominator_ = 1.0;
};

}  // namespace c4d
