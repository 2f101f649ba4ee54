/*
 * Spreads the extra samples over the knot intervals in one pass from left to right. With two or
 * more knots, the last interval takes the rest, so the inserted samples add up to the capped
 * count.
 */
#include "foundation/PathSample.h"

#include <cstdint>

#include "foundation/Count.h"

namespace sylvo {

std::vector<PathSample> refineSamples(const std::vector<double>& knots, int extra) {
    std::vector<PathSample> samples;
    if (knots.empty()) return samples;
    if (knots.size() == 1) return {{knots[0], true}};
    if (extra <= 0) {
        for (double k : knots) samples.push_back({k, true});
        return samples;
    }

    const size_t intervals = knots.size() - 1;
    const double span = knots.back() - knots.front();
    auto remaining = static_cast<uint32_t>(cappedCount(int64_t{extra}, "refined samples"));
    double carry = 0.0;
    for (size_t i = 0; i < intervals; ++i) {
        const bool last = i + 1 == intervals;
        samples.push_back({knots[i], true});
        double d = knots[i + 1] - knots[i];
        const double f = (d + 5e-6 + carry) / span;
        if (f > 0.0 || last) {
            // A fraction above 1 takes all that is left, so k never exceeds remaining and the
            // unsigned subtraction cannot wrap. Knots 0, 0.25, 1 with extra 4 give one sample at
            // 0.125, then three in the last interval.
            const uint32_t k = (last || f > 1.0) ? remaining : saturatingCast<uint32_t>(remaining * f);
            if (k != 0) {
                for (uint32_t j = 1; j <= k; ++j) samples.push_back({knots[i] + j * d / (k + 1), false});
                // What the rounding left over is carried into the next share.
                d = d / span - static_cast<double>(k) / static_cast<double>(remaining);
                remaining -= k;
            }
        }
        carry += d;
    }
    samples.push_back({1.0, true});
    return samples;
}

}  // namespace sylvo
