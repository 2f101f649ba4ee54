#pragma once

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

private:
    Real numerator_ = 0.0;
    Real denominator_ = 1.0;
};

}  // namespace c4d
