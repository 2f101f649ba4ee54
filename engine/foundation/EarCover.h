#pragma once

#include <cstddef>

#include "foundation/Triangulator.h"

namespace sylvo {

// The closed triangle (a, b, c) of the (s, t) plane, counter-clockwise, as
// the ear test covers points with it: a point q is inside when it lies on
// the inner side of or on all three edges, each edge's cross product taken
// as (end - start) x (q - start) with the edge vector computed once. The
// diagonal (c, a) is asked first, since most vertices of an outline lie
// beyond it. A NaN coordinate is never inside.
class EarTriangle {
public:
    struct Edge {
        double fromS, fromT, alongS, alongT;

        double cross(double s, double t) const { return alongS * (t - fromT) - alongT * (s - fromS); }
    };

    EarTriangle(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c)
        : edges_{{c.s, c.t, a.s - c.s, a.t - c.t}, {a.s, a.t, b.s - a.s, b.t - a.t}, {b.s, b.t, c.s - b.s, c.t - b.t}} {}

    bool covers(double s, double t) const {
        return edges_[0].cross(s, t) >= 0.0 && edges_[1].cross(s, t) >= 0.0 && edges_[2].cross(s, t) >= 0.0;
    }

    // The edges in the order of the test: (c, a), (a, b), (b, c).
    const Edge& edge(int k) const { return edges_[k]; }

private:
    Edge edges_[3];
};

inline bool triangleCovers(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c, const PlanePoint& q) {
    return EarTriangle(a, b, c).covers(q.s, q.t);
}

// Whether the triangle covers any of the `count` points whose coordinates
// are s[k], t[k]: the same answer as a test of each point one by one.
bool anyPointCovered(const EarTriangle& triangle, const double* s, const double* t, size_t count);

}  // namespace sylvo
