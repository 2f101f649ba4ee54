// Variation's choice of child per copy, against the rules worked out
// independently for each mode.
#include <gtest/gtest.h>

#include <cmath>

#include "components/Variation.h"
#include "foundation/CapturedLog.h"
#include "foundation/MersenneTwister.h"
#include "foundation/ObjectProxy.h"
#include "foundation/ParamSet.h"

using namespace sylvo;

namespace {

// The codes listed for a copy with the given index and count.
std::vector<int32_t> codes(Variation& variation, ParamSet& params, int32_t index, int32_t count,
                           uint32_t children) {
    // The parameter set is what carries the copy's index and count into the call. Both are
    // overwritten each time, so one set can serve many copies in turn.
    params.instanceIndex = index;
    params.instanceCount = count;
    std::vector<int32_t> types;
    // A non-fatal check is needed here because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(variation.listOutputTypes(&params, &types, children));
    return types;
}

// The child a copy shows, -1 for none; checks that at most one is shown.
int chosen(Variation& variation, ParamSet& params, int32_t index, int32_t count,
           uint32_t children) {
    const std::vector<int32_t> types = codes(variation, params, index, count, children);
    EXPECT_EQ(types.size(), children);
    int child = -1;
    for (size_t j = 0; j < types.size(); ++j) {
        // A code of 0 marks a child that is not shown. The shown one must carry 16, and its
        // position in the list is the child number.
        if (types[j] == 0) continue;
        EXPECT_EQ(types[j], 16);
        EXPECT_EQ(child, -1) << "two children shown";
        child = static_cast<int>(j);
    }
    return child;
}

// Only parameter 1000 is set here. Tests of modes that need more, such as the seed in 1001 or the
// compared index in 1002, add it themselves.
ParamSet withMode(int32_t mode) {
    ParamSet params;
    params.setInt(1000, mode);
    return params;
}

struct NoObject : ObjectProxy {
    std::string getName() const override { return "reference"; }
    Matrix4 getGlobalMatrix() const override { return {}; }
    Matrix4 getLocalMatrix() const override { return {}; }
    CurveBase* splineView() override { return nullptr; }
    PolygonMesh* meshView() override { return nullptr; }
    double rayDistance(const Vector&, const Vector&, bool) override { return -1.0; }
};

}  // namespace

// Index 4 of three children gives 4 % 3 = 1. The negative rows tell an unsigned remainder from a
// signed one, which would give -1 and -2 instead of 0 and 2.
TEST(Variation, ByIndexTakesTheIndexModuloTheChildren) {
    struct Case {
        int32_t index;
        int child;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 1},
                 // the index as unsigned: python3 -c "print(2**32-1 % 3, (2**32-2) % 3)"
                 {-1, 0}, {-2, 2}, {2147483647, 1}};
    // Modes 7 and -1 must give the same children as mode 0, so a mode outside the known ones falls
    // back to the choice by index.
    for (int32_t mode : {0, 7, -1}) {
        ParamSet params = withMode(mode);
        Variation variation;
        for (const Case& c : cases) {
            EXPECT_EQ(chosen(variation, params, c.index, 1, 3), c.child) << mode << " " << c.index;
        }
    }
}

// The child is index / count times the number of children, truncated towards zero. With four
// children, 2 of 10 gives 0.8 and child 0, 3 of 10 gives 1.2 and child 1, and -3 of 10 gives -1.2,
// which truncates to -1 and matches no child.
TEST(Variation, ProportionalWalksThroughTheChildrenInBlocks) {
    struct Case {
        int32_t index, count;
        int child;
    } cases[] = {
        {0, 10, 0}, {2, 10, 0}, {3, 10, 1}, {5, 10, 2}, {9, 10, 3},
        {10, 10, -1},  // 4 · 1.0 is past the last child
        {-1, 10, 0},   // -0.4 truncates to 0
        {-3, 10, -1},
        {0, 0, -1}, {5, 0, -1}, {-5, 0, -1},  // no count, no child
        {7, -10, -1},
    };
    ParamSet params = withMode(1);
    Variation variation;
    for (const Case& c : cases) {
        EXPECT_EQ(chosen(variation, params, c.index, c.count, 4), c.child)
            << c.index << "/" << c.count;
    }
}

// Mode 2: draw i + 1 values from a generator freshly seeded with the seed;
// the last one picks the child. Asked in any order, every copy gets the same
// child as the independent draw; asked in order, it matches one long run.
TEST(Variation, RandomChoiceIsTheSeededDrawOfTheIndex) {
    const uint32_t children = 5;
    // The reference restarts the generator on each call and so keeps no state between copies.
    // Index 0 takes one draw, and a negative index takes none and leaves r at 0.
    auto expected = [&](uint32_t seed, int32_t index) {
        MersenneTwister generator;
        generator.sgenrand(seed);
        double r = 0.0;
        for (int32_t k = 0; k <= index; ++k) r = generator.genrand();
        return static_cast<int>(std::trunc(r * children));
    };
    // The order steps forward, jumps ahead, repeats 3 and goes back from 40 to 0. A generator that
    // merely ran on from the previous copy would fail on the repeat and on the steps back.
    const int32_t order[] = {0, 1, 2, 7, 3, 3, 40, 0, 39, 12, 1000, 999, 5};
    // Seed -1 is compared with a generator seeded with 4294967295, its unsigned value.
    for (int32_t seed : {4357, 1, -1}) {
        ParamSet params = withMode(2);
        params.setInt(1001, seed);
        // One object serves the whole order, so anything it keeps between calls is put to the
        // test. A new object per index would hide such an error.
        Variation variation;
        for (int32_t index : order) {
            EXPECT_EQ(chosen(variation, params, index, 50, children),
                      expected(static_cast<uint32_t>(seed), index))
                << seed << " " << index;
        }
    }

    ParamSet params = withMode(2);
    params.setInt(1001, 4357);
    Variation variation;
    MersenneTwister run;
    run.sgenrand(4357);
    // The reference generator advances once per pass and must stay in step with the index.
    for (int32_t index = 0; index < 2000; ++index) {
        const int want = static_cast<int>(std::trunc(run.genrand() * children));
        ASSERT_EQ(chosen(variation, params, index, 2000, children), want) << index;
    }
    EXPECT_EQ(chosen(variation, params, -1, 2000, children), 0);  // no draw: r = 0
}

