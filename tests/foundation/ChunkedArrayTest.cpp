#include "foundation/ChunkedArray.h"

#include "foundation/ChunkCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

using sylvo::ChunkedArray;
using sylvo::chunkcache::cachedBytes;
using sylvo::chunkcache::kChunkCacheBytes;

namespace {

// Entry i holds i * 3 + 1, so that a misplaced entry shows.
uint64_t valueAt(uint32_t i) { return uint64_t{i} * 3 + 1; }

void fillWithIndices(ChunkedArray<uint64_t>& array, uint32_t from, uint32_t to) {
    for (uint32_t i = from; i < to; ++i) array[i] = valueAt(i);
}

void expectIndices(const ChunkedArray<uint64_t>& array, uint32_t count) {
    ASSERT_EQ(array.size(), count);
    for (uint32_t i = 0; i < count; ++i) ASSERT_EQ(array[i], valueAt(i)) << "entry " << i << " of " << count;
}

}  // namespace

// Growth in steps that end on, just before and just after chunk boundaries
// (16, 32, 64, ...) keeps every entry at its address and value.
TEST(ChunkedArray, GrowthKeepsEntriesInPlace) {
    const uint32_t sizes[] = {1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 1000, 4096, 4097, 70000};
    ChunkedArray<uint64_t> array;
    std::vector<const uint64_t*> addresses;
    uint32_t size = 0;
    for (uint32_t next : sizes) {
        ASSERT_TRUE(array.reserve(next));
        EXPECT_GE(array.capacity(), next);
        array.setSize(next);
        fillWithIndices(array, size, next);
        for (uint32_t i = 0; i < size; ++i) ASSERT_EQ(&array[i], addresses[i]) << "entry " << i << " moved";
        for (uint32_t i = size; i < next; ++i) addresses.push_back(&array[i]);
        size = next;
        expectIndices(array, size);
    }
}

TEST(ChunkedArray, FillSpansChunkBoundaries) {
    struct Case {
        uint32_t from, to;
    };
    const Case cases[] = {{0, 0}, {0, 16}, {3, 17}, {15, 16}, {16, 32}, {20, 200}, {0, 300}, {299, 300}};
    for (const Case& c : cases) {
        ChunkedArray<uint64_t> array;
        ASSERT_TRUE(array.reserve(300));
        array.setSize(300);
        fillWithIndices(array, 0, 300);
        array.fill(c.from, c.to, 7);
        for (uint32_t i = 0; i < 300; ++i) {
            ASSERT_EQ(array[i], i >= c.from && i < c.to ? 7u : valueAt(i)) << c.from << "-" << c.to << " at " << i;
        }
    }
}

// Short and long rows that start, end and break across chunk boundaries
// get make(r, i) at from + r * columns + i, and nothing around them changes.
TEST(ChunkedArray, GenerateRowsSpansChunkBoundaries) {
    struct Case {
        uint32_t from, rows, columns;
    };
    const Case cases[] = {{0, 0, 5}, {3, 4, 0}, {0, 1, 16}, {14, 3, 5}, {15, 7, 7}, {5, 29, 10}, {7, 3, 40}, {1, 1, 298}};
    for (const Case& c : cases) {
        ChunkedArray<uint64_t> array;
        ASSERT_TRUE(array.reserve(300));
        array.setSize(300);
        fillWithIndices(array, 0, 300);
        array.generateRows(c.from, c.rows, c.columns, [](uint32_t r, uint32_t i) { return 1000000u + 1000u * r + i; });
        for (uint32_t k = 0; k < 300; ++k) {
            const bool inside = k >= c.from && k - c.from < c.rows * c.columns;
            const uint64_t want = inside ? 1000000u + 1000u * ((k - c.from) / c.columns) + (k - c.from) % c.columns
                                         : valueAt(k);
            ASSERT_EQ(array[k], want) << c.from << " " << c.rows << "x" << c.columns << " at " << k;
        }
    }
}

