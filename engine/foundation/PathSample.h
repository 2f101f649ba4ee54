#pragma once

#include <vector>

namespace sylvo {

// One entry of a refined sample list: a parameter and whether it is one of
// the input knots (false for the samples inserted between them).
struct PathSample {
    double t = 0.0;
    bool isKnot = false;
};

// The name the trunk builders use for the same record.
using KnotSample = PathSample;

// Inserts `extra` evenly spaced samples between the knots, each interval
// receiving a share in proportion to its length (the last interval takes
// what remains), and flags the knots. The list always ends with (1.0, knot).
// The knots are expected to rise from 0 to 1. extra is capped at the
// engine's element limit.
std::vector<PathSample> refineSamples(const std::vector<double>& knots, int extra);

}  // namespace sylvo
