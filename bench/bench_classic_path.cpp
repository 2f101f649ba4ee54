#include <benchmark/benchmark.h>

#include <cmath>

#include "classic/ProfileSweep.h"
#include "classic/SplinePath.h"
#include "foundation/CurveParam.h"
#include "foundation/MemoryMesh.h"
#include "foundation/PolygonStream.h"
#include "foundation/SplineCurve.h"
#include "foundation/SplineFunctions.h"

// The classic path and sweep as the Horn and the Tree use them: the sweep
// of a closed 32-point circle along 1,000 frames meshed through a polygon
// stream (points per second), and one pointAt per sample on paths of 100 to
// 10,000 keys, whose cost per query must grow with the logarithm of the key
// count.

static void BM_SweepCircleAlongFrames(benchmark::State& state) {
    sylvo::SplineCurve circle;
    sylvo::makeCircle(circle, 32, 1.0);
    sylvo::PathFrames frames(1000);
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].t = static_cast<double>(i) / (frames.size() - 1);
        frames[i].matrix.setRow(3, {0, 0, 10.0 * frames[i].t});
    }
    const sylvo::CurveParam radius("id", 0.0, 1.0, 1.0, 0.2);
    const sylvo::CurveParam displacement("id", 0.0, 1.0, 0.0, 0.0);
    for (auto _ : state) {
        sylvo::MemoryMesh mesh;
        {
            sylvo::PolygonStream stream(&mesh, 1);
            sylvo::sweepProfileAlongFrames(&stream, frames, &radius, &circle, true, 1.0, 1.0, &displacement);
        }
        benchmark::DoNotOptimize(mesh.pointCount());
    }
    // Every ring streams its 32 points and the repeated first one.
    state.SetItemsProcessed(state.iterations() * 33 * static_cast<int64_t>(frames.size()));
}
BENCHMARK(BM_SweepCircleAlongFrames)->Unit(benchmark::kMillisecond);

static void BM_PointAt(benchmark::State& state) {
    const auto keys = static_cast<int>(state.range(0));
    sylvo::SplinePath path;
    for (int i = 0; i < keys; ++i) {
        const double f = static_cast<double>(i) / (keys - 1);
        path.setPoint(f, {std::cos(20 * f), std::sin(20 * f), 5 * f});
    }
    constexpr int kQueries = 4096;
    for (auto _ : state) {
        for (int q = 0; q < kQueries; ++q) {
            benchmark::DoNotOptimize(path.pointAt((q * 0.6180339887498949) - std::floor(q * 0.6180339887498949)));
        }
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
    state.SetComplexityN(keys);
}
BENCHMARK(BM_PointAt)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oLogN);

BENCHMARK_MAIN();
