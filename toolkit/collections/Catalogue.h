/*
 * Builds the classes from tables of kinds: each table macro takes the name of another macro as X
 * and applies it to its rows. The tables are expanded twice, first inside the namespace to declare
 * the classes and then at global scope to give them their type names, so both passes cover the
 * same set. The helper macros are undefined after use, while the tables stay defined for code that
 * includes this header.
 */
#pragma once
// The typed catalogue: one final class per element kind (arrays, lists, queues,
// stacks) or key/value combination (dictionaries), each the generic class closed
// over its kinds and nothing more.
#include <cstdint>
#include <memory>

#include "toolkit/collections/ArrayWrapper.h"
#include "toolkit/collections/ElementKinds.h"
#include "toolkit/collections/SerializableDictionary.h"
#include "toolkit/collections/SerializableList.h"
#include "toolkit/collections/SerializableQueue.h"
#include "toolkit/collections/SerializableStack.h"

// Kind words and the types they stand for. Arrays take every kind; lists,
// queues and stacks every kind but quaternions.
#define TAVU_LIST_KINDS(X)                            \
  X(Bool, TavuEngine::Collections::Bool)              \
  X(Int, std::int32_t)                                \
  X(Float, float)                                     \
  X(String, TavuEngine::Collections::NullableText)    \
  X(Vector2, engine::Vector2)                         \
  X(Vector3, engine::Vector3)                         \
  X(Vector4, engine::Vector4)                         \
  X(Color, engine::Color)                             \
  X(SceneObject, engine::Ref<engine::GameObject>)     \
  X(Transform, engine::Ref<engine::Transform>)        \
  X(Rigidbody2D, engine::Ref<engine::Rigidbody2D>)    \
  X(Rigidbody, engine::Ref<engine::Rigidbody>)        \
  X(Sprite, engine::Asset<engine::Sprite>)            \
  X(Texture, engine::Asset<engine::Texture2D>)        \
  X(Material, std::shared_ptr<engine::Material>)

// Adds one row to the 15 of the list table, which makes 16 arrays. A row added to the list table
// creates an array, a list, a queue and a stack at once.
#define TAVU_ARRAY_KINDS(X) \
  TAVU_LIST_KINDS(X)        \
  X(Quaternion, engine::Quaternion)

// Dictionaries: keys Int, Float and String with nine values each; keys
// Vector2, Vector3, Vector4, SceneObject and Transform with four values each.
#define TAVU_DICTIONARY_VALUES_OF_SCALAR_KEY(X, KeyWord, Key)                       \
  X(KeyWord, Key, Bool, TavuEngine::Collections::Bool)                               \
  X(KeyWord, Key, Int, std::int32_t)                                                 \
  X(KeyWord, Key, Float, float)                                                      \
  X(KeyWord, Key, String, TavuEngine::Collections::NullableText)                     \
  X(KeyWord, Key, Vector2, engine::Vector2)                                          \
  X(KeyWord, Key, Vector3, engine::Vector3)                                          \
  X(KeyWord, Key, Vector4, engine::Vector4)                                          \
  X(KeyWord, Key, SceneObject, engine::Ref<engine::GameObject>)                      \
  X(KeyWord, Key, Transform, engine::Ref<engine::Transform>)

// The vector keys use this table too, not just the two reference keys.
#define TAVU_DICTIONARY_VALUES_OF_OBJECT_KEY(X, KeyWord, Key)   \
  X(KeyWord, Key, Int, std::int32_t)                             \
  X(KeyWord, Key, Float, float)                                  \
  X(KeyWord, Key, String, TavuEngine::Collections::NullableText) \
  X(KeyWord, Key, Bool, TavuEngine::Collections::Bool)

// Three keys with nine values and five keys with four give 27 + 20 = 47 dictionaries. X is handed
// to the inner tables by name and becomes a macro call only where a row puts parentheses after it.
#define TAVU_DICTIONARY_KINDS(X)                                                          \
  TAVU_DICTIONARY_VALUES_OF_SCALAR_KEY(X, Int, std::int32_t)                              \
  TAVU_DICTIONARY_VALUES_OF_SCALAR_KEY(X, Float, float)                                   \
  TAVU_DICTIONARY_VALUES_OF_SCALAR_KEY(X, String, TavuEngine::Collections::NullableText)  \
  TAVU_DICTIONARY_VALUES_OF_OBJECT_KEY(X, Vector2, engine::Vector2)                       \
  TAVU_DICTIONARY_VALUES_OF_OBJECT_KEY(X, Vector3, engine::Vector3)                       \
  TAVU_DICTIONARY_VALUES_OF_OBJECT_KEY(X, Vector4, engine::Vector4)                       \
  TAVU_DICTIONARY_VALUES_OF_OBJECT_KEY(X, SceneObject, engine::Ref<engine::GameObject>)   \
  TAVU_DICTIONARY_VALUES_OF_OBJECT_KEY(X, Transform, engine::Ref<engine::Transform>)

