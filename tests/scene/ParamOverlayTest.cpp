/*
 * Holds a ParamOverlay against a plain ParamSet copy of the same base. Layers builds the base, and
 * fix then writes the same fixed fields into the overlay and the copy. expectSameReads compares
 * their answers getter by getter, once before and once after a round of writes, and the base is
 * checked at the end for its old values. A second test counts allocations while an overlay is
 * made, fixed, read and destroyed.
 */
#include <gtest/gtest.h>

#include "foundation/CurveParam.h"
#include "foundation/ObjectProxy.h"
#include "scene/AllocationControl.h"
#include "scene/ParamOverlay.h"

namespace sylvo::test {
namespace {

// Only the address of a proxy matters here: the tests compare link pointers, and the four members
// of Layers are distinct objects, so a mixed-up link shows.
struct FakeProxy : ObjectProxy {
    std::string getName() const override { return "proxy"; }
    Matrix4 getGlobalMatrix() const override { return Matrix4(); }
    Matrix4 getLocalMatrix() const override { return Matrix4(); }
    CurveBase* splineView() override { return nullptr; }
    PolygonMesh* meshView() override { return nullptr; }
    double rayDistance(const Vector&, const Vector&, bool) override { return -1.0; }
};

// A base set with a value of every kind, fixed fields of its own, and the
// fixed fields of one evaluation.
struct Layers {
    FakeProxy path, linked, geometry, prune;
    CurveParam curve{"id", 0.0, 2.0, 0.5, 1.5};
    ParamSet base;

    Layers() {
        base.setString(1, "base text that is long enough to live on the heap");
        base.setReal(2, 2.5);
        base.setInt(3, 7);
        base.setVector(4, {1, 2, 3});
        base.setCurve(5, curve);
        base.setBool(6, true);
        base.setLink(7, &linked);
        // fix leaves this field alone, so a path link read from an overlay or a copy can come only
        // from the base.
        base.pathLink = &path;
    }
    // The evaluation's fixed fields, on either kind of copy.
    void fix(ParamSet& p) {
        // These values differ from what the base keeps, such as growth 0.5 against 1.0, so a write
        // that reached the base would fail the checks at the end of the first test.
        p.globalMatrix = Matrix4::translation({1, 0, 0});
        p.localMatrix = Matrix4::scale(2.0);
        p.growth = 0.5;
        p.thickness = 0.25;
        p.density = 0.125;
        p.instanceIndex = 3;
        p.instanceCount = 4;
        p.geometryLink = &geometry;
        p.rayTarget = &prune;
    }
};

// Every read the shapes make, compared between the overlay and the
// member-wise copy it stands for.
void expectSameReads(ParamSet& overlay, ParamSet& copy) {
    // Layers sets 1 to 7, and each id goes through the getters of all kinds, so a read of the
    // wrong kind must also be answered alike. Id 8 is empty in the first comparison and holds a
    // string in the second.
    for (int64_t id : {1, 2, 3, 4, 5, 6, 7, 8, 1004, 1005, 1006, 1007, 1120, 6000, 6001, 6002,
                       6003, 6004}) {
        SCOPED_TRACE(id);
        bool f1 = false, f2 = false;
        EXPECT_EQ(overlay.getString(id, &f1), copy.getString(id, &f2));
        EXPECT_EQ(f1, f2);
        EXPECT_EQ(overlay.getReal(id, &f1), copy.getReal(id, &f2));
        EXPECT_EQ(f1, f2);
        EXPECT_EQ(overlay.getInt(id, &f1), copy.getInt(id, &f2));
        EXPECT_EQ(f1, f2);
        EXPECT_EQ(overlay.getVector(id, &f1), copy.getVector(id, &f2));
        EXPECT_EQ(f1, f2);
        EXPECT_EQ(overlay.getMatrix(id, &f1), copy.getMatrix(id, &f2));
        EXPECT_EQ(f1, f2);
        EXPECT_EQ(overlay.getBool(id, &f1), copy.getBool(id, &f2));
        EXPECT_EQ(f1, f2);
        EXPECT_EQ(overlay.getLink(id, &f1), copy.getLink(id, &f2));
        EXPECT_EQ(f1, f2);
        CurveParam* c1 = overlay.getCurve(id, &f1);
        CurveParam* c2 = copy.getCurve(id, &f2);
        EXPECT_EQ(f1, f2);
        // A fatal check, because c2 is dereferenced below whenever c1 is set. It leaves this
        // helper only; the calling test goes on.
        ASSERT_EQ(c1 == nullptr, c2 == nullptr);
        if (c1) {
            EXPECT_EQ(c1->evaluate(0.5), c2->evaluate(0.5));
        }
    }
}

TEST(ParamOverlay, AnswersAsAMemberwiseCopyWithTheFixedFieldsSet) {
    Layers layers;
    ParamOverlay overlay(layers.base);
    ParamSet copy(layers.base);
    layers.fix(overlay);
    layers.fix(copy);
    expectSameReads(overlay, copy);

    // Writes, refused ones included, land in the overlay alone.
    for (ParamSet* p : {static_cast<ParamSet*>(&overlay), &copy}) {
        // Ids 2, 3 and 5 replace values the base holds, while 8 adds one it lacks.
        p->setReal(2, -1.0);
        p->setString(8, "new");
        p->setInt(3, -7);
        p->setCurve(5, CurveParam("id", 0.0, 1.0, 0.0, 0.0));
        EXPECT_FALSE(p->setReal(6000, 9.0));
        EXPECT_FALSE(p->setLink(1006, nullptr));
    }
    expectSameReads(overlay, copy);
    EXPECT_EQ(layers.base.getReal(2), 2.5);
    EXPECT_EQ(layers.base.getInt(3), 7);
    EXPECT_EQ(layers.base.getCurve(5)->evaluate(0.5), layers.curve.evaluate(0.5));
    // Starts as true, so the check below passes only if getString clears it.
    bool found = true;
    layers.base.getString(8, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(layers.base.globalMatrix, Matrix4());
    EXPECT_EQ(layers.base.growth, 1.0);
    EXPECT_EQ(layers.base.geometryLink, nullptr);
    EXPECT_EQ(layers.base.getLink(ParamId::PathLink), &layers.path);
}

TEST(ParamOverlay, AnEvaluationThatOnlyReadsAllocatesNothing) {
    Layers layers;
    // Counted after Layers is built, since filling the base may allocate. The inner block ends the
    // overlay's life before the second count.
    const uint64_t before = allocation::count();
    {
        ParamOverlay overlay(layers.base);
        layers.fix(overlay);
        // Without the curve the reads give 2.5 + 7 + 2 + 0.5, and the bool adds 1, so sum is 13
        // plus the curve's value at 0.25.
        double sum = overlay.getReal(2) + overlay.getInt(3) + overlay.getVector(4).y +
                     overlay.getCurve(5)->evaluate(0.25) + overlay.getReal(ParamId::Growth);
        sum += overlay.getBool(6) ? 1.0 : 0.0;
        EXPECT_NE(overlay.getLink(7), nullptr);
        EXPECT_GT(sum, 0.0);
    }
    EXPECT_EQ(allocation::count(), before);
}

}  // namespace
}  // namespace sylvo::test
