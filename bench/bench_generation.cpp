// Generation in host passes: a Branch whose ten nodes carry Phyllotaxis
// copies, each placing twenty one-quad leaves (200 in all), evaluated by the
// stand-in host's pass with the plug-in layer linked in. A rebuilding pass
// (the Branch's data marked changed first) against a pass that finds every
// cache, with the copies kept as separate objects (1115 on) or merged into
// polygon objects (1115 off) at both levels.
#include <benchmark/benchmark.h>

#include "Branch.h"
#include "PhyllotaxisOb.h"
#include "SceneHelpers.h"
#include "plugin/InProcessHost.h"
#include "c4d/c4d.h"

namespace {

constexpr c4d::Long kSeparateCopies = 1115;
constexpr c4d::Long kPhyllotaxisCount = 1500;

using scene::place;

// Points of the polygon objects the tree shows: a generator's cache in
// place of its children, which are its inputs.
int64_t points(c4d::BaseObject* o) {
    int64_t n = 0;
    for (; o; o = o->GetNext()) {
        if (o->GetType() == c4d::Opolygon) n += static_cast<c4d::PolygonObject*>(o)->GetPointCount();
        n += o->GetCache() ? points(o->GetCache()) : points(o->GetDown());
    }
    return n;
}

// The scene: Branch (profile circle, a three-point path, a Phyllotaxis with
// its profile arc and a leaf quad).
struct Plant {
    explicit Plant(bool separate) {
        PluginMessage(1, nullptr);
        PluginStart();
        doc = c4d::BaseDocument::Alloc();
        branch = place(doc, c4d::BaseObject::Alloc(BranchObject::ID), "Branch", nullptr);
        place(doc, c4d::BaseObject::Alloc(c4d::Osplinecircle), "profile", branch)
            ->GetDataInstance()
            ->SetReal(c4d::PRIM_CIRCLE_RADIUS, 5.0);
        c4d::SplineObject* path = c4d::SplineObject::Alloc(3, 0);
        path->GetPointW()[1] = c4d::Vector(0, 100, 0);
        path->GetPointW()[2] = c4d::Vector(20, 200, 0);
        place(doc, path, "path", branch);
        c4d::BaseObject* whorl = place(doc, c4d::BaseObject::Alloc(PhyllotaxisObject::ID), "whorl", branch);
        whorl->GetDataInstance()->SetReal(kPhyllotaxisCount, 20.0);
        c4d::BaseObject* arc = place(doc, c4d::BaseObject::Alloc(c4d::Osplinearc), "arc", whorl);
        arc->GetDataInstance()->SetReal(c4d::PRIM_ARC_RADIUS, 10.0);
        c4d::PolygonObject* leaf = c4d::PolygonObject::Alloc(4, 1);
        const c4d::Vector corners[] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}};
        std::copy(std::begin(corners), std::end(corners), leaf->GetPointW());
        leaf->GetPolygonW()[0] = c4d::CPolygon(0, 1, 2, 3);
        place(doc, leaf, "leaf", whorl);
        branch->GetDataInstance()->SetBool(kSeparateCopies, separate);
        whorl->GetDataInstance()->SetBool(kSeparateCopies, separate);
    }
    ~Plant() {
        c4d::BaseDocument::Free(doc);
        PluginEnd();
    }
    void pass() { in.host.evaluate(doc, 1.0, nullptr); }

    InProcessHost in;
    c4d::BaseDocument* doc = nullptr;
    c4d::BaseObject* branch = nullptr;
};

// state.range(0): 1 separate copies, 0 merged; state.range(1): 1 rebuild
// every pass, 0 cached passes.
void BM_GenerationPass(benchmark::State& state) {
    Plant plant(state.range(0) != 0);
    const bool rebuild = state.range(1) != 0;
    plant.pass();
    plant.pass();
    const int64_t made = points(plant.branch->GetCache());
    if (made == 0) {
        state.SkipWithError("the pass made no geometry");
        return;
    }
    for (auto _ : state) {
        if (rebuild) plant.branch->SetDirty(c4d::DIRTYFLAGS_DATA);
        plant.pass();
        benchmark::DoNotOptimize(plant.branch->GetCache());
    }
    state.counters["points"] = static_cast<double>(made);
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(made) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerationPass)->ArgNames({"separate", "rebuild"})->ArgsProduct({{1, 0}, {1, 0}});

}  // namespace

BENCHMARK_MAIN();
