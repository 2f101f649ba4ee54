// The resource readers on small files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ResourceFiles.h"

namespace {

// A file of the given content in the test's temporary folder, removed when
// it goes out of scope: made inside a call, at the end of that statement,
// also when the statement's assertion fails.
class TempFile {
public:
    explicit TempFile(const std::string& content) {
        // The counter keeps several files of one process apart, and the process id in the name
        // keeps apart test processes that share the folder.
        static int serial = 0;
        path_ = std::filesystem::path(testing::TempDir()) /
                ("sylvo-res-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a reader opens the path. Binary mode keeps "\r\n" as written, which the string
        // table test relies on.
        std::ofstream(path_, std::ios::binary) << content;
    }
    ~TempFile() {
        std::error_code ec;
        // The overload with an error code reports a failed removal there instead of throwing,
        // since an exception leaving a destructor would end the program.
        std::filesystem::remove(path_, ec);
    }
    // A copy would hold the same path, and the first of the two to be destroyed would remove the
    // file under the other.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    // Lets a TempFile stand directly where a reader takes a path. The temporary lives until the
    // full expression ends, so the file is there for the whole call.
    operator std::string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

TEST(StringTable, ReadsIdsTextsAndEscapes) {
    std::map<int32_t, std::string> t;
    ASSERT_TRUE(host::readStringTable(TempFile("sylvo-strings 1\r\n"
                                                "; comment\n"
                                                "\n"
                                                "10000 \"Branch\"\n"
                                                "  10025\t\"Placing \\\"#\\\" \\\\ now\"  \n"
                                                "10026 \"\"\n"),
                                      t));
    EXPECT_EQ(t, (std::map<int32_t, std::string>{{10000, "Branch"}, {10025, "Placing \"#\" \\ now"}, {10026, ""}}));
}

TEST(StringTable, RefusesMalformedTables) {
    // In order: no header, another version, a missing header, a text without quotes, an open
    // quote, words after the text, an id that is no number, an id above 2147483647, an unknown
    // escape, an id given twice and an id without a text.
    const char* bad[] = {
        "",
        "sylvo-strings 2\n10000 \"a\"\n",
        "10000 \"a\"\n",
        "sylvo-strings 1\n10000 a\n",
        "sylvo-strings 1\n10000 \"a\n",
        "sylvo-strings 1\n10000 \"a\" b\n",
        "sylvo-strings 1\nx \"a\"\n",
        "sylvo-strings 1\n99999999999 \"a\"\n",
        "sylvo-strings 1\n10000 \"a\\n\"\n",
        "sylvo-strings 1\n10000 \"a\"\n10000 \"b\"\n",
        "sylvo-strings 1\n10000\n",
    };
    for (const char* content : bad) {
        SCOPED_TRACE(content);
        // The map starts with an old entry, so the check for emptiness shows that a failed read
        // clears what the caller passed in.
        std::map<int32_t, std::string> t{{1, "old"}};
        EXPECT_FALSE(host::readStringTable(TempFile(content), t));
        EXPECT_TRUE(t.empty());
    }
    std::map<int32_t, std::string> t;
    EXPECT_FALSE(host::readStringTable("/nonexistent/strings.txt", t));
}

TEST(Description, TheNameMustMatchAndAppearOnce) {
    const std::pair<const char*, bool> cases[] = {
        {"sylvo-description 1\nname Obranch\n", true},
        {"sylvo-description 1\n; later parameters\nname Obranch\n", true},
        {"sylvo-description 1\nname Ohydra\n", false},
        {"sylvo-description 1\n", false},
        {"sylvo-description 1\nname Obranch\nname Obranch\n", false},
        {"sylvo-description 1\nname Obranch\nparameter 1\n", false},
        {"name Obranch\n", false},
    };
    for (const auto& [content, ok] : cases) {
        SCOPED_TRACE(content);
        host::DescriptionFile d;
        EXPECT_EQ(host::readDescription(TempFile(content), "Obranch", d), ok);
        // A failed read leaves the name empty, even where a matching name line came first and a
        // later line spoiled the file.
        EXPECT_EQ(d.name, ok ? "Obranch" : "");
    }
}

TEST(Description, ParameterLinesKeepKindIdAndPropertyWords) {
    host::DescriptionFile d;
    ASSERT_TRUE(host::readDescription(
        TempFile("sylvo-description 1\nname Obranch\nCURVE 1304 UNIT 1\nCURVE 1305\n"), "Obranch", d));
    ASSERT_EQ(d.parameters.size(), 2u);
    EXPECT_EQ(d.parameters[0].kind, "CURVE");
    EXPECT_EQ(d.parameters[0].id, 1304);
    EXPECT_EQ(d.parameters[0].properties, (std::vector<std::string>{"UNIT", "1"}));
    EXPECT_TRUE(d.parameters[1].properties.empty());
    // An id is required and must be a number to its last character: "12a" is refused, not read as
    // 12. Since d still holds the two parameters read above, the empty list shows that failure
    // clears it.
    for (const char* bad : {"CURVE\n", "CURVE x\n", "CURVE 12a UNIT 1\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(host::readDescription(TempFile(std::string("sylvo-description 1\nname Obranch\n") + bad),
                                           "Obranch", d));
        EXPECT_TRUE(d.parameters.empty());
    }
}

TEST(Icon, ReadsPixelsThroughThePalette) {
    host::Picture p;
    ASSERT_TRUE(host::readIcon(TempFile("sylvo-icon 1\nsize 3 2\ncolour g 2e6b30\ncolour # FF0001\npixels\n"
                                         "g.#\n"
                                         "..g\n"),
                               p));
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
    // Four bytes a pixel, row after row from the top: 3 * 2 * 4 = 24. Palette colours get alpha
    // 255 and '.' is four zeros. The g ending the second row is pixel 1 * 3 + 2 = 5, so it starts
    // at byte 20.
    EXPECT_EQ(p.rgba, (std::vector<uint8_t>{0x2e, 0x6b, 0x30, 255, 0, 0, 0, 0, 0xff, 0, 1, 255,  //
                                            0, 0, 0, 0, 0, 0, 0, 0, 0x2e, 0x6b, 0x30, 255}));
}

TEST(Icon, RefusesMalformedIcons) {
    // The rows without a note: '.' cannot be given a colour, a colour needs six hex digits, a
    // character may be defined once, and the size, the pixels and the right header must all be
    // there.
    const char* bad[] = {
        "sylvo-icon 1\nsize 2 1\npixels\n..\n..\n",         // too many rows
        "sylvo-icon 1\nsize 2 2\npixels\n..\n",             // too few rows
        "sylvo-icon 1\nsize 2 1\npixels\n...\n",            // row too long
        "sylvo-icon 1\nsize 2 1\npixels\n.x\n",             // unknown character
        "sylvo-icon 1\nsize 0 1\npixels\n\n",               // empty
        "sylvo-icon 1\nsize 257 1\npixels\n.\n",            // too wide
        "sylvo-icon 1\nsize 1 1\ncolour . 000000\npixels\n.\n",
        "sylvo-icon 1\nsize 1 1\ncolour g 00000\npixels\ng\n",
        "sylvo-icon 1\nsize 1 1\ncolour g 00000g\npixels\ng\n",
        "sylvo-icon 1\nsize 1 1\ncolour g 000000\ncolour g 111111\npixels\ng\n",
        "sylvo-icon 1\npixels\n.\n",
        "sylvo-icon 1\nsize 1 1\n",
        "P1\n1 1\n0\n",
    };
    for (const char* content : bad) {
        SCOPED_TRACE(content);
        host::Picture p;
        EXPECT_FALSE(host::readIcon(TempFile(content), p));
        EXPECT_EQ(p.width, 0);
        EXPECT_TRUE(p.rgba.empty());
    }
}

}  // namespace