TEST(ChunkedArray, CopiesAreDeepAndMovesTakeTheChunks) {
    ChunkedArray<uint64_t> array;
    ASSERT_TRUE(array.reserve(100));
    array.setSize(100);
    fillWithIndices(array, 0, 100);

    ChunkedArray<uint64_t> copy(array);
    expectIndices(copy, 100);
    copy[50] = 0;
    EXPECT_EQ(array[50], valueAt(50));
    copy = array;
    expectIndices(copy, 100);

    const uint64_t* first = &array[0];
    ChunkedArray<uint64_t> moved(std::move(array));
    expectIndices(moved, 100);
    EXPECT_EQ(&moved[0], first);
    EXPECT_EQ(array.size(), 0u);
    EXPECT_EQ(array.capacity(), 0u);

    ChunkedArray<uint64_t> target;
    target = std::move(moved);
    expectIndices(target, 100);
    const ChunkedArray<uint64_t>& same = target;
    target = same;  // assignment to itself keeps the entries
    expectIndices(target, 100);
}

// The 32-bit index range is the limit; beyond it reserve answers false.
TEST(ChunkedArray, ReserveBeyondTheIndexRangeFails) {
    ChunkedArray<uint8_t> array;
    EXPECT_FALSE(array.reserve(size_t{1} << 33));
    EXPECT_EQ(array.size(), 0u);
}

namespace {

// An array of `count` entries holding their indices' values.
ChunkedArray<uint64_t> filledArray(uint32_t count) {
    ChunkedArray<uint64_t> array;
    EXPECT_TRUE(array.reserve(count));
    array.setSize(count);
    fillWithIndices(array, 0, count);
    return array;
}

// Runs the test body on a thread of its own, whose chunk cache starts empty.
template <class Body>
void onFreshThread(Body body) {
    std::thread thread(body);
    thread.join();
}

}  // namespace

// The full chunks of a freed array go to the thread's cache and serve the
// next array, which holds what is written into it like a fresh one.
TEST(ChunkedArray, FreedChunksServeTheNextArray) {
    onFreshThread([] {
        const uint64_t* last = nullptr;
        {
            ChunkedArray<uint64_t> array = filledArray(100000);
            last = &array[99999];
        }
        EXPECT_GE(cachedBytes(), 90000 * sizeof(uint64_t));
        EXPECT_LE(cachedBytes(), 100000 * sizeof(uint64_t));

        ChunkedArray<uint64_t> next;
        ASSERT_TRUE(next.reserve(100000));
        EXPECT_EQ(cachedBytes(), 0u);
        next.setSize(100000);
        EXPECT_EQ(&next[99999], last);
        fillWithIndices(next, 0, 100000);
        expectIndices(next, 100000);
    });
}

// However much is freed, the cache keeps at most its bound, and what it
// keeps serves whole new arrays.
TEST(ChunkedArray, TheChunkCacheIsBounded) {
    onFreshThread([] {
        const uint32_t bound = static_cast<uint32_t>(kChunkCacheBytes / sizeof(uint64_t));
        { ChunkedArray<uint64_t> array = filledArray(2 * bound); }
        EXPECT_LE(cachedBytes(), kChunkCacheBytes);
        EXPECT_GE(cachedBytes(), kChunkCacheBytes - 16384);
        ChunkedArray<uint64_t> next = filledArray(bound / 2);
        expectIndices(next, bound / 2);
    });
}

// An array made on one thread and freed on another keeps its entries; its
// chunks join the other thread's cache, which goes when that thread ends
// (the leak checker of the sanitizer build sees that).
TEST(ChunkedArray, ArraysMoveBetweenThreads) {
    onFreshThread([] {
        ChunkedArray<uint64_t> array = filledArray(50000);
        size_t there = 0;
        onFreshThread([&] {
            ChunkedArray<uint64_t> moved(std::move(array));
            expectIndices(moved, 50000);
            moved = ChunkedArray<uint64_t>();
            there = cachedBytes();
            ChunkedArray<uint64_t> again = filledArray(50000);
            expectIndices(again, 50000);
        });
        EXPECT_GE(there, 40000 * sizeof(uint64_t));
        EXPECT_EQ(cachedBytes(), 0u);
    });
}
