/*
 * Covers the list contract: positions, the first of several equal elements, copying out, errors
 * that change nothing, and exact equality. An enumerator is tied to the state of the list at its
 * creation, so a change to the list makes its next MoveNext throw. Queue and stack offer the same
 * contract through AsList.
 */
#include <cmath>
#include <vector>

#include "toolkit/collections/tests/CollectionsFixture.h"

namespace TavuEngine::Collections::testing {
namespace {

TEST_F(CollectionsTest, ListMadeInCodeIsEmptyAndUsable) {
  IntList list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.IsReadOnly());
  EXPECT_EQ(list.IndexOf(1), -1);
  EXPECT_FALSE(list.Contains(1));
  EXPECT_FALSE(list.Remove(1));
  EXPECT_EQ(list.begin(), list.end());
  std::vector<std::int32_t> cells{7, 7};
  // Copying nothing is allowed at each position up to and including the array's length, here 2.
  for (int at = 0; at <= 2; ++at) list.CopyTo(&cells, at);
  EXPECT_EQ(cells, (std::vector<std::int32_t>{7, 7}));
}

TEST_F(CollectionsTest, ListPositionsAndDuplicates) {
  IntList list;
  // Removing the first 5 leaves 6, 5, 7, so the other one is found at 1; removing that leaves 6,
  // 7.
  for (int v : {5, 6, 5, 7}) list.Add(v);
  EXPECT_EQ(list.IndexOf(5), 0);
  EXPECT_TRUE(list.Remove(5));
  EXPECT_EQ(list.IndexOf(5), 1);
  EXPECT_TRUE(list.Remove(5));
  EXPECT_FALSE(list.Contains(5));

  list.Insert(list.Count(), 8);  // appends
  list.Insert(0, 4);             // moves everything up
  list.Item(1, 60);              // replaces, never inserts
  std::vector<std::int32_t> seen;
  for (std::int32_t v : list) seen.push_back(v);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{4, 60, 7, 8}));

  std::vector<std::int32_t> cells{1, 2, 0, 0, 0, 0};
  // Four elements from cell 2 fill the six cells exactly, and the first two cells stay as they
  // were.
  list.CopyTo(&cells, 2);
  EXPECT_EQ(cells, (std::vector<std::int32_t>{1, 2, 4, 60, 7, 8}));
}

TEST_F(CollectionsTest, ListErrorsLeaveItUnchanged) {
  IntList list;
  list.Add(1);
  EXPECT_THROW(list.Item(1), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(list.Item(-1, 3), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(list.RemoveAt(1), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(list.Insert(2, 3), engine::ArgumentOutOfRangeException);
  std::vector<std::int32_t> small;
  EXPECT_THROW(list.CopyTo(nullptr, 0), engine::ArgumentNullException);
  EXPECT_THROW(list.CopyTo(&small, -1), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(list.CopyTo(&small, 0), engine::ArgumentException);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Item(0), 1);
}

TEST_F(CollectionsTest, ListEnumeratorFailsAfterAnyChange) {
  IntList list;
  list.Add(1);
  list.Add(2);
  using Change = void (*)(IntList&);
  // Replacing an element through Item counts as a change even though the length stays the same.
  const Change changes[] = {
      [](IntList& l) { l.Add(3); },          [](IntList& l) { l.Insert(0, 3); },
      [](IntList& l) { l.Item(0, 9); },      [](IntList& l) { l.RemoveAt(0); },
      [](IntList& l) { l.Remove(2); },       [](IntList& l) { l.Clear(); },
  };
  for (Change change : changes) {
    // Each change works on its own copy, so the next one again starts from 1, 2 with a fresh
    // enumerator.
    IntList copy = list;
    auto e = copy.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    change(copy);
    EXPECT_THROW(e.MoveNext(), engine::InvalidOperationException);
  }
  // A range-for walks with the same enumerator.
  EXPECT_THROW(
      {
        for (std::int32_t v : list)
          if (v == 1) list.Add(4);
      },
      engine::InvalidOperationException);
  // The untyped walk boxes the elements.
  auto boxed = list.GetUntypedEnumerator();
  // The failed loop above did add its 4, so the list is now 1, 2, 4 and the first element is still
  // 1.
  ASSERT_TRUE(boxed->MoveNext());
  EXPECT_EQ(*boxed->Current().Peek<std::int32_t>(), 1);

  // A lookup that changes nothing does not end a walk.
  auto e = list.GetEnumerator();
  EXPECT_FALSE(list.Remove(42));
  EXPECT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), 1);
}

TEST_F(CollectionsTest, ListEqualityIsExact) {
  Vector3List list;
  const engine::Vector3 stored(1, 2, 3);
  list.Add(stored);
  engine::Vector3 near = stored;
  // The smallest float above 2: a comparison with the least tolerance would take it for the stored
  // vector.
  near.y = std::nextafter(near.y, 3.0f);
  EXPECT_FALSE(list.Contains(near));
  EXPECT_TRUE(list.Contains(stored));

  // A value read out is a copy.
  engine::Vector3 read = list.Item(0);
  read.x = 9;
  // Had Item returned a reference kept by the list, both sides would be 9.
  EXPECT_NE(list.Item(0).x, read.x);

  ColorList colours;
  colours.Add(engine::Color(1, 0, 0, 1));
  EXPECT_FALSE(colours.Contains(engine::Color(1, 0, 0, 0.999999f)));
  FloatList floats;
  floats.Add(kNaN);
  // Exact does not mean ==, under which NaN would never be found.
  EXPECT_EQ(floats.IndexOf(kNaN), 0);
}

}  // namespace
}  // namespace TavuEngine::Collections::testing
