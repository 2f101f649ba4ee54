#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "scene/NodeRegistry.h"

namespace sylvo::test {
namespace {

// The plain probe: the name itself, else the first of name_2, name_3, ...
// that is not taken.
std::string literalProbe(const std::set<std::string>& taken, const std::string& name) {
    if (!taken.count(name)) return name;
    for (unsigned k = 2;; ++k) {
        const std::string candidate = name + "_" + std::to_string(k);
        if (!taken.count(candidate)) return candidate;
    }
}

TEST(NodeRegistry, NamesEqualThoseOfTheLiteralProbe) {
    // Requested names include ones that look like suffixed names and ones
    // that look like them but are not ("N_02", "N_1", "N_", "N_2x").
    const std::vector<std::string> requests = {"N",   "N",    "N",   "N_2", "N_3", "N_2_2", "M",
                                               "N_02", "N_1", "N_", "N_2x", "M_2", "Switch_0", "N"};
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        NodeRegistry registry;
        std::set<std::string> taken;
        for (int step = 0; step < 600; ++step) {
            const bool removal = !taken.empty() && random() % 3 == 0;
            if (removal) {
                auto it = taken.begin();
                std::advance(it, random() % taken.size());
                registry.remove(*it);
                taken.erase(it);
                continue;
            }
            const std::string& requested = requests[random() % requests.size()];
            const std::string expected = literalProbe(taken, requested);
            ASSERT_EQ(registry.add(requested, nullptr), expected) << "step " << step;
            taken.insert(expected);
        }
        for (const std::string& name : taken) EXPECT_TRUE(registry.contains(name));
        EXPECT_EQ(registry.nodes().size(), taken.size());
    }
}

TEST(NodeRegistry, RemovingAnUnknownNameChangesNothing) {
    NodeRegistry registry;
    EXPECT_EQ(registry.add("N", nullptr), "N");
    EXPECT_EQ(registry.add("N", nullptr), "N_2");
    registry.remove("N_3");
    registry.remove("N_99999999999999999999999");
    EXPECT_EQ(registry.add("N", nullptr), "N_3");
}

}  // namespace
}  // namespace sylvo::test
