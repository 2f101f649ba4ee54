/*
 * Checks how text with braces becomes a tree of attribute lines and named sub-blocks, and what
 * happens with carriage returns, NUL bytes, overlong lines, failed streams, deep nesting and
 * garbage. Small trees are compared as strings through dump, which recurses, while the big ones
 * are walked with loops. Tests that count warnings put their own logger in as the log sink for the
 * read and take it out before the logger's life ends. The garbage test also feeds the resulting
 * blocks to the readers built on top of them.
 */
#include "scene/ClassicBlock.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "scene/ClassicFixture.h"
#include "scene/KeyFrame.h"
#include "scene/Struct.h"

namespace sylvo {
namespace {

using test::readClassicText;

// The tree as text: each attribute line in quotes, then each sub-block as its
// name and its contents in parentheses.
std::string dump(const ClassicBlock& block) {
    std::string out;
    // Attribute lines come first whatever their place in the text, so the order between lines and
    // sub-blocks does not show in the result.
    for (const std::string& line : block.attributeLines) out += "'" + line + "' ";
    for (const ClassicBlock::SubBlock& sub : block.subBlocks) out += sub.first + "(" + dump(*sub.second) + ") ";
    // Drops the blank after the last item; the check keeps pop_back off an empty string, which an
    // empty block gives.
    if (!out.empty()) out.pop_back();
    return out;
}

struct CountingLogger : Logger {
    int warnings = 0;
    void error(const std::string&) override {}
    void warning(const std::string&) override { ++warnings; }
    void info(const std::string&) override {}
    void debug(const std::string&) override {}
    void message(const std::string&) override {}
};

// An input text and the dump its tree must give.
struct StructureCase {
    const char* what;
    std::string text;
    std::string tree;
};

TEST(ClassicBlock, ReadsLinesIntoBlocks) {
    // A line whose last character is an opening brace starts a block named by the text up to the
    // first blank, so "Model{" keeps its brace and an indented opener has no name. A line ending
    // in a closing brace closes the block only if it has more closers than openers; text before
    // that last brace stays as an attribute line. So "}}" closes one block and leaves "}". A
    // closer at root level ends the reading.
    const StructureCase cases[] = {
        {"opener with a blank", "Version 0.93\nModel {\nName \"x\"\n}\n", "'Version 0.93' Model('Name \"x\"')"},
        {"opener without a blank keeps the brace", "Model{\n}\n", "Model{()"},
        {"brace alone", "{\n}\n", "{()"},
        {"blank after the brace is no opener", "Model { \n}\nlost\n", "'Model { '"},
        {"indented opener has the empty name", "  Model {\nx\n}\n", "('x')"},
        {"double closer closes one block", "A {\n}}\nb\n}\nlost\n", "'b' A('}')"},
        {"text before a closer stays", "A {\nName \"x\"}\nb\n", "'b' A('Name \"x\"')"},
        {"blanks before a closer stay", "A {\n  }\n", "A('  ')"},
        {"balanced braces are a value", "A {\nPhoto {0,-1,1}\n}\n", "A('Photo {0,-1,1}')"},
        {"unbalanced value closes", "A {\nPhoto {0,-1,1}}\nb\n", "'b' A('Photo {0,-1,1}')"},
        {"more openers than closers", "a{{}\n", "'a{{}'"},
        {"empty lines are skipped", "a\n\n\nb\n", "'a' 'b'"},
        {"CR-only lines stay as empty lines", "a\r\n\r\nb\r\n", "'a' '' 'b'"},
        {"CRLF opener and closer", "A {\r\nx\r\n}\r\nb\r\n", "'b' A('x')"},
        {"one CR removed at each end", "\r\rx\r\r\n\rA {\r\n}\r\n", "'\rx\r' A()"},
        {"lines are not trimmed", " x \t\n", "' x \t'"},
        {"missing closers end at the end of the file", "A {\nB {\nx\n", "A(B('x'))"},
        {"last line without line feed", "A {\nx", "A('x')"},
        {"stray closer ends the root", "a\n}\nb\n", "'a'"},
        {"sibling and repeated names", "S {\n}\nS {\nq\n}\nT {\n}\n", "S() S('q') T()"},
        {"lines after a sub-block", "A {\nB {\n}\nx\n}\n", "A('x' B())"},
        {"empty text", "", ""},
    };
    for (const StructureCase& c : cases) EXPECT_EQ(dump(*readClassicText(c.text)), c.tree) << c.what;
}

TEST(ClassicBlock, NulBytesArePartOfTheLine) {
    // The length is given because a string built from a plain literal would stop at the first NUL.
    const auto root = readClassicText(std::string("a\0b\nc\0{\n}\n", 10));
    ASSERT_EQ(root->attributeLines.size(), 1u);
    EXPECT_EQ(root->attributeLines[0], std::string("a\0b", 3));
    ASSERT_EQ(root->subBlocks.size(), 1u);
    // There is no blank before the brace, so the brace belongs to the name.
    EXPECT_EQ(root->subBlocks[0].first, std::string("c\0{", 3));
}

TEST(ClassicBlock, OverlongLinesAreCutAndReadingGoesOn) {
    const struct {
        const char* what;
        std::string line;
        // What remains of the long line, at most 1023 characters; empty marks the case where that
        // line opens a block instead.
        std::string kept;
    } cases[] = {
        {"1023 with LF", std::string(1023, 'a'), std::string(1023, 'a')},
        {"1022 with CRLF", std::string(1022, 'a') + "\r", std::string(1022, 'a')},
        // the carriage return is the 1024th character, but only the line ending
        {"1023 with CRLF", std::string(1023, 'a') + "\r", std::string(1023, 'a')},
        {"1024 with LF", std::string(1024, 'b'), std::string(1023, 'b')},
        {"1024 with CRLF", std::string(1024, 'b') + "\r", std::string(1023, 'b')},
        {"5000 with LF", std::string(5000, 'c'), std::string(1023, 'c')},
        {"1022 and a brace opens a block", std::string(1022, 'e') + "{", ""},
    };
    for (const auto& c : cases) {
        CountingLogger logger;
        setLogSink(&logger);
        const std::string text = c.line + "\nnext\n" + std::string(2000, 'd') + "\nlast\n";
        const auto root = readClassicText(text);
        setLogSink(nullptr);
        // The block opened by the long line is never closed, so the lines after it land there and
        // not in the root.
        const ClassicBlock& holder = c.kept.empty() ? *root->subBlocks.at(0).second : *root;
        const std::vector<std::string>& lines = holder.attributeLines;
        // Four lines are the long one, "next", the cut 2000-character one and "last"; an opener is
        // no attribute line, which leaves three.
        ASSERT_EQ(lines.size(), c.kept.empty() ? 3u : 4u) << c.what;
        if (c.kept.empty()) {
            EXPECT_EQ(root->subBlocks.at(0).first, std::string(1022, 'e') + "{") << c.what;
        } else {
            EXPECT_EQ(lines.front(), c.kept) << c.what;
        }
        // Counting from the back finds the same lines whether or not the long line stands in
        // front.
        EXPECT_EQ(lines[lines.size() - 3], "next") << c.what;
        EXPECT_EQ(lines[lines.size() - 2], std::string(1023, 'd')) << c.what;
        EXPECT_EQ(lines.back(), "last") << c.what;
        // the 2000-character line always warns; a second long line does not warn again
        EXPECT_EQ(logger.warnings, 1) << c.what;
    }
}

TEST(ClassicBlock, LongestLineWithCrLfLosesNothingAndDoesNotWarn) {
    // The carriage return of a CR LF ending is not part of the line, so the
    // longest line reads the same with either ending and nothing is cut.
    for (const char* ending : {"\n", "\r\n"}) {
        // A fresh logger for each ending keeps the two counts apart.
        CountingLogger logger;
        setLogSink(&logger);
        const auto root = readClassicText(std::string(1023, 'a') + ending + "next" + ending);
        setLogSink(nullptr);
        EXPECT_EQ(root->attributeLines, (std::vector<std::string>{std::string(1023, 'a'), "next"}));
        EXPECT_EQ(logger.warnings, 0) << (ending[0] == '\r' ? "CRLF" : "LF");
    }
}

TEST(ClassicBlock, AFailedStreamIsRefusedAndTheBlockLeftAsItWas) {
    ClassicBlock root;
    root.attributeLines.push_back("kept");
    std::istringstream in("a\nB {\n}\n");
    // The stream holds good text, so only its failed state can be the reason for the refusal.
    in.setstate(std::ios::failbit);
    EXPECT_FALSE(root.read(in));
    EXPECT_EQ(dump(root), "'kept'");

    std::istringstream empty("");
    // The stream is still good when read starts, so finding no text counts as success. Reaching
    // the end leaves it failed, and the next read on it is refused.
    EXPECT_TRUE(root.read(empty));
    EXPECT_TRUE(empty.fail());
    EXPECT_FALSE(root.read(empty));
}

TEST(ClassicBlock, DeepNestingIsReadAndFreedWithoutRecursion) {
    // One call per level at this depth could exhaust the stack, so the levels are counted with a
    // loop and dump sees only the innermost block. The tree is freed when root leaves the test.
    constexpr int depth = 100000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\n";
    text += "x\n";
    const auto root = readClassicText(text);
    int levels = 0;
    const ClassicBlock* block = root.get();
    while (!block->subBlocks.empty()) {
        block = block->subBlocks.front().second.get();
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    EXPECT_EQ(dump(*block), "'x'");
}

// Every block of the tree, found without recursion.
std::vector<const ClassicBlock*> allBlocks(const ClassicBlock& root) {
    std::vector<const ClassicBlock*> found{&root};
    // The list is both result and work queue: blocks appended here are visited later. It is walked
    // by index because push_back may move the storage and invalidate iterators. The pointers last
    // only as long as the tree.
    for (size_t i = 0; i < found.size(); ++i) {
        for (const ClassicBlock::SubBlock& sub : found[i]->subBlocks) found.push_back(sub.second.get());
    }
    return found;
}

TEST(ClassicBlock, GarbageIsReadAndEveryBlockSurvivesTheRecordReaders) {
    // The fixed seed gives the same text in every run, so a failure can be repeated.
    std::mt19937 random(4357);
    // Random bytes, then the same size of text made of the format's own pieces.
    std::string bytes(10 * 1024 * 1024, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    // Joined without separators, the pieces form openers, closers, known names and broken or huge
    // numbers far more often than random bytes do.
    const char* const pieces[] = {"{", "}", "\n", "\r", " ", ",", "\"", "0x", "Size ", "Struct", "Model",
                                  "Primitive", "Transform", "GFXColor", "Tree", "Leaf", "Horn", "Scale ",
                                  "Shape", "Segments ", "Switch", "Children", "1e308", "-9", "nan", "4.5",
                                  "99999999999", "Name ", "Knots", "AMBIENT ", "Version "};
    std::string tokens;
    while (tokens.size() < 2 * 1024 * 1024) tokens += pieces[random() % std::size(pieces)];

    for (const std::string* text : {&bytes, &tokens}) {
        const auto root = readClassicText(*text);
        for (const ClassicBlock* block : allBlocks(*root)) {
            // Each block goes to every reader whatever its name, so the readers meet contents that
            // were not meant for them.
            const Struct object(*block);
            KeyFrame frame(*block);
            EXPECT_TRUE(readModel(*block, &frame));
            PrimitiveAttributes primitive;
            primitive.read(*block);
            ComponentAttributes component;
            component.readBlock("Leaf", *block);
            component.readBlock("Horn", *block);
            // A line gives at most one point, so the attribute lines bound the list.
            EXPECT_LE(readPointList(*block).size(), block->attributeLines.size());
        }
    }
}

}  // namespace
}  // namespace sylvo
