#pragma once

#include <array>

namespace sylvo {

// One-dimensional value noise over a table of 256 lattice values that
// repeats every 256 lattice points; every negative lattice point reads
// entry 0.
class NoiseTable {
public:
    static constexpr int kSize = 256;

    virtual ~NoiseTable() = default;
    // Cosine-weighted mean of the four lattice values around x. A NaN or
    // infinite x reads entry 0.
    virtual double evaluate(double x) const;

    std::array<double, kSize> values{};
};

}  // namespace sylvo
