#pragma once
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Exceptions.h"
#include "toolkit/collections/ElementKinds.h"
#include "toolkit/collections/TypeDescriptor.h"

namespace TavuEngine::Collections {

// An untyped value: empty, or one value of one exact type (an enumeration keeps
// its own type). Null references and null text box as empty.
class Boxed {
 public:
  Boxed() = default;

  template <class T>
  static Boxed Of(T value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
      return Of(Bool(value));
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
      return Of(NullableText(value));
    } else if constexpr (std::is_same_v<U, std::string>) {
      return Of(NullableText(std::move(value)));
    } else {
      Boxed b;
      if constexpr (std::is_same_v<U, NullableText>) {
        if (!value) return b;
      } else if constexpr (kIsReferenceKind<U>) {
        if (!value) return b;
        if constexpr (IsEngineRef<U>::value) {
          b.object_ = engine::Ref<engine::Object>(value.get());
          b.isObject_ = true;
        } else {
          b.identity_ = IdentityOf(value);  // the boxed copy keeps the asset alive
        }
      }
      if constexpr (std::is_same_v<U, std::int32_t>) {
        b.integer_ = value;
      } else if constexpr (std::is_enum_v<U>) {
        if constexpr (std::is_same_v<std::underlying_type_t<U>, std::int32_t>)
          b.integer_ = static_cast<std::int32_t>(value);
      }
      b.type_ = &typeOf<U>();
      b.value_ = std::move(value);
      return b;
    }
  }
  // Boxes null text as empty.
  static Boxed Of(std::nullptr_t) { return Boxed(); }

  bool empty() const { return type_ == nullptr; }
  // The type of the value held; null when empty.
  const TypeDescriptor* type() const { return type_; }
  // The object a reference points at (null for values and empty).
  const void* identity() const { return object_ ? static_cast<const void*>(object_.get()) : identity_; }

  // The held value when it is exactly of type T, else null.
  template <class T>
  const T* Peek() const {
    return std::any_cast<T>(&value_);
  }

  // Takes a typed value out. Reference kinds: empty gives null, another type a
  // cast error (an engine object also converts to a base or derived class it
  // really is). Value kinds: empty raises a null-reference error, another type a
  // cast error, except that int and int-based enumerations convert into each other.
  template <class T>
  T As() const {
    if (const T* exact = Peek<T>()) return *exact;
    if constexpr (kIsReferenceKind<T>) {
      if (empty()) return T{};
      if constexpr (IsEngineRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(std::declval<T>().get())>;
        if (isObject_) {
          engine::Object* object = object_.get();
          if (!object) return T{};  // destroyed since it was boxed: reads as null
          if (auto* cast = dynamic_cast<Target*>(object)) return T(cast);
        }
      }
      throw engine::InvalidCastException();
    } else {
      if (empty()) throw engine::NullReferenceException();
      if constexpr (std::is_same_v<T, std::int32_t>) {
        if (integer_) return *integer_;
      } else if constexpr (std::is_enum_v<T>) {
        if constexpr (std::is_same_v<std::underlying_type_t<T>, std::int32_t>)
          if (integer_) return static_cast<T>(*integer_);
      }
      throw engine::InvalidCastException();
    }
  }

 private:
  const TypeDescriptor* type_ = nullptr;
  std::any value_;
  std::optional<std::int32_t> integer_;
  const void* identity_ = nullptr;
  engine::Ref<engine::Object> object_;  // weak: reads null once the object is destroyed
  bool isObject_ = false;
};

}  // namespace TavuEngine::Collections

TAVU_TYPE_NAME(TavuEngine::Collections::Boxed, "System", "Object")
