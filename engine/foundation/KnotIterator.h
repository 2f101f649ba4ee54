#pragma once

namespace sylvo {

// Reads a piecewise-linear function knot by knot, in increasing x.
// After seek(a), next() yields the last knot at or before a (the first knot
// when a lies before all knots), then the following knots, then false; when a
// lies at or beyond the last knot, at most that last knot follows.
class KnotIterator {
public:
    virtual ~KnotIterator() = default;
    virtual void reset() = 0;
    virtual void seek(double x) = 0;
    virtual bool next(double* x, double* y) = 0;
};

}  // namespace sylvo
