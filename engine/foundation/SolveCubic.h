#pragma once

namespace sylvo {

// Real roots of c3·t³ + c2·t² + c1·t + c0 (c3 non-zero) by Cardano's formula.
// Writes one root (one real root) or three (a repeated or three distinct real
// roots) into `roots` and returns how many it wrote; unwritten slots keep
// their values. The discriminant counts as 0 within 1e-8.
int solveCubic(double c0, double c1, double c2, double c3, double roots[3]);

}  // namespace sylvo
