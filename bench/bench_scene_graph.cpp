#include <benchmark/benchmark.h>

#include "CountedAllocations.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "components/Box.h"
#include "components/Cone.h"
#include "components/Hydra.h"
#include "components/HydraParams.h"
#include "components/Sphere.h"
#include "components/Variation.h"
#include "components/VariationParams.h"
#include "foundation/Log.h"
#include "foundation/MemoryMesh.h"
#include "foundation/PolygonStream.h"
#include "foundation/ProgressHolder.h"
#include "scene/GenerateState.h"
#include "scene/ParamOverlay.h"
#include "scene/World.h"

// Whole generation of the classic scene graph into one in-memory mesh: a
// World holding a Hydra of 100 arms, each arm a Variation over a box, a
// sphere and a cone, either directly (one level) or below a second Hydra of
// 100 arms on every arm (two levels). Prints points and node evaluations per
// second, and the allocations one parameter overlay costs.

namespace {

// Counts the progress reports: one for each node generated.
class CountingReporter : public sylvo::ProgressReporter {
public:
    void start(const std::string&) override {}
    void clear() override {}
    void spin() override {}
    void setProgress(double) override { ++reports; }
    bool isCancelled() override { return false; }
    uint64_t reports = 0;
};

sylvo::Node* shaped(const char* name, sylvo::Simple* shape) {
    auto* node = new sylvo::Node();
    node->setName(name);
    node->setShape(shape);
    return node;
}

sylvo::Node* hydraOf100() {
    sylvo::Node* hydra = shaped("Hydra", new sylvo::Hydra());
    hydra->params().setReal(sylvo::HydraParam::Count, 100.0);
    return hydra;
}

sylvo::Node* variationOverPrimitives() {
    sylvo::Node* variation = shaped("Variation", new sylvo::Variation());
    variation->params().setInt(sylvo::VariationParam::Mode, 0);
    sylvo::Node* box = shaped("Box", new sylvo::Box());
    box->params().setInt(10003, 2);
    variation->addChild(box, "");
    variation->addChild(shaped("Sphere", new sylvo::Sphere()), "");
    variation->addChild(shaped("Cone", new sylvo::Cone()), "");
    return variation;
}

void BM_GenerateHydraOfVariations(benchmark::State& state) {
    sylvo::World world;
    sylvo::Node* top = hydraOf100();
    world.addChild(top, "");
    if (state.range(0) == 2) {
        sylvo::Node* inner = hydraOf100();
        top->addChild(inner, "");
        inner->addChild(variationOverPrimitives(), "");
    } else {
        top->addChild(variationOverPrimitives(), "");
    }
    CountingReporter reporter;
    sylvo::ProgressHolder holder(&reporter);
    uint64_t points = 0;
    for (auto _ : state) {
        sylvo::MemoryMesh mesh;
        {
            sylvo::GenerateState root(&holder);
            sylvo::PolygonStream stream(&mesh, 1);
            world.generate(root, &stream);
        }
        points += mesh.pointCount();
        benchmark::DoNotOptimize(mesh.getPoint(0));
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["points"] = static_cast<double>(points) / iterations;
    state.counters["evaluations"] = static_cast<double>(reporter.reports) / iterations;
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
    state.counters["evaluations/s"] =
        benchmark::Counter(static_cast<double>(reporter.reports), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateHydraOfVariations)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One evaluation's parameter view over a Hydra's defaults, with the reads
// a Hydra makes.
void BM_ParamOverlay(benchmark::State& state) {
    sylvo::ParamSet own;
    sylvo::Hydra hydra;
    hydra.initParams(&own, 1.0);
    const uint64_t before = bench::allocations.load();
    for (auto _ : state) {
        sylvo::ParamOverlay evaluation(own);
        evaluation.growth = 0.5;
        double sum = evaluation.getReal(sylvo::HydraParam::Count) +
                     evaluation.getReal(sylvo::HydraParam::Radius) +
                     evaluation.getCurve(sylvo::HydraParam::Azimuth)->evaluate(0.5) +
                     evaluation.getReal(sylvo::ParamId::Growth);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocations/evaluation"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParamOverlay);

}  // namespace

BENCHMARK_MAIN();