namespace TavuEngine::Collections {

// Pastes the words into a class name: Int, std::int32_t, Array and ArrayWrapper declare IntArray,
// derived from Generic::ArrayWrapper<std::int32_t>. Constructors aren't inherited, so an IntArray
// can't be built straight from an array pointer; its Array member can be assigned instead.
#define TAVU_DECLARE_SEQUENCE(Word, Type, Collection, Base) \
  class Word##Collection final : public Generic::Base<Type> { \
   public:                                                  \
    Word##Collection() = default;                           \
  };
// This and the next three fix the last two arguments, so that they fit the two-argument rows of
// the tables.
#define TAVU_DECLARE_ARRAY(Word, Type) TAVU_DECLARE_SEQUENCE(Word, Type, Array, ArrayWrapper)
#define TAVU_DECLARE_LIST(Word, Type) TAVU_DECLARE_SEQUENCE(Word, Type, List, SerializableList)
#define TAVU_DECLARE_QUEUE(Word, Type) TAVU_DECLARE_SEQUENCE(Word, Type, Queue, SerializableQueue)
#define TAVU_DECLARE_STACK(Word, Type) TAVU_DECLARE_SEQUENCE(Word, Type, Stack, SerializableStack)
// The key's word comes first, so IntStringDictionary and StringIntDictionary are different
// classes. A type in a table row must not contain a bare comma, since the preprocessor would split
// it into two arguments.
#define TAVU_DECLARE_DICTIONARY(KeyWord, Key, ValueWord, Value)                                 \
  class KeyWord##ValueWord##Dictionary final : public Generic::SerializableDictionary<Key, Value> { \
   public:                                                                                       \
    KeyWord##ValueWord##Dictionary() = default;                                                  \
  };

// Must stay inside the namespace, as the macros write Generic:: without its outer part. 16 arrays,
// 15 each of lists, queues and stacks, and 47 dictionaries make 108 classes.
TAVU_ARRAY_KINDS(TAVU_DECLARE_ARRAY)
TAVU_LIST_KINDS(TAVU_DECLARE_LIST)
TAVU_LIST_KINDS(TAVU_DECLARE_QUEUE)
TAVU_LIST_KINDS(TAVU_DECLARE_STACK)
TAVU_DICTIONARY_KINDS(TAVU_DECLARE_DICTIONARY)

#undef TAVU_DECLARE_SEQUENCE
#undef TAVU_DECLARE_ARRAY
#undef TAVU_DECLARE_LIST
#undef TAVU_DECLARE_QUEUE
#undef TAVU_DECLARE_STACK
#undef TAVU_DECLARE_DICTIONARY

}  // namespace TavuEngine::Collections

// The words become string literals that the compiler joins: "Int" "Array" is "IntArray", equal to
// the class name pasted above.
#define TAVU_NAME_SEQUENCE(Word, Type, Collection) \
  TAVU_TYPE_NAME(TavuEngine::Collections::Word##Collection, "TavuEngine.Collections", #Word #Collection)
#define TAVU_NAME_ARRAY(Word, Type) TAVU_NAME_SEQUENCE(Word, Type, Array)
#define TAVU_NAME_LIST(Word, Type) TAVU_NAME_SEQUENCE(Word, Type, List)
#define TAVU_NAME_QUEUE(Word, Type) TAVU_NAME_SEQUENCE(Word, Type, Queue)
#define TAVU_NAME_STACK(Word, Type) TAVU_NAME_SEQUENCE(Word, Type, Stack)
// The words must come in the same order as in the declaring macro, or the qualified name would
// mean another class or none.
#define TAVU_NAME_DICTIONARY(KeyWord, Key, ValueWord, Value)                                  \
  TAVU_TYPE_NAME(TavuEngine::Collections::KeyWord##ValueWord##Dictionary, "TavuEngine.Collections", \
                 #KeyWord #ValueWord "Dictionary")

// Expanded after the namespace is closed, which is why the macros spell the class names in full. A
// table declared above but left out here would leave its classes without a type name.
TAVU_ARRAY_KINDS(TAVU_NAME_ARRAY)
TAVU_LIST_KINDS(TAVU_NAME_LIST)
TAVU_LIST_KINDS(TAVU_NAME_QUEUE)
TAVU_LIST_KINDS(TAVU_NAME_STACK)
TAVU_DICTIONARY_KINDS(TAVU_NAME_DICTIONARY)

#undef TAVU_NAME_SEQUENCE
#undef TAVU_NAME_ARRAY
#undef TAVU_NAME_LIST
#undef TAVU_NAME_QUEUE
#undef TAVU_NAME_STACK
#undef TAVU_NAME_DICTIONARY
