/*
 * Checks the stack's order, its behaviour when empty, and its list face. Push adds at the end of
 * the inner list and Pop takes from there, while walking and copying start at the bottom, so they
 * run opposite to the order of popping.
 */
#include <vector>

#include "toolkit/collections/tests/CollectionsFixture.h"

namespace TavuEngine::Collections::testing {
namespace {

TEST_F(CollectionsTest, StackIsLastInFirstOutAndWalksBottomFirst) {
  IntStack s;
  for (int v : {1, 2, 3}) s.Push(v);
  std::vector<std::int32_t> walked;
  for (std::int32_t v : s) walked.push_back(v);
  EXPECT_EQ(walked, (std::vector<std::int32_t>{1, 2, 3}));
  std::vector<std::int32_t> cells(3);
  s.AsList().CopyTo(&cells, 0);
  EXPECT_EQ(cells, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(s.Peek(), 3);
  EXPECT_EQ(s.Peek(), 3);
  EXPECT_EQ(s.Pop(), 3);
  EXPECT_EQ(s.Pop(), 2);
  EXPECT_EQ(s.Pop(), 1);
  EXPECT_THROW(s.Pop(), engine::InvalidOperationException);
  EXPECT_THROW(s.Peek(), engine::InvalidOperationException);
  s.Push(4);
  EXPECT_EQ(s.Pop(), 4);
  s.Push(5);
  s.Clear();
  EXPECT_THROW(s.Pop(), engine::InvalidOperationException);
}

TEST_F(CollectionsTest, StackConstructionAndListContract) {
  using Stack = Generic::SerializableStack<std::int32_t>;
  Stack built(std::vector<std::int32_t>{1, 2, 3});
  // The last element of the source vector becomes the top.
  EXPECT_EQ(built.Pop(), 3);
  EXPECT_EQ(Stack(10).Count(), 0);
  EXPECT_THROW(Stack(-1), engine::ArgumentOutOfRangeException);

  // Remove through the list contract takes the one nearest the bottom.
  IntStack s;
  for (int v : {7, 8, 7}) s.Push(v);
  // From 7, 8, 7 this removes position 0 and leaves 8, 7, so 7 is popped first and then 8.
  EXPECT_TRUE(s.AsList().Remove(7));
  EXPECT_EQ(s.Pop(), 7);
  EXPECT_EQ(s.Pop(), 8);
  s.AsList().Add(9);  // the same as Push
  EXPECT_EQ(s.Peek(), 9);
  EXPECT_TRUE(s.Contains(9));
}

}  // namespace
}  // namespace TavuEngine::Collections::testing
