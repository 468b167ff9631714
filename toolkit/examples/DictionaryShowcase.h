/*
 * Holds one field for each dictionary class, over int, float, string and Vector2 keys, and
 * registers them for the inspector under two group headings. The fields are shared pointers that
 * start out null. DictionaryField reads the key and value types from each dictionary class, so
 * Describe states only the name and the member. A new dictionary needs a member, a line in
 * Describe and, if its class is new as well, a type name.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "toolkit/examples/EExampleEnum.h"
#include "toolkit/examples/ShowcaseFields.h"

namespace TavuEngine::Examples {

// Each kind of stored dictionary with its key and value types, for the inspector.
class DictionaryShowcase : public engine::Component {
 public:
  // A dictionary with the examples' enumeration as its value. It adds nothing to its base but a
  // class of its own, which can be named by TAVU_TYPE_NAME and held in a field like the ready-made
  // dictionaries. The template arguments are the key type first, then the value type.
  class StringEnumDictionary final
      : public Collections::Generic::SerializableDictionary<Collections::NullableText, EExampleEnum> {
   public:
    StringEnumDictionary() = default;
  };

  std::shared_ptr<Collections::IntBoolDictionary> IntBoolDictionaryExample;
  std::shared_ptr<Collections::IntIntDictionary> IntIntDictionaryExample;
  std::shared_ptr<Collections::IntFloatDictionary> IntFloatDictionaryExample;
  std::shared_ptr<Collections::IntStringDictionary> IntStringDictionaryExample;
  std::shared_ptr<Collections::FloatBoolDictionary> FloatBoolDictionaryExample;
  std::shared_ptr<Collections::FloatIntDictionary> FloatIntDictionaryExample;
  std::shared_ptr<Collections::FloatFloatDictionary> FloatFloatDictionaryExample;
  std::shared_ptr<Collections::FloatStringDictionary> FloatStringDictionaryExample;
  std::shared_ptr<Collections::StringBoolDictionary> StringBoolDictionaryExample;
  std::shared_ptr<Collections::StringIntDictionary> StringIntDictionaryExample;
  std::shared_ptr<Collections::StringFloatDictionary> StringFloatDictionaryExample;
  std::shared_ptr<Collections::StringStringDictionary> StringStringDictionaryExample;
  // The one field here whose class is declared in the examples and not in the collections.
  std::shared_ptr<StringEnumDictionary> StringEnumDictionaryExample;
  // From here on a vector takes part. The class names put the key first: IntVector2Dictionary maps
  // an int to a vector, and Vector2IntDictionary below maps a vector to an int.
  std::shared_ptr<Collections::IntVector2Dictionary> IntVector2DictionaryExample;
  std::shared_ptr<Collections::FloatVector2Dictionary> FloatVector2DictionaryExample;
  std::shared_ptr<Collections::StringVector2Dictionary> StringVector2DictionaryExample;
  std::shared_ptr<Collections::Vector2IntDictionary> Vector2IntDictionaryExample;
  std::shared_ptr<Collections::Vector2FloatDictionary> Vector2FloatDictionaryExample;
  std::shared_ptr<Collections::Vector2StringDictionary> Vector2StringDictionaryExample;
  std::shared_ptr<Collections::Vector2BoolDictionary> Vector2BoolDictionaryExample;
};

}  // namespace TavuEngine::Examples

// The nested dictionary gets an entry of its own after its owner, with a plus sign between the
// outer and the inner class name.
TAVU_TYPE_NAME(TavuEngine::Examples::DictionaryShowcase, "TavuEngine.Examples", "DictionaryShowcase")
TAVU_TYPE_NAME(TavuEngine::Examples::DictionaryShowcase::StringEnumDictionary, "TavuEngine.Examples",
               "DictionaryShowcase+StringEnumDictionary")

template <>
struct TavuEngine::Metadata<TavuEngine::Examples::DictionaryShowcase> {
  using Self = Examples::DictionaryShowcase;
  // Follows the order of the members. Each string repeats a member's name by hand, so the two have
  // to be renamed together.
  static void Describe(MetadataBuilder<Self>& b) {
    using namespace Examples;
    // Field returns the builder, which lets several headings be chained to one field. The four
    // lines of advice come first and the group's own heading last, next to the fields it names.
    DictionaryField(b, "IntBoolDictionaryExample", &Self::IntBoolDictionaryExample)
        .Header("!!! Please be careful! Key must be unique !!!")
        .Header("This is just designed for tracking data inside of dictionary.")
        .Header("Because actually seeing what data inside of data structure is very useful")
        .Header("to know what is hiteffcting on in the game scripts.")
        .Header(kNativeValueTypes);
    // Both type descriptors come from the class behind the member pointer, key_type and then
    // mapped_type, so changing the member's dictionary class changes what is registered without an
    // edit here.
    DictionaryField(b, "IntIntDictionaryExample", &Self::IntIntDictionaryExample);
    DictionaryField(b, "IntFloatDictionaryExample", &Self::IntFloatDictionaryExample);
    DictionaryField(b, "IntStringDictionaryExample", &Self::IntStringDictionaryExample);
    DictionaryField(b, "FloatBoolDictionaryExample", &Self::FloatBoolDictionaryExample);
    DictionaryField(b, "FloatIntDictionaryExample", &Self::FloatIntDictionaryExample);
    DictionaryField(b, "FloatFloatDictionaryExample", &Self::FloatFloatDictionaryExample);
    DictionaryField(b, "FloatStringDictionaryExample", &Self::FloatStringDictionaryExample);
    DictionaryField(b, "StringBoolDictionaryExample", &Self::StringBoolDictionaryExample);
    DictionaryField(b, "StringIntDictionaryExample", &Self::StringIntDictionaryExample);
    DictionaryField(b, "StringFloatDictionaryExample", &Self::StringFloatDictionaryExample);
    DictionaryField(b, "StringStringDictionaryExample", &Self::StringStringDictionaryExample);
    // Needs no special handling: the nested class offers key_type and mapped_type like the others,
    // here NullableText and EExampleEnum.
    DictionaryField(b, "StringEnumDictionaryExample", &Self::StringEnumDictionaryExample);
    // Starts the second group, which holds the dictionaries with a vector as value and those with
    // a vector as key.
    DictionaryField(b, "IntVector2DictionaryExample", &Self::IntVector2DictionaryExample).Header("Vectors");
    DictionaryField(b, "FloatVector2DictionaryExample", &Self::FloatVector2DictionaryExample);
    DictionaryField(b, "StringVector2DictionaryExample", &Self::StringVector2DictionaryExample);
    DictionaryField(b, "Vector2IntDictionaryExample", &Self::Vector2IntDictionaryExample);
    DictionaryField(b, "Vector2FloatDictionaryExample", &Self::Vector2FloatDictionaryExample);
    DictionaryField(b, "Vector2StringDictionaryExample", &Self::Vector2StringDictionaryExample);
    DictionaryField(b, "Vector2BoolDictionaryExample", &Self::Vector2BoolDictionaryExample);
  }
};
