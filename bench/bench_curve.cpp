#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>

#include "foundation/CurveParam.h"

// Curve evaluation: every shape parameter of every component is a curve,
// evaluated in the components' inner loops. Reports curve values per second
// and the heap allocations per value (which should be none).

namespace {

std::atomic<long> allocations{0};

// Five smooth inner points between corner ends.
sylvo::CurveParam fivePointCurve(const char* expression) {
    const std::map<double, double> knots{{0.0, 0.0},  {0.15, 0.4}, {0.3, 0.9}, {0.5, 0.2},
                                         {0.7, 0.6},  {0.85, 1.0}, {1.0, 0.5}};
    return sylvo::CurveParam(knots, true, expression, 0.0, 1.0);
}

void evaluateAlong(benchmark::State& state, const sylvo::CurveParam& source) {
    // A fresh copy, as a parameter source hands it out: even its first value
    // must not allocate.
    const sylvo::CurveParam curve = source;
    const long afterCopy = allocations.load();
    benchmark::DoNotOptimize(curve.evaluate(0.5));
    const long firstCall = allocations.load() - afterCopy;

    double u = 0.0;
    const long before = allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.evaluate(u));
        u += 0.000123;
        if (u > 1.0) u -= 1.0;
    }
    const long inLoop = allocations.load() - before;
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_first_call"] = benchmark::Counter(static_cast<double>(firstCall));
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(inLoop) / static_cast<double>(state.iterations()));
}

}  // namespace

// Counting replacements of the global allocation functions. GCC cannot see
// that operator new here hands out malloc'ed memory.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

static void BM_CurveEvaluateSplineOnly(benchmark::State& state) {
    const sylvo::CurveParam curve = fivePointCurve("");  // no expression
    evaluateAlong(state, curve);
}
BENCHMARK(BM_CurveEvaluateSplineOnly);

static void BM_CurveEvaluateIdentity(benchmark::State& state) {
    const sylvo::CurveParam curve = fivePointCurve("id");
    evaluateAlong(state, curve);
}
BENCHMARK(BM_CurveEvaluateIdentity);

static void BM_CurveEvaluateExpression(benchmark::State& state) {
    sylvo::CurveParam curve = fivePointCurve("cos(x)*u+t");
    curve.setVariables({{'f', 12.0}, {'t', 0.5}, {'i', 3.0}, {'n', 10.0}});
    evaluateAlong(state, curve);
}
BENCHMARK(BM_CurveEvaluateExpression);

BENCHMARK_MAIN();
