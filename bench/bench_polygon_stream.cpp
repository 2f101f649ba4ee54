/*
 * Times two kinds of work: cutting outlines into triangles, and sending a control net through a
 * polygon stream into a mesh. The outline benchmarks take the same two arguments, point count and
 * shape, so their results can be compared size by size. Where GLU is available, its tessellator
 * runs on the same outlines as a yardstick, handing triangles back through callbacks.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "OutlineShapes.h"
#include "foundation/MemoryMesh.h"
#include "foundation/PolygonStream.h"
#include "foundation/Triangulator.h"

#ifdef SYLVO_HAVE_GLU
#include <GL/glu.h>
#endif

namespace {

using sylvo::Vector;

// Outlines like those the components emit: the cap of a round profile
// (cocircular points) and a wavy, concave star.
std::vector<Vector> outline(const benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    return state.range(1) ? sylvo::test::outlines::starOutline(n) : sylvo::test::outlines::circleOutline(n);
}

void BM_Triangulate(benchmark::State& state, bool optimize) {
    const std::vector<Vector> points = outline(state);
    // A simple polygon of n points gives n - 2 triangles of three indices each, so 8 points need
    // 18 entries. The buffer is made once, outside the timing.
    std::vector<uint32_t> triangles(3 * (points.size() - 2));
    for (auto _ : state) {
        benchmark::DoNotOptimize(sylvo::triangulatePolygon(points, triangles, optimize));
        // Makes the compiler treat the written indices as read, so the stores are not dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
    state.SetLabel(state.range(1) ? "star" : "cap");
}

void BM_TriangulateEarsOnly(benchmark::State& state) { BM_Triangulate(state, false); }
void BM_TriangulateWithFlips(benchmark::State& state) { BM_Triangulate(state, true); }

void outlineSizes(benchmark::internal::Benchmark* b) {
    for (int n : {8, 32, 128, 1024}) {
        for (int star : {0, 1}) b->Args({n, star});
    }
}

BENCHMARK(BM_TriangulateEarsOnly)->Apply(outlineSizes);
BENCHMARK(BM_TriangulateWithFlips)->Apply(outlineSizes);

#ifdef SYLVO_HAVE_GLU
struct GluTriangles {
    std::vector<uint32_t> indices;
    bool failed = false;
};

void GLAPIENTRY gluVertex(void* vertex, void* data) {
    static_cast<GluTriangles*>(data)->indices.push_back(
        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(vertex)));
}
void GLAPIENTRY gluEdgeFlag(GLboolean, void*) {}  // asks GLU for plain triangles
void GLAPIENTRY gluBegin(GLenum, void*) {}
void GLAPIENTRY gluEnd(void*) {}
void GLAPIENTRY gluError(GLenum, void* data) { static_cast<GluTriangles*>(data)->failed = true; }

void BM_GluTessellator(benchmark::State& state) {
    const std::vector<Vector> points = outline(state);
    GLUtesselator* tess = gluNewTess();
    // The _DATA callbacks receive the pointer given to gluTessBeginPolygon, which is how they
    // reach result.
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(gluVertex));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(gluEdgeFlag));
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(gluBegin));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(gluEnd));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(gluError));
    std::vector<GLdouble> coords;
    // GLU reads these coordinates until the polygon ends, so the array is filled completely before
    // the loop and not resized afterwards.
    for (const Vector& p : points) coords.insert(coords.end(), {p.x, p.y, p.z});
    GluTriangles result;
    for (auto _ : state) {
        result.indices.clear();
        gluTessBeginPolygon(tess, &result);
        gluTessBeginContour(tess);
        for (size_t i = 0; i < points.size(); ++i) {
            gluTessVertex(tess, &coords[3 * i], reinterpret_cast<void*>(static_cast<uintptr_t>(i)));
        }
        gluTessEndContour(tess);
        gluTessEndPolygon(tess);
        benchmark::DoNotOptimize(result.indices.data());
    }
    gluDeleteTess(tess);
    // The failed flag is not cleared between iterations, so an error in any of them shows here;
    // the index count is that of the last one.
    if (result.failed || result.indices.size() != 3 * (points.size() - 2)) state.SkipWithError("GLU failed");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
    state.SetLabel(state.range(1) ? "star" : "cap");
}
BENCHMARK(BM_GluTessellator)->Apply(outlineSizes);
#endif

// A closed 64 x 256 tube through the whole stream: tokens, then the flush
// into a fresh in-memory mesh. Items are control points.
void BM_PatchFlush(benchmark::State& state) {
    const int u = 64, v = 256;
    std::vector<Vector> net;
    for (int j = 0; j < v; ++j) {
        for (int i = 0; i < u; ++i) {
            // The modulo closes the tube: column 63 wraps to angle 0 and repeats column 0, leaving
            // 63 distinct angles.
            const double a = 2 * std::numbers::pi * (i % (u - 1)) / (u - 1);
            net.push_back({std::cos(a), std::sin(a), 0.01 * j});
        }
    }
    for (auto _ : state) {
        sylvo::MemoryMesh mesh;
        sylvo::PolygonStream stream(&mesh, 1);
        stream.begin(sylvo::PatchBlock);
        // The token order matters: the u header, the v header, then the points, which the net
        // stores with u running fastest.
        stream.putInt(u).putInt(2).putMarker('[').putMarker(']').putReal(0).putReal(1);
        stream.putInt(v).putInt(2).putMarker('[').putMarker(']').putReal(0).putReal(1);
        stream.setSubtype(sylvo::PointList).putMarker('[');
        for (const Vector& p : net) stream.putPoint3(p);
        stream.putMarker(']');
        benchmark::DoNotOptimize(stream.flush());
        benchmark::DoNotOptimize(mesh.polygonCount());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(net.size()));
}
BENCHMARK(BM_PatchFlush);

}  // namespace

BENCHMARK_MAIN();
