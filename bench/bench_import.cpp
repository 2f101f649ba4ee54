#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Host.h"
#include "HostNode.h"
#include "ImportJob.h"
#include "MainJob.h"
#include "MtlWriter.h"
#include "ObjWriter.h"
#include "PluginSession.h"
#include "bench_import_template.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseObject.h"
#include "c4d/PolygonObject.h"
#include "foundation/Log.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ParamSet.h"
#include "scene/ClassicMeshImport.h"
#include "scene/ClassicNodeBuilder.h"
#include "scene/World.h"

// The classic import at growing sizes of one template (thousands of Structs
// and a long Tree, bench_import_template.h): reading and building the node
// tree alone and the engine's whole one-mesh road; then, with the plug-in
// loaded into the stand-in host, the one-mesh import through the host's
// open road, the hierarchy import with its evaluation pass, and the import
// job's OBJ and MTL writing in memory. Counters: input bytes and polygons
// per second.

namespace {

// The template written to a file of its own for the length of a benchmark.
struct TemplateFile {
    explicit TemplateFile(int parts)
        : path(std::filesystem::temp_directory_path() /
               ("sylvo-bench-import-" + std::to_string(::getpid()) + "-" + std::to_string(parts) + ".syv")) {
        const std::string text = importTemplate(parts);
        bytes = text.size();
        std::ofstream(path, std::ios::binary) << text;
    }
    ~TemplateFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
    size_t bytes = 0;
};

class QuietLog : public sylvo::Logger {
public:
    void error(const std::string&) override {}
    void warning(const std::string&) override {}
    void info(const std::string&) override {}
    void debug(const std::string&) override {}
    void message(const std::string&) override {}
};

void rates(benchmark::State& state, size_t bytes, uint64_t polygons) {
    const double runs = static_cast<double>(state.iterations());
    state.counters["input bytes"] = static_cast<double>(bytes);
    state.counters["bytes/s"] = benchmark::Counter(static_cast<double>(bytes) * runs, benchmark::Counter::kIsRate);
    if (polygons == 0) return;
    state.counters["polygons"] = static_cast<double>(polygons);
    state.counters["polygons/s"] =
        benchmark::Counter(static_cast<double>(polygons) * runs, benchmark::Counter::kIsRate);
}

void BM_ReadAndBuildNodes(benchmark::State& state) {
    const TemplateFile file(static_cast<int>(state.range(0)));
    sylvo::ParamSet settings;
    settings.setReal(2011, 100.0);
    QuietLog log;
    sylvo::setLogSink(&log);
    for (auto _ : state) {
        sylvo::World world;
        sylvo::ClassicNodeBuilder builder(&world);
        if (!builder.load(&settings, file.path.string())) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(&world);
    }
    sylvo::setLogSink(nullptr);
    rates(state, file.bytes, 0);
}

void BM_EngineOneMesh(benchmark::State& state) {
    const TemplateFile file(static_cast<int>(state.range(0)));
    sylvo::ParamSet settings;
    settings.setReal(2011, 100.0);
    QuietLog log;
    sylvo::setLogSink(&log);
    uint64_t polygons = 0;
    for (auto _ : state) {
        sylvo::MemoryMesh mesh;
        if (!sylvo::importClassicMesh(&settings, file.path.string(), &mesh, nullptr)) {
            state.SkipWithError("import failed");
            break;
        }
        polygons = mesh.polygonCount();
    }
    sylvo::setLogSink(nullptr);
    rates(state, file.bytes, polygons);
}

// The plug-in loaded into a stand-in host, for the length of a benchmark.
struct LoadedPlugin {
    LoadedPlugin() : session(host) {
        std::string error;
        started = session.start(SYLVO_PLUGIN, error);
    }
    host::Host host;
    host::PluginSession session;
    bool started = false;
};

// The polygons of the objects from op on and below them, a generator's
// counted by its cache.
uint64_t polygonsBelow(c4d::BaseObject* op) {
    uint64_t n = 0;
    for (; op; op = static_cast<c4d::BaseObject*>(op->GetNext())) {
        if (op->GetType() == c4d::Opolygon) {
            n += static_cast<uint64_t>(static_cast<c4d::PolygonObject*>(op)->GetPolygonCount());
        }
        n += polygonsBelow(op->GetCache());
        n += polygonsBelow(static_cast<c4d::BaseObject*>(op->GetDown()));
    }
    return n;
}

// One import through the host's open road into a new document, and with
// `evaluate` the evaluation pass after it; the polygons the document then
// holds, its generators' caches included (0 when the import failed).
uint64_t importOnce(host::Host& h, const std::string& path, int32_t mode, bool evaluate) {
    host::ImportOutcome outcome;
    c4d::BaseDocument* doc = host::importDocument(h, path, mode, outcome);
    uint64_t polygons = 0;
    if (doc && outcome.kind == host::ImportOutcome::Imported) {
        if (evaluate) h.evaluate(doc, 1.0, nullptr);
        polygons = polygonsBelow(doc->GetFirstObject());
    }
    if (doc) host::freeDocument(h, doc);
    return polygons;
}

void hostImport(benchmark::State& state, int32_t mode, bool evaluate) {
    const TemplateFile file(static_cast<int>(state.range(0)));
    LoadedPlugin plugin;
    if (!plugin.started) {
        state.SkipWithError("the plug-in did not start");
        return;
    }
    uint64_t polygons = 0;
    for (auto _ : state) polygons = importOnce(plugin.host, file.path.string(), mode, evaluate);
    if (polygons == 0) state.SkipWithError("nothing imported");
    rates(state, file.bytes, polygons);
}

void BM_HostOneMesh(benchmark::State& state) { hostImport(state, 2, false); }
void BM_HostHierarchyAndEvaluation(benchmark::State& state) { hostImport(state, 3, true); }

// The OBJ and MTL text of a one-mesh import, converted once; only the
// writing is timed.
void BM_WriteObjAndMtl(benchmark::State& state) {
    const TemplateFile file(static_cast<int>(state.range(0)));
    LoadedPlugin plugin;
    host::Host& h = plugin.host;
    host::ImportOutcome outcome;
    c4d::BaseDocument* doc = plugin.started ? host::importDocument(h, file.path.string(), 2, outcome) : nullptr;
    c4d::BaseObject* first = doc ? doc->GetFirstObject() : nullptr;
    host::HostNode* state0 = first ? h.currentState(*host::HostNode::from(first)) : nullptr;
    if (!state0) {
        state.SkipWithError("nothing to write");
        if (doc) host::freeDocument(h, doc);
        return;
    }
    auto* converted = dynamic_cast<c4d::BaseObject*>(state0->listNode());
    size_t written = 0;
    host::ObjCounts counts;
    for (auto _ : state) {
        std::string obj = "mtllib plant.mtl\n", mtl;
        host::ObjMaterials materials;
        counts = host::ObjCounts();
        host::appendObj(h, converted, obj, counts, materials);
        host::appendMtl(materials, mtl);
        written = obj.size() + mtl.size();
        benchmark::DoNotOptimize(obj.data());
    }
    h.destroyNode(state0);
    host::freeDocument(h, doc);
    state.counters["output bytes"] = static_cast<double>(written);
    state.counters["output bytes/s"] = benchmark::Counter(
        static_cast<double>(written) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    rates(state, file.bytes, counts.polygons);
}

}  // namespace

BENCHMARK(BM_ReadAndBuildNodes)->RangeMultiplier(4)->Range(1024, 16384)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOneMesh)->RangeMultiplier(4)->Range(1024, 16384)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_HostOneMesh)->RangeMultiplier(4)->Range(1024, 16384)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostHierarchyAndEvaluation)
    ->RangeMultiplier(4)
    ->Range(1024, 16384)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteObjAndMtl)->RangeMultiplier(4)->Range(1024, 16384)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
