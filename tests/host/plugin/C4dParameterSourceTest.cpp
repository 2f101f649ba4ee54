// The host parameter source: container reads and writes, the ids answered
// from the scene, and the variables bound on curves.
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "AdapterHost.h"
#include "AxisConversion.h"
#include "C4dObjectProxy.h"
#include "C4dParameterSource.h"
#include "foundation/CurveParam.h"

namespace {

using Getter = std::function<double(C4dParameterSource&, int64_t, bool*)>;

// These wrappers bring every getter to one signature with a double result, so that a table row can
// hold any of them. Numbers pass through, while other types are reduced to one number that tells
// the cases apart.
double real(C4dParameterSource& s, int64_t id, bool* f) { return s.getReal(id, f); }
double integer(C4dParameterSource& s, int64_t id, bool* f) { return s.getInt(id, f); }
double boolean(C4dParameterSource& s, int64_t id, bool* f) { return s.getBool(id, f) ? 1.0 : 0.0; }
// Only the length is compared: the name "leaf" gives 4, and a missing string gives 0.
double stringLength(C4dParameterSource& s, int64_t id, bool* f) { return double(s.getString(id, f).size()); }
double vectorX(C4dParameterSource& s, int64_t id, bool* f) { return s.getVector(id, f).x; }
// Row 3 of an engine matrix is its translation, so element (3, 0) is the x offset, 3 for leaf.
double matrixOffsetX(C4dParameterSource& s, int64_t id, bool* f) { return s.getMatrix(id, f)(3, 0); }
double linkSet(C4dParameterSource& s, int64_t id, bool* f) { return s.getLink(id, f) ? 1.0 : 0.0; }
double curveSet(C4dParameterSource& s, int64_t id, bool* f) { return s.getCurve(id, f) ? 1.0 : 0.0; }

// leaf (container values, name "leaf", at x = 3) under mid, under a Branch;
// mid carries a SylvoTag. The source is bound to leaf, to leaf's container
// alone, or to nothing.
struct Scene : AdapterHost {
    // Builds the whole tree in the document and gives each level the values the rows expect. The
    // order matters: the objects are linked before any source reads them, since the answers depend
    // on what lies above leaf.
    Scene() {
        doc = c4d::BaseDocument::Alloc();
        branch = c4d::BaseObject::Alloc(BranchObject::ID);
        mid = null("mid");
        leaf = null("leaf");
        doc->InsertObject(branch, nullptr, nullptr);
        mid->InsertUnder(branch);
        leaf->InsertUnder(mid);
        leaf->SetMl(c4d::MatrixMove(c4d::Vector(3, 0, 0)));
        c4d::BaseContainer* bc = leaf->GetDataInstance();
        bc->SetReal(2000, 2.5);
        bc->SetLong(2001, 7);
        // False is stored on purpose, because an absent bool reads true; with true here the rows
        // could not tell a stored value from a missing one.
        bc->SetBool(2002, false);
        // The curve is written through a source of its own, which needs the document only while it
        // is bound. The container keeps its own copy, so both the temporary curve and the writer
        // may go.
        C4dParameterSource writer;
        writer.setObject(leaf, doc);
        writer.setCurve(2003, sylvo::CurveParam("x", 0.0, 1.0, 0.0, 1.0));
        // Leaf reads this value as id 8301 and the next one, 1103, as id 1010, because the Branch
        // is its grandparent.
        branch->GetDataInstance()->SetReal(1301, 4.5);
        branch->GetDataInstance()->SetReal(1103, 0.7);
        c4d::BaseTag* tag = mid->MakeTag(SylvoTag::ID);
        // Id 6004 is left unset on this tag, so the row for it shows the default 1.0 and not a
        // stored number.
        tag->GetDataInstance()->SetReal(6000, 0.5);
        tag->GetDataInstance()->SetLong(6001, 3);
        tag->GetDataInstance()->SetLong(6002, 7);
        tag->GetDataInstance()->SetReal(6003, 0.25);
    }
    // The document owns the Branch and everything below it, so this one call releases the whole
    // tree.
    ~Scene() { c4d::BaseDocument::Free(doc); }

