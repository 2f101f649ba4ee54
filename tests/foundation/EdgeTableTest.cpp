/*
 * Tests a fixed-capacity table that keeps one record per undirected edge, with the triangle on
 * either side and a suspect mark. Adding an edge marks it suspect, nextSuspect hands out marked
 * inner edges and clears them, and deletion moves records, so an index holds only until the next
 * delete.
 */
#include "foundation/EdgeTable.h"

#include <gtest/gtest.h>

#include "CapturedLog.h"

namespace {

using sylvo::EdgeRecord;
using sylvo::EdgeTable;
using sylvo::test::CapturedStderr;

TEST(EdgeTable, RecordsBothSidesOfAnEdge) {
    EdgeTable table;
    ASSERT_TRUE(table.allocate(4));
    EXPECT_EQ(table.addEdge(3, 1, 0), 0);  // runs upper -> lower in triangle 0
    EXPECT_EQ(table.addEdge(1, 3, 5), 0);
    EXPECT_EQ(table.addEdge(2, 7, 1), 1);
    // Endpoints are stored smaller first. Triangle 5 ran 1 to 3 and fills the third field;
    // triangle 0 ran 3 to 1 and fills the fourth. A side without a triangle holds -1.
    EXPECT_EQ(table[0], (EdgeRecord{1, 3, 5, 0, 1}));
    EXPECT_EQ(table[1], (EdgeRecord{2, 7, 1, -1, 1}));
    EXPECT_EQ(table.findEdge(7, 2), 1);
    EXPECT_EQ(table.findEdge(1, 2), -1);
}

TEST(EdgeTable, DeleteMovesTheLastRecordIntoTheGap) {
    EdgeTable table;
    ASSERT_TRUE(table.allocate(4));
    table.addEdge(0, 1, 0);
    table.addEdge(1, 2, 0);
    table.addEdge(2, 0, 0);
    // The records are (0,1), (1,2), (0,2); removing the first puts (0,2) in slot 0 and leaves
    // (1,2) in slot 1.
    table.deleteEdge(1, 0);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].lower, 0);
    EXPECT_EQ(table[0].upper, 2);
    EXPECT_EQ(table[1].lower, 1);

    CapturedStderr err;
    table.deleteEdge(5, 6);
    table.markSuspect(5, 6, false);
    EXPECT_EQ(err.text(),
              "DeleteEdge: WARNING - attempt to Delete unknown edge\n"
              "DeleteEdge: WARNING - attempt to MarkSuspect unknown edge\n");
    EXPECT_EQ(table.size(), 2u);
}

TEST(EdgeTable, ScanStartsAgainFromTheFirstRecord) {
    EdgeTable table;
    ASSERT_TRUE(table.allocate(8));
    table.addEdge(0, 1, 0);  // boundary
    table.addEdge(1, 2, 0);
    table.addEdge(2, 1, 1);  // inner
    table.addEdge(3, 4, 1);
    table.addEdge(4, 3, 2);  // inner
    EXPECT_EQ(table.nextSuspect(), 1);
    EXPECT_EQ(table[0].suspect, 0) << "boundary records passed on the way are cleared";
    EXPECT_EQ(table[1].suspect, 0);
    // Marking the first inner edge again brings the scan back to it before
    // the later one.
    table.markSuspect(1, 2, true);
    EXPECT_EQ(table.nextSuspect(), 1);
    EXPECT_EQ(table.nextSuspect(), 2);
    EXPECT_EQ(table.nextSuspect(), -1);
    // A suspect record moved into a gap below the scan position is found.
    table.addEdge(3, 4, 1);
    // Adding (3,4) again made record 2 suspect; this delete moves it to slot 0, behind where the
    // scan had got to.
    table.deleteEdge(0, 1);
    EXPECT_EQ(table[0].lower, 3);
    EXPECT_EQ(table.nextSuspect(), 0);
    EXPECT_EQ(table.nextSuspect(), -1);
}

TEST(EdgeTable, RefusesRecordsBeyondItsCapacity) {
    EdgeTable table;
    ASSERT_TRUE(table.allocate(1));
    CapturedStderr err;
    EXPECT_EQ(table.addEdge(0, 1, 0), 0);
    // The full table still accepts the other side of a known edge, since that needs no new record.
    EXPECT_EQ(table.addEdge(1, 0, 1), 0);
    EXPECT_EQ(table.addEdge(1, 2, 0), -1);
    EXPECT_EQ(err.text(), "Too many Edges!\n");
    EXPECT_EQ(table.size(), 1u);
}

}  // namespace
