#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "components/Branch.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ObjectProxy.h"
#include "foundation/ParamSet.h"
#include "foundation/PolygonStream.h"
#include "foundation/SplineCurve.h"
#include "foundation/SplineFunctions.h"

namespace {

class Spline : public sylvo::ObjectProxy {
public:
    sylvo::SplineCurve curve;
    std::string getName() const override { return "spline"; }
    sylvo::Matrix4 getGlobalMatrix() const override { return {}; }
    sylvo::Matrix4 getLocalMatrix() const override { return {}; }
    sylvo::CurveBase* splineView() override { return &curve; }
    sylvo::PolygonMesh* meshView() override { return nullptr; }
    double rayDistance(const sylvo::Vector&, const sylvo::Vector&, bool) override { return -1.0; }
};

// A rising, slowly winding path, so that every frame turns.
void windingPath(sylvo::SplineCurve& c, uint32_t points) {
    c.resize(points, 1);
    for (uint32_t i = 0; i < points; ++i) {
        const double f = static_cast<double>(i) / (points - 1);
        c.setPoint(i, {20 * std::sin(3 * f), 20 * (1 - std::cos(2 * f)), 200 * f}, f);
    }
    c.setSegment(0, points, false);
}

// A Branch with the default curves, a 32-point circle profile of radius 5
// and a winding path.
struct BranchSetup {
    sylvo::Branch branch;
    sylvo::ParamSet params;
    Spline profile, path;

    BranchSetup(uint32_t pathPoints, double nodes, bool capStart) {
        branch.initParams(&params, 100.0);
        params.setReal(sylvo::Branch::nodeCount, nodes);
        params.setBool(sylvo::Branch::capStart, capStart);
        sylvo::makeCircle(profile.curve, 32, 5.0);
        windingPath(path.curve, pathPoints);
        params.geometryLink = &profile;
        params.pathLink = &path;
    }
};

void reportRates(benchmark::State& state, uint64_t points, uint64_t polygons) {
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
    state.counters["polygons/s"] =
        benchmark::Counter(static_cast<double>(polygons), benchmark::Counter::kIsRate);
}

}  // namespace

// One whole evaluation (frames, 50 nodes, tip, sweep) along a path of
// range(0) points, with a start cap when range(1) is set, through a polygon
// stream into an in-memory mesh. The mesh is emptied, not freed, between
// runs: its memory stays mapped as a host's would, so the run times the
// evaluation rather than page faults.
static void BM_BranchEvaluation(benchmark::State& state) {
    BranchSetup setup(static_cast<uint32_t>(state.range(0)), 50.0, state.range(1) != 0);
    sylvo::MemoryMesh mesh;
    uint64_t points = 0, polygons = 0;
    for (auto _ : state) {
        mesh.resize(0, 0);
        std::vector<sylvo::ComponentOutput> outputs;
        {
            sylvo::PolygonStream stream(&mesh, 1);
            setup.branch.evaluate(&setup.params, &stream, 1 | 4 | 8, &outputs, 1.0);
            stream.flush();
        }
        points += mesh.pointCount();
        polygons += mesh.polygonCount();
        benchmark::DoNotOptimize(outputs.data());
    }
    reportRates(state, points, polygons);
}
BENCHMARK(BM_BranchEvaluation)->Args({200, 0})->Args({200, 1})->Args({2000, 0});

// The sweep alone, over the frames of a 200-point path made beforehand.
static void BM_BranchSweep(benchmark::State& state) {
    BranchSetup setup(200, 0.0, false);
    std::vector<sylvo::ComponentOutput> outputs;
    setup.branch.evaluateLinks(&setup.params, 1, &outputs);
    sylvo::MemoryMesh mesh;
    uint64_t points = 0, polygons = 0;
    for (auto _ : state) {
        mesh.resize(0, 0);
        {
            sylvo::PolygonStream stream(&mesh, 1);
            setup.branch.sweepProfile(&setup.params, &stream, &outputs);
            stream.flush();
        }
        points += mesh.pointCount();
        polygons += mesh.polygonCount();
    }
    reportRates(state, points, polygons);
}
BENCHMARK(BM_BranchSweep);

// The placements alone along a 200-point path: frames (mask 1), 50 nodes
// (mask 4), the tip (mask 8).
static void BM_BranchPlacements(benchmark::State& state) {
    BranchSetup setup(200, 50.0, false);
    for (auto _ : state) {
        std::vector<sylvo::ComponentOutput> outputs;
        setup.branch.evaluateLinks(&setup.params, static_cast<int32_t>(state.range(0)), &outputs);
        benchmark::DoNotOptimize(outputs.data());
    }
}
BENCHMARK(BM_BranchPlacements)->Arg(1)->Arg(4)->Arg(8);

BENCHMARK_MAIN();
