/*
 * Drives the dictionary through its two boxed faces. AsList treats it as a list of pairs addressed
 * by position and does not enforce unique keys, while Untyped takes boxed keys and values and
 * follows the keyed rules. Both work on the dictionary's own lists, so the tests change things
 * through a face and read the result from the dictionary. Two rules run through the file:
 * arguments are converted before anything is changed, and an operation that fails leaves keys and
 * values as they were.
 */
#include <string>
#include <utility>

#include "toolkit/collections/tests/CollectionsFixture.h"

namespace TavuEngine::Collections::testing {
// Based on std::int32_t, which lets the boxed integers below convert to it and back.
enum class ETestKind : std::int32_t { Zero = 0, One = 1, Two = 2 };
}
TAVU_TYPE_NAME(TavuEngine::Collections::testing::ETestKind, "TavuEngine.Tests", "ETestKind")

namespace TavuEngine::Collections::testing {
namespace {

using Pair = std::pair<NullableText, std::int32_t>;

// The box holds exactly this pair type; a pair with another key type is refused, as wrongPair
// shows further down.
Boxed P(const char* key, std::int32_t value) { return Boxed::Of(Pair(key, value)); }

using DictionaryListFaceTest = TwoPairTest;

TEST_F(DictionaryListFaceTest, PairsByPosition) {
  auto list = d.AsList();
  EXPECT_TRUE(list.Contains(P("a", 2)));  // key and value found apart
  EXPECT_FALSE(list.Contains(P("a", 3)));
  // The position is found by key alone, so the value 99 plays no part.
  EXPECT_EQ(list.IndexOf(P("a", 99)), 0);
  EXPECT_EQ(list.IndexOf(P("z", 1)), -1);
  // Remove does compare the value: "a" holds 1 and not 2, so nothing goes.
  list.Remove(P("a", 2));
  EXPECT_EQ(d.Count(), 2);
  // Adding by position skips the duplicate check. The second "a" lands at position 2, which is
  // returned, and a keyed read still finds the first one.
  EXPECT_EQ(list.Add(P("a", 5)), 2);
  EXPECT_EQ(d.Count(), 3);
  EXPECT_EQ(d.Item(std::string("a")), 1);
  EXPECT_EQ(*list.Item(1).Peek<Pair>(), Pair("b", 2));
  list.RemoveAt(2);

  list.Insert(2, P("c", 1));  // at the length: appends
  // The list now has three pairs, so 3 would be the last position allowed and 4 is out of range.
  EXPECT_THROW(list.Insert(4, P("d", 1)), engine::ArgumentOutOfRangeException);
  EXPECT_EQ(d.Count(), 3);
  list.Remove(P("c", 1));
  EXPECT_EQ(d.Keys(), (std::vector<NullableText>{"a", "b"}));

  EXPECT_FALSE(list.IsFixedSize());
  EXPECT_FALSE(list.IsReadOnly());
  EXPECT_FALSE(list.IsSynchronized());
  EXPECT_EQ(list.SyncRoot(), d.AsList().SyncRoot());
}

TEST_F(DictionaryListFaceTest, ItemsAreCheckedBeforeAnyListIsTouched) {
  auto list = d.AsList();
  const Boxed wrongPair = Boxed::Of(std::pair<std::int32_t, std::int32_t>(1, 2));
  EXPECT_THROW(list.Add(wrongPair), engine::InvalidCastException);
  EXPECT_THROW(list.Insert(0, wrongPair), engine::InvalidCastException);
  EXPECT_THROW(list.Item(0, Boxed::Of(7)), engine::InvalidCastException);
  // An empty box stands for null, and a pair is a value kind, so this is a null reference error
  // and not a cast error.
  EXPECT_THROW(list.Add(Boxed()), engine::NullReferenceException);
  EXPECT_EQ(d.Count(), 2);
  EXPECT_EQ(d.Values().size(), 2u);

  // With a value removed behind the dictionary's back, both-list operations
  // fail and leave both lists as they were.
  d.Values().pop_back();
  // There are two keys and one value now. Position 1 is valid for the keys but not for the values,
  // so both have to be checked before either is erased.
  EXPECT_THROW(list.RemoveAt(1), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(list.Insert(2, P("c", 3)), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(list.Item(1, P("c", 3)), engine::ArgumentOutOfRangeException);
  EXPECT_EQ(d.Keys(), (std::vector<NullableText>{"a", "b"}));
  EXPECT_EQ(d.Values(), (std::vector<std::int32_t>{1}));
  UntypedArray cells(typeOf<Boxed>(), 2);
  EXPECT_THROW(list.CopyTo(&cells, 0), engine::ArgumentOutOfRangeException);
  // The first pair could have been copied, but the missing second value is noticed before a cell
  // is written.
  EXPECT_TRUE(cells.GetValue(0).empty());
}

TEST_F(DictionaryListFaceTest, RemoveComparesTheStoredValueByKind) {
  // "a" holds 1 as well. Removing ("c", 1) must look at the value stored beside "c", not at the
  // first 1 in the value list, which belongs to "a".
  d.Add(std::string("c"), 1);
  d.AsList().Remove(P("c", 1));
  EXPECT_EQ(d.Keys(), (std::vector<NullableText>{"a", "b"}));

  IntStringDictionary texts;
  texts.Add(7, std::nullopt);
  auto list = texts.AsList();
  const Boxed emptyText = Boxed::Of(std::pair<std::int32_t, NullableText>(7, std::nullopt));
  EXPECT_TRUE(list.Contains(emptyText));
  list.Remove(emptyText);
  EXPECT_EQ(texts.Count(), 0);
}

TEST_F(DictionaryListFaceTest, CopyToChecksTheTargetArray) {
  auto list = d.AsList();
  UntypedArray two(typeOf<Boxed>(), 2);
  // Two pairs starting at cell 1 would need three cells; the copy is refused up front and cell 0
  // stays empty.
  EXPECT_THROW(list.CopyTo(&two, 1), engine::ArgumentException);
  EXPECT_TRUE(two.GetValue(0).empty());
  list.CopyTo(&two, 0);
  EXPECT_EQ(*two.GetValue(0).Peek<Pair>(), Pair("a", 1));
  EXPECT_EQ(*two.GetValue(1).Peek<Pair>(), Pair("b", 2));

  // Cells may be boxes or the exact pair type. Integer cells and a two-dimensional array are
  // refused.
  UntypedArray pairs(typeOf<Pair>(), 2);
  list.CopyTo(&pairs, 0);
  UntypedArray ints(typeOf<std::int32_t>(), 2);
  EXPECT_THROW(list.CopyTo(&ints, 0), engine::ArgumentException);
  UntypedArray grid(typeOf<Boxed>(), std::vector<int>{2, 2});
  EXPECT_THROW(list.CopyTo(&grid, 0), engine::ArgumentException);
  EXPECT_THROW(list.CopyTo(nullptr, 0), engine::ArgumentNullException);
  EXPECT_THROW(list.CopyTo(&two, -1), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(list.CopyTo(&two, 5), engine::ArgumentException);
}

TEST_F(CollectionsTest, UntypedDictionaryConvertsKeysAndValues) {
  IntIntDictionary ints;
  ints.Add(1, 10);
  auto face = ints.Untyped();
  // Text is not parsed: "1" is no integer key.
  EXPECT_THROW(face.Item(Boxed::Of("1")), engine::InvalidCastException);
  EXPECT_THROW(face.Item(Boxed()), engine::NullReferenceException);
  EXPECT_THROW(face.ContainsKey(Boxed()), engine::NullReferenceException);
  EXPECT_EQ(*face.Item(Boxed::Of(1)).Peek<std::int32_t>(), 10);
  // Unlike Add on the list face, this one rejects a key that is present.
  EXPECT_THROW(face.Add(Boxed::Of(1), Boxed::Of(2)), engine::ArgumentException);
  EXPECT_THROW(face.Add(Boxed::Of(2), Boxed::Of(2.0f)), engine::InvalidCastException);
  EXPECT_EQ(ints.Count(), 1);  // the key was taken, the value refused: nothing added
  // An enumeration value given for an int key gives its integer.
  EXPECT_TRUE(face.ContainsKey(Boxed::Of(ETestKind::One)));

  StringIntDictionary texts;
  auto textFace = texts.Untyped();
  // For a text key an empty box is the null key. The lookup therefore runs and finds nothing,
  // where an integer key already fails in the conversion.
  EXPECT_THROW(textFace.Item(Boxed()), engine::KeyNotFoundException);
  textFace.Item(Boxed(), Boxed::Of(4));
  EXPECT_EQ(texts.Item(std::nullopt), 4);
  EXPECT_TRUE(textFace.Remove(Boxed()));

  Generic::SerializableDictionary<NullableText, ETestKind> kinds;
  auto kindFace = kinds.Untyped();
  // The integer 2 is stored as ETestKind::Two and comes back boxed with the enumeration's type.
  kindFace.Item(Boxed::Of("k"), Boxed::Of(2));
  EXPECT_EQ(kinds.Item(std::string("k")), ETestKind::Two);
  const Boxed out = kindFace.Item(Boxed::Of("k"));
  EXPECT_EQ(out.type(), &typeOf<ETestKind>());
  EXPECT_THROW(kindFace.ContainsValue(Boxed()), engine::NullReferenceException);
  IntStringDictionary values;
  EXPECT_FALSE(values.Untyped().ContainsValue(Boxed()));
  values.Add(1, std::nullopt);
  EXPECT_TRUE(values.Untyped().ContainsValue(Boxed()));
}

TEST_F(CollectionsTest, UntypedKeysAndValuesAreTheLiveLists) {
  IntIntDictionary d;
  d.Add(1, 10);
  auto keys = d.Untyped().Keys();
  auto values = d.Untyped().Values();
  // Adding through the key list does not touch the values, so there are now two keys and one
  // value.
  keys->Add(Boxed::Of(2));
  EXPECT_EQ(d.Count(), 2);
  EXPECT_EQ(values->Count(), 1);
  EXPECT_THROW(keys->Add(Boxed::Of("x")), engine::InvalidCastException);
  d.Clear();
  // The handle was obtained before Clear and still shows the dictionary's current keys.
  EXPECT_EQ(keys->Count(), 0);

  d.Add(3, 30);
  auto walk = d.Untyped().GetEnumerator();
  ASSERT_TRUE(walk->MoveNext());
  EXPECT_EQ((*walk->Current().Peek<std::pair<std::int32_t, std::int32_t>>()), std::make_pair(3, 30));
  EXPECT_FALSE(walk->MoveNext());
}

}  // namespace
}  // namespace TavuEngine::Collections::testing
