/*
 * Pins how the typed dictionary finds, adds, replaces and removes by key, for each kind of key it
 * has to support. One typed test runs the same sequence over five key kinds, and the plain tests
 * after it cover what is special to floats, vectors and text. The last tests deal with the two
 * parallel lists behind the dictionary: the key at a position belongs to the value at the same
 * position, and the callbacks restore equal lengths.
 */
#include <map>
#include <string>

#include "engine/core/OrderedMap.h"
#include "toolkit/collections/tests/CollectionsFixture.h"

namespace TavuEngine::Collections::testing {
namespace {

using Generic::SerializableDictionary;

// Two distinct keys of one kind, for the cases every key kind must pass.
struct IntKeys {
  using Key = std::int32_t;
  static Key A() { return 1; }
  static Key B() { return 2; }
};
struct FloatKeys {
  using Key = float;
  static Key A() { return 0.5f; }
  // NaN differs from itself under ==, so this key can be found again only if the lookup treats NaN
  // as equal to NaN.
  static Key B() { return kNaN; }
};
struct TextKeys {
  using Key = NullableText;
  static Key A() { return std::string("a"); }
  static Key B() { return std::nullopt; }
};
struct VectorKeys {
  using Key = engine::Vector3;
  static Key A() { return {1, 2, 3}; }
  // Floats near 3 lie about 0.00000024 apart, so this z is stored two steps above 3 and an exact
  // comparison tells it from A.
  static Key B() { return {1, 2, 3.0000005f}; }  // within the engine's tolerance of A
};
struct ReferenceKeys {
  using Key = engine::Ref<engine::GameObject>;
  // Needs the object that the fixture's SetUp creates; without it A would be null as well and
  // equal to B.
  static Key A() { return engine::GameObject::Find("a"); }
  static Key B() { return nullptr; }
};

template <class K>
class DictionaryKeyTest : public CollectionsTest {
 protected:
  // The object is made for every key kind, though ReferenceKeys alone looks it up.
  void SetUp() override {
    CollectionsTest::SetUp();
    engine::GameObject::Create("a");
  }
};
using KeyKinds = ::testing::Types<IntKeys, FloatKeys, TextKeys, VectorKeys, ReferenceKeys>;
TYPED_TEST_SUITE(DictionaryKeyTest, KeyKinds);

TYPED_TEST(DictionaryKeyTest, AddFindRemoveAndChangeKey) {
  using K = TypeParam;
  SerializableDictionary<typename K::Key, std::int32_t> d;
  d.Add(K::A(), 10);
  try {
    // A try block is used instead of EXPECT_THROW because the message text is part of what is
    // checked.
    d.Add(K::A(), 11);
    FAIL() << "second Add accepted";
  } catch (const engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "An element with the same key already exists in the dictionary.");
  }
  EXPECT_EQ(d.Count(), 1);
  EXPECT_EQ(d.Item(K::A()), 10);
  EXPECT_FALSE(d.ContainsKey(K::B()));
  EXPECT_THROW(d.Item(K::B()), engine::KeyNotFoundException);
  // Starts at 99 to show that a failed lookup overwrites the output with zero instead of leaving
  // it alone.
  std::int32_t got = 99;
  EXPECT_FALSE(d.TryGetValue(K::B(), got));
  EXPECT_EQ(got, 0);

  d.Item(K::B(), 20);  // absent: appended last
  ASSERT_EQ(d.Count(), 2);
  EXPECT_TRUE(KindEqual(d.Keys()[1], K::B()));
  EXPECT_EQ(d.Item(K::B()), 20);

