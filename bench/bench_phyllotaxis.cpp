/*
 * Measures how long placing elements along a curved profile takes, and how that time grows with
 * the element count. A proxy object supplies the profile as a spline, and a shared helper links it
 * into the parameters, sets the count and runs the evaluation in the timed loop. One benchmark
 * runs the helper at a fixed count, the other over a range of counts for a linear fit.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "components/Phyllotaxis.h"
#include "foundation/ObjectProxy.h"
#include "foundation/ParamSet.h"
#include "foundation/SplineCurve.h"

// Phyllotaxis placements on a dome profile of 64 points: Links per second,
// and the time per evaluation against the element count, which must grow
// linearly.
namespace {

class DomeProxy : public sylvo::ObjectProxy {
public:
    DomeProxy() {
        const uint32_t points = 64;
        dome_.resize(points, 1);
        for (uint32_t i = 0; i < points; ++i) {
            const double f = static_cast<double>(i) / (points - 1);
            const double phi = 1.5707963267948966 * f;
            // phi goes from 0 to a quarter turn: point 0 is (0, 0, 10) and point 63 is (10, 0, 0),
            // with f as its parameter from 0 to 1.
            dome_.setPoint(i, {10.0 * std::sin(phi), 0.0, 10.0 * std::cos(phi)}, f);
        }
        dome_.setSegment(0, points, false);
    }
    std::string getName() const override { return "dome"; }
    sylvo::Matrix4 getGlobalMatrix() const override { return {}; }
    sylvo::Matrix4 getLocalMatrix() const override { return {}; }
    sylvo::CurveBase* splineView() override { return &dome_; }
    sylvo::PolygonMesh* meshView() override { return nullptr; }
    double rayDistance(const sylvo::Vector&, const sylvo::Vector&, bool) override { return -1.0; }

private:
    sylvo::SplineCurve dome_;
};

void placeElements(benchmark::State& state, double count) {
    DomeProxy profile;
    sylvo::ParamSet params;
    sylvo::Phyllotaxis phyllotaxis;
    phyllotaxis.initParams(&params, 100.0);
    // The parameters hold a bare pointer, so profile has to outlive every evaluate call.
    params.pathLink = &profile;
    params.setReal(sylvo::Phyllotaxis::count, count);
    size_t links = 0;
    for (auto _ : state) {
        std::vector<sylvo::ComponentOutput> outputs;
        phyllotaxis.evaluate(&params, nullptr, sylvo::OutputType::Elements, &outputs, 1.0);
        // Counts the links really produced, so the item rate does not rest on the requested count.
        links += outputs.empty() ? 0 : outputs[0].links.size();
        benchmark::DoNotOptimize(outputs.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(links));
}

void BM_Phyllotaxis10000(benchmark::State& state) { placeElements(state, 10000.0); }

void BM_PhyllotaxisGrowth(benchmark::State& state) {
    placeElements(state, static_cast<double>(state.range(0)));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_Phyllotaxis10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhyllotaxisGrowth)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
