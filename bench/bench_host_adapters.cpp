// The host adapters against the stand-in host: polygons written through the
// host mesh, and ray distances to a polygon object.
#include <benchmark/benchmark.h>

#include <random>

#include "C4dObjectProxy.h"
#include "C4dPolygonMesh.h"
#include "Host.h"
#include "c4d/c4d.h"

namespace c4d {
void setHostTable(const HostApi* table);
}  // namespace c4d

namespace {

// A stand-in host whose table the plug-in layer uses.
struct BenchHost {
    BenchHost() { c4d::setHostTable(&host.addLibrary("bench", "", ".", nullptr, nullptr)->table); }
    ~BenchHost() { c4d::setHostTable(nullptr); }
    host::Host host;
};

// Quads in blocks of 4 points and 1 polygon, as a polygon stream writes a
// patch; state.range(0) quads per mesh.
void BM_MeshWrite(benchmark::State& state) {
    BenchHost bench;
    const auto quads = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        C4dPolygonMesh mesh;
        for (uint32_t k = 0; k < quads; ++k) {
            uint32_t p = 0, q = 0;
            mesh.appendSize(4, 1, &p, &q);
            const double x = k;
            mesh.setPoint(p, sylvo::Vector(x, 0, 0));
            mesh.setPoint(p + 1, sylvo::Vector(x + 1, 0, 0));
            mesh.setPoint(p + 2, sylvo::Vector(x + 1, 1, 0));
            mesh.setPoint(p + 3, sylvo::Vector(x, 1, 0));
            mesh.setPolygon(q, sylvo::CPolygon{p, p + 1, p + 2, p + 3, -1});
        }
        mesh.finish();
        c4d::PolygonObject* o = mesh.releaseObject();
        benchmark::DoNotOptimize(o);
        c4d::PolygonObject::Free(o);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["polygons/s"] = benchmark::Counter(double(state.iterations()) * double(quads), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeshWrite)->Arg(1000)->Arg(100000);

// A sphere of state.range(0) segments as a polygon object (2 x segments^2 /
// 2 polygons: 2048 for 64), rays from a shell around it towards points near
// its middle.
void BM_RayDistance(benchmark::State& state) {
    BenchHost bench;
    c4d::BaseObject* sphere = c4d::BaseObject::Alloc(c4d::Osphere);
    sphere->GetDataInstance()->SetLong(c4d::PRIM_SPHERE_SUB, static_cast<c4d::Long>(state.range(0)));
    c4d::ModelingCommandData data;
    data.op = sphere;
    c4d::SendModelingCommand(c4d::MCOMMAND_CURRENTSTATETOOBJECT, data);
    auto* mesh = static_cast<c4d::PolygonObject*>(data.result->GetIndex(0));
    state.counters["polygons"] = mesh->GetPolygonCount();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<std::pair<sylvo::Vector, sylvo::Vector>> rays;
    for (int i = 0; i < 256; ++i) {
        const sylvo::Vector from(unit(random) * 300, unit(random) * 300, unit(random) * 300);
        const sylvo::Vector to(unit(random) * 50, unit(random) * 50, unit(random) * 50);
        rays.emplace_back(from, to - from);
    }
    {
        C4dObjectProxy proxy(mesh, static_cast<c4d::BaseDocument*>(nullptr));
        size_t i = 0;
        for (auto _ : state) {
            const auto& ray = rays[i++ % rays.size()];
            benchmark::DoNotOptimize(proxy.rayDistance(ray.first, ray.second, false));
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["rays/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    c4d::BaseObject* m = mesh;
    c4d::BaseObject::Free(m);
    c4d::BaseObject::Free(sphere);
}
BENCHMARK(BM_RayDistance)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
