// The scene builder's generator objects: their children by role, their
// values straight in the container, names and registration.
#include "Branch.h"
#include "C4dCurvatureSpline.h"
#include "Hydra.h"
#include "PhyllotaxisOb.h"
#include "SceneBuilderHost.h"
#include "Tropism.h"
#include "Variation.h"

namespace {

using scenebuilder::record;
using scenebuilder::rows;
using scenebuilder::SceneBuilderHost;

// Creates each generator through the builder and reads its container back by id. Each curve
// argument within a call gets its own pair of end values, so a curve stored under the wrong id
// fails the comparison instead of passing by chance.
struct SceneGenerators : SceneBuilderHost {
    // A curve told apart from the others by its end values. The same one
    // for the same values: a curve's copies share its parsed expression,
    // and only they compare equal.
    const sylvo::CurveParam& curve(double start, double end) {
        // The returned reference stays valid while further curves are added, since a map does not
        // move its elements. This matters because one builder call asks for up to eight curves in
        // a single argument list.
        auto it = curves.find({start, end});
        if (it == curves.end()) it = curves.emplace(std::make_pair(start, end), sylvo::CurveParam("id", -10.0, 10.0, start, end)).first;
        return it->second;
    }
    // A Branch over the path with the given profile, every curve its own.
    std::string branch(const std::string& name, const std::string& profile, const std::string& path,
                       bool twoPerNode = false, int preset = 0) {
        // The values fixed here are the ones the Branch test reads back: 0.75 at 1103, 12.5 at
        // 1301, the preset at 1349 and the curves in the order of its table.
        sylvo::ComponentInfo info = record(name);
        // An offset of 2 along the engine's y axis, which has to come back as z = 2 on the host
        // object.
        info.transform(3, 1) = 2.0;
        return builder->createBranch(info, profile, path, true, false, true, curve(1, 2), twoPerNode, true,
                                     curve(3, 4), false, curve(5, 6), curve(7, 8), curve(9, 10), curve(-1, -2),
                                     curve(-3, -4), true, curve(-5, -6), preset, 0.75, 12.5);
    }
    // Two points, from the origin to 1 along the engine's y axis, are enough for a path that a
    // generator can take as a child.
    std::string path(const std::string& name) {
        return builder->createPathFromPoints(name, false, sylvo::Matrix4(), 0, false, 0, {{0, 0, 0}, {0, 1, 0}});
    }
    // A container of a freshly allocated object of the type.
    std::map<std::pair<double, double>, sylvo::CurveParam> curves;

    // Two curves made apart, alike in expression and values.
    static bool sameCurveShape(const c4d::BaseContainer& a, const c4d::BaseContainer& b, c4d::Long id) {
        // Curves made separately do not share a parsed expression, so the curve type's own
        // comparison would call them different. The expression and five samples are compared
        // instead.
        const auto* x = static_cast<const CurveData*>(a.GetCustomDataType(id, CurveDataTypeClass::ID));
        const auto* y = static_cast<const CurveData*>(b.GetCustomDataType(id, CurveDataTypeClass::ID));
        if (!x || !y || x->getExpression() != y->getExpression()) return false;
        // The samples include both ends, and they must match exactly, without a tolerance.
        for (double u : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            if (x->evaluateSpline(u) != y->evaluateSpline(u)) return false;
        }
        return true;
    }

