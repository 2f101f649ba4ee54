/*
 * Scales the cubic to a leading coefficient of 1, shifts it to remove the square term, and lets
 * the sign of the discriminant choose between one root, a repeated root and three distinct ones.
 */
#include "foundation/SolveCubic.h"

#include <cmath>

namespace sylvo {

namespace {

constexpr double kThird = 0.3333333333333333;
constexpr double kTwentySeventh = 0.037037037037037035;

// std::pow gives NaN for a negative base with a fractional exponent, so the sign is handled
// separately.
double signedCubeRoot(double z) {
    return z >= 0.0 ? std::pow(z, kThird) : -std::pow(-z, kThird);
}

}  // namespace

int solveCubic(double c0, double c1, double c2, double c3, double roots[3]) {
    const double d = 1.0 / c3;
    const double a2 = c2 * d;
    const double a1 = c1 * d;
    const double a0 = c0 * d;
    const double shift = kThird * a2;

    // Depressed cubic z³ + p·z + 2h = 0 with t = z - shift.
    const double p = a1 - a2 * shift;
    const double h = (a0 + (-9.0 * a1 + 2.0 * a2 * a2) * a2 * kTwentySeventh) * 0.5;
    double discriminant = h * h + p * p * p * kTwentySeventh;
    if (std::fabs(discriminant) <= 1e-8) discriminant = 0.0;

    if (discriminant > 0.0) {
        const double root = std::sqrt(discriminant);
        roots[0] = signedCubeRoot(root - h) + signedCubeRoot(-h - root) - shift;
        return 1;
    }
    if (discriminant == 0.0) {
        // For t³ - 3t + 2, h is 1 and w is -1, giving -2, 1, 1.
        const double w = signedCubeRoot(-h);
        roots[0] = 2.0 * w - shift;
        roots[1] = -w - shift;
        roots[2] = -w - shift;
        return 3;
    }
    // Three distinct real roots (also reached when the discriminant is NaN,
    // which then flows into the roots).
    const double phi = std::atan2(std::sqrt(-discriminant), -h);
    // A negative discriminant implies a negative p, so this root is real. For t³ - t the results
    // are 1, -1, 0, so callers cannot expect sorted roots.
    const double rho = std::sqrt(p * -kThird);
    const double c = std::cos(phi * kThird);
    const double sigma = std::sin(phi * kThird) * 1.7320508075688772;
    roots[0] = 2.0 * rho * c - shift;
    roots[1] = -rho * (c + sigma) - shift;
    roots[2] = -rho * (c - sigma) - shift;
    return 3;
}

}  // namespace sylvo
