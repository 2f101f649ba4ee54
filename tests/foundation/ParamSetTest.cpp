/*
 * Checks the parameter set's typed values, which are looked up by 64-bit id, and the rules around
 * them: neutral answers for absent ids, ids that read a public field, refused writes, clearing,
 * copying and the lifetime of curve pointers. The optional found flag tells an absent value from a
 * stored zero or null. FakeProxy stands in for a linked object, and flat makes curves whose
 * constant value shows which curve was read.
 */
#include "foundation/ParamSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <random>

#include "foundation/CurveParam.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ObjectProxy.h"
#include "foundation/SplineCurve.h"

using sylvo::CurveParam;
using sylvo::Matrix4;
using sylvo::ObjectProxy;
using sylvo::ParamSet;
using sylvo::Vector;

namespace {

// A proxy that may or may not be a curve or a mesh.
class FakeProxy : public ObjectProxy {
public:
    // The proxy does not own the two views, so they have to outlive it. A null means that the
    // object is not a curve, or not a mesh.
    FakeProxy(sylvo::CurveBase* curve, sylvo::PolygonMesh* mesh) : curve_(curve), mesh_(mesh) {}
    std::string getName() const override { return "fake"; }
    Matrix4 getGlobalMatrix() const override { return Matrix4(); }
    Matrix4 getLocalMatrix() const override { return Matrix4(); }
    sylvo::CurveBase* splineView() override { return curve_; }
    sylvo::PolygonMesh* meshView() override { return mesh_; }
    double rayDistance(const Vector&, const Vector&, bool) override { return -1.0; }

private:
    sylvo::CurveBase* curve_;
    sylvo::PolygonMesh* mesh_;
};

// A curve that reads `value` everywhere.
CurveParam flat(double value) { return CurveParam("id", -10, 10, value, value); }

bool isIdentity(const Matrix4& m) { return m == Matrix4(); }

}  // namespace

TEST(ParamSet, AbsentIdsGiveNeutralAnswers) {
    ParamSet p;
    // The flag is set to true before the getters run, since a getter that failed to write it would
    // otherwise go unnoticed.
    bool found = true;
    EXPECT_EQ(p.getString(1, &found), "");
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(p.getReal(1, &found), 0.0);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(p.getInt(1, &found), 0);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(p.getVector(1, &found), Vector());
    EXPECT_FALSE(found);
    found = true;
    // 1234 is neither of the two matrix ids that read a field, 1004 and 1005.
    EXPECT_TRUE(isIdentity(p.getMatrix(1234, &found)));
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(p.getCurve(1, &found), nullptr);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_FALSE(p.getBool(1, &found));
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(p.getLink(9006, &found), nullptr);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(p.getLinkedSpline(9006, &found), nullptr);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(p.getLinkedMesh(9006, &found), nullptr);
    EXPECT_FALSE(found);
    // Without a flag the getters answer all the same.
    EXPECT_EQ(p.getReal(1), 0.0);
}

TEST(ParamSet, StoredValuesReadBack) {
    ParamSet p;
    FakeProxy proxy(nullptr, nullptr);
    // One id serves six types at once without conflict, because the type is part of the lookup.
    EXPECT_TRUE(p.setString(10, "leaf"));
    EXPECT_TRUE(p.setReal(10, 2.5));
    EXPECT_TRUE(p.setInt(10, -7));
    EXPECT_TRUE(p.setVector(10, {1, 2, 3}));
    EXPECT_TRUE(p.setCurve(10, flat(0.25)));
    EXPECT_TRUE(p.setBool(10, true));
    EXPECT_TRUE(p.setLink(9006, &proxy));
    EXPECT_TRUE(p.setReal(10, 3.5));  // overwrites
    bool found = false;
    EXPECT_EQ(p.getString(10, &found), "leaf");
    EXPECT_TRUE(found);
    EXPECT_EQ(p.getReal(10), 3.5);
    EXPECT_EQ(p.getInt(10), -7);
    EXPECT_EQ(p.getVector(10), Vector(1, 2, 3));
    ASSERT_NE(p.getCurve(10, &found), nullptr);
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(p.getCurve(10)->evaluate(0.5), 0.25);
    EXPECT_TRUE(p.getBool(10));
    found = false;
    EXPECT_EQ(p.getLink(9006, &found), &proxy);
    EXPECT_TRUE(found);
}

