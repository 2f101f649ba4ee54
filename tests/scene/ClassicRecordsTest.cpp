/*
 * Checks how Structs and KeyFrames are filled from classic text. Most tests pass a literal to
 * structFrom and compare the fields of the result, often with a default-constructed Struct that
 * stands for whatever the text leaves alone. The key frame tests parse with readClassicText
 * instead and hand a sub-block to KeyFrame or the whole root to readModel. The tests share no
 * mutable state, so their order does not matter.
 */
#include "scene/KeyFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scene/ClassicFixture.h"
#include "scene/Struct.h"

namespace sylvo {
namespace {

using test::readClassicText;
using test::structFrom;

// Takes the expected values in the order a curve line writes them, so `Existence 0,1,"id",0,1`
// becomes (0, 1, "id", 0, 1). The comparison of doubles is exact, so a constant that began as a
// float must be passed in its widened form. A failure is reported at a line of this helper; only a
// SCOPED_TRACE in the caller tells which call it came from.
void expectCurve(const CurveValue& c, double start, double end, const std::string& expression, double min,
                 double max) {
    EXPECT_EQ(c.start, start);
    EXPECT_EQ(c.end, end);
    EXPECT_EQ(c.expression, expression);
    EXPECT_EQ(c.min, min);
    EXPECT_EQ(c.max, max);
}

// Must keep bare line feeds, because the CRLF test derives its own text from this one by replacing
// each of them. In the Transform lines each brace group is one axis, written as value, minimum,
// maximum.
const char* const kTrunk = R"(Name "Trunk"
Photo_Dir Y
Existence 0,1,"id",0,1
Children {
"Twig"
}
Transform {
Scale {1,-1,20} {1,-1,20} {1,-1,20}
Translation {0,-50,50} {2,-50,50} {0,-50,50}
}
Primitive {
Type "Tube"
Resolution 8
}
Tree {
Segments {19,1,100}
Top TRUE
Knots {
Size 2
0,0,0
0,1,0
}
}
)";

TEST(ClassicRecords, StructReadsItsLinesTransformPrimitiveAndComponent) {
    const Struct trunk = structFrom(kTrunk);
    const Struct defaults;
    EXPECT_EQ(trunk.name, "Trunk");
    expectCurve(trunk.existence, 0, 1, "id", 0, 1);
    EXPECT_EQ(trunk.children, (std::set<std::string>{"Twig"}));
    // The three groups are read across: the first number of each makes the value, here 0, 2 and 0.
    // The minimum and maximum take the second and third numbers in the same way, so the scale's
    // minimum below is (-1,-1,-1).
    EXPECT_EQ(trunk.translation.value, Vector(0, 2, 0));
    EXPECT_EQ(trunk.scale.min, Vector(-1, -1, -1));
    EXPECT_EQ(trunk.primitive.type, "Tube");
    EXPECT_EQ(trunk.primitive.resolution, 8.0);
    EXPECT_EQ(trunk.component.type, "Tree");
    // Here a single group goes straight into the x, y and z of one Vector, without the value,
    // minimum and maximum split of the transform lines.
    EXPECT_EQ(trunk.component.segments, Vector(19, 1, 100));
    EXPECT_TRUE(trunk.component.top);
    EXPECT_EQ(trunk.component.knots, (std::vector<Vector>{{0, 0, 0}, {0, 1, 0}}));
    // a sample of what the file does not set
    EXPECT_EQ(trunk.photoMode, defaults.photoMode);
    // The Transform block has no Rotation line, so reading the block must leave that range as it
    // was constructed.
    EXPECT_EQ(trunk.rotation.max, defaults.rotation.max);
    EXPECT_EQ(trunk.primitive.textureFile, "Default");
    // `Knots` and `ShapeKnots` fill separate lists; the two knots of the text must not show up
    // here.
    EXPECT_EQ(trunk.component.shapeKnots, defaults.component.shapeKnots);
    EXPECT_FALSE(trunk.hide);
}

TEST(ClassicRecords, CrLfFileReadsLikeLfFile) {
    std::string crlf;
    // Both branches build a std::string so that the conditional has one type. Each LF gains a CR
    // before it and every other character is copied as it is.
    for (const char* c = kTrunk; *c; ++c) crlf += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
    const Struct a = structFrom(kTrunk);
    const Struct b = structFrom(crlf);
    EXPECT_EQ(b.name, a.name);
    // Children, knots and primitive all come from blocks, so equal values also show that opening
    // and closing brace lines are recognised with a CR at their end.
    EXPECT_EQ(b.children, a.children);
    EXPECT_EQ(b.translation.value, a.translation.value);
    EXPECT_EQ(b.component.knots, a.component.knots);
    EXPECT_EQ(b.primitive.type, a.primitive.type);
}

TEST(ClassicRecords, DefaultsKeepTheirSinglePrecisionConstants) {
    const Struct s;
    // The decimal expansions of the floats 0.2, 0.1, 0.01, 0.001, 1.57 and 3.14159.
    EXPECT_EQ(s.primitive.torusMinor.x, 0.20000000298023224);
    EXPECT_EQ(s.primitive.attractorCenter, 0.10000000149011612);
    EXPECT_EQ(s.primitive.textureScaleT.y, 0.009999999776482582);
    EXPECT_EQ(s.component.length.y, 0.0010000000474974513);
    expectCurve(s.component.shape, 0, 1.5700000524520874, "cos", -3.141590118408203, 3.141590118408203);
    expectCurve(s.component.fan, 0, 3.141590118408203, "id", 0, 3.141590118408203);
    // Compared with a float on purpose of precision: against the double 0.1 this would fail, since
    // promoting 0.1f to double keeps its rounding.
    EXPECT_EQ(s.primitive.ambient.g, 0.1f);
    // and the double ones stay double
    EXPECT_EQ(s.rotation.min.z, -3.14159);
    EXPECT_EQ(s.primitive.rotation.max.x, 3.14159);
}

// One text and the check to run on the Struct read from it. The check is a std::function because
// some of the lambdas capture the defaults by reference, which a plain function pointer could not
// hold.
struct ContextCase {
    const char* what;
    const char* body;
    std::function<void(const Struct&)> check;
};

TEST(ClassicRecords, KeywordsReadByTheirContext) {
    // Must outlive the table: dc refers into it, and the capturing checks read their expected
    // defaults through dc.
    const Struct d;
    const ComponentAttributes& dc = d.component;
    // Each body is read into a new Struct, so what it does not mention stays at its default. The
    // Segments cases show that the component type picks the reader: a Leaf takes one bare number
    // and spreads it, 12 giving (12,12,12), while a Tree takes a brace group. Text in the other
    // form is not skipped but read as 0, because `{` starts no number and `20` has no braces.
    const ContextCase cases[] = {
        {"no component block is Simple", "Name \"a\"\n",
         [](const Struct& s) { EXPECT_EQ(s.component.type, "Simple"); }},
        {"a Simple block is no component", "Simple {\nTop FALSE\n}\n",
         [](const Struct& s) {
             // The block is passed over whole, so its `Top FALSE` does not reach the component and
             // the default, true, remains.
             EXPECT_EQ(s.component.type, "Simple");
             EXPECT_TRUE(s.component.top);
         }},
        {"component blocks apply in order",
         "Horn {\nSegments {12,1,100}\nTop FALSE\nMoveScale 5\n}\nTree {\nTop TRUE\n}\n",
         [](const Struct& s) {
             // Later blocks are laid over earlier ones instead of starting afresh. The Tree block
             // changes the type and Top; the segments (12,1,100) and the MoveScale of 5 remain
             // from the Horn block.
             EXPECT_EQ(s.component.type, "Tree");
             EXPECT_EQ(s.component.segments, Vector(12, 1, 100));
             EXPECT_TRUE(s.component.top);
             EXPECT_EQ(s.component.moveScale, 5.0);
         }},
        {"Leaf segments are one real", "Leaf {\nSegments 12\n}\n",
         [](const Struct& s) { EXPECT_EQ(s.component.segments, Vector(12, 12, 12)); }},
        {"Leaf segments in braces read 0", "Leaf {\nSegments {12,1,100}\n}\n",
         [](const Struct& s) { EXPECT_EQ(s.component.segments, Vector(0, 0, 0)); }},
        {"other segments without braces read 0", "Tree {\nSegments 20\n}\n",
         [](const Struct& s) { EXPECT_EQ(s.component.segments, Vector(0, 0, 0)); }},
        {"Scale line is a curve in Horn", "Horn {\nScale 2,3,\"sin\",0,5\n}\n",
         [&](const Struct& s) {
             // In a Horn the five fields go to the curve as start 2, end 3, expression, minimum 0
             // and maximum 5, and the range of the same keyword is not touched.
             expectCurve(s.component.scaleCurve, 2, 3, "sin", 0, 5);
             EXPECT_EQ(s.component.scaleRange.max, dc.scaleRange.max);
         }},
        {"Scale line is a curve in PhiBall and Hydra",
         "PhiBall {\nScale 2,3,\"a\",0,5\n}\nHydra {\nScale 4,3,\"b\",0,5\n}\n",
         [](const Struct& s) { expectCurve(s.component.scaleCurve, 4, 3, "b", 0, 5); }},
        {"Scale line is a range elsewhere", "Tree {\nScale 2,3,\"sin\",0,5\n}\n",
         [&](const Struct& s) {
             // In a Tree the same line is read as a ranged vector. It has no brace group, so zeros
             // overwrite the default range, while the curve keeps its default of 1, 1, "id", 0, 5.
             EXPECT_EQ(s.component.scaleRange.value, Vector(0, 0, 0));
             EXPECT_EQ(s.component.scaleRange.max, Vector(0, 0, 0));
             expectCurve(s.component.scaleCurve, 1, 1, "id", 0, 5);
         }},
        {"Shape and Dense lines ignored in Tree", "Tree {\nShape 1,2,\"x\",3,4\nDense 1,2,\"x\",3,4\n}\n",
         [&](const Struct& s) {
             // Neither field may take anything from the lines: an end of 2 or an expression "x"
             // here would mean that the Tree had read them.
             EXPECT_EQ(s.component.shape.end, dc.shape.end);
             EXPECT_EQ(s.component.dense.expression, "cos");
         }},
        {"Shape and Dense lines read elsewhere", "Horn {\nShape 1,2,\"x\",3,4\nDense 5,6,\"y\",7,8\n}\n",
         [](const Struct& s) {
             expectCurve(s.component.shape, 1, 2, "x", 3, 4);
             expectCurve(s.component.dense, 5, 6, "y", 7, 8);
         }},
        {"blocks of curve keywords are point lists",
         "Tree {\nShape {\nSize 1\n1,2,3\n}\nScale {\nSize 1\n4,5,6\n}\nDense {\nSize 0\n}\n"
         "Screw {\nSize 1\n7,8,9\n}\nAngle {\nSize 1\n1,1,1\n}\n}\n",
         [&](const Struct& s) {
             // A brace after the keyword opens a block, and the block goes to a point list of its
             // own. The curve that the same keyword fills as a plain line stays at its default, as
             // the screw and angle checks below show.
             EXPECT_EQ(s.component.shapeKnots, (std::vector<Vector>{{1, 2, 3}}));
             EXPECT_EQ(s.component.scalePoints, (std::vector<Vector>{{4, 5, 6}}));
             // `Size 0` is a valid list and gives no points.
             EXPECT_TRUE(s.component.densePoints.empty());
             EXPECT_EQ(s.component.screwPoints, (std::vector<Vector>{{7, 8, 9}}));
             EXPECT_EQ(s.component.anglePoints, (std::vector<Vector>{{1, 1, 1}}));
             expectCurve(s.component.screw, 0, 0, "id", -50, 50);
             EXPECT_EQ(s.component.angle.expression, "phi");
         }},
        {"Screw and Angle lines are curves", "Revo {\nScrew 1,2,\"s\",3,4\nAngle 5,6,\"a\",7,8\n}\n",
         [&](const Struct& s) {
             expectCurve(s.component.screw, 1, 2, "s", 3, 4);
             expectCurve(s.component.angle, 5, 6, "a", 7, 8);
             // The reverse of the case before: curve lines leave the point list of the same
             // keyword alone.
             EXPECT_EQ(s.component.anglePoints, dc.anglePoints);
         }},
        {"ShapeKnots and Shape blocks fill one list",
         "Leaf {\nShape {\nSize 1\n1,1,1\n}\nShapeKnots {\nSize 1\n2,2,2\n}\n}\n",
         [](const Struct& s) { EXPECT_EQ(s.component.shapeKnots, (std::vector<Vector>{{2, 2, 2}})); }},
        {"Len and Length fill one field", "Horn {\nLength {1,2,3}\nLen {4,5,6}\n}\n",
         [](const Struct& s) { EXPECT_EQ(s.component.length, Vector(4, 5, 6)); }},
        {"Ribs and Branches merge", "Tree {\nRibs {\n\"a\"\n}\nBranches {\n\"b\"\n\"a\"\n}\n}\n",
         [](const Struct& s) { EXPECT_EQ(s.component.ribs, (std::set<std::string>{"a", "b"})); }},
        {"16-bit words keep their low bits", "Tree {\nVersion 65537\nMethod -1\nBasis 3\nOperation 70000\n}\n",
         [](const Struct& s) {
             EXPECT_EQ(s.component.version, 1);
             // The number is read as a signed integer first and then cut to its low 16 bits: -1
             // becomes 65535, 65537 becomes 1 and 70000 becomes 4464. Nothing is clamped to the
             // range of the field.
             EXPECT_EQ(s.component.method, 65535);
             EXPECT_EQ(s.component.basis, 3);
             EXPECT_EQ(s.component.operation, 70000 - 65536);
         }},
        {"Top false unless exactly TRUE", "Tree {\nTop true\n}\n",
         [](const Struct& s) { EXPECT_FALSE(s.component.top); }},
        {"Top alone is false", "Tree {\nTop TRUE\nTop\n}\n",
         [](const Struct& s) { EXPECT_FALSE(s.component.top); }},
        {"presence flags ignore their value", "Hide FALSE\nReference\nWreath {\nSmooth no\nSeparator TRUE\n}\n",
         [](const Struct& s) {
             // The keyword alone sets these flags, so even `Hide FALSE` hides. Top is read
             // differently: it needs the exact word TRUE.
             EXPECT_TRUE(s.hide);
             EXPECT_TRUE(s.reference);
             EXPECT_TRUE(s.component.smooth);
             EXPECT_TRUE(s.component.separator);
         }},
        {"unquoted names are empty", "Name Trunk\nChildren {\nTwig\n}\n",
         [](const Struct& s) {
             // A line without a pair of quotes yields an empty name, not its raw text. In a name
             // list the empty name is still inserted, so the set holds one element.
             EXPECT_EQ(s.name, "");
             EXPECT_EQ(s.children, (std::set<std::string>{""}));
         }},
        {"keywords are exact and start the line", " Name \"a\"\nname \"b\"\nPhoto_Dir  \"Z\" \n",
         [](const Struct& s) {
             // The line is split at its first blank, so a leading blank makes the keyword empty
             // and ` Name` matches nothing; `name` fails on its case. The Photo_Dir value is
             // trimmed but not unquoted, which is why its quotes are part of the result.
             EXPECT_EQ(s.name, "");
             EXPECT_EQ(s.photoDir, "\"Z\"");
         }},
        {"Children blocks merge, Switch blocks replace",
         "Children {\n\"a\"\n}\nChildren {\n\"b\"\n}\nSwitch {\n0x1\n}\nSwitch {\n0x2,0x3\n}\n",
         [](const Struct& s) {
             // Child names from both blocks are united, whereas the second Switch block discards
             // the word 1 of the first.
             EXPECT_EQ(s.children, (std::set<std::string>{"a", "b"}));
             EXPECT_EQ(s.switchWords, (std::vector<uint64_t>{2, 3}));
         }},
        {"component lines outside a component block are ignored", "Segments {1,1,1}\nTree {\n}\n",
         [&](const Struct& s) { EXPECT_EQ(s.component.segments, dc.segments); }},
    };
    for (const ContextCase& c : cases) {
        // Names the case in each failure, which otherwise would give only the line inside the
        // lambda or expectCurve.
        SCOPED_TRACE(c.what);
        // The temporary Struct lives until the check returns, so the check may take it by
        // reference but must not keep it.
        c.check(structFrom(c.body));
    }
}

TEST(ClassicRecords, PrimitiveBlocksReadOnTopOfEachOther) {
    // The second Primitive block continues with the attributes the first one left, so the checks
    // below mix values from both.
    const Struct s = structFrom(R"(Primitive {
Type "Box"
Texture_Mode 7
Points 5
Color "red"
Transform {
Scale {2,0,4} {2,0,4} {2,0,4}
}
GFXColor {
AMBIENT 0.2,0.3,0.4
DIFFUSE {0.2,1,1}
SPECULAR 1e300,5
ALPHA 0.5
}
Profil {
Size 1
1,2,3
}
}
Primitive {
Texture_Handler 1
Deformable FALSE
Use_GFXColor
TorusMinor {0.5,0,1}
}
)");
    const PrimitiveAttributes& p = s.primitive;
    EXPECT_EQ(p.type, "Box");
    EXPECT_EQ(p.points, 5.0);
    EXPECT_EQ(p.color, "red");
    // The handler survives because its line comes after `Texture_Mode 7`, which sets the handler
    // back to 0.
    EXPECT_EQ(p.textureHandler, 1);
    EXPECT_FALSE(p.deformable);
    EXPECT_TRUE(p.useGfxColor);
    EXPECT_EQ(p.torusMinor, Vector(0.5, 0, 1));
    // Three groups of {2,0,4} give a value of 2 on every axis. They belong to the Primitive
    // because its Transform block is nested in it.
    EXPECT_EQ(p.scale.value, Vector(2, 2, 2));
    EXPECT_EQ(p.rotation.max.x, 3.14159);
    EXPECT_EQ(s.scale.value, Vector(1, 1, 1));  // the Struct's own transform is apart
    // Colour channels are split at the commas and read without braces.
    EXPECT_EQ(p.ambient.r, 0.2f);
    EXPECT_EQ(p.ambient.b, 0.4f);
    // With braces the first piece is `{0.2`, which starts with no number and so reads 0. The
    // second piece is a plain 1 and reads normally.
    EXPECT_EQ(p.diffuse.r, 0.0f);
    EXPECT_EQ(p.diffuse.g, 1.0f);
    // 1e300 fits a double but lies beyond the largest float, so the narrowing must not let an
    // infinity through. The test fixes only that the result is finite, not its value.
    EXPECT_TRUE(std::isfinite(p.specular.r));
    // The line has two numbers, and the missing third channel reads 0.
    EXPECT_EQ(p.specular.b, 0.0f);
    EXPECT_EQ(p.gfxAlpha, 0.5);
    EXPECT_EQ(p.profile, (std::vector<Vector>{{1, 2, 3}}));
}

