// The host allocator's counts and failure controls.
#include <gtest/gtest.h>

#include "Allocator.h"

namespace {

TEST(Allocator, CountsLiveBlocksAndBytesPerLabel) {
    host::Allocator a;
    void* x = a.allocate(24, "Branch");
    void* y = a.allocate(8, "Branch");
    void* z = a.allocate(100, "Tag");
    ASSERT_TRUE(x && y && z);
    EXPECT_EQ(a.liveBlocks("Branch"), 2u);
    // Both Branch blocks count, 24 + 8 = 32 bytes. Releasing y leaves 24.
    EXPECT_EQ(a.liveBytes("Branch"), 32u);
    EXPECT_EQ(a.liveBlocks(), 3u);
    a.release(y);
    // Releasing null is allowed and is not counted, which is why releases() ends at 3 after four
    // calls.
    a.release(nullptr);
    EXPECT_EQ(a.liveBytes("Branch"), 24u);
    // The map gives the number of blocks for each label, not their bytes.
    EXPECT_EQ((a.liveByLabel()), (std::map<std::string, size_t>{{"Branch", 1}, {"Tag", 1}}));
    a.release(x);
    a.release(z);
    EXPECT_EQ(a.liveBlocks(), 0u);
    EXPECT_EQ(a.releases(), 3u);
    EXPECT_TRUE(a.liveByLabel().empty());
}

TEST(Allocator, ForeignAndRepeatedReleasesAreCountedAndIgnored) {
    host::Allocator a;
    int local = 0;
    void* p = a.allocate(4, "x");
    a.release(p);
    // The block is no longer live, so this counts as foreign just like the address of a local
    // variable below. Neither call raises releases().
    a.release(p);
    a.release(&local);
    EXPECT_EQ(a.foreignReleases(), 2u);
    EXPECT_EQ(a.releases(), 1u);
    EXPECT_EQ(a.liveBlocks(), 0u);
}

TEST(Allocator, BlocksAreAlignedForAnyType) {
    host::Allocator a;
    void* p = a.allocate(1, "byte");
    // Even a request for one byte must come back with the strictest fundamental alignment.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u);
    a.release(p);
}

TEST(Allocator, FailsTheNthAllocationFromNow) {
    host::Allocator a;
    // The count runs across labels: x is first, y second, and the first z is the third and fails.
    // The failure happens once, so the fourth succeeds.
    a.failNth(3);
    void* first = a.allocate(1, "x");
    void* second = a.allocate(1, "y");
    EXPECT_EQ(a.allocate(1, "z"), nullptr);
    void* fourth = a.allocate(1, "z");
    EXPECT_TRUE(first && second && fourth);
    EXPECT_EQ(a.failures(), 1u);
    EXPECT_EQ(a.liveBlocks("z"), 1u);
    for (void* p : {first, second, fourth}) a.release(p);
}

TEST(Allocator, FailsAChosenAllocationOfALabel) {
    host::Allocator a;
    // The index starts at 0 and counts only this label, so 1 fails the second About. The Docs
    // block does not move the count.
    a.failLabel("About", 1);
    void* other = a.allocate(1, "Docs");
    void* firstAbout = a.allocate(1, "About");
    EXPECT_EQ(a.allocate(1, "About"), nullptr);
    void* thirdAbout = a.allocate(1, "About");
    EXPECT_TRUE(other && firstAbout && thirdAbout);
    for (void* p : {other, firstAbout, thirdAbout}) a.release(p);
    // This failure is armed but cleared before an allocation can meet it.
    a.failLabel("About");
    a.clearFailures();
    void* p = a.allocate(1, "About");
    EXPECT_NE(p, nullptr);
    a.release(p);
}

}  // namespace
