#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_import_template.h"
#include "foundation/Log.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ParamSet.h"
#include "scene/ClassicMeshImport.h"
#include "scene/ClassicNodeBuilder.h"
#include "scene/World.h"

// The classic import at growing sizes of one template (thousands of Structs
// and a long Tree, bench_import_template.h): reading and building the node
// tree alone, and the whole one-mesh road of the engine. Counters: input
// bytes and polygons per second.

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

}  // namespace

BENCHMARK(BM_ReadAndBuildNodes)->RangeMultiplier(4)->Range(1024, 16384)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOneMesh)->RangeMultiplier(4)->Range(1024, 16384)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
