// ClassicSimple and ClassicPrune: defaults, output types and the aligned placement.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "classic/ClassicAlignment.h"
#include "classic/ClassicPrune.h"
#include "classic/ClassicSimple.h"
#include "classic/MatrixChecks.h"
#include "classic/RecordingParams.h"
#include "components/StandardLink.h"
#include "foundation/CurveParam.h"

using namespace sylvo;
using namespace sylvo::test;

namespace {

// A placement nobody would make, to see that an output list is left alone.
std::vector<ComponentOutput> sentinelOutputs() {
    // Type 99 and three links differ from what evaluate appends, which is type 16 with one link,
    // so a cleared or overwritten list shows in the checks.
    ComponentOutput out;
    out.type = 99;
    out.links.resize(3);
    return {out};
}

}  // namespace

TEST(ClassicSimple, WritesTheSharedDefaultsInOrder) {
    RecordingParams params;
    ClassicSimple simple;
    ASSERT_TRUE(simple.initParams(&params, 2.5));
    // Each entry pairs an id with a letter for the kind of value: r real, i integer, b boolean, c
    // curve. The comparison is on the whole list, so a reordered, doubled or extra write fails as
    // well as a missing one.
    const std::vector<RecordingParams::Write> expected = {
        {20100, 'r'}, {20101, 'r'}, {20102, 'r'}, {20103, 'i'},
        {20104, 'i'}, {20105, 'r'}, {20106, 'b'}, {20107, 'c'},
    };
    EXPECT_EQ(params.writes, expected);
    EXPECT_EQ(params.getReal(20100), 0.0);
    EXPECT_EQ(params.getReal(20101), 1.0);
    // The second argument of initParams lands here unchanged; the other defaults do not depend on
    // it.
    EXPECT_EQ(params.getReal(20102), 2.5);
    EXPECT_EQ(params.getInt(20103), 0);
    EXPECT_EQ(params.getInt(20104), 0);
    EXPECT_EQ(params.getReal(20105), 1.0);
    EXPECT_TRUE(params.getBool(20106));
    // The displacement is 0 over the whole profile.
    const CurveParam* displacement = params.getCurve(20107);
    ASSERT_NE(displacement, nullptr);
    // The sample at 0.3 lies between the ends, so a curve that is 0 only at its end points would
    // fail.
    for (double u : {0.0, 0.3, 1.0}) EXPECT_EQ(displacement->evaluate(u), 0.0) << u;

    EXPECT_FALSE(simple.initParams(nullptr, 1.0));
}

// ClassicSimple lists 16 for each child, while ClassicPrune lists 0 for all but the last one,
// which gets 16. With three children that is {0, 0, 16}, with one child {16}, and with none
// nothing is listed.
TEST(ClassicSimple, NamesAndOutputTypes) {
    struct Case {
        std::shared_ptr<ClassicSimple> component;
        const char* name;
        uint32_t children;
        std::vector<int32_t> types;
    } cases[] = {
        {std::make_shared<ClassicSimple>(), "ClassicSimple", 3, {16, 16, 16}},
        {std::make_shared<ClassicSimple>(), "ClassicSimple", 0, {}},
        {std::make_shared<ClassicPrune>(), "ClassicPrune", 3, {0, 0, 16}},
        {std::make_shared<ClassicPrune>(), "ClassicPrune", 1, {16}},
        {std::make_shared<ClassicPrune>(), "ClassicPrune", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " with " << c.children << " children");
        ParamSet params;
        EXPECT_EQ(c.component->getName(), c.name);
        EXPECT_FALSE(c.component->usesLinkedGeometry(&params));
        EXPECT_EQ(c.component->deformerKind(), 0);
        EXPECT_TRUE(c.component->instanceEnabled(static_cast<int32_t>(c.children)));
        // The 7 stands for entries already in the list. The call has to append behind it, so
        // dropping the first element leaves just the types of this component.
        std::vector<int32_t> types = {7};
        EXPECT_TRUE(c.component->listOutputTypes(&params, &types, c.children));
        types.erase(types.begin());
        EXPECT_EQ(types, c.types);
        // Without a parameter source nothing is listed.
        std::vector<int32_t> none;
        EXPECT_FALSE(c.component->listOutputTypes(nullptr, &none, c.children));
        EXPECT_TRUE(none.empty());
    }
}

