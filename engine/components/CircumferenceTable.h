#pragma once

#include <map>

#include "foundation/KnotIterator.h"

namespace sylvo {

class CurveBase;

// A profile's circumference as a function of its point parameter u: one knot
// per point, u -> 2*pi times the point's distance from the z axis. Its
// integral measures the profile by the circumference its points sweep when
// turned about z. The first point of a repeated u keeps its knot; points
// whose u is not a number are left out.
class CircumferenceTable : public KnotIterator {
public:
    // A null curve gives an empty table.
    explicit CircumferenceTable(const CurveBase* curve);

    void reset() override;
    // The cursor goes to the knot just before the first key above x (the
    // first knot when that key is the first), or past the end when no key
    // lies above x.
    void seek(double x) override;
    bool next(double* x, double* y) override;

private:
    std::map<double, double> knots_;
    std::map<double, double>::const_iterator cursor_;
};

}  // namespace sylvo