// Ids set in any order, again and again (none of them a fixed field's), read back as an ordered map of the
// same writes would answer them, before and after a copy.
TEST(ParamSet, ManyIdsInAnyOrderReadBackAsAMapWould) {
    std::mt19937_64 random(11);
    const int64_t extremes[] = {std::numeric_limits<int64_t>::min(), -1, 0, 1, std::numeric_limits<int64_t>::max()};
    ParamSet p;
    std::map<int64_t, int32_t> ints;
    std::map<int64_t, double> reals;
    for (int k = 0; k < 400; ++k) {
        // The first five writes take the extreme ids; the others fall in -40 to 56, so 395 writes
        // share 97 ids and many overwrite earlier ones. The cast comes before the subtraction
        // because random() is unsigned and would wrap instead of going negative.
        const int64_t id = k < 5 ? extremes[k] : static_cast<int64_t>(random() % 97) - 40;
        ASSERT_TRUE(p.setInt(id, k));
        ints[id] = k;
        // Reals go in for one write in three, so some ids can have an int without a real and the
        // two types must be told apart.
        if (k % 3 == 0) {
            ASSERT_TRUE(p.setReal(id, k * 0.5));
            reals[id] = k * 0.5;
        }
    }
    ParamSet copy = p;
    for (ParamSet* set : {&p, &copy}) {
        // The range runs past -40 and 56 on both sides, so ids that were never written are asked
        // for as well.
        for (int64_t id = -45; id <= 60; ++id) {
            bool found = false;
            const auto it = ints.find(id);
            EXPECT_EQ(set->getInt(id, &found), it == ints.end() ? 0 : it->second) << id;
            EXPECT_EQ(found, it != ints.end()) << id;
            const auto real = reals.find(id);
            EXPECT_EQ(set->getReal(id, &found), real == reals.end() ? 0.0 : real->second) << id;
            EXPECT_EQ(found, real != reals.end()) << id;
        }
        // The smallest and largest 64-bit ids lie outside the loop above.
        for (int64_t id : extremes) EXPECT_EQ(set->getInt(id), ints.at(id)) << id;
    }
}

TEST(ParamSet, FixedFieldsAnswerTheirIds) {
    ParamSet p;
    bool found = false;
    EXPECT_TRUE(isIdentity(p.getMatrix(1004, &found)));
    EXPECT_TRUE(found);
    EXPECT_EQ(p.getReal(6000), 1.0);
    EXPECT_EQ(p.getReal(6003), 1.0);
    EXPECT_EQ(p.getReal(6004), 1.0);
    EXPECT_EQ(p.getInt(6001), 0);
    EXPECT_EQ(p.getInt(6002), 1);
    for (int64_t id : {1006, 1007, 1120}) {
        found = false;
        // Null and found together: the field exists but links nothing, unlike an absent id, which
        // is not found.
        EXPECT_EQ(p.getLink(id, &found), nullptr);
        EXPECT_TRUE(found) << id;
    }

    FakeProxy a(nullptr, nullptr), b(nullptr, nullptr), c(nullptr, nullptr);
    // The fields are public and written directly; the getters must answer with the new values at
    // once.
    p.globalMatrix = Matrix4::translation({1, 0, 0});
    p.localMatrix = Matrix4::scale(2);
    p.growth = 0.5;
    p.thickness = 0.25;
    p.density = 4;
    p.instanceIndex = 3;
    p.instanceCount = 9;
    p.geometryLink = &a;
    p.pathLink = &b;
    p.rayTarget = &c;
    EXPECT_EQ(p.getMatrix(1004), Matrix4::translation({1, 0, 0}));
    EXPECT_EQ(p.getMatrix(1005), Matrix4::scale(2));
    EXPECT_EQ(p.getReal(6000), 0.5);
    EXPECT_EQ(p.getReal(6003), 0.25);
    EXPECT_EQ(p.getReal(6004), 4.0);
    EXPECT_EQ(p.getInt(6001), 3);
    EXPECT_EQ(p.getInt(6002), 9);
    EXPECT_EQ(p.getLink(1006), &a);
    EXPECT_EQ(p.getLink(1007), &b);
    EXPECT_EQ(p.getLink(1120), &c);
}

TEST(ParamSet, WritesThatCannotBeReadBackAreRefused) {
    ParamSet p;
    FakeProxy proxy(nullptr, nullptr);
    EXPECT_FALSE(p.setMatrix(1004, Matrix4::scale(3)));
    // Unlike the other types, a matrix is refused under an ordinary id as well.
    EXPECT_FALSE(p.setMatrix(77, Matrix4::scale(3)));
    EXPECT_TRUE(isIdentity(p.getMatrix(1004)));
    for (int64_t id : {6000, 6003, 6004}) {
        EXPECT_FALSE(p.setReal(id, 0.5)) << id;
        // 1.0 is the default of the three fields, so the refused 0.5 reached neither the field nor
        // a stored value that hides it.
        EXPECT_EQ(p.getReal(id), 1.0) << id;
    }
    EXPECT_FALSE(p.setInt(6001, 5));
    EXPECT_FALSE(p.setInt(6002, 5));
    EXPECT_EQ(p.getInt(6002), 1);
    for (int64_t id : {1006, 1007, 1120}) {
        EXPECT_FALSE(p.setLink(id, &proxy)) << id;
        EXPECT_EQ(p.getLink(id), nullptr) << id;
    }
    // The fixed ids are only fixed for their own type.
    EXPECT_TRUE(p.setInt(6000, 5));
    EXPECT_EQ(p.getInt(6000), 5);
}

