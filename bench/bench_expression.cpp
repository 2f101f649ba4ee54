#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "CountedAllocations.h"
#include "foundation/Expression.h"

#ifdef SYLVO_HAVE_MUPARSER
#include <muParser.h>
#endif

// Nanoseconds per evaluation of two curve expressions: Sylvo's tree, the
// same text in muParser, and the same expression compiled as C++ (where the
// compiler makes pow(x, 2) a product and sin and cos one call). The
// variable is 0.5; Sylvo's also at 0.7, whose square needs pow.

namespace {

constexpr const char* kTrigText = "sin(x)*cos(x)+x^2";
constexpr const char* kSumText = "a+5";

void runSylvo(benchmark::State& state, const char* text, char letter, double value = 0.5) {
    sylvo::Expression expression;
    if (!expression.setExpression(text)) {
        state.SkipWithError("expression does not parse");
        return;
    }
    sylvo::VariableMap variables{{letter, value}};
    const uint64_t before = bench::allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(expression.evaluate(variables));
    }
    state.counters["allocs/eval"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

void BM_Trig_Sylvo(benchmark::State& state) { runSylvo(state, kTrigText, 'x'); }
// At x = 0.7, whose square is not exact, x^2 goes to pow.
void BM_Trig_Sylvo_InexactSquare(benchmark::State& state) { runSylvo(state, kTrigText, 'x', 0.7); }
void BM_Sum_Sylvo(benchmark::State& state) { runSylvo(state, kSumText, 'a'); }

void BM_Trig_Cpp(benchmark::State& state) {
    double x = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(std::sin(x) * std::cos(x) + std::pow(x, 2.0));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Sum_Cpp(benchmark::State& state) {
    double a = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(a + 5.0);
    }
    state.SetItemsProcessed(state.iterations());
}

#ifdef SYLVO_HAVE_MUPARSER
void runMuParser(benchmark::State& state, const char* text, const char* name) {
    double value = 0.5;
    mu::Parser parser;
    try {
        parser.DefineVar(name, &value);
        parser.SetExpr(text);
        parser.Eval();
    } catch (const mu::Parser::exception_type&) {
        state.SkipWithError("muParser refused the expression");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Trig_MuParser(benchmark::State& state) { runMuParser(state, kTrigText, "x"); }
void BM_Sum_MuParser(benchmark::State& state) { runMuParser(state, kSumText, "a"); }
#endif

}  // namespace

BENCHMARK(BM_Trig_Sylvo);
#ifdef SYLVO_HAVE_MUPARSER
BENCHMARK(BM_Trig_MuParser);
#endif
BENCHMARK(BM_Trig_Cpp);
BENCHMARK(BM_Trig_Sylvo_InexactSquare);
BENCHMARK(BM_Sum_Sylvo);
#ifdef SYLVO_HAVE_MUPARSER
BENCHMARK(BM_Sum_MuParser);
#endif
BENCHMARK(BM_Sum_Cpp);

BENCHMARK_MAIN();
