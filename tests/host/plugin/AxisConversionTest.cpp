// The crossing between engine axes and host axes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "AxisConversion.h"

namespace {

// cos(-pi/2) in double precision (python3: math.cos(-math.pi / 2)).
constexpr double kC = 6.123233995736766e-17;

// The tolerance is absolute and applies to each component on its own, so callers choose it for the
// size of the numbers they compare.
void expectNear(const c4d::Vector& a, const c4d::Vector& b, double tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(AxisConversion, TheConversionMatrixExchangesYAndZUpToC) {
    for (const c4d::Matrix* x : {&engineToHostAxes, &hostToEngineAxes}) {
        EXPECT_EQ(x->off, c4d::Vector(0, 0, 0));
        EXPECT_EQ(x->v1, c4d::Vector(1, 0, 0));
        // The comparison is exact, so the tiny kC in place of 0 is part of what is pinned: a clean
        // swap matrix with plain zeros would fail here.
        EXPECT_EQ(x->v2, c4d::Vector(0, kC, 1));
        EXPECT_EQ(x->v3, c4d::Vector(0, 1, -kC));
    }
}

TEST(AxisConversion, TheEngineIdentityIsTheHostIdentity) {
    EXPECT_EQ(toHostMatrix(sylvo::Matrix4()), c4d::Matrix());
}

TEST(AxisConversion, TheEngineMatrixsFourthColumnIsIgnored) {
    sylvo::Matrix4 m = sylvo::Matrix4::translation(sylvo::Vector(4, 5, 6));
    const c4d::Matrix affine = toHostMatrix(m);
    // This writes 2, 3, 4 and 5 down the column that is 0, 0, 0, 1 in an affine matrix. The host
    // matrix has no place for these values, so the result must not change at all.
    for (int r = 0; r < 4; ++r) m(r, 3) = 2.0 + r;
    EXPECT_EQ(toHostMatrix(m), affine);
}

TEST(AxisConversion, AHostOffsetBecomesAnEngineTranslationWithYAndZExchanged) {
    const sylvo::Matrix4 m = toEngineMatrix(c4d::MatrixMove(c4d::Vector(1, 2, 3)));
    const sylvo::Matrix4 expected = sylvo::Matrix4::translation(sylvo::Vector(1, 3, 2));
    // The element checks need a tolerance because the kC terms leave residues, while the fourth
    // column below must be exact.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], expected.m[i], 1e-15) << "element " << i;
    EXPECT_EQ(m(0, 3), 0.0);
    EXPECT_EQ(m(3, 3), 1.0);
}

// A random affine engine matrix: axes in [-2, 2], translation in [-100, 100].
sylvo::Matrix4 randomAffine(std::mt19937_64& random) {
    std::uniform_real_distribution<double> axis(-2.0, 2.0);
    std::uniform_real_distribution<double> offset(-100.0, 100.0);
    sylvo::Matrix4 m;
    // Rows 0 to 2 are the axes and row 3 the translation. C++ leaves the order of the three draws
    // in one call open, so a seed can give other matrices with another compiler; the tests rely on
    // relations between results and never on particular values.
    for (int r = 0; r < 3; ++r) m.setRow(r, sylvo::Vector(axis(random), axis(random), axis(random)));
    m.setRow(3, sylvo::Vector(offset(random), offset(random), offset(random)));
    return m;
}

TEST(AxisConversion, MatricesSurviveTheRoundTrip) {
    std::mt19937_64 random(20121914);
    for (int n = 0; n < 200; ++n) {
        const sylvo::Matrix4 m = randomAffine(random);
        const sylvo::Matrix4 back = toEngineMatrix(toHostMatrix(m));
        for (int i = 0; i < 16; ++i) ASSERT_NEAR(back.m[i], m.m[i], 1e-12) << "matrix " << n << " element " << i;
    }
}

TEST(AxisConversion, AHostMatrixMovesHostPointsAsTheEngineMatrixMovesEnginePoints) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    for (int n = 0; n < 100; ++n) {
        const sylvo::Matrix4 m = randomAffine(random);
        const sylvo::Vector p(coordinate(random), coordinate(random), coordinate(random));
        // Converting the matrix and the point and then transforming must equal transforming first
        // and converting the result. A component can reach 3 x 2 x 50 + 100 = 400, hence a wider
        // tolerance than for the matrix elements above.
        expectNear(toHostMatrix(m) * toHostVector(p), toHostVector(m.transformPoint(p)), 1e-11);
    }
}

// Comparing with == would call a NaN different from itself and -0.0 equal to 0.0, so the bytes are
// compared instead.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(AxisConversion, VectorsCrossExactly) {
    EXPECT_EQ(toHostVector(sylvo::Vector(1, 2, 3)), c4d::Vector(1, 3, 2));
    EXPECT_EQ(toEngineVector(c4d::Vector(1, 2, 3)), sylvo::Vector(1, 3, 2));
    const double specials[] = {-0.0, 5e-324, 1e308, 0.1, std::numeric_limits<double>::quiet_NaN(),
                               -std::numeric_limits<double>::infinity()};
    for (double a : specials) {
        for (double b : specials) {
            // The special values sit in x and y, and y travels through the host's z, so both a
            // kept and an exchanged component are covered.
            const sylvo::Vector v(a, b, 0.3);
            const sylvo::Vector back = toEngineVector(toHostVector(v));
            EXPECT_TRUE(sameBits(back.x, v.x) && sameBits(back.y, v.y) && sameBits(back.z, v.z)) << a << " " << b;
        }
    }
}

TEST(AxisConversion, FloatsWidenWithoutExchange) {
    EXPECT_EQ(toVector(1.0f, 2.0f, 3.0f), sylvo::Vector(1.0, 2.0, 3.0));
    EXPECT_EQ(toVector(0.1f, 0.0f, 0.0f).x, 0.100000001490116119384765625);  // 0.1f exactly
}

TEST(AxisConversion, StringsStopAtTheFirstZeroByte) {
    c4d::String s;
    // The explicit length 5 keeps the zero byte and the two letters after it in the host string,
    // which is why its length is 5 while the converted text ends after two.
    s.SetCString("ab\0cd", 5);
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(toStdString(s, c4d::STRINGENCODING_XBIT), "ab");
    EXPECT_EQ(toStdString(c4d::String(), c4d::STRINGENCODING_XBIT), "");
    c4d::String e;
    // The last two bytes are one character in UTF-8. It comes out as the single byte e9 in the
    // first encoding and as the same two bytes again in UTF-8.
    e.SetCString("caf\xc3\xa9", -1, c4d::STRINGENCODING_UTF8);
    EXPECT_EQ(toStdString(e, c4d::STRINGENCODING_XBIT), "caf\xe9");
    EXPECT_EQ(toStdString(e, c4d::STRINGENCODING_UTF8), "caf\xc3\xa9");
}

}  // namespace