    c4d::BaseDocument* doc;
    c4d::BaseObject* branch;
    c4d::BaseObject* mid;
    c4d::BaseObject* leaf;
};

enum Binding { ObjectBound, ContainerOnly, Unbound };

// One question to a source and its expected answer. The value is checked even when found is false,
// because a getter then returns a default, such as 10.0 for id 8301 without a Branch.
struct Row {
    Binding binding;
    const char* getter;
    Getter get;
    int64_t id;
    double value;
    bool found;
};

TEST(C4dParameterSource, EachBindingAnswersByGetterAndId) {
    Scene in;
    ASSERT_TRUE(in.tagRegistered && in.branchRegistered);
    // For numbers and bools found does not mean that the container holds the id: 2999 is absent,
    // yet its real reads 0.0 with found true because a container is bound. An absent curve, by
    // contrast, is not found. The ids from 6000 report found even on an unbound source, with their
    // defaults. The large id, 5 x 2^32 + 2000, is cut to 2000.
    const Row rows[] = {
        // Container ids, through the object or the bare container.
        {ObjectBound, "real", real, 2000, 2.5, true},
        {ContainerOnly, "real", real, 2000, 2.5, true},
        {Unbound, "real", real, 2000, 0.0, false},
        {ObjectBound, "real", real, 2999, 0.0, true},
        {ObjectBound, "real", real, (int64_t{5} << 32) + 2000, 2.5, true},  // the low 32 bits
        {ObjectBound, "int", integer, 2001, 7, true},
        {ContainerOnly, "int", integer, 2999, 0, true},
        {Unbound, "int", integer, 2001, 0, false},
        {ObjectBound, "bool", boolean, 2002, 0, true},
        {ObjectBound, "bool", boolean, 2999, 1, true},  // an absent bool reads true
        {ContainerOnly, "bool", boolean, 2999, 1, true},
        {Unbound, "bool", boolean, 2002, 0, false},
        {ObjectBound, "curve", curveSet, 2003, 1, true},
        {ObjectBound, "curve", curveSet, 2999, 0, false},
        {ContainerOnly, "curve", curveSet, 2003, 1, true},
        {Unbound, "curve", curveSet, 2003, 0, false},
        // The scene's ids.
        {ObjectBound, "string", stringLength, 1000, 4, true},
        {ContainerOnly, "string", stringLength, 1000, 0, false},
        {ObjectBound, "string", stringLength, 2000, 0, false},
        {ObjectBound, "vector", vectorX, 1001, 3, true},
        {ObjectBound, "vector", vectorX, 1002, 1, true},
        {ContainerOnly, "vector", vectorX, 1001, 0, false},
        {ObjectBound, "vector", vectorX, 2000, 0, false},
        {ObjectBound, "matrix", matrixOffsetX, 1004, 3, true},
        {ObjectBound, "matrix", matrixOffsetX, 1005, 3, true},
        {ContainerOnly, "matrix", matrixOffsetX, 1004, 0, false},
        {ObjectBound, "matrix", matrixOffsetX, 2000, 0, false},
        {ObjectBound, "link", linkSet, 1006, 0, true},
        {ObjectBound, "link", linkSet, 7002, 0, true},
        {ContainerOnly, "link", linkSet, 1006, 0, false},
        {ObjectBound, "link", linkSet, 2000, 0, false},
        // Instance values of the tag on mid; without an object their defaults.
        {ObjectBound, "real", real, 6000, 0.5, true},
        {ObjectBound, "real", real, 6003, 0.25, true},
        {ObjectBound, "real", real, 6004, 1.0, true},
        {ObjectBound, "int", integer, 6001, 3, true},
        {ObjectBound, "int", integer, 6002, 7, true},
        {ContainerOnly, "real", real, 6000, 1.0, true},
        {ContainerOnly, "int", integer, 6001, 1, true},
        {Unbound, "int", integer, 6002, 1, true},
        {Unbound, "real", real, 6004, 1.0, true},
        // The Branch grandparent and the growth above.
        {ObjectBound, "real", real, 8301, 4.5, true},
        {ContainerOnly, "real", real, 8301, 10.0, false},
        {ObjectBound, "real", real, 1010, 0.7, true},
        {ContainerOnly, "real", real, 1010, 1.0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "binding " << r.binding << " " << r.getter << " " << r.id);
        // A new source for each row keeps one binding from answering for the next; an unbound row
        // simply gets neither call below.
        C4dParameterSource source;
        if (r.binding == ObjectBound) source.setObject(in.leaf, in.doc);
        if (r.binding == ContainerOnly) source.setContainer(in.leaf->GetDataInstance(), in.doc);
        // The flag starts as the opposite of the expected answer, so a getter that leaves it
        // untouched fails the check.
        bool found = !r.found;
        EXPECT_EQ(r.get(source, r.id, &found), r.value);
        EXPECT_EQ(found, r.found);
        // The flag is optional: a null pointer must be accepted and must not change the value.
        EXPECT_EQ(r.get(source, r.id, nullptr), r.value);
    }
}

TEST(C4dParameterSource, InstanceValuesComeFromTheNearestTagOnTheObjectAParentOrAGenerator) {
    AdapterHost in;
    struct Case {
        const char* where;
        double growth;
        int32_t index;
        int32_t count;
        double density;
    };
    // Tags: on the object (growth 0.1, index 1, count 2, no density), on the
    // parent (0.2, 2, 3, density 0.5), on the generator whose cache holds the
    // parent (0.3, 3, 4); one with an empty container reads 1.0 and 0.
    const Case cases[] = {
        {"nowhere", 1.0, 1, 1, 1.0}, {"object", 0.1, 1, 2, 1.0}, {"parent", 0.2, 2, 3, 0.5},
        {"generator", 0.3, 3, 4, 1.0}, {"empty", 1.0, 0, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        c4d::BaseObject* generator = c4d::BaseObject::Alloc(BranchObject::ID);
        c4d::BaseObject* root = in.null("root");
        c4d::BaseObject* object = in.null("object");
        object->InsertUnder(root);
        // The generator now holds root as its cache, so the search upwards from object can go on
        // from root to the generator. It also takes over ownership: freeing the generator below
        // releases root and object too.
        ASSERT_TRUE(in.host.installCache(generator, root));
        // Returns the new tag's container so that the parent case can add a density; the others
        // leave it out and read 1.0.
        auto tag = [&](c4d::BaseObject* on, double growth, int32_t index, int32_t count) {
            c4d::BaseContainer* bc = on->MakeTag(SylvoTag::ID)->GetDataInstance();
            bc->SetReal(6000, growth);
            bc->SetLong(6001, index);
            bc->SetLong(6002, count);
            return bc;
        };
        const std::string where = c.where;
        if (where == "object") tag(object, 0.1, 1, 2);
        if (where == "parent") tag(root, 0.2, 2, 3)->SetReal(6004, 0.5);
        if (where == "generator") tag(generator, 0.3, 3, 4);
        // A tag whose container was emptied still counts as the tag found: index and count then
        // read 0, where no tag at all gives 1 for both.
        if (where == "empty") object->MakeTag(SylvoTag::ID)->GetDataInstance()->FlushAll();
        C4dParameterSource source;
        // No document is passed, so instance values must come from the tree of objects alone.
        source.setObject(object, nullptr);
        bool found = false;
        EXPECT_EQ(source.getReal(6000, &found), c.growth);
        EXPECT_TRUE(found);
        EXPECT_EQ(source.getInt(6001), c.index);
        EXPECT_EQ(source.getInt(6002), c.count);
        EXPECT_EQ(source.getReal(6004), c.density);
        c4d::BaseObject::Free(generator);
    }
    EXPECT_TRUE(in.clean());
}

TEST(C4dParameterSource, BranchValuesNeedABranchGrandparent) {
    AdapterHost in;
    struct Case {
        const char* scene;
        double segments;  // 8301
        bool segmentsFound;
        bool curveFound;  // 8306 and 8309
        double growth;    // 1010
        bool growthFound;
    };
    const Case cases[] = {
        {"branch grandparent", 4.5, true, true, 0.7, true},
        {"null grandparent", 10.0, false, false, 1.0, false},
        {"branch parent only", 10.0, false, false, 0.7, true},
        {"no parent", 10.0, false, false, 1.0, false},
        {"sweep grandparent", 10.0, false, false, 0.4, true},
        {"branch three above", 10.0, false, false, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const std::string scene = c.scene;
        c4d::BaseDocument* doc = c4d::BaseDocument::Alloc();
        c4d::BaseObject* object = in.null("object");
        doc->InsertObject(object, nullptr, nullptr);
        // Puts object at the bottom of a chain with the given type at its top: levels 1 makes that
        // type the parent, 2 the grandparent, and 3 leaves two null objects in between.
        auto above = [&](int32_t type, int levels) {
            c4d::BaseObject* top = c4d::BaseObject::Alloc(type);
            // Each top object gets the same values, whatever its type, so the cases differ only in
            // type and depth. A Branch answers id 1010 from 1103 with 0.7, a sweep from 1002 with
            // 0.4.
            top->GetDataInstance()->SetReal(1301, 4.5);
            top->GetDataInstance()->SetReal(1103, 0.7);
            top->GetDataInstance()->SetReal(1002, 0.4);
            C4dParameterSource writer;
            writer.setObject(top, doc);
            // Stored even under a null or sweep object, so a curve that is not found there was
            // refused for the type above and not for want of a value.
            writer.setCurve(1306, sylvo::CurveParam());
            writer.setCurve(1309, sylvo::CurveParam());
            c4d::BaseObject* below = top;
            // Runs levels - 1 times: not at all for 1, so object then hangs directly under the
            // top.
            for (int k = 1; k < levels; ++k) {
                c4d::BaseObject* n = in.null("between");
                n->InsertUnder(below);
                below = n;
            }
            doc->InsertObject(top, nullptr, nullptr);
            object->InsertUnder(below);
        };
        if (scene == "branch grandparent") above(BranchObject::ID, 2);
        if (scene == "null grandparent") above(c4d::Onull, 2);
        if (scene == "branch parent only") above(BranchObject::ID, 1);
        if (scene == "sweep grandparent") above(c4d::Osweep, 2);
        if (scene == "branch three above") above(BranchObject::ID, 3);
        C4dParameterSource source;
        source.setObject(object, doc);
        bool found = !c.segmentsFound;
        EXPECT_EQ(source.getReal(8301, &found), c.segments);
        EXPECT_EQ(found, c.segmentsFound);
        // Both curve ids follow the same rule as the number at 8301, so one expected flag serves
        // for the two.
        for (int64_t id : {8306, 8309}) {
            found = !c.curveFound;
            EXPECT_EQ(source.getCurve(id, &found) != nullptr, c.curveFound) << id;
            EXPECT_EQ(found, c.curveFound) << id;
        }
        found = !c.growthFound;
        // Growth is looked up more widely than the Branch values: a Branch as direct parent is
        // enough here, while 8301 needs it as grandparent. Three levels up is too far for either.
        EXPECT_EQ(source.getReal(1010, &found), c.growth);
        EXPECT_EQ(found, c.growthFound);
        c4d::BaseDocument::Free(doc);
    }
    EXPECT_TRUE(in.clean());
}

TEST(C4dParameterSource, TheWorldMatrixGoesThroughTheGeneratorThatHoldsTheCache) {
    AdapterHost in;
    // world: generator (under top) holds root, root holds object. Moves by
    // hand: object 1 along x, root 10 along y, generator scaled by 2 and 100
    // along z, top 1000 along x. In host axes the object's origin goes to
    // top . generator . root . object: (1, 10, 0) scaled by 2 is (2, 20, 0),
    // plus (0, 0, 100) and (1000, 0, 0): (1002, 20, 100).
    c4d::BaseObject* top = in.null("top");
    c4d::BaseObject* generator = c4d::BaseObject::Alloc(BranchObject::ID);
    generator->InsertUnder(top);
    c4d::BaseObject* root = in.null("root");
    c4d::BaseObject* object = in.null("object");
    object->InsertUnder(root);
    // Root has no parent of its own; the cache is its only tie to the generator, and the world
    // matrix has to cross it.
    ASSERT_TRUE(in.host.installCache(generator, root));
    top->SetMl(c4d::MatrixMove(c4d::Vector(1000, 0, 0)));
    // Scaling comes first and the move after it, so the 100 is not doubled. In the other order the
    // offset would be 200 and the expected z would be wrong.
    generator->SetMl(c4d::MatrixMove(c4d::Vector(0, 0, 100)) * c4d::MatrixScale(c4d::Vector(2, 2, 2)));
    root->SetMl(c4d::MatrixMove(c4d::Vector(0, 10, 0)));
    object->SetMl(c4d::MatrixMove(c4d::Vector(1, 0, 0)));
    C4dParameterSource source;
    source.setObject(object, nullptr);
    const sylvo::Matrix4 m = source.getMatrix(1004);
    // Engine axes exchange y and z.
    EXPECT_NEAR(m(3, 0), 1002, 1e-9);
    // The host's z of 100 arrives as the engine's y, and the host's y of 20 as its z in the next
    // check.
    EXPECT_NEAR(m(3, 1), 100, 1e-9);
    EXPECT_NEAR(m(3, 2), 20, 1e-9);
    // The generator's scale reaches the axes of the world matrix, while the local matrix below
    // keeps a length of 1 and the object's own offset of 1.
    EXPECT_NEAR(m(0, 0), 2, 1e-9);
    const sylvo::Matrix4 local = source.getMatrix(1005);
    EXPECT_NEAR(local(3, 0), 1, 1e-9);
    EXPECT_NEAR(local(0, 0), 1, 1e-9);
    // Freeing top releases the generator below it and, with the generator, the cached root and
    // object.
    c4d::BaseObject::Free(top);
    EXPECT_TRUE(in.clean());
}

TEST(C4dParameterSource, CurvesGetTheFrameTimeIndexAndCountOfTheirScene) {
    Scene in;
    struct Case {
        double numerator, denominator;
        int32_t fps;
        const char* expression;
        double value;
    };
    // f = trunc(floor(numerator x fps) / floor(denominator)), t = numerator /
    // denominator, i and n from the tag on mid (3 and 7).
    const Case cases[] = {
        {3, 2, 25, "f", 37},      // floor(75) / 2 = 37.5
        {3, 2, 25, "t", 1.5},
        {7, 3, 24, "f", 56},      // 168 / 3
        {-7, 2, 10, "f", -35},    // -70 / 2
        {-7, 4, 10, "f", -17},    // -70 / 4 = -17.5, truncated towards zero
        {1, 0.5, 30, "f", 0},     // floor(0.5) = 0: no frame
        {1, 0.5, 30, "t", 2},
        {1, 0, 30, "f", 0},
        {1, 0, 30, "t", 0},
        {0, 1, 30, "i", 3},
        {0, 1, 30, "n", 7},
        {0, 1, 30, "k", 0},       // other letters stay unbound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.expression << " at " << c.numerator << "/" << c.denominator);
        // The time and frame rate must be set before getCurve, which binds the letters to values;
        // evaluate only uses what was bound then.
        in.host.controls.timeNumerator = c.numerator;
        in.host.controls.timeDenominator = c.denominator;
        in.host.controls.fps = c.fps;
        C4dParameterSource source;
        source.setObject(in.leaf, in.doc);
        source.setCurve(2004, sylvo::CurveParam(c.expression, -1e6, 1e6, 0.0, 0.0));
        // This call does more than look the curve up: it also gives the stored curve the frame,
        // time, index and count of the scene.
        sylvo::CurveParam* curve = source.getCurve(2004);
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->evaluate(0.5), c.value);
    }
}

TEST(C4dParameterSource, CurvesReplaceTheirBindingsAndAreStoredAsCopies) {
    Scene in;
    in.host.controls.timeNumerator = 3;
    in.host.controls.timeDenominator = 1;
    C4dParameterSource source;
    source.setObject(in.leaf, in.doc);
    sylvo::CurveParam mine("x+u", -10, 10, 0, 0);
    const std::string text = mine.getExpression();
    ASSERT_NE(text, "id(x)");
    // Stores a copy, which the two checks below prove: the stored curve has another address, and a
    // later change to mine does not reach it.
    ASSERT_TRUE(source.setCurve(2005, mine));
    sylvo::CurveParam* stored = source.getCurve(2005);
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, &mine);
    // A second request returns the same pointer, so a change made through it stays in the
    // container and is not lost with a temporary.
    EXPECT_EQ(source.getCurve(2005), stored);  // the host's value itself
    mine.setExpression("u");
    EXPECT_EQ(stored->getExpression(), text);
    // A curve of x and u alone gets an empty map: an earlier f goes.
    stored->setVariables({{'f', 9.0}});
    // Called only for its side effect. The expression is still x+u at this point, so the bindings
    // are replaced by an empty map and the 9.0 just set for f is dropped.
    source.getCurve(2005);
    // This must follow the getCurve above: with f already in the expression, that call would have
    // bound the frame number. Now f has no value and evaluates to 0.
    stored->setExpression("f");
    EXPECT_EQ(stored->evaluate(0.5), 0.0);
    // Without a document there is no curve.
    C4dParameterSource noDocument;
    noDocument.setObject(in.leaf, nullptr);
    bool found = true;
    // The container still holds the curve under 2005, yet without a document the source returns
    // null and clears the flag.
    EXPECT_EQ(noDocument.getCurve(2005, &found), nullptr);
    EXPECT_FALSE(found);
}

TEST(C4dParameterSource, SettersNeedAContainerAndTheLinksAreOwned) {
    AdapterHost in;
    c4d::BaseObject* object = in.null("object");
    {
        C4dParameterSource bound;
        // The object alone is enough to write: its container takes the values, and no document is
        // needed.
        bound.setObject(object, nullptr);
        EXPECT_TRUE(bound.setReal(1, 0.5));
        // The id 2^32 + 2 is cut to its low 32 bits, so the value is read back below under id 2.
        EXPECT_TRUE(bound.setInt((int64_t{1} << 32) + 2, 4));
        EXPECT_TRUE(bound.setBool(3, false));
        EXPECT_TRUE(bound.setVector(4, sylvo::Vector(1, 2, 3)));
        EXPECT_TRUE(bound.setMatrix(5, sylvo::Matrix4::identity()));
        EXPECT_TRUE(bound.setString(6, "x"));
        EXPECT_TRUE(bound.setLink(7, nullptr));
        EXPECT_TRUE(bound.setCurve(8, sylvo::CurveParam()));
        const c4d::BaseContainer* bc = object->GetDataInstance();
        EXPECT_EQ(bc->GetReal(1), 0.5);
        EXPECT_EQ(bc->GetLong(2), 4);
        // The default passed here is true, so a false result can only come from the stored value.
        EXPECT_FALSE(bc->GetBool(3, true));
        // The setters for vector, matrix, string and link returned true, yet nothing is stored
        // under their ids; true does not mean here that the value can be read back.
        for (c4d::Long id : {4, 5, 6, 7}) EXPECT_EQ(bc->GetDataPointer(id), nullptr) << id;
        EXPECT_EQ(bc->GetData(8).GetType(), CurveDataTypeClass::ID);
        EXPECT_EQ(bound.getContainer(), object->GetDataInstance());
        // The source takes ownership of both proxies, so they are made with new and not freed
        // here. The label given to the allocation is the one the counts below use.
        bound.geometryLink = new (std::nothrow, "C4dObjectProxy") C4dObjectProxy(object, static_cast<c4d::BaseDocument*>(nullptr));
        bound.rayTarget = new (std::nothrow, "C4dObjectProxy") C4dObjectProxy(object, static_cast<c4d::BaseDocument*>(nullptr));
        EXPECT_EQ(bound.getLink(1006), bound.geometryLink);
        // The link exists, but its object is a null object without polygons, so there is no mesh
        // to return.
        EXPECT_EQ(bound.getLinkedMesh(1006), nullptr);
        EXPECT_EQ(in.host.allocator.liveBlocks("C4dObjectProxy"), 2u);
    }
    // The source went out of scope with the block, and its destructor released both proxies.
    EXPECT_EQ(in.host.allocator.liveBlocks("C4dObjectProxy"), 0u);
    C4dParameterSource unbound;
    EXPECT_FALSE(unbound.setReal(1, 0.5));
    EXPECT_FALSE(unbound.setInt(1, 1));
    EXPECT_FALSE(unbound.setBool(1, true));
    EXPECT_FALSE(unbound.setVector(1, sylvo::Vector()));
    EXPECT_FALSE(unbound.setMatrix(1, sylvo::Matrix4::identity()));
    EXPECT_FALSE(unbound.setCurve(1, sylvo::CurveParam()));
    // String and link report true even with no container, while the setters above need one and
    // report false.
    EXPECT_TRUE(unbound.setString(1, "x"));
    EXPECT_TRUE(unbound.setLink(1, nullptr));
    c4d::BaseObject::Free(object);
    EXPECT_TRUE(in.clean());
}

TEST(C4dParameterSource, NamesAreCutAt1023BytesOfEncodingOne) {
    AdapterHost in;
    c4d::BaseObject* object = in.null("");
    // The text is 1100 bytes here but 1101 in encoding 1, where the first character takes two. Cut
    // at 1023, it keeps that character and 1021 of the letters: 2 + 1021 = 1023.
    std::string name(1100, 'a');
    name[0] = '\xe9';  // two bytes in encoding 1
    c4d::String host;
    host.SetCString(name.data(), static_cast<c4d::Long>(name.size()));
    object->SetName(host);
    C4dParameterSource source;
    source.setObject(object, nullptr);
    const std::string read = source.getString(1000);
    EXPECT_EQ(read.size(), 1023u);
    // The literal is split in two because a hex escape takes in every hex digit that follows, and
    // the letter a would otherwise become part of the second byte.
    EXPECT_EQ(read.substr(0, 3), "\xc3\xa9" "a");
    c4d::BaseObject::Free(object);
}

}  // namespace