TEST(ParamSet, LinkedViewsReportWhetherAViewCameBack) {
    sylvo::SplineCurve curve;
    sylvo::MemoryMesh mesh;
    FakeProxy curveProxy(&curve, nullptr), meshProxy(nullptr, &mesh);
    ParamSet p;
    p.geometryLink = &meshProxy;
    p.setLink(2000, &curveProxy);
    bool found = true;
    // Here found tells whether the view exists, not whether the link does: 1006 gives a mesh but
    // no curve.
    EXPECT_EQ(p.getLinkedSpline(1006, &found), nullptr);  // linked, but not a curve
    EXPECT_FALSE(found);
    EXPECT_EQ(p.getLinkedMesh(1006, &found), &mesh);
    EXPECT_TRUE(found);
    EXPECT_EQ(p.getLinkedSpline(2000, &found), &curve);
    EXPECT_TRUE(found);
    EXPECT_EQ(p.getLinkedMesh(2000, &found), nullptr);
    EXPECT_FALSE(found);
    // getLink reports the same null field as found; the linked getters do not.
    EXPECT_EQ(p.getLinkedSpline(1007, &found), nullptr);  // fixed link, null
    EXPECT_FALSE(found);
}

TEST(ParamSet, ClearEmptiesMapsAndKeepsFixedFields) {
    ParamSet p;
    p.instanceIndex = 4;
    p.setInt(1000, 12);
    p.setCurve(1000, flat(1));
    p.setString(1000, "x");
    // geometryLink is null at this point, so the entry holds a null link, and only found can show
    // afterwards that clear removed it.
    ASSERT_TRUE(p.setLink(3000, p.geometryLink));
    p.clear();
    bool found = true;
    EXPECT_EQ(p.getInt(1000, &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(p.getCurve(1000), nullptr);
    EXPECT_EQ(p.getString(1000), "");
    EXPECT_EQ(p.getLink(3000, &found), nullptr);
    EXPECT_FALSE(found);
    EXPECT_EQ(p.getInt(6001), 4);
}

TEST(ParamSet, CurvePointersSurviveOtherInsertsAndSeeReplacement) {
    ParamSet p;
    p.setCurve(500, flat(0.5));
    // Held across 999 inserts with ids on both sides of 500; the curve must not move in memory, or
    // the pointer would dangle.
    CurveParam* held = p.getCurve(500);
    ASSERT_NE(held, nullptr);
    for (int64_t id = 0; id < 1000; ++id) {
        if (id != 500) p.setCurve(id, flat(static_cast<double>(id) / 1000));
    }
    EXPECT_EQ(p.getCurve(500), held);
    EXPECT_DOUBLE_EQ(held->evaluate(0.3), 0.5);
    // Replacing writes into the existing curve, so the held pointer stays valid and reads the new
    // value.
    p.setCurve(500, flat(-2));
    EXPECT_EQ(p.getCurve(500), held);
    EXPECT_DOUBLE_EQ(held->evaluate(0.3), -2.0);
}

TEST(ParamSet, CopiesAreIndependentButShareProxies) {
    FakeProxy proxy(nullptr, nullptr), other(nullptr, nullptr);
    ParamSet original;
    original.setReal(1, 1.5);
    original.setCurve(2, flat(0.75));
    original.setLink(3, &proxy);
    original.geometryLink = &proxy;
    original.growth = 0.5;

    ParamSet copy(original);
    EXPECT_EQ(copy.getReal(1), 1.5);
    EXPECT_EQ(copy.getReal(6000), 0.5);
    EXPECT_EQ(copy.getLink(3), &proxy);
    EXPECT_EQ(copy.getLink(1006), &proxy);
    ASSERT_NE(copy.getCurve(2), nullptr);
    // The copy has a curve object of its own, while links are copied as plain pointers to the same
    // proxy.
    EXPECT_NE(copy.getCurve(2), original.getCurve(2));
    EXPECT_DOUBLE_EQ(copy.getCurve(2)->evaluate(0.1), 0.75);

    copy.setReal(1, 9);
    copy.setCurve(2, flat(0.1));
    copy.setLink(3, &other);
    copy.growth = 0.25;
    copy.geometryLink = &other;
    // The clear comes last, after the single changes, so both kinds of change are tried before the
    // original is read again.
    copy.clear();
    EXPECT_EQ(original.getReal(1), 1.5);
    EXPECT_DOUBLE_EQ(original.getCurve(2)->evaluate(0.1), 0.75);
    EXPECT_EQ(original.getLink(3), &proxy);
    EXPECT_EQ(original.getReal(6000), 0.5);
    EXPECT_EQ(original.getLink(1006), &proxy);
}
