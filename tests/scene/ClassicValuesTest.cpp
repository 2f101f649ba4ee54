/*
 * Checks the readers that turn the value of a line, or the lines of a block, into vectors, ranges,
 * curves, lists and transforms. Line readers get a plain string; block readers get a parsed block,
 * which blockOf makes from text. Many of them write into an object passed by reference, so the
 * tests fill it with unlikely values first to tell a written zero from a field that was left
 * alone.
 */
#include "scene/ClassicValues.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "scene/ClassicBlock.h"
#include "scene/ClassicFixture.h"

namespace sylvo {
namespace {

using test::readClassicText;

// The first sub-block of a text.
struct FirstBlock {
    // Owns the block that block() refers to, so the FirstBlock must be kept in a variable for as
    // long as that reference is used.
    std::unique_ptr<ClassicBlock> root;
    const ClassicBlock& block() const { return *root->subBlocks.at(0).second; }
};

FirstBlock blockOf(const std::string& text) { return {readClassicText(text)}; }

TEST(ClassicValues, VectorsReadTheFirstBraceGroup) {
    // The first complete brace group counts, wherever it stands. Missing numbers read as 0, a
    // fourth is ignored, and `0x10` reads 0 because the number ends at the x. Without a complete
    // group the whole vector becomes zero, yet the parser still returns true.
    const struct {
        const char* value;
        Vector expected;
    } cases[] = {
        {"{0,-1,1}", {0, -1, 1}},
        {"{1, 2 ,3}{4,5,6}", {1, 2, 3}},
        {"x {7,8}", {7, 8, 0}},
        {"{0x10,1e2,+5,9}", {0, 100, 5}},
        {"1,2,3", {0, 0, 0}},
        {"{1,2,3", {0, 0, 0}},
        {"{}", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The nines would show through if any component were left unwritten.
        Vector v{9, 9, 9};
        EXPECT_TRUE(parseVector(c.value, v));
        EXPECT_EQ(v, c.expected) << c.value;
    }
}

TEST(ClassicValues, RangedVectorsWriteAllNineComponents) {
    RangedVector r{{5, 5, 5}, {5, 5, 5}, {5, 5, 5}};
    EXPECT_TRUE(parseRangedVector("{1,-1,20} {2,-2,30} {3,-3,40}", r));
    // Each group describes one axis, so the numbers are regrouped: 1, 2 and 3, the first of each
    // group, form the value.
    EXPECT_EQ(r.value, Vector(1, 2, 3));
    EXPECT_EQ(r.min, Vector(-1, -2, -3));
    EXPECT_EQ(r.max, Vector(20, 30, 40));

    // The two absent groups count as zeros. Nothing of the y and z values read before may remain.
    parseRangedVector("{1,0,20}", r);
    EXPECT_EQ(r.value, Vector(1, 0, 0));
    EXPECT_EQ(r.min, Vector(0, 0, 0));
    EXPECT_EQ(r.max, Vector(20, 0, 0));
}

TEST(ClassicValues, CurveValuesStopAtTheFirstEmptyField) {
    const CurveValue before = makeCurveValue(7, 7, "old", 7, 7);
    // Fields are written one by one as start, end, expression, minimum and maximum until one is
    // empty, so an incomplete line keeps what came before the gap. `3,,"x",1,2` changes only the
    // start to 3. An unquoted `id` gives an empty expression but is no empty field, so reading
    // goes on after it.
    const struct {
        const char* value;
        bool complete;
        CurveValue expected;
    } cases[] = {
        {"0,1,\"id\",0,1", true, makeCurveValue(0, 1, "id", 0, 1)},
        {"0.5, 2 ,\"cos\" , -3,4,ignored", true, makeCurveValue(0.5, 2, "cos", -3, 4)},
        {"0,1,\"id\"", false, makeCurveValue(0, 1, "id", 7, 7)},
        {"0,1,id,0,1", true, makeCurveValue(0, 1, "", 0, 1)},
        // the comma inside the quotes splits the expression
        {"0,1,\"a,2\",5", true, makeCurveValue(0, 1, "", 2, 5)},
        {"3,,\"x\",1,2", false, makeCurveValue(3, 7, "old", 7, 7)},
        {"", false, before},
    };
    for (const auto& c : cases) {
        // A new copy for each case, since a failed parse may already have changed part of it.
        CurveValue curve = before;
        EXPECT_EQ(parseCurveValue(curve, c.value), c.complete) << c.value;
        EXPECT_EQ(curve.start, c.expected.start) << c.value;
        EXPECT_EQ(curve.end, c.expected.end) << c.value;
        EXPECT_EQ(curve.expression, c.expected.expression) << c.value;
        EXPECT_EQ(curve.min, c.expected.min) << c.value;
        EXPECT_EQ(curve.max, c.expected.max) << c.value;
    }
}

TEST(ClassicValues, PointListsReadTheLinesAfterSize) {
    // Size must be the first line and sets an upper limit; the lines that exist set another, so a
    // huge Size over two lines gives two points. A line holding only a CR is not empty and counts
    // as the point (0,0,0).
    const struct {
        const char* what;
        std::string body;
        std::vector<Vector> points;
    } cases[] = {
        {"extra lines ignored", "Size 2\n0,0.5,1\n1, 2\n9,9,9\nX {\n}\n", {{0, 0.5, 1}, {1, 2, 0}}},
        {"size zero", "Size 0\n1,1,1\n", {}},
        {"negative size", "Size -3\n1,1,1\n", {}},
        {"first keyword not Size", "Count 1\n1,1,1\n", {}},
        {"Size not first", "1,1,1\nSize 1\n", {}},
        {"no lines", "", {}},
        {"size beyond the lines", "Size 2000000000\n1,2,3\n4,5,6\n", {{1, 2, 3}, {4, 5, 6}}},
        {"size beyond every integer", "Size 99999999999999999999\n1,2,3\n", {{1, 2, 3}}},
        {"CR blank line is a zero point", "Size 2\r\n\r\n1,1,1\r\n", {{0, 0, 0}, {1, 1, 1}}},
    };
    for (const auto& c : cases) {
        const FirstBlock list = blockOf("P {\n" + c.body + "}\n");
        EXPECT_EQ(readPointList(list.block()), c.points) << c.what;
    }
}

TEST(ClassicValues, NameListsMergeQuotedNames) {
    // Each line gives one name, taken from its first quoted part, so "c" is not read. The unquoted
    // `Leaf` gives the empty name, and "Old" remains because the reader adds to the set.
    const FirstBlock list = blockOf("Children {\n  \"Twig\"  \nLeaf\n\"Twig\"\n\"a b\" \"c\"\n}\n");
    std::set<std::string> names{"Old"};
    readNameList(list.block(), names);
    EXPECT_EQ(names, (std::set<std::string>{"", "Old", "Twig", "a b"}));
}

TEST(ClassicValues, SwitchListsReadLow16BitsOfEveryPiece) {
    // Every comma piece becomes a word, and 0x1FFFF is cut to 65535. A blank at the start of a
    // line spoils its first piece, so ` 0x5` gives 0. An empty first piece also gives 0, while a
    // trailing comma and an empty line add nothing.
    const FirstBlock list = blockOf("Switch {\n0x0003,0x10\n0X10\n0x1FFFF, 0xAb\n 0x5,0x6,\n,0x7\n\n}\n");
    EXPECT_EQ(readSwitchList(list.block()), (std::vector<uint64_t>{3, 16, 0, 65535, 171, 0, 6, 0, 7}));
}

TEST(ClassicValues, TransformLinesWriteTheirVectorsAndTheLastOneDecides) {
    const FirstBlock transform =
        blockOf("Transform {\nScale {9,9,9}\nScale {1,-1,20} {2,-2,20} {3,-3,20}\nRotation {0.5,0,1}\n"
                "Translation {0,-50,50} {2,-50,50} {0,-50,50}\nScale{5,5,5}\n}\n");
    RangedVector scale, rotation, translation;
    // Preset so that the single group {0.5,0,1} must be seen to clear y and z.
    rotation.value = {4, 4, 4};
    EXPECT_TRUE(readTransform(transform.block(), scale, rotation, translation));
    // The second Scale line replaces the first. The last one has no blank after the keyword, so
    // the whole text is taken as an unknown keyword and its fives are not read.
    EXPECT_EQ(scale.value, Vector(1, 2, 3));
    EXPECT_EQ(scale.min, Vector(-1, -2, -3));
    EXPECT_EQ(rotation.value, Vector(0.5, 0, 0));
    EXPECT_EQ(rotation.max, Vector(1, 0, 0));
    EXPECT_EQ(translation.value, Vector(0, 2, 0));
}

}  // namespace
}  // namespace sylvo
