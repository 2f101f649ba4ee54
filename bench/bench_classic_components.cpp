#include <benchmark/benchmark.h>

#include "CountedAllocations.h"

#include <string>
#include <vector>

#include "classic/ClassicHorn.h"
#include "classic/ClassicTree.h"
#include "foundation/CurveParam.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ObjectProxy.h"
#include "foundation/ParamSet.h"
#include "foundation/PolygonStream.h"
#include "foundation/SplineCurve.h"
#include "foundation/SplineFunctions.h"

// The classic tree and horn evaluated into a polygon stream over an
// in-memory mesh: a tree of about 1,000 branch Links and a horn of 1,000
// segments, both with a 16-point circle profile. Prints Links, points and
// trunk or spine frames per second, and the allocations per frame. The frame
// lists are sized once per evaluation, so the horn stays far below one; the
// tree's trunk line is a SplinePath, an ordered map with one node per dense
// sample (three per trunk frame at the default KruschtlKnots of 2), which
// makes up nearly all of the tree's count.

namespace {

class Circle : public sylvo::ObjectProxy {
public:
    explicit Circle(double radius) { sylvo::makeCircle(curve, 16, radius); }
    sylvo::SplineCurve curve;
    std::string getName() const override { return "circle"; }
    sylvo::Matrix4 getGlobalMatrix() const override { return {}; }
    sylvo::Matrix4 getLocalMatrix() const override { return {}; }
    sylvo::CurveBase* splineView() override { return &curve; }
    sylvo::PolygonMesh* meshView() override { return nullptr; }
    double rayDistance(const sylvo::Vector&, const sylvo::Vector&, bool) override { return -1.0; }
};

struct Run {
    uint64_t links = 0, points = 0, frames = 0, allocated = 0;
};

Run evaluateInto(sylvo::Simple& shape, sylvo::ParamSet& params, uint64_t frames) {
    Run run;
    run.frames = frames;
    sylvo::MemoryMesh mesh;
    std::vector<sylvo::ComponentOutput> outputs;
    const uint64_t before = bench::allocations.load();
    {
        sylvo::PolygonStream stream(&mesh, 1);
        shape.evaluate(&params, &stream, 28, &outputs, 1.0);
    }
    run.allocated = bench::allocations.load() - before;
    for (const sylvo::ComponentOutput& o : outputs) run.links += o.links.size();
    run.points = mesh.pointCount();
    return run;
}

void report(benchmark::State& state, const Run& total) {
    const auto rate = benchmark::Counter::kIsRate;
    state.counters["links/s"] = benchmark::Counter(static_cast<double>(total.links), rate);
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(total.points), rate);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(total.frames), rate);
    state.counters["allocations/frame"] =
        static_cast<double>(total.allocated) / static_cast<double>(total.frames);
}

void add(Run& total, const Run& one) {
    total.links += one.links;
    total.points += one.points;
    total.frames += one.frames;
    total.allocated += one.allocated;
}

// A tree at its defaults (the leaning alignment included) with Branch_Num
// 1,000: 1,000 inner knots, each a branch Link, and 1,002 trunk frames.
void BM_ClassicTree(benchmark::State& state) {
    sylvo::ClassicTree tree;
    sylvo::ParamSet params;
    tree.initParams(&params, 1.0);
    params.setReal(sylvo::TreeParam::BranchCount, static_cast<double>(state.range(0)));
    Circle profile(0.05);
    params.geometryLink = &profile;
    Run total;
    for (auto _ : state) add(total, evaluateInto(tree, params, static_cast<uint64_t>(state.range(0)) + 2));
    report(state, total);
}
BENCHMARK(BM_ClassicTree)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// A horn of n segments curling about x and twisting, with an inner
// placement on every frame.
void BM_ClassicHorn(benchmark::State& state) {
    sylvo::ClassicHorn horn;
    sylvo::ParamSet params;
    horn.initParams(&params, 1.0);
    params.setReal(sylvo::HornParam::Segments, static_cast<double>(state.range(0)));
    params.setReal(sylvo::HornParam::Length, 10.0);
    params.setReal(sylvo::HornParam::AdvanceScale, 1.0);
    params.setCurve(sylvo::HornParam::Radius, sylvo::CurveParam("id", 0, 1, 1.0, 0.1));
    const double rates[] = {0.3, 0.0, 0.1, 0.0, 0.0, 1.0, 0.5, 0.2, 1.0};
    for (int i = 0; i < 9; ++i) {
        params.setCurve(sylvo::HornParam::TurnX + i, sylvo::CurveParam("id", -5, 5, rates[i], rates[i]));
    }
    Circle profile(0.5);
    params.geometryLink = &profile;
    Run total;
    for (auto _ : state) add(total, evaluateInto(horn, params, static_cast<uint64_t>(state.range(0)) + 1));
    report(state, total);
}
BENCHMARK(BM_ClassicHorn)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
