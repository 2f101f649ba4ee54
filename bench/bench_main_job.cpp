// The main job's work in memory, with the plug-in library loaded into the
// stand-in host: a Branch from the menu carrying, at its 10 nodes, a
// Phyllotaxis of 20 sphere leaves (200 leaves), evaluated, converted to its
// current state and written as OBJ text. The whole job and its three stages
// apart: the evaluation pass (generation), the current-state conversion
// (which evaluates the generator once more on its own, as the host's
// command does) and the OBJ writer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Host.h"
#include "HostNode.h"
#include "Loader.h"
#include "MainJob.h"
#include "c4d/BaseContainer.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseObject.h"
#include "c4d/DescID.h"
#include "c4d/Ids.h"

namespace {

constexpr int32_t kPhyllotaxis = 1009762;
constexpr c4d::Long kLeafCount = 1500;

// The stand-in host with the library started, for the whole program.
struct LoadedPlugin {
    host::Host host;
    host::Loader loader{host};
    c4d::HostContext* library = nullptr;

    LoadedPlugin() {
        host.recorder.onConsole = [](const std::string& l) { std::fprintf(stderr, "%s\n", l.c_str()); };
        std::string error;
        library = loader.open(SYLVO_PLUGIN, error);
        if (!library || !loader.start(library)) {
            std::fprintf(stderr, "bench_main_job: the plug-in did not start: %s\n", error.c_str());
            std::exit(1);
        }
    }
    ~LoadedPlugin() {
        loader.end(library);
        loader.close(library);
    }
};

LoadedPlugin& plugin() {
    static LoadedPlugin p;
    return p;
}

// Branch (profile, path, Phyllotaxis (arc, sphere)) in a new active document.
c4d::BaseDocument* leafyBranch(host::Host& host) {
    c4d::BaseDocument* doc = host::buildJobScene(host, host::generatorId("branch"), {});
    if (!doc) return nullptr;
    c4d::BaseObject* branch = doc->GetFirstObject();
    c4d::BaseObject* leaves = host.createFromMenu(kPhyllotaxis, doc);
    if (!leaves) {
        host::freeDocument(host, doc);
        return nullptr;
    }
    leaves->Remove();
    leaves->InsertUnderLast(branch);
    leaves->SetParameter(c4d::DescID(c4d::DescLevel(kLeafCount)), c4d::GeData(20.0), c4d::DESCFLAGS_SET_0);
    if (c4d::BaseObject* leaf = host.allocObject(c4d::Osphere)) leaf->InsertUnderLast(leaves);
    return doc;
}

// The converted trees of the document's top-level objects.
std::vector<host::HostNode*> convertAll(host::Host& host, c4d::BaseDocument* doc) {
    std::vector<host::HostNode*> trees;
    for (c4d::BaseObject* op = doc->GetFirstObject(); op; op = op->GetNext()) {
        if (host::HostNode* state = host.currentState(*host::HostNode::from(op))) trees.push_back(state);
    }
    return trees;
}

void destroyAll(host::Host& host, std::vector<host::HostNode*>& trees) {
    for (host::HostNode* t : trees) host.destroyNode(t);
    trees.clear();
}

void setRates(benchmark::State& state, const host::ObjCounts& counts, size_t bytes) {
    const auto n = static_cast<double>(state.iterations());
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(counts.points) * n, benchmark::Counter::kIsRate);
    state.counters["points"] = static_cast<double>(counts.points);
    state.counters["polygons"] = static_cast<double>(counts.polygons);
    state.counters["objects"] = static_cast<double>(counts.objects);
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

void BM_WholeJob(benchmark::State& state) {
    host::Host& host = plugin().host;
    host::ObjCounts counts;
    size_t bytes = 0;
    for (auto _ : state) {
        c4d::BaseDocument* doc = leafyBranch(host);
        std::string text;
        counts = host::ObjCounts();
        host::convertDocument(host, doc, text, counts);
        host::freeDocument(host, doc);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    setRates(state, counts, bytes);
}
BENCHMARK(BM_WholeJob)->Unit(benchmark::kMillisecond);

// The evaluation pass over a new scene (making and freeing the scene is
// outside the timing).
void BM_Generation(benchmark::State& state) {
    host::Host& host = plugin().host;
    for (auto _ : state) {
        state.PauseTiming();
        c4d::BaseDocument* doc = leafyBranch(host);
        state.ResumeTiming();
        host.evaluate(doc, 1.0, nullptr);
        state.PauseTiming();
        host::freeDocument(host, doc);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Generation)->Unit(benchmark::kMillisecond);

// The current-state conversion of an evaluated scene.
void BM_Conversion(benchmark::State& state) {
    host::Host& host = plugin().host;
    c4d::BaseDocument* doc = leafyBranch(host);
    host.evaluate(doc, 1.0, nullptr);
    for (auto _ : state) {
        std::vector<host::HostNode*> trees = convertAll(host, doc);
        state.PauseTiming();
        destroyAll(host, trees);
        state.ResumeTiming();
    }
    host::freeDocument(host, doc);
}
BENCHMARK(BM_Conversion)->Unit(benchmark::kMillisecond);

// The OBJ text of the converted trees.
void BM_ObjWriter(benchmark::State& state) {
    host::Host& host = plugin().host;
    c4d::BaseDocument* doc = leafyBranch(host);
    host.evaluate(doc, 1.0, nullptr);
    std::vector<host::HostNode*> trees = convertAll(host, doc);
    std::string text;
    host::ObjCounts counts;
    for (auto _ : state) {
        text.clear();
        counts = host::ObjCounts();
        host::ObjMaterials materials;
        for (host::HostNode* t : trees) {
            host::appendObj(host, dynamic_cast<c4d::BaseObject*>(t->listNode()), text, counts, materials);
        }
        benchmark::DoNotOptimize(text.data());
    }
    setRates(state, counts, text.size());
    destroyAll(host, trees);
    host::freeDocument(host, doc);
}
BENCHMARK(BM_ObjWriter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
