#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "classic/Attractor.h"
#include "classic/ClassicHyperpatch.h"
#include "foundation/MemoryMesh.h"
#include "scene/Node.h"

// The classic deformers on a mesh of 100,000 random points: the Hyperpatch
// with a 5 × 5 × 5 lattice and the Attractor with three active children.
// Prints points per second. The points are put back before each pass, out
// of the timing, so every pass deforms the same mesh.

namespace {

constexpr uint32_t kPoints = 100000;

std::vector<sylvo::Vector> randomPoints(double reach) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> coordinate(-reach, reach);
    std::vector<sylvo::Vector> points(kPoints);
    for (sylvo::Vector& p : points) p = {coordinate(rng), coordinate(rng), coordinate(rng)};
    return points;
}

void reset(sylvo::MemoryMesh& mesh, const std::vector<sylvo::Vector>& points) {
    for (uint32_t i = 0; i < points.size(); ++i) mesh.setPoint(i, points[i]);
}

void BM_HyperpatchLattice5(benchmark::State& state) {
    const std::vector<sylvo::Vector> points = randomPoints(10.0);
    sylvo::MemoryMesh mesh;
    mesh.resize(kPoints, 0);
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> jitter(-0.1, 0.1);
    std::vector<sylvo::Vector> lattice;
    for (int c = 0; c < 5; ++c) {
        for (int b = 0; b < 5; ++b) {
            for (int a = 0; a < 5; ++a) lattice.push_back({a / 4.0 + jitter(rng), b / 4.0 + jitter(rng), c / 4.0});
        }
    }
    sylvo::ClassicHyperpatch patch;
    patch.setLattice(lattice);
    for (auto _ : state) {
        state.PauseTiming();
        reset(mesh, points);
        state.ResumeTiming();
        benchmark::DoNotOptimize(patch.deformGeometry(nullptr, &mesh));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_HyperpatchLattice5)->Unit(benchmark::kMillisecond);

void BM_AttractorThreeChildren(benchmark::State& state) {
    // Points within ±60 of the origin, children at three places inside, so
    // that a good share of the points lies within reach of each.
    const std::vector<sylvo::Vector> points = randomPoints(60.0);
    sylvo::MemoryMesh mesh;
    mesh.resize(kPoints, 0);
    sylvo::Node parent;
    const sylvo::Vector places[] = {{20, 0, 0}, {-20, 10, 0}, {0, -15, 25}};
    for (int k = 0; k < 3; ++k) {
        auto* child = new sylvo::Node();
        child->params().setReal(5001, k == 1 ? -0.1 : 0.1);
        child->params().setInt(5002, k);
        child->setMatrix(sylvo::Matrix4::translation(-places[k]));
        parent.addChild(child, "");
    }
    sylvo::Attractor attractor;
    for (auto _ : state) {
        state.PauseTiming();
        reset(mesh, points);
        state.ResumeTiming();
        benchmark::DoNotOptimize(attractor.deformPoints(nullptr, &mesh, nullptr, &parent));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_AttractorThreeChildren)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
