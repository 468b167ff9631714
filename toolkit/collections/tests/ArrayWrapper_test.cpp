/*
 * Exercises the array wrapper as a handle on a shared vector. A new wrapper refers to no array,
 * SetSize puts a freshly zeroed one in place, and conversion either way passes the same vector
 * instead of copying it. Item reads with one argument and writes with two.
 */
#include <memory>
#include <vector>

#include "toolkit/collections/tests/CollectionsFixture.h"

namespace TavuEngine::Collections::testing {
namespace {

TEST_F(CollectionsTest, NewWrapperHasNoArray) {
  IntArray a;
  EXPECT_EQ(a.Length(), 0);
  EXPECT_FALSE(static_cast<bool>(a));
  EXPECT_EQ(static_cast<IntArray::ArrayType>(a), nullptr);
  EXPECT_THROW(a.Item(0), engine::NullReferenceException);
  EXPECT_THROW(a.Item(0, 1), engine::NullReferenceException);
  // An array of no elements differs from no array: Length() is 0 for both, and the bool conversion
  // tells them apart.
  a.SetSize(0);
  EXPECT_EQ(a.Length(), 0);
  EXPECT_TRUE(static_cast<bool>(a));
}

TEST_F(CollectionsTest, SetSizeStartsAfreshAndLeavesTheOldArray) {
  IntArray a;
  a.Array = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, 2, 3, 4, 5});
  // Keeps the five-element vector reachable after SetSize(3), to show that its contents were not
  // cut or cleared.
  IntArray::ArrayType before = a;
  a.SetSize(3);
  EXPECT_EQ(a.Length(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.Item(i), 0);
  EXPECT_EQ(*before, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));

  EXPECT_THROW(a.SetSize(-1), engine::OverflowException);
  EXPECT_EQ(a.Length(), 3);

  // New elements are zero in each component, so a colour gets alpha 0 and a quaternion is not the
  // identity; text starts as null.
  ColorArray colours;
  colours.SetSize(1);
  EXPECT_TRUE(KindEqual(colours.Item(0), engine::Color(0, 0, 0, 0)));
  QuaternionArray rotations;
  rotations.SetSize(1);
  EXPECT_TRUE(KindEqual(rotations.Item(0), engine::Quaternion(0, 0, 0, 0)));
  StringArray texts;
  texts.SetSize(2);
  EXPECT_EQ(texts.Item(1), std::nullopt);
}

TEST_F(CollectionsTest, ConversionsShareTheArray) {
  auto array = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, 2});
  Generic::ArrayWrapper<std::int32_t> w = array;
  w.Item(0, 9);
  EXPECT_EQ((*array)[0], 9);
  EXPECT_EQ(static_cast<Generic::ArrayWrapper<std::int32_t>::ArrayType>(w), array);
  EXPECT_THROW(w.Item(2), engine::IndexOutOfRangeException);
  EXPECT_THROW(w.Item(-1), engine::IndexOutOfRangeException);
  EXPECT_THROW(w.Item(-1, 0), engine::IndexOutOfRangeException);
  Generic::ArrayWrapper<std::int32_t> none = Generic::ArrayWrapper<std::int32_t>::ArrayType();
  EXPECT_FALSE(static_cast<bool>(none));
}

TEST_F(CollectionsTest, ElementTypeIsTheExactType) {
  StringArray texts;
  // Descriptors are compared by address, so the check asks for the very same descriptor object and
  // not for an equal name.
  EXPECT_EQ(&texts.ElementType(), &typeOf<NullableText>());
  EXPECT_EQ(texts.ElementType().Name, "String");
  EXPECT_EQ(SceneObjectArray().ElementType().FullName, "engine.GameObject");
  EXPECT_EQ(&QuaternionArray().ElementType(), &typeOf<engine::Quaternion>());
  EXPECT_EQ(BoolArray().ElementType().Name, "Boolean");
  EXPECT_EQ(IntArray().ElementType().FullName, "System.Int32");
  EXPECT_EQ(FloatArray().ElementType().Name, "Single");
}

}  // namespace
}  // namespace TavuEngine::Collections::testing
