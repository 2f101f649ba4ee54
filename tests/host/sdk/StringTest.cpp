// The host's 8-bit String and its conversions.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "c4d/Filename.h"
#include "c4d/String.h"

namespace {

using c4d::String;

// The least value is the edge case: its positive counterpart, 2147483648, does not fit in 32 bits,
// so negating before taking digits would overflow.
TEST(HostString, LongToStringCoversTheWholeRange) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"}, {-1, "-1"}, {110, "110"},
        {std::numeric_limits<int32_t>::max(), "2147483647"},
        {std::numeric_limits<int32_t>::min(), "-2147483648"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(c4d::LongToString(value).Bytes(), text);
}

TEST(HostString, ExplicitLengthsKeepZeroBytes) {
    String s;
    // With a length, all three bytes count, the zero included. Without one, reading stops at the
    // first zero and leaves "a", and a null pointer empties the string.
    s.SetCString("a\0b", 3);
    EXPECT_EQ(s.GetLength(), 3);
    s.SetCString("a\0b");
    EXPECT_EQ(s.GetLength(), 1);
    s.SetCString(nullptr);
    EXPECT_FALSE(s.Content());
}

// What cannot be read or has no 8-bit character becomes '?', and reading goes on after it: a bad
// continuation byte such as '(' is kept as a character of its own. The literal "\xff" "a" is split
// because the hex escape would otherwise take in the a.
TEST(HostString, Utf8IsReadIntoEightBitCharacters) {
    const std::pair<const char*, std::string> cases[] = {
        {"abc", "abc"},
        {"\xc3\xa9", "\xe9"},          // U+00E9
        {"\xe2\x82\xac", "?"},         // U+20AC has no 8-bit character
        {"\xc3", "?"},                 // cut sequence
        {"\xff" "a", "?a"},            // not UTF-8
        {"\xc3\x28", "?("},            // bad continuation byte
    };
    for (const auto& [utf8, chars] : cases) {
        SCOPED_TRACE(utf8);
        String s;
        s.SetCString(utf8, -1, c4d::STRINGENCODING_UTF8);
        EXPECT_EQ(s.Bytes(), chars);
    }
}

TEST(HostString, CopiesOutInEitherEncoding) {
    String s;
    s.SetCString("\xe9t\xe9");
    EXPECT_EQ(s.GetCStringLen(c4d::STRINGENCODING_XBIT), 3);
    // Each of the two \xe9 takes two bytes in UTF-8 and the t one: 2 + 1 + 2 = 5, the closing zero
    // not counted.
    EXPECT_EQ(s.GetCStringLen(c4d::STRINGENCODING_UTF8), 5);
    char buffer[8];
    EXPECT_TRUE(s.GetCString(buffer, sizeof buffer, c4d::STRINGENCODING_UTF8));
    EXPECT_STREQ(buffer, "\xc3\xa9t\xc3\xa9");
    // Too small a buffer gets what fits and a closing zero.
    char small[3];
    EXPECT_FALSE(s.GetCString(small, sizeof small));
    EXPECT_STREQ(small, "\xe9t");
    EXPECT_FALSE(s.GetCString(nullptr, 4));
}

TEST(HostString, FindAndCut) {
    const String s("Placing # copies");
    // "Placing " fills positions 0 to 7. A search from 9 starts past the sign and finds nothing.
    EXPECT_EQ(s.FindFirst("#"), 8);
    EXPECT_EQ(s.FindFirst("#", 9), c4d::NOTOK);
    // A count beyond the end is cut to what is there, while a negative start gives an empty
    // string.
    EXPECT_EQ(s.SubStr(10, 100).Bytes(), "copies");
    EXPECT_FALSE(s.SubStr(-1, 2).Content());
}

TEST(HostFilename, PathsSplitAndJoinAtSlashes) {
    const c4d::Filename f("/plugins/Sylvo/Sylvo_R14.so");
    EXPECT_EQ(f.GetDirectory().GetString().Bytes(), "/plugins/Sylvo");
    EXPECT_EQ(f.GetFile().GetString().Bytes(), "Sylvo_R14.so");
    EXPECT_EQ((f.GetDirectory() + c4d::Filename("res")).GetString().Bytes(), "/plugins/Sylvo/res");
    // The root already ends in a slash, so joining must not add a second. It is also the directory
    // of "/top", whereas a name without a slash has an empty one.
    EXPECT_EQ((c4d::Filename("/") + c4d::Filename("res")).GetString().Bytes(), "/res");
    EXPECT_EQ(c4d::Filename("/top").GetDirectory().GetString().Bytes(), "/");
    EXPECT_FALSE(c4d::Filename("plain").GetDirectory().Content());
}

}  // namespace
