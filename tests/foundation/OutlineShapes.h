#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "foundation/Vector.h"

// Outlines for the triangulator's tests and benchmark.
namespace sylvo::test::outlines {

using sylvo::Vector;

inline std::vector<Vector> circleOutline(int n) {
    std::vector<Vector> points;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        points.push_back({std::cos(a), std::sin(a), 0.0});
    }
    return points;
}

// A wavy star slightly out of its plane, as the triangulation benchmark uses.
inline std::vector<Vector> starOutline(int n) {
    std::vector<Vector> points;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        const double r = 1.0 + 0.3 * std::sin(7 * a) * (i % 2 ? 1.0 : 0.6);
        points.push_back({r * std::cos(a), r * std::sin(a), 0.1 * std::cos(a)});
    }
    return points;
}

// A bar with `teeth` teeth of height 3 standing on it, 4 * teeth points in
// the plane x = 0.
inline std::vector<Vector> combOutline(int teeth) {
    std::vector<Vector> points = {{0, 0, 0}, {0, 2.0 * teeth - 1, 0}};
    for (int i = teeth - 1; i >= 0; --i) {
        points.push_back({0, 2.0 * i + 1, 3});
        points.push_back({0, 2.0 * i, 3});
        if (i > 0) {
            points.push_back({0, 2.0 * i, 1});
            points.push_back({0, 2.0 * i - 1, 1});
        }
    }
    return points;
}

// A square with `perSide` points on each side (runs of collinear points).
inline std::vector<Vector> squareRunOutline(int perSide) {
    std::vector<Vector> points;
    const double corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int side = 0; side < 4; ++side) {
        for (int k = 0; k < perSide; ++k) {
            const double f = static_cast<double>(k) / perSide;
            const double* p = corners[side];
            const double* q = corners[side + 1];
            points.push_back({p[0] + f * (q[0] - p[0]), 0.5, p[1] + f * (q[1] - p[1])});
        }
    }
    return points;
}

// Star-shaped about its centre with radii drawn from the raw generator
// output (portable across standard libraries), in a tilted plane.
inline std::vector<Vector> randomStarOutline(int n, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<Vector> points;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        const double r = 0.3 + static_cast<double>(random() % 1000) / 1000.0;
        const double s = r * std::cos(a), t = r * std::sin(a);
        points.push_back({s, t, 0.3 * s - 0.2 * t});
    }
    return points;
}

// Points on one line, which no ear can be cut from.
inline std::vector<Vector> lineOutline(int n) {
    std::vector<Vector> points;
    for (int k = 0; k < n; ++k) points.push_back({1.0 * k, 2.0 * k, 0.5});
    return points;
}

}  // namespace sylvo::test::outlines