TEST(ClassicRecords, TextureModeResetsTheHandler) {
    // Here the order is turned round: the handler is set first and the mode line after it clears
    // it.
    EXPECT_EQ(structFrom("Primitive {\nTexture_Handler 1\nTexture_Mode 7\n}\n").primitive.textureHandler, 0);
}

TEST(ClassicRecords, KeyFramesHoldTheirStructsByName) {
    const auto root = readClassicText(R"(KeyFrame {
Name "Key 2"
Time 2.5
Model {
Struct {
Name "A"
Hide
}
Struct {
Name "B"
}
Other {
Name "C"
}
}
Model {
Struct {
Name "A"
Photo_Mode Normal
}
}
}
KeyFrame {
Model {
}
}
)");
    // Sub-blocks keep the order of the text, so index 0 is the first KeyFrame. The second member
    // of each entry points to a block owned by root, which must outlive this use.
    const KeyFrame frame(*root->subBlocks.at(0).second);
    EXPECT_EQ(frame.name, "Key 2");
    EXPECT_EQ(frame.time, 2.5);
    EXPECT_EQ(frame.timeText, "2.5");
    // Structs of both Model blocks end up in one map keyed by name. The two "A" blocks share an
    // entry and the `Other` block is not a Struct, which leaves "A" and "B".
    ASSERT_EQ(frame.structs.size(), 2u);
    const Struct& a = frame.structs.at("A");
    EXPECT_EQ(a.photoMode, "Normal");
    EXPECT_FALSE(a.hide);  // only the first "A" set it; the second replaced it whole
    EXPECT_EQ(frame.structs.count("B"), 1u);

    // This frame has neither a Name nor a Time line, so the name, the time and its text all come
    // from defaults, and its empty Model adds no Struct.
    const KeyFrame plain(*root->subBlocks.at(1).second);
    EXPECT_EQ(plain.name, "Key 1");
    EXPECT_EQ(plain.time, 0.0);
    EXPECT_EQ(plain.timeText, "0");
    EXPECT_TRUE(plain.structs.empty());
}

TEST(ClassicRecords, ReadModelNeedsAKeyFrame) {
    const auto root = readClassicText("Struct {\nName \"A\"\n}\n");
    // A null frame is refused with false before anything is stored. The root itself serves as the
    // model block, since its Struct blocks lie directly below it.
    EXPECT_FALSE(readModel(*root, nullptr));
    KeyFrame frame;
    EXPECT_TRUE(readModel(*root, &frame));
    EXPECT_EQ(frame.structs.count("A"), 1u);
}

TEST(ClassicRecords, ComponentKeywordsAreExact) {
    for (const char* name : {"Camera", "Horn", "Hydra", "HyperPatch", "Leaf", "PhiBall", "Prune", "Revo", "Tree",
                             "Wreath"}) {
        EXPECT_TRUE(isComponentKeyword(name)) << name;
    }
    // Near misses: another case of a letter, a trailing blank and the empty word. `Simple` is
    // among them because it is a component type but not a block keyword, in line with the ignored
    // Simple block above.
    for (const char* name : {"", "Simple", "tree", "Hyperpatch", "Phiball", "Tree "}) {
        EXPECT_FALSE(isComponentKeyword(name)) << name;
    }
}

}  // namespace
}  // namespace sylvo
