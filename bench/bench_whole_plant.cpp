#include <benchmark/benchmark.h>

#include <cstdint>

#include "PlantDriver.h"
#include "SamplePlant.h"
#include "foundation/MemoryMesh.h"
#include "foundation/PolygonStream.h"

// A whole plant evaluated by the engine alone: a branch swept along a
// tropism-bent path, a phyllotaxis at each of its 20 nodes and 75 leaves
// chosen by a variation at each phyllotaxis, 97,668 points. The argument
// scales the leaves per node in tenths: 1 (8 leaves, 8,868 points), 10 (the
// sample plant's 75) and 100 (750, 975,168 points), so that the cost can be
// seen to grow with the plant.
namespace {

sylvo::test::PlantShape benchShape(const benchmark::State& state) {
    sylvo::test::PlantShape shape;
    shape.nodeCount = 20.0;
    shape.elementCount = 7.5 * static_cast<double>(state.range(0));
    shape.leafSegments = 4;
    return shape;
}

// Generates the plant into the sink (null: the stream meshes and writes nothing).
void generate(const sylvo::test::PlantNode& plant, sylvo::PolygonSink* sink) {
    sylvo::PolygonStream stream(sink, 1);
    sylvo::test::generatePlant(plant, sylvo::Matrix4(), sylvo::test::InstanceValues(), stream);
    stream.flush();
}

uint32_t plantPoints(const sylvo::test::PlantNode& plant) {
    sylvo::MemoryMesh mesh;
    generate(plant, &mesh);
    return mesh.pointCount();
}

void reportPoints(benchmark::State& state, uint32_t points) {
    state.counters["points"] = points;
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(points) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void plantSizes(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(10)->Arg(100); }

}  // namespace

// Into a new in-memory mesh, as the scene graph generates.
static void BM_WholePlantIntoMemoryMesh(benchmark::State& state) {
    const auto plant = sylvo::test::makeSamplePlant(benchShape(state));
    uint32_t points = 0;
    for (auto _ : state) {
        sylvo::MemoryMesh mesh;
        generate(*plant, &mesh);
        mesh.finish();
        points = mesh.pointCount();
        benchmark::DoNotOptimize(points);
    }
    reportPoints(state, points);
}
BENCHMARK(BM_WholePlantIntoMemoryMesh)->Apply(plantSizes)->Unit(benchmark::kMillisecond);

// The components and the stream's token handling alone: without a sink the
// stream builds no polygons, so the difference to the run above is the meshing.
static void BM_WholePlantWithoutSink(benchmark::State& state) {
    const auto plant = sylvo::test::makeSamplePlant(benchShape(state));
    const uint32_t points = plantPoints(*plant);
    for (auto _ : state) {
        generate(*plant, nullptr);
        benchmark::ClobberMemory();
    }
    reportPoints(state, points);
}
BENCHMARK(BM_WholePlantWithoutSink)->Apply(plantSizes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