TEST(ClassicSimple, EvaluatesOnlyTheStandardOutput) {
    // Only bit 16 of the mask counts, and only that bit is returned: 20 is 16 + 4 and still gives
    // 16. Without parameters the result is 0 even when the bit is set.
    struct Case {
        int32_t mask;
        bool withParams;
        int32_t returned;
    } cases[] = {
        {4, true, 0}, {0, true, 0}, {16, true, 16}, {20, true, 16}, {16 | 8 | 1, true, 16}, {16, false, 0},
    };
    // Both elements are spelled as pointers to the base class because a braced list in a range-for
    // needs one element type. ClassicPrune is thereby held to the same results as ClassicSimple.
    for (const auto& component : {std::shared_ptr<ClassicSimple>(new ClassicSimple),
                                  std::shared_ptr<ClassicSimple>(new ClassicPrune)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << component->getName() << " mask " << c.mask << " params "
                                            << c.withParams);
            ParamSet params;
            component->initParams(&params, 1.0);
            // The default amount is 1, which would turn the placement. At 0 the alignment is the
            // identity, as the standard link check below needs.
            params.setReal(20105, 0.0);
            std::vector<ComponentOutput> outputs = sentinelOutputs();
            // No stream: there is no geometry, the placement is still made.
            EXPECT_EQ(component->evaluate(c.withParams ? &params : nullptr, nullptr, c.mask, &outputs, 1.0),
                      c.returned);
            // One entry is the sentinel; the second exists only when something was returned, which
            // is why the loop moves on before reading outputs[1] otherwise.
            ASSERT_EQ(outputs.size(), c.returned ? 2u : 1u);
            EXPECT_EQ(outputs[0].type, 99);
            EXPECT_EQ(outputs[0].links.size(), 3u);
            if (!c.returned) continue;
            const ComponentOutput& out = outputs[1];
            EXPECT_EQ(out.type, 16);
            EXPECT_FALSE(out.flag);
            ASSERT_EQ(out.links.size(), 1u);
            expectStandardLink(out.links[0]);
        }
    }
}

TEST(ClassicSimple, PlacementIsTheAlignmentSeenFromTheLocalFrame) {
    // Amounts below 1e-8 give the identity; the default amount of 1 turns fully.
    for (double amount : {0.0, 1e-9}) {
        ParamSet params;
        ClassicSimple simple;
        simple.initParams(&params, 1.0);
        params.setReal(20105, amount);
        std::vector<ComponentOutput> outputs;
        ASSERT_EQ(simple.evaluate(&params, nullptr, 16, &outputs, 1.0), 16);
        // The comparison is exact, since below the threshold the identity itself is expected and
        // not a turn by a tiny angle.
        EXPECT_EQ(outputs.at(0).links.at(0).transform, Matrix4()) << amount;
    }

    std::mt19937 rng(11);
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        ParamSet params;
        ClassicSimple simple;
        simple.initParams(&params, 1.0);
        params.globalMatrix = randomRigid(rng, 2.0);
        params.localMatrix = randomRigid(rng, 2.0);
        // The axis changes with each trial and the mode after every third, so six trials in a row
        // cover all six pairs. Trial 4, for example, has axis 1 and mode 1.
        const uint16_t axis = static_cast<uint16_t>(trial % 3);
        const uint16_t mode = static_cast<uint16_t>((trial / 3) % 2);
        // Runs from 1.3 down to −0.3 in nine steps of 0.2, so amounts above 1 and below 0 are
        // covered too. Each amount meets one axis only, but both modes, since the pattern repeats
        // after 18 trials.
        const double amount = 1.3 - 0.2 * (trial % 9);
        // Bits above the low 16 do not reach the routine.
        params.setInt(20103, axis + 0x10000);
        // Mode 1 is stored as 196609, whose low 16 bits are 1 again.
        params.setInt(20104, mode + 0x30000);
        params.setReal(20105, amount);

        const Matrix4& m4 = params.globalMatrix;
        const Matrix4& m5 = params.localMatrix;
        const Matrix4 aligned = makeAlignedTransform(product(rigidInverse(m4), m5), axis, mode, amount);
        // The aligned matrix is computed for the local matrix relative to the global one, then
        // conjugated by the local matrix to express it in the local frame.
        const Matrix4 expected = product(product(rigidInverse(m5), aligned), m5);
        // Same inputs through the same routine, so equality is exact here; the evaluated placement
        // below goes through further products and inverses and gets a tolerance.
        EXPECT_EQ(simple.alignTransform(&params, product(rigidInverse(m4), m5)), aligned);

        std::vector<ComponentOutput> outputs;
        ASSERT_EQ(simple.evaluate(&params, nullptr, 16, &outputs, 1.0), 16);
        expectMatrixNear(outputs.at(0).links.at(0).transform, expected, 1e-9);
    }
    ClassicSimple simple;
    // Without parameters the result is the identity whatever matrix is passed in.
    EXPECT_EQ(simple.alignTransform(nullptr, randomRigid(rng, 1.0)), Matrix4());
}
