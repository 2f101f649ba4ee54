/*
 * Tests a map from char to double for all 256 letters, for its behaviour beside std::map under
 * random operations, and for independent copies. The two entries overloads turn either map into a
 * plain vector, so that one comparison covers letters, values and iteration order.
 */
#include "foundation/VariableMap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

using sylvo::VariableMap;

namespace {

std::vector<std::pair<char, double>> entries(const VariableMap& map) {
    std::vector<std::pair<char, double>> out;
    for (const auto& [letter, value] : map) out.push_back({letter, value});
    return out;
}

// The range constructor copies the pairs and drops the const from their keys, giving the same type
// as the other overload.
std::vector<std::pair<char, double>> entries(const std::map<char, double>& map) {
    return {map.begin(), map.end()};
}

}  // namespace

TEST(VariableMap, AbsentLettersReadZeroAndEveryLetterIsItsOwn) {
    VariableMap map;
    EXPECT_TRUE(map.empty());
    // An int counter is needed, as a signed char could never reach 128.
    for (int c = -128; c < 128; ++c) EXPECT_EQ(map.get(static_cast<char>(c)), 0.0) << c;
    for (int c = -128; c < 128; ++c) map.set(static_cast<char>(c), c + 0.5);
    EXPECT_EQ(map.size(), 256u);
    // Read back only after all sets: each letter got a different value, so two letters sharing a
    // slot would show.
    for (int c = -128; c < 128; ++c) EXPECT_EQ(map.get(static_cast<char>(c)), c + 0.5) << c;
}

// Against std::map<char, double> as the model: random sets, emplaces,
// reads through operator[] and erases, then the same entries in the same
// (ascending char) order.
TEST(VariableMap, BehavesAsAnOrderedMapOfLetters) {
    std::mt19937 random(31);
    for (int round = 0; round < 50; ++round) {
        VariableMap map;
        std::map<char, double> model;
        for (int step = 0; step < 60; ++step) {
            // With 60 steps over 256 letters some letters come up again, which exercises
            // overwriting, refused emplaces and successful erases.
            const char letter = static_cast<char>(random() % 256);
            const double value = static_cast<double>(random() % 1000) - 500.0;
            switch (random() % 4) {
            case 0:
                map.set(letter, value);
                model[letter] = value;
                break;
            case 1: EXPECT_EQ(map.emplace(letter, value), model.emplace(letter, value).second); break;
            // Reading an absent letter inserts it with 0 in the model; the size check below holds
            // the map to the same.
            case 2: EXPECT_EQ(map[letter], model[letter]); break;
            default: EXPECT_EQ(map.erase(letter), model.erase(letter)); break;
            }
            ASSERT_EQ(map.size(), model.size());
            ASSERT_EQ(map.contains(letter), model.count(letter) == 1);
        }
        ASSERT_EQ(entries(map), entries(model)) << "round " << round;
    }
}

TEST(VariableMap, CopiesAreIndependentAndCompareByEntries) {
    VariableMap a = {{'x', 1.0}, {'\xff', -2.0}, {'u', 3.0}};
    VariableMap b = a;
    EXPECT_TRUE(a == b);
    b['x'] = 5.0;
    EXPECT_EQ(a.get('x'), 1.0);
    EXPECT_FALSE(a == b);
    // Assignment must replace the 5.0 written above, or the maps would still differ.
    b = a;
    EXPECT_TRUE(a == b);
    b.erase('u');
    EXPECT_FALSE(a == b);
    b.clear();
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.get('\xff'), 0.0);
    EXPECT_EQ(a.get('\xff'), -2.0);
    // A first emplace sets, a second keeps the first value.
    EXPECT_TRUE(b.emplace('q', 1.0));
    EXPECT_FALSE(b.emplace('q', 2.0));
    EXPECT_EQ(b.get('q'), 1.0);
}
