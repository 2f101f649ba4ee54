#pragma once

#include <cstdint>

#include "foundation/KnotIterator.h"

namespace sylvo {

class CurveParam;

// The control points of a curve as knots of a polyline: (0, first end y),
// every inner point, (1, last end y). Kinds, handles and the expression play
// no part. The curve is not owned; it must outlive the iterator and stay
// unchanged while it is read.
class CurveKnotIterator : public KnotIterator {
public:
    explicit CurveKnotIterator(const CurveParam& curve) : curve_(&curve) {}

    void reset() override { position_ = 0; }
    // The next knot becomes the last one at or before x.
    void seek(double x) override;
    bool next(double* x, double* y) override;

private:
    uint32_t position_ = 0;  // index of the next knot
    const CurveParam* curve_;
};

}  // namespace sylvo
