/*
 * Times a chained 4x4 matrix product and the inverse of one fixed matrix, each counted as one item
 * per iteration.
 */
#include <benchmark/benchmark.h>

#include "foundation/Matrix4.h"

// Matrix products and inverses: every placement of a child composes them.
static void BM_Matrix4Multiply(benchmark::State& state) {
    sylvo::Matrix4 a = sylvo::Matrix4::rotateX(0.3), b = sylvo::Matrix4::rotateZ(1.1);
    for (auto _ : state) {
        // The result goes back into a, so each product waits for the one before; both factors are
        // rotations, so the entries stay bounded.
        benchmark::DoNotOptimize(a = sylvo::Matrix4::multiply(a, b));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Matrix4Multiply);

static void BM_Matrix4Inverse(benchmark::State& state) {
    sylvo::Matrix4 a = sylvo::Matrix4::multiply(sylvo::Matrix4::rotateY(0.7),
                                                sylvo::Matrix4::translation({1, 2, 3}));
    for (auto _ : state) {
        benchmark::DoNotOptimize(sylvo::Matrix4::inverse(a));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Matrix4Inverse);

BENCHMARK_MAIN();
