#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "classic/ClassicPhiball.h"
#include "foundation/CurveParam.h"
#include "foundation/ParamSet.h"

// The Phiball's weighted spacing from 1,000 to 10,000 elements over the
// whole sphere, with a scale curve that varies along the spiral. Prints
// Links per second and fits the cost against N (it should grow linearly).

namespace {

void BM_PhiballWeighted(benchmark::State& state) {
    const int64_t n = state.range(0);
    sylvo::ClassicPhiball phiball;
    sylvo::ParamSet params;
    phiball.initParams(&params, 1.0);
    params.setReal(20300, static_cast<double>(n));
    params.setReal(20302, 0.5);
    params.setCurve(20305, sylvo::CurveParam("id", 0.0, 2.0, 0.5, 1.5));
    std::vector<sylvo::ComponentOutput> outputs;
    for (auto _ : state) {
        outputs.clear();
        benchmark::DoNotOptimize(phiball.evaluate(&params, nullptr, 4, &outputs, 1.0));
        benchmark::DoNotOptimize(outputs.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_PhiballWeighted)->RangeMultiplier(2)->Range(1000, 10000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
