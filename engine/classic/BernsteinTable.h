#pragma once

#include <cstdint>

namespace sylvo {

// The Bernstein polynomials of degrees 1 to 4, one row per degree:
// B(d, i)(t) = C(d, i) · t^i · (1 − t)^(d − i) for i = 0 … d.
class BernsteinTable {
public:
    static constexpr int32_t kMaxDegree = 4;

    // B(degree, i)(t); 0 for a degree outside 1 … 4 or an i outside 0 … degree.
    static double value(int32_t degree, int32_t i, double t);
    // The whole row of `degree` at t into out[0 … degree]; nothing is
    // written for a degree outside 1 … 4.
    static void row(int32_t degree, double t, double* out);
};

}  // namespace sylvo
