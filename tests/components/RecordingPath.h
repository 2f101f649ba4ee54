#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "foundation/SplineCurve.h"

namespace sylvo::test {

// An in-memory path that counts its point writes and finish calls.
class RecordingPath : public SplineCurve {
public:
    bool setPoint(uint32_t index, const Vector& position, double u) override {
        ++writes;
        return SplineCurve::setPoint(index, position, u);
    }
    bool finish() override {
        ++finishes;
        return SplineCurve::finish();
    }
    // Forgets the writes made while the path was filled.
    void resetCounts() {
        writes = 0;
        finishes = 0;
    }
    int writes = 0;
    int finishes = 0;
};

inline void expectPoints(const SplineCurve& path, const std::vector<Vector>& expected, double tol,
                         const char* what) {
    ASSERT_EQ(path.pointCount(), expected.size()) << what;
    for (uint32_t i = 0; i < expected.size(); ++i) {
        const Vector& got = path.points()[i].position;
        EXPECT_NEAR(got.x, expected[i].x, tol) << what << " point " << i;
        EXPECT_NEAR(got.y, expected[i].y, tol) << what << " point " << i;
        EXPECT_NEAR(got.z, expected[i].z, tol) << what << " point " << i;
    }
}

}  // namespace sylvo::test
