// What the primitives answer through the component interface besides their
// surfaces: names, defaults, child codes and outputs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "components/AttractorPrim.h"
#include "components/Box.h"
#include "components/Cone.h"
#include "components/Cylinder.h"
#include "components/Disk.h"
#include "components/Plane.h"
#include "components/Sphere.h"
#include "components/TokenRecorder.h"
#include "foundation/ParamSet.h"

using namespace sylvo;

namespace {

// One row of expectations per primitive. The factory builds a fresh object for the test, and the
// name doubles as the expected getName and the trace label.
struct PrimitiveCase {
    const char* name;
    std::function<std::unique_ptr<Simple>()> make;
    bool copiesChildren;  // Box keeps the Simple default for its children
    bool writes;          // writes a surface
};

const PrimitiveCase kPrimitives[] = {
    {"Box", [] { return std::make_unique<Box>(); }, true, true},
    {"Sphere", [] { return std::make_unique<Sphere>(); }, false, true},
    {"Cone", [] { return std::make_unique<Cone>(); }, false, true},
    {"Cylinder", [] { return std::make_unique<Cylinder>(); }, false, true},
    {"Disk", [] { return std::make_unique<Disk>(); }, false, false},
    {"Plane", [] { return std::make_unique<Plane>(); }, false, true},
    {"AttractorPrim", [] { return std::make_unique<AttractorPrim>(); }, false, false},
};

}  // namespace

TEST(PrimitiveInterface, NamesCodesAndOutputs) {
    for (const PrimitiveCase& c : kPrimitives) {
        SCOPED_TRACE(c.name);
        auto primitive = c.make();
        ParamSet params;
        // A failed assertion here ends the whole test, not just this primitive's turn, because the
        // loop runs inside the test body.
        ASSERT_TRUE(primitive->initParams(&params, 1.0));
        EXPECT_EQ(primitive->getName(), c.name);
        EXPECT_TRUE(primitive->usesLinkedGeometry(&params));
        EXPECT_EQ(primitive->deformerKind(), 0);

        // Starts with one entry to show that codes are appended and earlier ones kept. For three
        // children the box adds 16 three times; the other primitives add nothing and still answer
        // true.
        std::vector<int32_t> types{3};
        EXPECT_TRUE(primitive->listOutputTypes(&params, &types, 3));
        const std::vector<int32_t> want =
            c.copiesChildren ? std::vector<int32_t>{3, 16, 16, 16} : std::vector<int32_t>{3};
        EXPECT_EQ(types, want);

        params.setInt(10003, 1);  // Box has no default segment count
        // The answer is 16 whatever the caller asks for, even with mask 0 or with 4, which lacks
        // that bit. The outputs start with one element, so a size of 1 afterwards shows that
        // evaluate neither appended to the list nor cleared it.
        for (int32_t mask : {0, 4, 16, 31}) {
            std::vector<ComponentOutput> outputs(1);
            test::TokenRecorder tokens;
            EXPECT_EQ(primitive->evaluate(&params, &tokens, mask, &outputs, 1.0), 16) << mask;
            EXPECT_EQ(outputs.size(), 1u) << mask;
            // Disk and AttractorPrim must leave the recorder empty although they too answer 16.
            EXPECT_EQ(tokens.tokens.empty(), !c.writes) << mask;
        }
        // Nowhere to write the defaults; the attractor has none to write.
        EXPECT_EQ(primitive->initParams(nullptr, 1.0), c.name == std::string("AttractorPrim"));
    }
}

// Size 3 tells the defaults apart: a radius is half of it, 1.5, and a height or a plane's side is
// all of it, 3. Both are exact in binary, so the reals can be compared without a tolerance.
TEST(PrimitiveInterface, InitParamsWritesTheDefaults) {
    struct Int { int64_t id; int32_t value; };
    struct Real { int64_t id; double value; };
    struct Case {
        std::function<std::unique_ptr<Simple>()> make;
        std::vector<Int> ints;
        std::vector<Real> reals;
    } cases[] = {
        {[] { return std::make_unique<Sphere>(); }, {{10000, 4}, {10001, 4}}, {{10100, 1.5}}},
        {[] { return std::make_unique<Cone>(); }, {{10000, 4}, {10001, 4}},
         {{10200, 1.5}, {10201, 3.0}}},
        {[] { return std::make_unique<Cylinder>(); }, {{10000, 8}, {10001, 4}},
         {{10300, 1.5}, {10301, 3.0}}},
        {[] { return std::make_unique<Disk>(); }, {{10000, 4}, {10001, 4}},
         {{10200, 1.5}, {10201, 3.0}}},
        {[] { return std::make_unique<Plane>(); }, {{10000, 1}, {10001, 1}}, {{10400, 3.0}}},
    };
    for (const Case& c : cases) {
        auto primitive = c.make();
        ParamSet params;
        ASSERT_TRUE(primitive->initParams(&params, 3.0));
        for (const Int& v : c.ints) {
            // Starts false, so getInt itself has to report the entry; a matching value alone would
            // not prove that it was stored.
            bool found = false;
            EXPECT_EQ(params.getInt(v.id, &found), v.value) << primitive->getName() << v.id;
            EXPECT_TRUE(found) << primitive->getName() << v.id;
        }
        for (const Real& v : c.reals) {
            bool found = false;
            EXPECT_EQ(params.getReal(v.id, &found), v.value) << primitive->getName() << v.id;
            EXPECT_TRUE(found) << primitive->getName() << v.id;
        }
    }
    Box box;
    ParamSet params;
    ASSERT_TRUE(box.initParams(&params, 3.0));
    EXPECT_EQ(params.getVector(10600), Vector(1, 1, 1));  // not scaled by the size
    // Starts true for the opposite reason: getInt has to clear it when the id is absent.
    bool found = true;
    params.getInt(10003, &found);
    EXPECT_FALSE(found);
}
