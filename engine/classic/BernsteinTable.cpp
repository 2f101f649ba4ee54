/*
 * Evaluates Bernstein polynomials from a fixed table of binomial coefficients, a whole row being
 * filled by one value call per index.
 */
#include "classic/BernsteinTable.h"

namespace sylvo {

namespace {

// The binomial coefficients C(d, i), row d.
constexpr double kBinomial[BernsteinTable::kMaxDegree + 1][BernsteinTable::kMaxDegree + 1] = {
    {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, 1, 0, 0}, {1, 3, 3, 1, 0}, {1, 4, 6, 4, 1}};

// Exponent 0 gives 1 for any base, zero included, so at t = 0 the i = 0 term is 1 and the others
// 0.
double power(double base, int32_t exponent) {
    double result = 1.0;
    for (int32_t k = 0; k < exponent; ++k) result *= base;
    return result;
}

bool validDegree(int32_t degree) { return degree >= 1 && degree <= BernsteinTable::kMaxDegree; }

}  // namespace

double BernsteinTable::value(int32_t degree, int32_t i, double t) {
    if (!validDegree(degree) || i < 0 || i > degree) return 0.0;
    return kBinomial[degree][i] * power(t, i) * power(1.0 - t, degree - i);
}

void BernsteinTable::row(int32_t degree, double t, double* out) {
    if (!validDegree(degree) || !out) return;
    for (int32_t i = 0; i <= degree; ++i) out[i] = value(degree, i, t);
}

}  // namespace sylvo
