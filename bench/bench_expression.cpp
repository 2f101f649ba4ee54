/*
 * Compares evaluators on the same two formulas, with one runner function per evaluator and thin
 * wrappers that choose text and value. Parsing and variable setup happen before the timed loop, so
 * only repeated evaluation is measured. The muParser runs are compiled and registered only when
 * SYLVO_HAVE_MUPARSER is defined. Registration order places the evaluators of one case next to
 * each other in the results.
 */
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
// variable is 0.5, whose square is exact; also 0.7, whose square is not;
// and a value whose square lies so near a tie between two doubles
// that x^2 goes to pow.

namespace {

// runTrigCpp and BM_Sum_Cpp repeat these formulas by hand, so a change here must be made there too
// or the comparison breaks. At 0.5 the first gives about 0.671 and the second 5.5.
constexpr const char* kTrigText = "sin(x)*cos(x)+x^2";
constexpr const char* kSumText = "a+5";

void runSylvo(benchmark::State& state, const char* text, char letter, double value = 0.5) {
    sylvo::Expression expression;
    if (!expression.setExpression(text)) {
        state.SkipWithError("expression does not parse");
        return;
    }
    sylvo::VariableMap variables{{letter, value}};
    // Read after parsing and after the map is built, so their allocations stay out of the count.
    const uint64_t before = bench::allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(expression.evaluate(variables));
    }
    // An average per pass: 3,000 allocations over 1,000 iterations would show as 3.
    state.counters["allocs/eval"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

constexpr double kInexactSquare = 0.7;
constexpr double kSquareNearTie = 3.1562058369733856;

void BM_Trig_Sylvo(benchmark::State& state) { runSylvo(state, kTrigText, 'x'); }
void BM_Trig_Sylvo_InexactSquare(benchmark::State& state) { runSylvo(state, kTrigText, 'x', kInexactSquare); }
void BM_Trig_Sylvo_SquareNearTie(benchmark::State& state) { runSylvo(state, kTrigText, 'x', kSquareNearTie); }
void BM_Sum_Sylvo(benchmark::State& state) { runSylvo(state, kSumText, 'a'); }

void runTrigCpp(benchmark::State& state, double value) {
    double x = value;
    for (auto _ : state) {
        // Makes the compiler treat x as possibly changed in each pass; otherwise it could compute
        // the result once, or at compile time, and leave the loop empty.
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(std::sin(x) * std::cos(x) + std::pow(x, 2.0));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Trig_Cpp(benchmark::State& state) { runTrigCpp(state, 0.5); }
void BM_Trig_Cpp_InexactSquare(benchmark::State& state) { runTrigCpp(state, kInexactSquare); }

void BM_Sum_Cpp(benchmark::State& state) {
    double a = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(a + 5.0);
    }
    state.SetItemsProcessed(state.iterations());
}

#ifdef SYLVO_HAVE_MUPARSER
void runMuParser(benchmark::State& state, const char* text, const char* name, double at = 0.5) {
    double value = at;
    mu::Parser parser;
    try {
        // The parser keeps this address and reads the variable through it, so value must outlive
        // the parser; being declared first, it is destroyed last.
        parser.DefineVar(name, &value);
        parser.SetExpr(text);
        // muParser parses on the first Eval and reuses the result afterwards. Calling it here
        // brings syntax errors inside the try block and keeps parsing out of the timed loop.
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
void BM_Trig_MuParser_InexactSquare(benchmark::State& state) { runMuParser(state, kTrigText, "x", kInexactSquare); }
void BM_Trig_MuParser_SquareNearTie(benchmark::State& state) { runMuParser(state, kTrigText, "x", kSquareNearTie); }
void BM_Sum_MuParser(benchmark::State& state) { runMuParser(state, kSumText, "a"); }
#endif

}  // namespace

BENCHMARK(BM_Trig_Sylvo);
#ifdef SYLVO_HAVE_MUPARSER
BENCHMARK(BM_Trig_MuParser);
#endif
BENCHMARK(BM_Trig_Cpp);
BENCHMARK(BM_Trig_Sylvo_InexactSquare);
#ifdef SYLVO_HAVE_MUPARSER
BENCHMARK(BM_Trig_MuParser_InexactSquare);
#endif
BENCHMARK(BM_Trig_Cpp_InexactSquare);
BENCHMARK(BM_Trig_Sylvo_SquareNearTie);
#ifdef SYLVO_HAVE_MUPARSER
BENCHMARK(BM_Trig_MuParser_SquareNearTie);
#endif
BENCHMARK(BM_Sum_Sylvo);
#ifdef SYLVO_HAVE_MUPARSER
BENCHMARK(BM_Sum_MuParser);
#endif
BENCHMARK(BM_Sum_Cpp);

BENCHMARK_MAIN();
