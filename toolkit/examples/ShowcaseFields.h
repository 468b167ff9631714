/*
 * Provides the shared parts of the showcase components: the group headings, helpers that register
 * a collection field with its element types, and macros that build a whole list, queue or stack
 * showcase. TAVU_SEQUENCE_SHOWCASE walks one element table twice, first to declare the members and
 * then to register them, so the two cannot drift apart. It adds the headings afterwards by field
 * name, once the fields exist. It opens its own namespace and specializes Metadata, so it has to
 * be used at global scope.
 */
#pragma once
#include <memory>

#include "toolkit/attributes/ArrayAttribute.h"
#include "toolkit/attributes/ClassRecord.h"
#include "toolkit/attributes/CustomDictionaryAttribute.h"
#include "toolkit/attributes/CustomListAttribute.h"
#include "toolkit/collections/Catalogue.h"
#include "toolkit/examples/ExampleEnumArray.h"
#include "toolkit/examples/ExampleEnumList.h"
#include "toolkit/examples/ExampleEnumQueue.h"
#include "toolkit/examples/ExampleEnumStack.h"

namespace TavuEngine::Examples {

// Headings of the showcases.
inline constexpr const char* kNativeValueTypes = "Native Value Types";
// The sequence macro puts this above the Vector2 field, the first of its group in the element
// table; moving that row moves the heading.
inline constexpr const char* kEngineValueTypes = "Engine Value Types";
inline constexpr const char* kEngineObjectTypes = "Engine Object Types";

// A collection field marked with its class's element type (or key and value types).
template <class T, class C>
MetadataBuilder<T>& ArrayField(MetadataBuilder<T>& b, const char* name, std::shared_ptr<C> T::*member) {
  // The compiler deduces the collection class C from the member pointer, so callers never name it.
  // The word template is required before With because the type of b.Field depends on T, and
  // without it the angle bracket would be read as less-than.
  return b.Field(name, member).template With<ArrayAttribute>(&typeOf<typename C::value_type>());
}
// Serves queues and stacks as well as lists, since the sequence macro calls it for every kind; all
// it asks of the class is a value_type.
template <class T, class C>
MetadataBuilder<T>& ListField(MetadataBuilder<T>& b, const char* name, std::shared_ptr<C> T::*member) {
  return b.Field(name, member).template With<CustomListAttribute>(&typeOf<typename C::value_type>());
}
// Works like the two helpers above but passes two descriptors, the key's first and the mapped
// value's second. The collection class has to offer both key_type and mapped_type.
template <class T, class C>
MetadataBuilder<T>& DictionaryField(MetadataBuilder<T>& b, const char* name, std::shared_ptr<C> T::*member) {
  return b.Field(name, member)
      .template With<CustomDictionaryAttribute>(&typeOf<typename C::key_type>(), &typeOf<typename C::mapped_type>());
}

}  // namespace TavuEngine::Examples

// The element words of the list, queue and stack showcases with their classes
// of kind Kind (List, Queue, Stack); the field is Word, Kind, "Example".
#define TAVU_SHOWCASE_SEQUENCE(X, Kind)                              \
  X(Bool, TavuEngine::Collections::Bool##Kind, Kind)                 \
  X(Int, TavuEngine::Collections::Int##Kind, Kind)                   \
  X(Float, TavuEngine::Collections::Float##Kind, Kind)               \
  X(String, TavuEngine::Collections::String##Kind, Kind)             \
  X(Enum, TavuEngine::Examples::ExampleEnum##Kind, Kind)             \
  X(Vector2, TavuEngine::Collections::Vector2##Kind, Kind)           \
  X(Vecctor3, TavuEngine::Collections::Vector3##Kind, Kind)          \
  X(Vector4, TavuEngine::Collections::Vector4##Kind, Kind)           \
  X(Color, TavuEngine::Collections::Color##Kind, Kind)               \
  X(SceneObject, TavuEngine::Collections::SceneObject##Kind, Kind)   \
  X(Transform, TavuEngine::Collections::Transform##Kind, Kind)       \
  X(Rigidbody2D, TavuEngine::Collections::Rigidbody2D##Kind, Kind)   \
  X(Rigidbody, TavuEngine::Collections::Rigidbody##Kind, Kind)       \
  X(Sprite, TavuEngine::Collections::Sprite##Kind, Kind)             \
  X(Texture, TavuEngine::Collections::Texture##Kind, Kind)           \
  X(Material, TavuEngine::Collections::Material##Kind, Kind)

// Pastes the field name from the word and the kind: Int with List gives IntListExample. The class
// comes in separately because it need not share the word, as with Enum, whose class is
// ExampleEnumList.
#define TAVU_SHOWCASE_SEQUENCE_MEMBER(Word, Class, Kind) std::shared_ptr<Class> Word##Kind##Example;
// Makes the registered name from adjacent string literals, "Int" "List" "Example", which the
// compiler joins into "IntListExample", the same spelling as the member. It uses b and Self from
// the Describe function around it, so it works only inside one.
#define TAVU_SHOWCASE_SEQUENCE_FIELD(Word, Class, Kind) \
  ListField(b, #Word #Kind "Example", &Self::Word##Kind##Example);

// A list, queue or stack showcase: its fields and their registration.
#define TAVU_SEQUENCE_SHOWCASE(Showcase, Kind)                                                         \
  namespace TavuEngine::Examples {                                                                     \
  class Showcase : public engine::Component {                                                          \
   public:                                                                                             \
    TAVU_SHOWCASE_SEQUENCE(TAVU_SHOWCASE_SEQUENCE_MEMBER, Kind)                                        \
  };                                                                                                   \
  }                                                                                                    \
  TAVU_TYPE_NAME(TavuEngine::Examples::Showcase, "TavuEngine.Examples", #Showcase)                     \
  template <>                                                                                          \
  struct TavuEngine::Metadata<TavuEngine::Examples::Showcase> {                                        \
    using Self = Examples::Showcase;                                                                   \
    static void Describe(MetadataBuilder<Self>& b) {                                                   \
      using namespace Examples;                                                                        \
      TAVU_SHOWCASE_SEQUENCE(TAVU_SHOWCASE_SEQUENCE_FIELD, Kind)                                       \
      b.HeaderAbove("Bool" #Kind "Example", kNativeValueTypes);                                        \
      b.HeaderAbove("Vector2" #Kind "Example", kEngineValueTypes);                                     \
      b.HeaderAbove("SceneObject" #Kind "Example", kEngineObjectTypes);                                \
    }                                                                                                  \
  };