// The draw is multiplied by the number of children and truncated: 0.7499999 · 4 is just under 3
// and gives 2, while 0.75 · 4 gives 3. A draw of 1.0 gives 4, one past the last of four children.
TEST(Variation, DrawOfOneShowsNoChild) {
    EXPECT_EQ(Variation::childForDraw(1.0, 4), 4);
    EXPECT_EQ(Variation::childForDraw(0.0, 4), 0);
    EXPECT_EQ(Variation::childForDraw(0.7499999, 4), 2);
    EXPECT_EQ(Variation::childForDraw(0.75, 4), 3);
}

// More draws than the element cap are capped, with a warning.
TEST(Variation, RandomDrawCountIsCapped) {
    ParamSet params = withMode(2);
    params.setInt(1001, 99);
    Variation variation;
    // Index 999999 takes exactly 1,000,000 draws. The largest index below must end on the same
    // child, although its index + 1 no longer fits in int32_t.
    const int atCap = chosen(variation, params, 999999, 1, 7);
    // The capture starts after the call at the cap, so the single warning expected belongs to the
    // call beyond it.
    test::CapturedLog log;
    EXPECT_EQ(chosen(variation, params, 2147483647, 1, 7), atCap);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].substr(0, 2), "W:");
}

// With only one child there is no second to pick, so index 5 still shows child 0. A third child is
// not shown for these indices, and -5 does not count as 5.
TEST(Variation, ComparisonPicksTheSecondChildForTheComparedIndex) {
    ParamSet params = withMode(3);
    params.setInt(1002, 5);
    Variation variation;
    for (int32_t index : {0, 4, 5, 6, -5}) {
        EXPECT_EQ(chosen(variation, params, index, 1, 1), 0) << index;
        EXPECT_EQ(chosen(variation, params, index, 1, 2), index == 5 ? 1 : 0) << index;
        EXPECT_EQ(chosen(variation, params, index, 1, 3), index == 5 ? 1 : 0) << index;
    }
}

// The children are still those of the index modulo three, 4 giving 1 and 5 giving 2. The message
// appears once per listing, hence twice.
TEST(Variation, DistanceReferenceIsOnlyReported) {
    ParamSet params = withMode(0);
    NoObject reference;
    params.setLink(9006, &reference);
    Variation variation;
    test::CapturedLog log;
    EXPECT_EQ(chosen(variation, params, 4, 1, 3), 1);
    EXPECT_EQ(chosen(variation, params, 5, 1, 3), 2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"D:Distance Reference found...",
                                                   "D:Distance Reference found..."}));
}

TEST(Variation, ListingAppendsToTheGivenCodes) {
    ParamSet params = withMode(0);
    params.instanceIndex = 1;
    Variation variation;
    std::vector<int32_t> types{4};
    EXPECT_TRUE(variation.listOutputTypes(&params, &types, 3));
    EXPECT_EQ(types, (std::vector<int32_t>{4, 0, 16, 0}));
    // With no children the call still succeeds and adds nothing, so the index must not be divided
    // by the child count here.
    EXPECT_TRUE(variation.listOutputTypes(&params, &types, 0));
    EXPECT_EQ(types.size(), 4u);
}

TEST(Variation, DefaultsAndStandardOutput) {
    Variation variation;
    ParamSet params;
    ASSERT_TRUE(variation.initParams(&params, 3.0));
    EXPECT_EQ(variation.getName(), "Variation");
    EXPECT_EQ(params.getInt(1000), 2);
    EXPECT_EQ(params.getInt(1001), 4357);
    EXPECT_EQ(params.getReal(9005), 100.0);
    bool found = false;
    // The found flag shows that the 0 was really stored as a default, which the value alone would
    // not prove.
    EXPECT_EQ(params.getInt(1002, &found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(params.getInt(9003, &found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(params.getReal(9004, &found), 0.0);
    EXPECT_TRUE(found);

    std::vector<ComponentOutput> outputs;
    // Asking for code 16 returns 16 and yields one output with a single link that has no instance
    // data.
    EXPECT_EQ(variation.evaluate(&params, nullptr, 16, &outputs, 1.0), 16);
    ASSERT_EQ(outputs.size(), 1u);
    ASSERT_EQ(outputs[0].links.size(), 1u);
    EXPECT_FALSE(outputs[0].links[0].hasInstanceData);
}
