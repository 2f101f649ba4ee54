#include "foundation/EarCover.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace sylvo {

#ifdef __SSE2__
namespace {

// One edge's test on two points at a time, with the very operations of the
// test one by one: each lane rounds as the scalar form does, and the
// comparison is false for NaN.
struct EdgeLanes {
    explicit EdgeLanes(const EarTriangle::Edge& edge)
        : fromS(_mm_set1_pd(edge.fromS)), fromT(_mm_set1_pd(edge.fromT)), alongS(_mm_set1_pd(edge.alongS)),
          alongT(_mm_set1_pd(edge.alongT)) {}

    __m128d within(__m128d s, __m128d t) const {
        const __m128d cross =
            _mm_sub_pd(_mm_mul_pd(alongS, _mm_sub_pd(t, fromT)), _mm_mul_pd(alongT, _mm_sub_pd(s, fromS)));
        return _mm_cmpge_pd(cross, _mm_setzero_pd());
    }

    __m128d fromS, fromT, alongS, alongT;
};

// Whether one of the four points at s and t is covered, given which of them
// are within the diagonal. Kept out of the search's loop, which then holds
// the diagonal in registers.
[[gnu::noinline]] bool anyOfFourCovered(const EarTriangle& triangle, const double* s, const double* t, __m128d in0,
                                        __m128d in1) {
    const EdgeLanes first(triangle.edge(1)), second(triangle.edge(2));
    const __m128d s0 = _mm_loadu_pd(s), t0 = _mm_loadu_pd(t), s1 = _mm_loadu_pd(s + 2), t1 = _mm_loadu_pd(t + 2);
    const __m128d all0 = _mm_and_pd(in0, _mm_and_pd(first.within(s0, t0), second.within(s0, t0)));
    const __m128d all1 = _mm_and_pd(in1, _mm_and_pd(first.within(s1, t1), second.within(s1, t1)));
    return _mm_movemask_pd(_mm_or_pd(all0, all1)) != 0;
}

}  // namespace
#endif

// Four points at a time, two to a register: first the diagonal, then,
// where some point of the four is within it, the other two edges; the
// points left over one by one.
bool anyPointCovered(const EarTriangle& triangle, const double* s, const double* t, size_t count) {
    size_t k = 0;
#ifdef __SSE2__
    const EdgeLanes diagonal(triangle.edge(0));
    for (; k + 4 <= count; k += 4) {
        const __m128d in0 = diagonal.within(_mm_loadu_pd(s + k), _mm_loadu_pd(t + k));
        const __m128d in1 = diagonal.within(_mm_loadu_pd(s + k + 2), _mm_loadu_pd(t + k + 2));
        if (_mm_movemask_pd(_mm_or_pd(in0, in1)) != 0 && anyOfFourCovered(triangle, s + k, t + k, in0, in1)) {
            return true;
        }
    }
#endif
    for (; k < count; ++k) {
        if (triangle.covers(s[k], t[k])) return true;
    }
    return false;
}

}  // namespace sylvo
