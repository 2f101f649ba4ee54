#include <benchmark/benchmark.h>

#include <cmath>

#include "foundation/SplineCurve.h"

// Frames by parameter along a 1,000-point spline, as Branch asks for them at
// every placement. The time per query must not grow with the query count.
static sylvo::SplineCurve helix(uint32_t points) {
    sylvo::SplineCurve c;
    c.resize(points, 1);
    for (uint32_t i = 0; i < points; ++i) {
        const double f = static_cast<double>(i) / (points - 1);
        c.setPoint(i, {std::cos(20 * f), std::sin(20 * f), 5 * f}, f);
    }
    c.setSegment(0, points, false);
    return c;
}

static void BM_FramesByParameter(benchmark::State& state) {
    const sylvo::SplineCurve c = helix(1000);
    const auto queries = static_cast<int>(state.range(0));
    sylvo::Matrix4 reference;
    for (auto _ : state) {
        for (int q = 0; q < queries; ++q) {
            const double t = static_cast<double>(q) / queries;
            reference = c.frameAt(reference, 0, true, t);
            benchmark::DoNotOptimize(c.transportedFrameAt(0, true, t));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * queries);
}
BENCHMARK(BM_FramesByParameter)->RangeMultiplier(4)->Range(64, 16384);

BENCHMARK_MAIN();
