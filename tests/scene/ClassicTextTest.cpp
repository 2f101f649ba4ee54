/*
 * Checks the helpers that take classic text apart and the parsers that read its numbers. The
 * consuming helpers return one piece and shorten the string they were given, so both halves are
 * compared. The number parsers have no failure result: text that does not start with a number
 * reads as 0. The last test changes the global locale for the whole process and must put it back
 * before it ends.
 */
#include "scene/ClassicText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>

#include "scene/ClassicNumbers.h"
#include "scene/ClassicValues.h"

namespace sylvo {
namespace {

enum class Op { Split, Unquote, Between };

// `source` is the string handed to the helper, `result` the piece it returns and `rest` what must
// remain in that string afterwards.
struct ConsumeCase {
    Op op;
    std::string source;
    std::string result;
    std::string rest;
};

TEST(ClassicText, ConsumingHelpersReturnThePieceAndLeaveTheRest) {
    // Splitting also trims the rest, so two blanks after `Name` and one at the end all vanish. A
    // successful unquote or brace extraction drops everything up to and including the closing
    // mark: `x{1,2}y{3}` leaves `y{3}`, without the x. When no complete pair is found, the result
    // is empty and the source stays whole.
    const ConsumeCase cases[] = {
        {Op::Split, "Name  \"Trunk\" ", "Name", "\"Trunk\""},
        {Op::Split, " Name x", "", "Name x"},  // a leading blank gives the empty keyword
        {Op::Split, "Hide", "Hide", ""},
        {Op::Split, "Tab\tvalue", "Tab\tvalue", ""},  // only a blank separates
        {Op::Split, "a ", "a", ""},
        {Op::Unquote, "x \"abc\" tail", "abc", " tail"},
        {Op::Unquote, "\"\"", "", ""},
        {Op::Unquote, "one \" only", "", "one \" only"},
        {Op::Unquote, "\"a\\\"b\"", "a\\", "b\""},  // no escapes
        {Op::Between, "x{1,2}y{3}", "1,2", "y{3}"},
        {Op::Between, "}{1}", "1", ""},  // a closer before the opener is not looked at
        {Op::Between, "{1,2", "", "{1,2"},
        {Op::Between, "1,2}", "", "1,2}"},
    };
    for (const ConsumeCase& c : cases) {
        // The helpers modify their argument, so each case works on a copy and the original remains
        // for the failure message.
        std::string source = c.source;
        std::string result;
        switch (c.op) {
            case Op::Split: result = splitFirst(source, ' '); break;
            case Op::Unquote: result = unquote(source); break;
            case Op::Between: result = extractBetween(source, '{', '}'); break;
        }
        EXPECT_EQ(result, c.result) << c.source;
        EXPECT_EQ(source, c.rest) << c.source;
    }
}

TEST(ClassicText, TrimRemovesEveryCWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(trim(" \t\n\v\f\ra b\r\n"), "a b");
    EXPECT_EQ(trim(" \t "), "");
    // The explicit length is needed because construction from the bare literal would stop at the
    // leading NUL and test an empty string.
    EXPECT_EQ(trim(std::string("\0x\0", 3)), std::string("\0x\0", 3));  // NUL is not white space
}

TEST(ClassicText, ParseHexReadsLowercaseXPrefixedWords) {
    // The text must begin with exactly `0x`; anything else, even a leading blank, gives 0. Reading
    // then stops at the first character that is no hexadecimal digit, so `0x10g7` is 16.
    const struct {
        const char* text;
        uint64_t value;
    } cases[] = {
        {"0x0003", 3},
        {"0xAb", 171},
        {"0x1FFFF", 0x1FFFF},
        {"0x10g7", 16},
        {"0X10", 0},
        {"0x", 0},
        {"x10", 0},
        {" 0x10", 0},
        {"0xg", 0},
        // wraps modulo 2^64: 0xffffffffffffffff * 16 + 1
        {"0xffffffffffffffff1", 0xfffffffffffffff1ull},
    };
    for (const auto& c : cases) EXPECT_EQ(parseHex(c.text), c.value) << c.text;
}

TEST(ClassicNumbers, IntegersTakeTheLongestPrefixAndSaturate) {
    // Leading white space and one sign are accepted, then digits up to the first other character.
    // Values out of range stop at the nearest 32-bit limit: 2147483648 reads as 2147483647.
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"42abc", 42},
        {" \t-17", -17},
        {"+8", 8},
        {"3.9", 3},
        {"x1", 0},
        {"", 0},
        {"++1", 0},
        {"- 1", 0},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {"2147483648", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"-99999999999999999999999", std::numeric_limits<int32_t>::min()},
        {"0x1F", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << c.text;
}

TEST(ClassicNumbers, RealsTakeTheLongestDecimalPrefixAndNeverComeOutNonFinite) {
    // An exponent without digits is left out of the number, so `1e+` reads as 1. Unlike integers,
    // a real that overflows becomes 0 and not the largest value, while the largest double itself
    // still reads exactly.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0.5", 0.5},
        {"  -2.5e1x", -25.0},
        {"+3", 3.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"1,5", 1.0},
        {"\n\v\f\r7", 7.0},
        {"+-3", 0.0},
        {"-+3", 0.0},
        {".", 0.0},
        {"abc", 0.0},
        {"", 0.0},
        {"inf", 0.0},
        {"-infinity", 0.0},
        {"nan", 0.0},
        {"NaN(1)", 0.0},
        {"1e999", 0.0},
        {"-1e999", 0.0},
        {"0x1p3", 0.0},  // hexadecimal floats are not numbers: only the "0" reads
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(parseReal(c.text), c.value) << c.text;
    // Needs a check of its own because -0.0 == 0.0, so EXPECT_EQ could not notice a lost sign.
    EXPECT_TRUE(std::signbit(parseReal("-0")));
}

// A numeric facet that writes and reads a decimal comma.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte value 3 means groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

TEST(ClassicNumbers, ReadIndependentlyOfTheProcessLocale) {
    // The new locale takes ownership of the facet and deletes it with its last user. The call
    // returns the locale it replaced, which the end of the test needs.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    // Copied into a string because later setlocale calls may overwrite the buffer behind the
    // returned pointer.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    // Installed on few machines; the custom facet above is the case that always runs.
    const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"};
    for (const char* name : commaLocales) {
        // setlocale returns null and changes nothing when a locale is not installed, so the loop
        // ends at the first one available.
        if (std::setlocale(LC_ALL, name)) break;
    }

    EXPECT_EQ(parseReal("0.5"), 0.5);
    // The comma ends the number even while both locales may use it as decimal point, which leaves
    // 0 and not 0.5.
    EXPECT_EQ(parseReal("0,5"), 0.0);
    EXPECT_EQ(parseReal("1.25e2"), 125.0);
    Vector v;
    parseVector("{0.5,-1.5,2.25}", v);
    EXPECT_EQ(v, Vector(0.5, -1.5, 2.25));

    // The checks above do not abort the test on failure, so this restoring is still reached.
    // Without it later tests in the same process would run under the changed locales.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
}

}  // namespace
}  // namespace sylvo
