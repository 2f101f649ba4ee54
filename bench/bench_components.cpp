/*
 * Times component evaluation through one ParamSet per benchmark, filled by initParams and then
 * adjusted by parameter number before the loop starts. The sphere and box share meshPrimitive,
 * which sends their polygons through a stream into a mesh. Hydra gets a null stream and fills an
 * output list instead, while Variation is asked for its types one copy at a time.
 */
#include <benchmark/benchmark.h>

#include "components/Box.h"
#include "components/Hydra.h"
#include "components/Sphere.h"
#include "components/Variation.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ParamSet.h"
#include "foundation/PolygonStream.h"

// Component evaluation: primitives meshed through a polygon stream (quads
// per second), Hydra's arm placement (arms per second) and Variation's
// random choice for copies asked in index order (copies per second).

namespace {

// Mesh and stream are built anew in each pass, so their setup and memory are part of the measured
// time. The inner block ends the stream before the mesh is read.
void meshPrimitive(benchmark::State& state, sylvo::Simple& primitive, sylvo::ParamSet& params) {
    uint64_t quads = 0;
    for (auto _ : state) {
        sylvo::MemoryMesh mesh;
        {
            sylvo::PolygonStream stream(&mesh, 1);
            primitive.evaluate(&params, &stream, 16, nullptr, 1.0);
            stream.flush();
        }
        quads += mesh.polygonCount();
        benchmark::DoNotOptimize(mesh.getPoint(0));
    }
    // Already a sum over all passes, taken from the meshes themselves, so it is not multiplied by
    // the iteration count.
    state.SetItemsProcessed(static_cast<int64_t>(quads));
}

void BM_SphereIntoMesh(benchmark::State& state) {
    sylvo::ParamSet params;
    sylvo::Sphere sphere;
    sphere.initParams(&params, 1.0);
    params.setInt(10000, static_cast<int32_t>(state.range(0)));
    params.setInt(10001, static_cast<int32_t>(state.range(0)));
    meshPrimitive(state, sphere, params);
}
BENCHMARK(BM_SphereIntoMesh)->Arg(16)->Arg(128);

void BM_BoxIntoMesh(benchmark::State& state) {
    sylvo::ParamSet params;
    sylvo::Box box;
    box.initParams(&params, 1.0);
    params.setInt(10003, static_cast<int32_t>(state.range(0)));
    meshPrimitive(state, box, params);
}
BENCHMARK(BM_BoxIntoMesh)->Arg(4)->Arg(64);

void BM_HydraArms(benchmark::State& state) {
    sylvo::ParamSet params;
    sylvo::Hydra hydra;
    hydra.initParams(&params, 100.0);
    params.setReal(1500, static_cast<double>(state.range(0)));
    params.setBool(1323, true);
    for (auto _ : state) {
        // Declared inside the loop so that each pass starts with an empty list; its growth is
        // therefore timed too.
        std::vector<sylvo::ComponentOutput> outputs;
        hydra.evaluate(&params, nullptr, 4, &outputs, 1.0);
        benchmark::DoNotOptimize(outputs.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HydraArms)->Arg(8)->Arg(1000);

void BM_VariationRandomCopies(benchmark::State& state) {
    const int32_t copies = static_cast<int32_t>(state.range(0));
    sylvo::ParamSet params;
    sylvo::Variation variation;
    variation.initParams(&params, 1.0);
    params.instanceCount = copies;
    std::vector<int32_t> types;
    for (auto _ : state) {
        for (int32_t i = 0; i < copies; ++i) {
            // Only the index changes between calls. With 100 copies it runs from 0 to 99, then
            // starts again at 0 in the next pass.
            params.instanceIndex = i;
            types.clear();
            variation.listOutputTypes(&params, &types, 4);
        }
        benchmark::DoNotOptimize(types.data());
    }
    state.SetItemsProcessed(state.iterations() * copies);
}
BENCHMARK(BM_VariationRandomCopies)->Arg(100)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
