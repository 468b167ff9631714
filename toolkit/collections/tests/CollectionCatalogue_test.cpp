/*
 * Compares the catalogue with name lists kept by hand, so that adding, dropping or renaming a
 * class in one place makes a test fail. The first test matches names and descriptors, the second
 * makes one object per entry and checks what it stores, and the third checks base classes and key
 * and value order. A deliberate change to the catalogue needs the lists and the count of 108
 * changed together.
 */
#include <set>
#include <string>
#include <vector>

#include "toolkit/collections/CollectionCatalogue.h"
#include "toolkit/collections/tests/CollectionsFixture.h"

namespace TavuEngine::Collections::testing {
namespace {

// The catalogue's classes, written out by hand.
const std::vector<std::string> kArrays = {
    "BoolArray",       "IntArray",        "FloatArray",     "StringArray",    "Vector2Array",     "Vector3Array",
    "Vector4Array",    "QuaternionArray", "ColorArray",     "SceneObjectArray", "TransformArray", "Rigidbody2DArray",
    "RigidbodyArray",  "SpriteArray",     "TextureArray",   "MaterialArray"};
// Each word stands for three classes, so Bool gives BoolList, BoolQueue and BoolStack. There is no
// Quaternion here, although the arrays have one.
const std::vector<std::string> kListWords = {"Bool",        "Int",       "Float",       "String",    "Vector2",
                                             "Vector3",     "Vector4",   "Color",       "SceneObject", "Transform",
                                             "Rigidbody2D", "Rigidbody", "Sprite",      "Texture",   "Material"};
// Int, Float and String keys come with nine value kinds each, the vector, SceneObject and
// Transform keys with four each: 27 + 20 = 47 names.
const std::vector<std::string> kDictionaries = {
    "IntBoolDictionary",          "IntIntDictionary",          "IntFloatDictionary",
    "IntStringDictionary",        "IntVector2Dictionary",      "IntVector3Dictionary",
    "IntVector4Dictionary",       "IntSceneObjectDictionary",  "IntTransformDictionary",
    "FloatBoolDictionary",        "FloatIntDictionary",        "FloatFloatDictionary",
    "FloatStringDictionary",      "FloatVector2Dictionary",    "FloatVector3Dictionary",
    "FloatVector4Dictionary",     "FloatSceneObjectDictionary", "FloatTransformDictionary",
    "StringBoolDictionary",       "StringIntDictionary",       "StringFloatDictionary",
    "StringStringDictionary",     "StringVector2Dictionary",   "StringVector3Dictionary",
    "StringVector4Dictionary",    "StringSceneObjectDictionary", "StringTransformDictionary",
    "Vector2IntDictionary",       "Vector2FloatDictionary",    "Vector2StringDictionary",
    "Vector2BoolDictionary",      "Vector3IntDictionary",      "Vector3FloatDictionary",
    "Vector3StringDictionary",    "Vector3BoolDictionary",     "Vector4IntDictionary",
    "Vector4FloatDictionary",     "Vector4StringDictionary",   "Vector4BoolDictionary",
    "SceneObjectIntDictionary",   "SceneObjectFloatDictionary", "SceneObjectStringDictionary",
    "SceneObjectBoolDictionary",  "TransformIntDictionary",    "TransformFloatDictionary",
    "TransformStringDictionary",  "TransformBoolDictionary"};

// Builds a set, so a name written twice in the lists above would shrink the result and fail the
// size check in the test.
std::set<std::string> ExpectedNames() {
  std::set<std::string> names(kArrays.begin(), kArrays.end());
  for (const std::string& w : kListWords)
    for (const char* c : {"List", "Queue", "Stack"}) names.insert(w + c);
  names.insert(kDictionaries.begin(), kDictionaries.end());
  return names;
}

TEST_F(CollectionsTest, CatalogueHoldsExactlyTheNamedClasses) {
  const std::set<std::string> expected = ExpectedNames();
  // 16 arrays + 15 words × 3 + 47 dictionaries = 108. Stops the test here if the hand-written
  // lists are themselves off, since the comparisons below rest on them.
  ASSERT_EQ(expected.size(), 108u);
  std::set<std::string> registered;
  std::set<const TypeDescriptor*> descriptors;
  for (const auto& entry : CollectionCatalogue::Entries()) {
    registered.insert(entry.type->Name);
    descriptors.insert(entry.type);
    EXPECT_EQ(entry.type->FullName, "TavuEngine.Collections." + entry.type->Name);
  }
  // The sets drop duplicates, so the raw entry count is checked too: a class registered twice
  // would give 109 entries but still 108 descriptors.
  EXPECT_EQ(CollectionCatalogue::Entries().size(), 108u);
  EXPECT_EQ(descriptors.size(), 108u);
  EXPECT_EQ(registered, expected);
  EXPECT_EQ(CollectionCatalogue::Find("QuaternionList"), nullptr);
  EXPECT_EQ(CollectionCatalogue::Find("IntArray")->type, &typeOf<IntArray>());
}

TEST_F(CollectionsTest, NewCatalogueObjectsAreInTheirBaseState) {
  ReferenceTable ids;
  for (const auto& entry : CollectionCatalogue::Entries()) {
    auto object = entry.make();
    EXPECT_EQ(&object->Type(), entry.type);
    // ordered_json keeps fields in the order they were stored, so comparing the dumped text also
    // fixes that _keys comes before _values.
    const nlohmann::ordered_json stored = object->Store(ids);
    switch (entry.kind) {
      case CollectionKind::Array:
        EXPECT_EQ(stored.dump(), R"({"Array":null})") << entry.type->Name;
        break;
      case CollectionKind::Dictionary:
        EXPECT_EQ(stored.dump(), R"({"_keys":[],"_values":[]})") << entry.type->Name;
        break;
      // Lists, queues and stacks land here, as they share one stored form with a single _innerList
      // field.
      default:
        EXPECT_EQ(stored.dump(), R"({"_innerList":[]})") << entry.type->Name;
    }
  }
  EXPECT_EQ(BoolArray().Length(), 0);
  EXPECT_FALSE(static_cast<bool>(BoolArray()));
  EXPECT_EQ(IntIntDictionary().Count(), 0);
}

TEST_F(CollectionsTest, CatalogueClassesAreTheirBases) {
  // Checked at compile time: a class with another base or other type arguments stops the build
  // before a test runs.
  static_assert(std::is_base_of_v<Generic::ArrayWrapper<std::int32_t>, IntArray>);
  static_assert(std::is_base_of_v<Generic::SerializableDictionary<NullableText, std::int32_t>, StringIntDictionary>);
  static_assert(std::is_final_v<StringIntDictionary>);
  // An IntStringDictionary looks keys up as integers and values as text.
  IntStringDictionary d;
  // The first word of the class name is the key kind and the second the value kind; swapped, the
  // integer 1 would be the value.
  d.Add(1, std::string("x"));
  EXPECT_TRUE(d.ContainsValue(std::string("x")));
  EXPECT_FALSE(d.ContainsValue(std::nullopt));
}

}  // namespace
}  // namespace TavuEngine::Collections::testing
