/*
 * Checks that arcLengthPath keys each point by its share of the polyline's length and scales its
 * position, including repeated points, zero length and empty input.
 */
#include "scene/ArcLengthPath.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "scene/support/Record.h"

namespace sylvo {
namespace {

using test::compareRecords;
using test::Record;

TEST(ArcLengthPathTest, KeysPointsByTheirShareOfThePolyline) {
    // In the first case the segments are 3 and 4 long, so the middle key is 3/7. Positions scale
    // by factor / 20 while the keys stay the same.
    const struct {
        const char* what;
        std::vector<Vector> points;
        double factor;
        std::vector<std::pair<double, Vector>> expected;
    } cases[] = {
        {"factor 20 keeps the points", {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 20.0,
         {{0.0, {0, 0, 0}}, {3.0 / 7.0, {3, 0, 0}}, {1.0, {3, 4, 0}}}},
        {"factor 40 doubles them", {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 40.0,
         {{0.0, {0, 0, 0}}, {3.0 / 7.0, {6, 0, 0}}, {1.0, {6, 8, 0}}}},
        {"a repeated point replaces the one before", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, 20.0,
         {{0.0, {0, 0, 0}}, {1.0, {1, 0, 0}}}},
        {"no length spreads the points evenly", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 20.0,
         {{0.0, {1, 1, 1}}, {0.5, {1, 1, 1}}, {1.0, {1, 1, 1}}}},
        {"one point sits at 0", {{2, 3, 4}}, 20.0, {{0.0, {2, 3, 4}}}},
        {"no point", {}, 20.0, {}},
    };
    for (const auto& c : cases) {
        Record expected("p");
        // The expected record has to follow the order in which Record::path writes: the count
        // comes before the pairs of key and position.
        expected.text("path").real(1.325).integer(static_cast<int64_t>(c.expected.size()));
        for (const auto& [key, position] : c.expected) expected.real(key).vector(position);
        EXPECT_EQ(compareRecords(Record("p").path(arcLengthPath(c.points, c.factor)), expected, 1e-15), "") << c.what;
    }
}

}  // namespace
}  // namespace sylvo
