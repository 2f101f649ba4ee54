#include "foundation/DensityIntegration.h"

#include <algorithm>
#include <cmath>

namespace sylvo {

namespace {

// A segment between two knots, clipped to [a, b]. Both ends are measured on
// the whole segment, so a segment holding all of [a, b] runs exactly from a to b.
struct Clipped {
    double xs, ys, xe, ye;
};

Clipped clip(double x0, double y0, double x1, double y1, double a, double b) {
    Clipped c{x0, y0, x1, y1};
    if (x0 < a) {
        const double t = (a - x0) / (x1 - x0);
        c.xs = (1.0 - t) * x0 + t * x1;
        c.ys = (1.0 - t) * y0 + t * y1;
    }
    if (x1 > b) {
        const double t = (b - x0) / (x1 - x0);
        c.xe = (1.0 - t) * x0 + t * x1;
        c.ye = (1.0 - t) * y0 + t * y1;
    }
    return c;
}

double trapezoid(const Clipped& c) { return (c.ys + c.ye) * 0.5 * (c.xe - c.xs); }

// The integral of the segment's line from xs to xs + d.
double areaTo(const Clipped& c, double d) {
    const double slope = (c.ye - c.ys) / (c.xe - c.xs);
    return d * (c.ys + (c.ys + slope * d)) * 0.5;
}

// Where areaTo crosses `remainder` inside the segment, by halving; the nearer
// end when it does not cross there.
double bracketedDistance(const Clipped& c, double remainder) {
    const double width = c.xe - c.xs;
    double lo = 0.0, hi = width;
    const double atLo = areaTo(c, lo) - remainder;
    const double atHi = areaTo(c, hi) - remainder;
    if (!(atLo <= 0.0 && atHi >= 0.0) && !(atLo >= 0.0 && atHi <= 0.0)) {
        return std::fabs(atLo) <= std::fabs(atHi) || std::isnan(atHi) ? lo : hi;
    }
    const bool rising = atLo <= 0.0;
    for (int step = 0; step < 200; ++step) {
        const double mid = 0.5 * (lo + hi);
        if (!(mid > lo && mid < hi)) break;
        const double value = areaTo(c, mid) - remainder;
        if ((value < 0.0) == rising) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return 0.5 * (lo + hi);
}

// The distance d from the segment's start at which its area reaches
// `remainder`: ys·d + m·d²/2 = remainder, with the root rule below.
double distanceInSegment(const Clipped& c, double remainder) {
    const double width = c.xe - c.xs;
    // At the start already (the smallest non-negative root), or a segment of no width.
    if (remainder == 0.0 || !(width > 0.0)) return 0.0;
    const double slope = (c.ye - c.ys) / width;
    double d;
    double p = 0.0;
    if (std::fabs(slope) < 1e-8) {
        d = remainder / c.ys;
    } else {
        p = 2.0 * c.ys / slope;
        const double q = 2.0 * remainder / slope;
        const double root = std::sqrt(p * p * 0.25 + q);
        const double d1 = -0.5 * p - root;
        const double d2 = -0.5 * p + root;
        d = !(d2 > 0.0) ? d1 : !(d1 > 0.0) ? d2 : std::min(d1, d2);
    }
    // A root off the segment (or none: a flat zero density, a negative
    // density, rounding at a peak) is found again on the segment itself.
    const double slack = 1e-9 * width + 1e-12 * std::fabs(p);
    if (d >= -slack && d <= width + slack) return d;
    return bracketedDistance(c, remainder);
}

}  // namespace

double integrateSegments(KnotIterator* knots, double a, double b) {
    if (!knots) return 0.0;
    knots->reset();
    knots->seek(a);
    double x0, y0, x1, y1;
    if (!knots->next(&x0, &y0)) return 0.0;
    double sum = 0.0;
    while (knots->next(&x1, &y1) && !(x0 > b)) {
        if (x1 >= a) sum += trapezoid(clip(x0, y0, x1, y1, a, b));
        x0 = x1;
        y0 = y1;
    }
    return sum;
}

double inverseIntegral(KnotIterator* knots, double a, double b, double target) {
    if (!knots) return a;
    knots->reset();
    knots->seek(a);
    double x0, y0, x1, y1;
    if (!knots->next(&x0, &y0)) return a;
    double area = 0.0;
    double result = a;
    while (knots->next(&x1, &y1)) {
        if (x1 < a) {
            x0 = x1;
            y0 = y1;
            continue;
        }
        if (x0 > b) return result;
        const Clipped c = clip(x0, y0, x1, y1, a, b);
        const double reached = area + trapezoid(c);
        if (reached > target) return c.xs + distanceInSegment(c, target - area);
        area = reached;
        result = c.xe;
        x0 = c.xe;
        y0 = c.ye;
    }
    return result;
}

}  // namespace sylvo
