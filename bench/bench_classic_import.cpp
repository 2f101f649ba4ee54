#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "foundation/Log.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ParamSet.h"
#include "scene/ClassicMeshImport.h"

// A large classic tree through the whole one-mesh road into an in-memory
// mesh: a trunk whose branches are trees carrying leaves, written by the
// benchmark from a small template. Two sizes, 30 branches of 40 leaves and
// 100 of 110, about 10^5 and 10^6 points;
// points per second and the peak heap bytes of reading with walking and of
// generation, counted by this program's global allocator.

// Live and peak heap bytes: each block carries its size in a header.
namespace {

std::atomic<uint64_t> liveBytes{0};
std::atomic<uint64_t> peakBytes{0};
constexpr std::size_t kHeader = 16;

void* allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    const uint64_t live = liveBytes += size;
    uint64_t peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return block + kHeader;
}

void release(void* p) {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    liveBytes -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
#pragma GCC diagnostic pop

namespace {

// The template: a Camera holding a trunk Tree with `trunkBranches` branch
// Trees, each with `twigBranches` Leaves.
std::string plantText(int trunkBranches, int twigBranches) {
    const std::string displace = "Displace 0,0,\"id\",-0.5,0.5\n";
    const std::string tube = "Primitive {\nType \"Tube\"\nPoints 8\n" + displace + "}\n";
    const std::string area = "Primitive {\nType \"Area\"\nApplyProfil\nProfil {\nSize 3\n0,0.2,0\n0,0.5,0\n"
                             "0,0.1,0\n}\n" + displace + "}\n";
    return "Version 0.93\nModel {\n"
           "Struct {\nName \"Plant\"\nChildren {\n\"Trunk\"\n}\nCamera {\n}\n}\n"
           "Struct {\nName \"Trunk\"\n" + tube + "Tree {\nSegments {40,1,100}\nBranch_Num {" +
           std::to_string(trunkBranches) + ",1,100}\nBranches {\n\"Twig\"\n}\n}\n}\n"
           "Struct {\nName \"Twig\"\n" + tube + "Tree {\nSegments {12,1,100}\nBranch_Num {" +
           std::to_string(twigBranches) + ",1,100}\nBranches {\n\"Leaf\"\n}\n}\n}\n"
           "Struct {\nName \"Leaf\"\n" + area + "Leaf {\nSegments 6\n}\n}\n"
           "}\n";
}

// The tree's log line marks the end of the walk: the peak so far is that of
// reading and walking, and generation's peak is counted from there.
class PhaseLogger : public sylvo::Logger {
public:
    void error(const std::string&) override {}
    void warning(const std::string&) override {}
    void info(const std::string&) override {}
    void debug(const std::string&) override {}
    void message(const std::string& text) override {
        if (text.rfind("World [", 0) != 0) return;
        walkPeak = peakBytes.load();
        peakBytes = liveBytes.load();
    }
    uint64_t walkPeak = 0;
};

void BM_ClassicTreeImport(benchmark::State& state) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sylvo-bench-" + std::to_string(::getpid()) + ".syv");
    std::ofstream(path, std::ios::binary) << plantText(static_cast<int>(state.range(0)),
                                                       static_cast<int>(state.range(1)));
    sylvo::ParamSet settings;
    settings.setReal(2011, 100.0);
    PhaseLogger logger;
    sylvo::setLogSink(&logger);
    uint64_t points = 0, walkPeak = 0, generationPeak = 0;
    for (auto _ : state) {
        const uint64_t before = liveBytes.load();
        peakBytes = before;
        sylvo::MemoryMesh mesh;
        sylvo::ClassicNodeBuilder::MaterialMap materials;
        if (!sylvo::importClassicMesh(&settings, path.string(), &mesh, &materials)) {
            state.SkipWithError("import failed");
            break;
        }
        points = mesh.pointCount();
        walkPeak = std::max(walkPeak, logger.walkPeak - before);
        generationPeak = std::max(generationPeak, peakBytes.load() - before);
        benchmark::DoNotOptimize(points);
    }
    sylvo::setLogSink(nullptr);
    std::filesystem::remove(path);
    state.counters["points"] = static_cast<double>(points);
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.counters["peak walk bytes"] = static_cast<double>(walkPeak);
    state.counters["peak generation bytes"] = static_cast<double>(generationPeak);
}

}  // namespace

BENCHMARK(BM_ClassicTreeImport)->Args({30, 40})->Args({100, 110})->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
