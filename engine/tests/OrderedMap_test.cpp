/*
 * Checks that the map enumerates in first-insertion order through updates and removals, that
 * failed lookups add nothing, and that equality looks at order too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"

namespace engine {
namespace {

std::vector<int> Keys(const OrderedMap<int, int>& m) {
  std::vector<int> out;
  for (const auto& [k, v] : m) out.push_back(k);
  return out;
}

TEST(OrderedMap, EnumeratesInFirstInsertionOrder) {
  OrderedMap<int, int> m;
  m[55] = 1;
  m[1] = 100;
  m[55] += 1;  // an update keeps the place
  m[20] = 5;
  EXPECT_EQ(Keys(m), (std::vector<int>{55, 1, 20}));
  EXPECT_EQ(m.at(55), 2);

  // Removing 1 moves 20 from third place to second; a second erase of the same key finds nothing
  // and returns false.
  EXPECT_TRUE(m.erase(1));
  EXPECT_FALSE(m.erase(1));
  EXPECT_EQ(Keys(m), (std::vector<int>{55, 20}));
  EXPECT_EQ(m.at(20), 5);  // the index follows the removal
  m[1] = 7;                // back in, at the end
  EXPECT_EQ(Keys(m), (std::vector<int>{55, 20, 1}));
}

TEST(OrderedMap, LookupsWithoutInserting) {
  OrderedMap<std::string, float> m{{"a", 1.0f}};
  EXPECT_FALSE(m.TryAdd("a", 2.0f));
  EXPECT_TRUE(m.TryAdd("b", 3.0f));
  float v = 0;
  EXPECT_TRUE(m.TryGetValue("b", v));
  EXPECT_FLOAT_EQ(v, 3.0f);
  EXPECT_EQ(m.Find("zz"), nullptr);
  EXPECT_THROW(m.at("zz"), KeyNotFoundException);
  // Still just a and b: neither Find nor the throwing at has inserted zz.
  EXPECT_EQ(m.size(), 2u);
  OrderedMap<std::string, float> same{{"a", 1.0f}, {"b", 3.0f}};
  OrderedMap<std::string, float> reordered{{"b", 3.0f}, {"a", 1.0f}};
  EXPECT_TRUE(m == same);
  // The pairs are the same but their order differs, so the maps are not equal.
  EXPECT_FALSE(m == reordered);
}

}  // namespace
}  // namespace engine
