/*
 * Shows that a dictionary enumerator is a position in the dictionary's own lists, not a snapshot
 * of them. It starts before the first pair, so MoveNext has to succeed once before Current can be
 * read. Changes made during a walk shift what comes next instead of ending it, unlike in the list
 * classes.
 */
#include <string>
#include <utility>
#include <vector>

#include "toolkit/collections/tests/CollectionsFixture.h"

namespace TavuEngine::Collections::testing {
namespace {

using Pair = std::pair<NullableText, std::int32_t>;

using DictionaryEnumeratorTest = TwoPairTest;

TEST_F(DictionaryEnumeratorTest, WalksTheLiveListsAndStaysOnTheLastPair) {
  auto e = d.GetEnumerator();
  EXPECT_THROW(e.Current(), engine::ArgumentOutOfRangeException);
  EXPECT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), Pair("a", 1));
  EXPECT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), Pair("b", 2));
  EXPECT_FALSE(e.MoveNext());
  EXPECT_EQ(e.Current(), Pair("b", 2));
  e.Reset();
  EXPECT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), Pair("a", 1));

  StringIntDictionary empty;
  auto none = empty.GetEnumerator();
  EXPECT_FALSE(none.MoveNext());
  EXPECT_THROW(none.Current(), engine::ArgumentOutOfRangeException);
}

TEST_F(DictionaryEnumeratorTest, ChangesDuringAWalkAreSeen) {
  std::vector<Pair> seen;
  for (const Pair& p : d) {
    seen.push_back(p);
    // The new pair goes to position 2, and the loop reaches it because the end is found anew at
    // each step.
    if (p.first == "a") d.Add(std::string("c"), 3);
  }
  EXPECT_EQ(seen, (std::vector<Pair>{{"a", 1}, {"b", 2}, {"c", 3}}));

  // Removing the pair the walk stands on skips the one that moved into its place.
  seen.clear();
  auto e = d.GetEnumerator();
  while (e.MoveNext()) {
    seen.push_back(e.Current());
    // With a, b, c the walk stands at position 0. Removing "a" moves "b" there, and the next step
    // goes to position 1, which now holds "c".
    if (e.Current().first == "a") d.Remove(std::string("a"));
  }
  EXPECT_EQ(seen, (std::vector<Pair>{{"a", 1}, {"c", 3}}));
}

TEST_F(DictionaryEnumeratorTest, DisposedEnumeratorFailsAndOutlivesNothing) {
  auto e = d.GetEnumerator();
  e.Dispose();
  e.Dispose();
  // A second Dispose and a later Reset are accepted quietly; MoveNext and Current are what throw.
  e.Reset();
  EXPECT_THROW(e.MoveNext(), engine::NullReferenceException);
  EXPECT_THROW(e.Current(), engine::NullReferenceException);

  // An enumerator keeps the lists alive after its dictionary is gone.
  auto kept = [] {
    StringIntDictionary local;
    local.Add(std::string("x"), 7);
    return local.GetEnumerator();
  }();
  EXPECT_TRUE(kept.MoveNext());
  EXPECT_EQ(kept.Current(), Pair("x", 7));
}

}  // namespace
}  // namespace TavuEngine::Collections::testing
