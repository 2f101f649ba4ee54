// The host's typed value stream over memory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "c4d/HyperFile.h"

namespace {

using c4d::HyperFile;

HyperFile reading(const HyperFile& written) { return HyperFile(written.GetBytes().data(), written.GetBytes().size()); }

TEST(HostHyperFile, ValuesReadBackInOrderWithTheirExactBits) {
    HyperFile out;
    out.WriteLong(-2147483647 - 1);
    out.WriteReal(-0.0);
    out.WriteReal(std::nan(""));
    const char bytes[] = {'a', '\0', '\xe9'};
    c4d::String text;
    text.SetCString(bytes, 3);
    out.WriteString(text);
    out.WriteString(c4d::String());
    out.WriteMemory(bytes, 2);
    out.WriteLong(7);

    HyperFile in = reading(out);
    c4d::Long l = 0;
    c4d::Real r = 1.0;
    c4d::String s;
    std::vector<uint8_t> m;
    ASSERT_TRUE(in.ReadLong(&l));
    EXPECT_EQ(l, -2147483647 - 1);
    ASSERT_TRUE(in.ReadReal(&r));
    EXPECT_TRUE(r == 0.0 && std::signbit(r));
    ASSERT_TRUE(in.ReadReal(&r));
    EXPECT_TRUE(std::isnan(r));
    ASSERT_TRUE(in.ReadString(&s));
    EXPECT_EQ(s, text);
    ASSERT_TRUE(in.ReadString(&s));
    EXPECT_EQ(s.GetLength(), 0);
    ASSERT_TRUE(in.ReadMemory(&m));
    EXPECT_EQ(m, (std::vector<uint8_t>{'a', 0}));
    ASSERT_TRUE(in.ReadLong(&l));
    EXPECT_EQ(l, 7);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.GetReadCount(), 7u);
}

// The byte form: tag 1 and four little-endian bytes for a Long, tag 3 and a
// four-byte count for a String.
TEST(HostHyperFile, TheByteFormIsTaggedLittleEndian) {
    HyperFile out;
    out.WriteLong(0x01020304);
    out.WriteString(c4d::String("ab"));
    EXPECT_EQ(out.GetBytes(), (std::vector<uint8_t>{1, 4, 3, 2, 1, 3, 2, 0, 0, 0, 'a', 'b'}));
}

// Each case is a stream and the read that must fail on it; afterwards the
// value is neutral, the position unchanged and the stream still reads what
// it holds with the right kind.
TEST(HostHyperFile, FailedReadsGiveNeutralValuesAndLeaveTheStreamUsable) {
    enum Read { Long, Real, Text, Memory };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        Read read;
    };
    const Case cases[] = {
        {"a Long at the end", {}, Long},
        {"a Real at the end", {}, Real},
        {"a String at the end", {}, Text},
        {"a Long cut short", {1, 4, 3}, Long},
        {"a Real cut short", {2, 0, 0, 0, 0, 0, 0, 0}, Real},
        {"a Real where a Long is", {1, 4, 3, 2, 1}, Real},
        {"a String where a Long is", {1, 4, 3, 2, 1}, Text},
        {"a Long where a String is", {3, 1, 0, 0, 0, 'x'}, Long},
        {"a String longer than the rest", {3, 100, 0, 0, 0, 'x', 'y'}, Text},
        {"a String of 2^32 - 1 bytes", {3, 0xff, 0xff, 0xff, 0xff, 'x'}, Text},
        {"a String count cut short", {3, 1, 0}, Text},
        {"Memory longer than the rest", {4, 9, 0, 0, 0, 1, 2}, Memory},
        {"an unknown tag", {9, 0, 0, 0, 0}, Long},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HyperFile in(c.bytes.data(), c.bytes.size());
        c4d::Long l = 5;
        c4d::Real r = 5.0;
        c4d::String s("old");
        std::vector<uint8_t> m{1};
        switch (c.read) {
            case Long: EXPECT_FALSE(in.ReadLong(&l)); break;
            case Real: EXPECT_FALSE(in.ReadReal(&r)); break;
            case Text: EXPECT_FALSE(in.ReadString(&s)); break;
            case Memory: EXPECT_FALSE(in.ReadMemory(&m)); break;
        }
        EXPECT_EQ(l, c.read == Long ? 0 : 5);
        EXPECT_EQ(r, c.read == Real ? 0.0 : 5.0);
        EXPECT_EQ(s.GetLength(), c.read == Text ? 0 : 3);
        EXPECT_EQ(m.size(), c.read == Memory ? 0u : 1u);
        EXPECT_EQ(in.GetPosition(), 0u);
        EXPECT_EQ(in.GetReadCount(), 1u);
    }
    // After a failed read the token is still there for the right one.
    const uint8_t longToken[] = {1, 4, 3, 2, 1};
    HyperFile in(longToken, sizeof longToken);
    c4d::Real r = 0.0;
    c4d::Long l = 0;
    EXPECT_FALSE(in.ReadReal(&r));
    EXPECT_TRUE(in.ReadLong(&l));
    EXPECT_EQ(l, 0x01020304);
}

}  // namespace