    // The container is copied before the object is freed, so the result outlives the object and
    // leaves no node behind to upset the live counts.
    static c4d::BaseContainer defaults(c4d::Long type) {
        c4d::BaseObject* o = c4d::BaseObject::Alloc(type);
        c4d::BaseContainer data = *o->GetDataInstance();
        c4d::BaseObject::Free(o);
        return data;
    }
};

TEST_F(SceneGenerators, NewGeneratorsStartWithTheirInitialisation) {
    {
        const c4d::BaseContainer branch = defaults(BranchObject::ID);
        // The fallback is true where false is expected, so a missing entry fails the check. The
        // other checks for false in these tests work the same way.
        EXPECT_FALSE(branch.GetBool(1115, true));
        EXPECT_EQ(branch.GetLong(1349), 1);
        EXPECT_EQ(branch.GetLong(1005), 5);
        const c4d::BaseContainer spline = defaults(C4dCurvatureSpline::ID);
        EXPECT_EQ(spline.GetLong(1001), 3);
        EXPECT_EQ(spline.GetLong(1003), 8);
        // The angle is kept in radians: 5 degrees is about 0.0873.
        EXPECT_NEAR(spline.GetReal(1004), 5.0 * M_PI / 180.0, 1e-15);
        EXPECT_TRUE(defaults(VariationObject::ID).GetBool(1115));
        EXPECT_FALSE(defaults(HydraObject::ID).GetBool(1115, true));
    }

    // through the parameter interface a node-flap change clears the preset;
    // straight into the container it does not
    c4d::BaseObject* o = c4d::BaseObject::Alloc(BranchObject::ID);
    {
        c4d::GeData flap;
        flap.SetCustomDataType(CurveDataTypeClass::ID, CurveData(curve(0, 1)));
        // Writing through the container instance bypasses the object's parameter handling, so the
        // preset keeps its initial 1 here and drops to 0 only after the SetParameter call below.
        o->GetDataInstance()->SetData(1305, flap);
        EXPECT_EQ(o->GetDataInstance()->GetLong(1349), 1);
        o->SetParameter(c4d::DescID(1305), flap, c4d::DESCFLAGS_SET_0);
        EXPECT_EQ(o->GetDataInstance()->GetLong(1349), 0);
    }
    // Neither the builder nor the document owns this object, so it must be freed by hand before
    // the live blocks are compared.
    c4d::BaseObject::Free(o);
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(SceneGenerators, ABranchTakesItsProfileThenItsPathAndEveryValueAsGiven) {
    const std::string track = path("Track");
    const std::string ring = builder->createCircle("Ring", sylvo::Matrix4(), 8, 1.0);
    // The first round uses the ring and track made above. The second makes new ones, because those
    // two are already children of the first Branch.
    for (bool two : {true, false}) {
        const std::string p = two ? ring : builder->createCircle("Ring", sylvo::Matrix4(), 8, 1.0);
        const std::string t = two ? track : path("Track");
        const std::string name = branch("Stem", p, t, two, 5);
        c4d::BaseObject* b = object(name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetType(), BranchObject::ID);
        EXPECT_EQ(nameOf(b), "Stem");
        EXPECT_NEAR(b->GetMl().off.z, 2.0, 1e-12);  // engine y
        // Node names read the same in both rounds, so names alone could not show that the right
        // objects were taken. The two checks below compare pointers for that.
        ASSERT_EQ(childNames(b), (std::vector<std::string>{"Ring", "Track"}));
        EXPECT_EQ(b->GetDown(), object(p));
        EXPECT_EQ(b->GetDown()->GetNext(), object(t));
        const c4d::BaseContainer& d = *b->GetDataInstance();
        EXPECT_EQ(d.GetReal(1103), 0.75);
        EXPECT_TRUE(d.GetBool(1106));
        EXPECT_FALSE(d.GetBool(1114, true));
        EXPECT_TRUE(d.GetBool(1134));
        EXPECT_EQ(d.GetReal(1301), 12.5);
        EXPECT_TRUE(d.GetBool(1302));
        EXPECT_FALSE(d.GetBool(1323, true));
        EXPECT_TRUE(d.GetBool(1330));
        // The flag is stored as a number, 2 with two per node and 1 without, which is why both
        // rounds are needed.
        EXPECT_EQ(d.GetLong(1308), two ? 2 : 1);
        EXPECT_EQ(d.GetLong(1349), 5);
        // A fresh Branch holds 5 here, so finding 4 shows that the entry is changed while the
        // builder makes the object.
        EXPECT_EQ(d.GetLong(1005), 4);
        // Rows follow the order of the curve arguments in branch(). The ids do not rise with them:
        // the second curve goes to 1304 and the third to 1303, so swapping those two would fail.
        const struct {
            c4d::Long id;
            double start, end;
        } curves[] = {{1104, 1, 2}, {1304, 3, 4}, {1303, 5, 6}, {1305, 7, 8},
                      {1306, 9, 10}, {1307, -1, -2}, {1309, -3, -4}, {1310, -5, -6}};
        // curve() hands back the same object that was passed to the builder, and the stored copy
        // shares its expression, so the two compare equal.
        for (const auto& c : curves) EXPECT_TRUE(storedCurveIs(b, c.id, curve(c.start, c.end))) << c.id;
        // what is not written keeps the Branch's own initial value
        const c4d::BaseContainer fresh = defaults(BranchObject::ID);
        for (c4d::Long id : {1311, 1121, 1130, 1131}) EXPECT_EQ(d.GetData(id), fresh.GetData(id)) << id;
        // For 1120 only the presence of a value is compared with a fresh Branch, not its content.
        EXPECT_EQ(d.GetDataPointer(1120) != nullptr, fresh.GetDataPointer(1120) != nullptr);
    }
    // the role children were placed directly: a later placement of the path
    // is its first through insertUnder, yet it becomes an Instance
    ASSERT_TRUE(builder->insertUnder("Stem", ""));
    ASSERT_TRUE(builder->insertUnder(track, "Stem"));
    // The Instance comes after the two role children, so the profile and the path keep the first
    // and second place.
    EXPECT_EQ(childNames(object("Stem")), (std::vector<std::string>{"Ring", "Track", "Track_Instance"}));
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(SceneGenerators, ABranchWithoutAProfileGetsAnUnregisteredPlaceholder) {
    for (const std::string profile : {"", "Nowhere"}) {
        // Counted before the path is made in the next line, so a registered placeholder would
        // raise the difference from 2 to 3.
        const size_t registered = builder->objects().size();
        const std::string name = branch("Stem", profile, path("Track"));
        c4d::BaseObject* b = object(name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(childNames(b), (std::vector<std::string>{"Stem_Undefined", "Track"}));
        c4d::BaseObject* placeholder = b->GetDown();
        EXPECT_EQ(placeholder->GetType(), c4d::Onull);
        // The Branch itself is offset by 2, but its placeholder stays at the identity and does not
        // take over the record's transform.
        EXPECT_EQ(placeholder->GetMl(), c4d::Matrix());
        EXPECT_EQ(placeholder->GetEditorMode(), c4d::MODE_UNDEF);
        EXPECT_EQ(placeholder->GetFirstTag(), nullptr);
        EXPECT_EQ(builder->objects().size(), registered + 2);  // the path and the Branch
        // The placeholder can be reached only as a child of its Branch, so placing it by name is
        // refused.
        EXPECT_FALSE(builder->insertUnder("Stem_Undefined", ""));
    }
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(SceneGenerators, ABranchWithoutARegisteredPathMakesNothing) {
    settings.SetBool(2005, true);
    const std::string ring = builder->createCircle("Ring", sylvo::Matrix4(), 8, 1.0);
    // The ring is made before both counts are taken, so the comparisons cover the refused calls
    // alone.
    const size_t registered = builder->objects().size();
    const uint64_t before = allocations();
    EXPECT_EQ(branch("Stem", ring, ""), "");
    EXPECT_EQ(branch("Stem", ring, "Track"), "");
    // The count only grows, even when a block is freed again, so an equal count means that the
    // refusal came before the host allocated anything.
    EXPECT_EQ(allocations(), before);
    EXPECT_EQ(builder->objects().size(), registered);
    // The profile was valid and registered, yet a refused Branch must not have taken it as a
    // child.
    EXPECT_EQ(object(ring)->GetUp(), nullptr);
    EXPECT_EQ(doc->GetFirstObject(), nullptr);
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(SceneGenerators, APhyllotaxisHoldsItsProfileAndItsValues) {
    const std::string profile = path("Profile");
    sylvo::ComponentInfo info = record("Ball");
    // Hidden in the record becomes editor mode off on the object, checked below.
    info.hidden = true;
    const std::string name = builder->createPhyllotaxis(info, profile, curve(1, 2), curve(3, 4), true, false,
                                                        curve(5, 6), true, 20.7, 0.3);
    c4d::BaseObject* p = object(name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetType(), PhyllotaxisObject::ID);
    EXPECT_EQ(childNames(p), (std::vector<std::string>{"Profile"}));
    EXPECT_EQ(p->GetEditorMode(), c4d::MODE_OFF);
    const c4d::BaseContainer& d = *p->GetDataInstance();
    // The value must come back as 20.7, so it may not be cut to a whole number on its way into the
    // container.
    EXPECT_EQ(d.GetReal(1500), 20.7);
    EXPECT_EQ(d.GetReal(1505), 0.3);
    EXPECT_TRUE(d.GetBool(1105));
    EXPECT_FALSE(d.GetBool(1504, true));
    EXPECT_TRUE(d.GetBool(1507));
    // The first curve argument goes to 1506, the second to 1503 and the third to 1508. Their end
    // values differ, so a changed order shows.
    EXPECT_TRUE(storedCurveIs(p, 1506, curve(1, 2)));
    EXPECT_TRUE(storedCurveIs(p, 1503, curve(3, 4)));
    EXPECT_TRUE(storedCurveIs(p, 1508, curve(5, 6)));
    // no profile, or one that names no object: nothing is made
    const size_t registered = builder->objects().size();
    // Taken after the successful object and its curves exist, so only the refused calls can change
    // it.
    const uint64_t before = allocations();
    for (const std::string missing : {"", "Nowhere"}) {
        EXPECT_EQ(builder->createPhyllotaxis(info, missing, curve(1, 2), curve(3, 4), true, false, curve(5, 6), true,
                                             20.7, 0.3),
                  "");
    }
    EXPECT_EQ(allocations(), before);
    EXPECT_EQ(builder->objects().size(), registered);
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(SceneGenerators, AHydraHasNoChildrenAndLeavesItsNodeGrowthAlone) {
    sylvo::ComponentInfo info = record("Whorl");
    // Smooth in the record is what should bring the Phong tag checked below.
    info.smooth = true;
    const std::string name =
        builder->createHydra(info, true, curve(1, 2), curve(3, 4), 1, curve(5, 6), curve(7, 8), 6.0, 2.5);
    c4d::BaseObject* h = object(name);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetType(), HydraObject::ID);
    EXPECT_EQ(h->GetDown(), nullptr);
    ASSERT_NE(h->GetTag(c4d::Tphong), nullptr);
    const c4d::BaseContainer& d = *h->GetDataInstance();
    EXPECT_EQ(d.GetReal(1500), 6.0);
    EXPECT_EQ(d.GetReal(1501), 2.5);
    EXPECT_TRUE(d.GetBool(1105));
    EXPECT_EQ(d.GetLong(1605), 1);
    // The four curve arguments land in 1603, 1601, 1602 and 1503, in that order and not in the
    // order of the ids.
    EXPECT_TRUE(storedCurveIs(h, 1603, curve(1, 2)));
    EXPECT_TRUE(storedCurveIs(h, 1601, curve(3, 4)));
    EXPECT_TRUE(storedCurveIs(h, 1602, curve(5, 6)));
    EXPECT_TRUE(storedCurveIs(h, 1503, curve(7, 8)));
    {
        const c4d::BaseContainer fresh = defaults(HydraObject::ID);
        // The builder gets no argument for this curve. Each Hydra makes its own initial one, so it
        // is compared by shape and not through storedCurveIs.
        EXPECT_TRUE(sameCurveShape(d, fresh, 1303));
        EXPECT_EQ(d.GetData(1323), fresh.GetData(1323));
    }
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(SceneGenerators, SwitchVariationsAreVisibleAtTheIdentityAndNumberedWhenTaken) {
    EXPECT_EQ(builder->createVariation("Switch_2", 3, 4357, 2), "Switch_2");
    // The number is added to the end of the whole name, so the second key is Switch_21: Switch_2
    // followed by 1, not a twenty-first switch. Only the key changes, and both nodes keep the name
    // Switch_2.
    EXPECT_EQ(builder->createVariation("Switch_2", 3, 4357, 2), "Switch_21");
    for (const char* name : {"Switch_2", "Switch_21"}) {
        c4d::BaseObject* v = object(name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->GetType(), VariationObject::ID);
        EXPECT_EQ(nameOf(v), "Switch_2");
        EXPECT_EQ(v->GetMl(), c4d::Matrix());
        EXPECT_EQ(v->GetEditorMode(), c4d::MODE_UNDEF);
        EXPECT_EQ(v->GetRenderMode(), c4d::MODE_UNDEF);
        EXPECT_EQ(v->GetFirstTag(), nullptr);
        // The numeric arguments 3, 4357 and 2 go to 1000, 1001 and 1002 in the order given.
        EXPECT_EQ(v->GetDataInstance()->GetLong(1000), 3);
        EXPECT_EQ(v->GetDataInstance()->GetLong(1001), 4357);
        EXPECT_EQ(v->GetDataInstance()->GetLong(1002), 2);
        // The builder gets no argument for this flag. It is the initial value of a new Variation,
        // which building must leave in place.
        EXPECT_TRUE(v->GetDataInstance()->GetBool(1115));
    }
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(SceneGenerators, TropismsAndCurvatureSplinesAreOnlyNamed) {
    EXPECT_EQ(builder->createTropism("Phototropism", 1, 2, curve(1, 2)), "Phototropism");
    // The second Tropism has different values under the same name, so the checks below also show
    // that it gets a key of its own and does not replace the first.
    EXPECT_EQ(builder->createTropism("Phototropism", 0, 1, curve(3, 4)), "Phototropism1");
    EXPECT_EQ(builder->createTropism("", 0, 1, curve(3, 4)), "");
    EXPECT_EQ(builder->createTropism("", 0, 1, curve(3, 4)), "1");
    EXPECT_EQ(nameOf(object("")), "");
    c4d::BaseObject* first = object("Phototropism");
    c4d::BaseObject* second = object("Phototropism1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (c4d::BaseObject* t : {first, second}) {
        EXPECT_EQ(t->GetType(), TropismObject::ID);
        EXPECT_EQ(nameOf(t), "Phototropism");
        EXPECT_FALSE(t->GetDataInstance()->GetBool(7003, true));
        EXPECT_EQ(t->GetDataInstance()->GetDataPointer(7002), nullptr);
    }
    // The two numbers differ, 1 and 2, so storing them the wrong way round would be noticed.
    EXPECT_EQ(first->GetDataInstance()->GetLong(1101), 1);
    EXPECT_EQ(first->GetDataInstance()->GetLong(7000), 2);
    EXPECT_TRUE(storedCurveIs(first, 7001, curve(1, 2)));

    // Each curve is constant at the position of its argument, 1 to 6, so the table below can name
    // a curve by a single number.
    const std::string cs = builder->createCurvatureSpline("Spine", true, curve(1, 1), curve(2, 2), curve(3, 3),
                                                          curve(4, 4), curve(5, 5), curve(6, 6), 9.0, 1.5, 40.0);
    c4d::BaseObject* s = object(cs);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetType(), C4dCurvatureSpline::ID);
    const c4d::BaseContainer& d = *s->GetDataInstance();
    EXPECT_EQ(d.GetReal(1102), 9.0);
    EXPECT_TRUE(d.GetBool(1105));
    EXPECT_EQ(d.GetReal(1201), 1.5);
    EXPECT_EQ(d.GetReal(1202), 40.0);
    // rotations x, y, z are 1, 2, 3 and translations 4, 5, 6: z before y
    const struct {
        c4d::Long id;
        double value;
    } ids[] = {{1203, 1}, {1204, 3}, {1205, 2}, {1206, 4}, {1207, 6}, {1208, 5}};
    for (const auto& c : ids) EXPECT_TRUE(storedCurveIs(s, c.id, curve(c.value, c.value))) << c.id;
    {
        const c4d::BaseContainer fresh = defaults(C4dCurvatureSpline::ID);
        // These entries are not among the arguments, so they must still equal those of a fresh
        // spline.
        for (c4d::Long id : {1001, 1003, 1004}) EXPECT_EQ(d.GetData(id), fresh.GetData(id)) << id;
    }
    EXPECT_EQ(builder->createCurvatureSpline("", true, curve(1, 1), curve(2, 2), curve(3, 3), curve(4, 4),
                                             curve(5, 5), curve(6, 6), 9.0, 1.5, 40.0),
              "");

    // no matrix, mode or tag, whatever a record would have said
    for (c4d::BaseObject* o : {first, second, s}) {
        EXPECT_EQ(o->GetMl(), c4d::Matrix());
        EXPECT_EQ(o->GetEditorMode(), c4d::MODE_UNDEF);
        EXPECT_EQ(o->GetRenderMode(), c4d::MODE_UNDEF);
        EXPECT_EQ(o->GetFirstTag(), nullptr);
    }
    EXPECT_TRUE(cleanAfterFree());
}

}  // namespace
