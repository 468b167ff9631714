#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "toolkit/collections/TypeDescriptor.h"

namespace TavuEngine::Collections {

// A truth value stored in one byte, so that a vector of them hands out references.
struct Bool {
  bool value = false;
  constexpr Bool() = default;
  constexpr Bool(bool v) : value(v) {}  // NOLINT: stands for bool
  constexpr operator bool() const { return value; }  // NOLINT
};

// Text that may be absent (null), as the stored collections hold it.
using NullableText = std::optional<std::string>;

// The element kinds that the collections refer to rather than hold.
template <class T>
struct IsReferenceKind : std::false_type {};
template <>
struct IsReferenceKind<NullableText> : std::true_type {};
template <class T>
struct IsReferenceKind<engine::Ref<T>> : std::true_type {};
template <class T>
struct IsReferenceKind<engine::Asset<T>> : std::true_type {};
template <class T>
struct IsReferenceKind<std::shared_ptr<T>> : std::true_type {};

template <class T>
inline constexpr bool kIsReferenceKind = IsReferenceKind<std::remove_cvref_t<T>>::value;

template <class T>
struct IsEngineRef : std::false_type {};
template <class T>
struct IsEngineRef<engine::Ref<T>> : std::true_type {};

template <class T>
struct IsPair : std::false_type {};
template <class K, class V>
struct IsPair<std::pair<K, V>> : std::true_type {};

// The object a reference kind points at, or null.
template <class T>
const void* IdentityOf(const T& v) {
  if constexpr (std::is_same_v<T, NullableText>)
    return nullptr;
  else
    return static_cast<const void*>(v.get());
}

// Equality of the collections: exact for numbers and every vector, colour and
// quaternion component (never the engine's approximate operator==); NaN floats
// equal each other, but a NaN component makes a vector equal to nothing; null
// text equals only null; references by identity.
inline bool KindEqual(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
inline bool KindEqual(Bool a, Bool b) { return a.value == b.value; }
inline bool KindEqual(std::int32_t a, std::int32_t b) { return a == b; }
inline bool KindEqual(const NullableText& a, const NullableText& b) { return a == b; }
inline bool KindEqual(const engine::Vector2& a, const engine::Vector2& b) { return a.x == b.x && a.y == b.y; }
inline bool KindEqual(const engine::Vector3& a, const engine::Vector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool KindEqual(const engine::Vector4& a, const engine::Vector4& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
inline bool KindEqual(const engine::Quaternion& a, const engine::Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
inline bool KindEqual(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
template <class T>
bool KindEqual(const engine::Ref<T>& a, const engine::Ref<T>& b) {
  return a.get() == b.get();
}
template <class T>
bool KindEqual(const engine::Asset<T>& a, const engine::Asset<T>& b) {
  return a.get() == b.get();
}
template <class T>
bool KindEqual(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  return a.get() == b.get();
}
template <class E>
  requires std::is_enum_v<E>
bool KindEqual(E a, E b) {
  return a == b;
}
template <class K, class V>
bool KindEqual(const std::pair<K, V>& a, const std::pair<K, V>& b) {
  return KindEqual(a.first, b.first) && KindEqual(a.second, b.second);
}
// Records of the examples compare field by field through their own operator==.
template <class T>
  requires(!std::is_enum_v<T> && !std::is_arithmetic_v<T>)
bool KindEqual(const T& a, const T& b) {
  return a == b;
}

// Default of each kind: all zero (colours and quaternions too), false, null.
template <class T>
T KindDefault() {
  if constexpr (std::is_same_v<T, engine::Color>)
    return engine::Color(0, 0, 0, 0);
  else if constexpr (std::is_same_v<T, engine::Quaternion>)
    return engine::Quaternion(0, 0, 0, 0);
  else
    return T{};
}

}  // namespace TavuEngine::Collections

TAVU_TYPE_NAME(TavuEngine::Collections::Bool, "System", "Boolean")
TAVU_TYPE_NAME(TavuEngine::Collections::NullableText, "System", "String")
// Plain bool and text as record fields hold them.
TAVU_TYPE_NAME(bool, "System", "Boolean")
TAVU_TYPE_NAME(std::string, "System", "String")
TAVU_TYPE_NAME(engine::Vector2, "engine", "Vector2")
TAVU_TYPE_NAME(engine::Vector3, "engine", "Vector3")
TAVU_TYPE_NAME(engine::Vector4, "engine", "Vector4")
TAVU_TYPE_NAME(engine::Quaternion, "engine", "Quaternion")
TAVU_TYPE_NAME(engine::Color, "engine", "Color")
TAVU_TYPE_NAME(engine::Ref<engine::GameObject>, "engine", "GameObject")
TAVU_TYPE_NAME(engine::Ref<engine::Transform>, "engine", "Transform")
TAVU_TYPE_NAME(engine::Ref<engine::Rigidbody2D>, "engine", "Rigidbody2D")
TAVU_TYPE_NAME(engine::Ref<engine::Rigidbody>, "engine", "Rigidbody")
TAVU_TYPE_NAME(engine::Asset<engine::Sprite>, "engine", "Sprite")
TAVU_TYPE_NAME(engine::Asset<engine::Texture2D>, "engine", "Texture2D")
TAVU_TYPE_NAME(std::shared_ptr<engine::Material>, "engine", "Material")

template <class K, class V>
struct TavuEngine::TypeNames<std::pair<K, V>> {
  static std::string Name() { return "KeyValuePair`2"; }
  static std::string FullName() {
    return "System.Collections.Generic.KeyValuePair`2[" + typeOf<K>().FullName + "," + typeOf<V>().FullName + "]";
  }
};