  // ChangeKey onto a present key leaves two equal keys; the earlier one wins.
  EXPECT_TRUE(d.ChangeKey(K::B(), K::A()));
  EXPECT_EQ(d.Count(), 2);
  EXPECT_EQ(d.Item(K::A()), 10);
  // The keys are now A, A with the values 10, 20. Removing A takes the first pair, so the next
  // read of A gives 20.
  EXPECT_TRUE(d.Remove(std::pair<typename K::Key, std::int32_t>(K::A(), 777)));  // value not compared
  EXPECT_EQ(d.Item(K::A()), 20);
  EXPECT_FALSE(d.ChangeKey(K::B(), K::A()));
  EXPECT_FALSE(d.Remove(K::B()));
}

TEST_F(CollectionsTest, FloatKeysNaNIsOneKeyAndNegativeZeroIsZero) {
  FloatIntDictionary d;
  d.Add(kNaN, 1);
  EXPECT_TRUE(d.ContainsKey(kNaN));
  EXPECT_THROW(d.Add(kNaN, 2), engine::ArgumentException);
  d.Add(0.0f, 3);
  // Negative zero compares equal to zero, so this is a duplicate key. Two keys remain in the end,
  // NaN and 0.
  EXPECT_THROW(d.Add(-0.0f, 4), engine::ArgumentException);
  EXPECT_EQ(d.Item(-0.0f), 3);
  EXPECT_EQ(d.Count(), 2);
}

TEST_F(CollectionsTest, VectorKeyWithNaNComponentIsNeverFound) {
  Vector2IntDictionary d;
  const engine::Vector2 key(1, kNaN);
  // The key never matches itself, so neither Add sees a duplicate, and the two-argument Item
  // appends as well: three pairs, none reachable by key. A plain float NaN key behaves the other
  // way.
  d.Add(key, 1);
  d.Add(key, 2);
  d.Item(key, 3);
  EXPECT_EQ(d.Count(), 3);
  EXPECT_FALSE(d.ContainsKey(key));
  EXPECT_THROW(d.Item(key), engine::KeyNotFoundException);
  // The engine's approximate equality is not used: a close key is another key.
  d.Add({1, 2}, 4);
  EXPECT_FALSE(d.ContainsKey({1, 2.000001f}));
}

TEST_F(CollectionsTest, TextKeysCompareByContentAndNullIsOneKey) {
  StringIntDictionary d;
  std::string a1 = "k", a2 = "k";
  d.Add(a1, 1);
  EXPECT_THROW(d.Add(a2, 2), engine::ArgumentException);
  d.Add(std::nullopt, 5);
  EXPECT_TRUE(d.ContainsKey(std::nullopt));
  EXPECT_THROW(d.Add(std::nullopt, 6), engine::ArgumentException);
  // Null and empty text are different keys.
  EXPECT_FALSE(d.ContainsKey(std::string("")));
}

TEST_F(CollectionsTest, ValueSearchAndDefaultsByKind) {
  IntStringDictionary texts;
  texts.Add(1, std::nullopt);
  EXPECT_TRUE(texts.ContainsValue(std::nullopt));
  EXPECT_FALSE(texts.ContainsValue(std::string("")));
  IntFloatDictionary floats;
  floats.Add(1, kNaN);
  EXPECT_TRUE(floats.ContainsValue(kNaN));

  // Defaults are all zero, also for colours (never the engine's opaque default).
  Generic::SerializableDictionary<std::int32_t, engine::Color> colours;
  // Starts as opaque white, so zeros afterwards must come from TryGetValue.
  engine::Color c(1, 1, 1, 1);
  EXPECT_FALSE(colours.TryGetValue(3, c));
  EXPECT_TRUE(KindEqual(c, engine::Color(0, 0, 0, 0)));
  IntVector3Dictionary vectors;
  engine::Vector3 v(1, 1, 1);
  EXPECT_FALSE(vectors.TryGetValue(3, v));
  EXPECT_TRUE(KindEqual(v, engine::Vector3(0, 0, 0)));
}

TEST_F(CollectionsTest, CallbacksRepairTheValueListLength) {
  IntIntDictionary d;
  d.Add(1, 10);
  // Keys() hands out the live list, so these pushes bypass the value list: three keys, one value.
  d.Keys().push_back(2);
  d.Keys().push_back(3);
  EXPECT_EQ(d.Count(), 3);  // Count reads the keys
  // A keyed read past the shorter value list fails cleanly.
  EXPECT_THROW(d.Item(3), engine::ArgumentOutOfRangeException);
  // Key 3 is at position 2, where there is no value. The removal must fail before it erases the
  // key, or the lists would drift further apart.
  EXPECT_THROW(d.Remove(3), engine::ArgumentOutOfRangeException);
  EXPECT_EQ(d.Keys().size(), 3u);
  d.OnBeforeSerialize();
  EXPECT_EQ(d.Values(), (std::vector<std::int32_t>{10, 0, 0}));

  IntIntDictionary e;
  e.Add(1, 10);
  e.Values().push_back(20);
  e.Values().push_back(30);
  EXPECT_EQ(e.Count(), 1);
  // The keys decide the length in both callbacks: above, the missing values were filled with zero;
  // here the two extra ones are cut off.
  e.OnAfterDeserialize();
  EXPECT_EQ(e.Values(), (std::vector<std::int32_t>{10}));
  EXPECT_EQ(e.Keys(), (std::vector<std::int32_t>{1}));
}

TEST_F(CollectionsTest, ConstructionCopyAndClear) {
  // The map keeps insertion order, and z, a, m is unsorted on purpose, so a constructor that
  // sorted the keys would fail.
  engine::OrderedMap<std::string, int> source{{"z", 1}, {"a", 2}, {"m", 3}};
  Generic::SerializableDictionary<NullableText, std::int32_t> d(source);
  ASSERT_EQ(d.Count(), 3);
  EXPECT_EQ(d.Keys()[0], "z");
  EXPECT_EQ(d.Keys()[2], "m");
  EXPECT_EQ(d.Values()[1], 2);
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_THROW((Generic::SerializableDictionary<int, int>(-1)), engine::ArgumentOutOfRangeException);

  // A copy owns its own lists.
  auto copy = d;
  copy.Add(std::string("n"), 4);
  EXPECT_EQ(d.Count(), 3);

  // These references are taken before Clear, which has to empty the lists in place so that holders
  // of a reference still see the dictionary's own lists.
  auto& keys = d.Keys();
  auto& values = d.Values();
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(&keys, &d.Keys());
}

}  // namespace
}  // namespace TavuEngine::Collections::testing
