/*
 * Turns collections into ordered JSON and back, picking the dictionary, array or list layout at
 * compile time from the members a type has. Store and Restore handle the outer object, then pass
 * the elements one by one to a pair of recursive functions that must agree branch by branch on the
 * form of each kind. The class name and a field path travel down with each value only so that a
 * log line can say where it went wrong. The same ReferenceTable ids must stand for the same
 * objects on both sides, or references come back null or pointing elsewhere.
 */
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/RowJson.h"
#include "toolkit/collections/ArrayWrapper.h"
#include "toolkit/collections/Boxed.h"
#include "toolkit/collections/ElementKinds.h"
#include "toolkit/collections/ReferenceTable.h"
#include "toolkit/collections/SerializableDictionary.h"
#include "toolkit/collections/SerializableList.h"
#include "toolkit/collections/SerializableQueue.h"
#include "toolkit/collections/SerializableStack.h"

namespace TavuEngine::Collections {

// The stored form of the collections: ordered JSON of exactly their stored
// fields ("_keys" and "_values", "_innerList", or "Array", null when absent).
// Non-finite floats are "NaN", "Infinity", "-Infinity"; null text is null;
// enumerations are integers; vectors and colours are objects of their
// components; references are ids of a ReferenceTable. Restoring reads saved
// data: a wrong JSON type or an unknown id is logged with the class and the
// field and leaves the default (or null) in place; the rest is restored.
struct StoredForm {
  template <class C>
  static nlohmann::ordered_json Store(C& collection, const ReferenceTable& ids) {
    const std::string name = typeOf<C>().Name;
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    if constexpr (IsDictionary<C>) {
      // Must run before the lists are read. It can change the live dictionary: with three keys and
      // one value, two default values are added to it, not just to the output.
      collection.OnBeforeSerialize();
      out["_keys"] = storeElements(collection.lists_->_keys, ids, name, "_keys");
      out["_values"] = storeElements(collection.lists_->_values, ids, name, "_values");
    } else if constexpr (IsArray<C>) {
      // Set first, so that the field is present as null even when there is no array.
      out["Array"] = nullptr;
      if (collection.Array) out["Array"] = storeElements(*collection.Array, ids, name, "Array");
    } else {
      auto& core = listCore(collection);
      out["_innerList"] = storeElements(core.inner_->_innerList, ids, name, "_innerList");
    }
    return out;
  }

  template <class C>
  static void Restore(C& collection, const nlohmann::json& stored, const ReferenceTable& ids) {
    const std::string name = typeOf<C>().Name;
    if (!stored.is_object()) logNotAnObject(name, stored);
    // Anything but an object is read as an empty one, so the collection is still reset: its lists
    // end up empty or its array null, and old contents do not survive.
    const nlohmann::json& j = stored.is_object() ? stored : emptyObject();
    if constexpr (IsDictionary<C>) {
      // Assigns into the existing shared lists, so enumerators and faces made earlier see the
      // restored data. Keys are not checked for duplicates; keyed lookups then find the first.
      collection.lists_->_keys = restoreElements<typename C::key_type>(j, "_keys", ids, name);
      collection.lists_->_values = restoreElements<typename C::mapped_type>(j, "_values", ids, name);
      // Only evens out the lengths once both lists are in: surplus values are dropped, missing
      // ones filled with the default.
      collection.OnAfterDeserialize();
    } else if constexpr (IsArray<C>) {
      using T = typename C::value_type;
      auto it = j.find("Array");
      // A null array and an empty one stay distinct: null or a missing field gives a null pointer,
      // while [] gives an empty vector.
      if (it == j.end() || it->is_null())
        collection.Array = nullptr;
      else if (!it->is_array()) {
        logWrongKind(name, "Array", "array", *it);
        collection.Array = nullptr;
      } else {
        collection.Array = std::make_shared<std::vector<T>>(restoreElements<T>(j, "Array", ids, name));
      }
    } else {
      auto& core = listCore(collection);
      core.inner_->_innerList = restoreElements<typename C::value_type>(j, "_innerList", ids, name);
      // The line above writes the inner vector directly, past the list's own methods, so the list
      // is told here.
      core.changed();
    }
  }

  // One value as a stored field holds it: the element kinds above, plain bool
  // and text, and records of such fields (by VisitFields) as objects.
  template <class T>
  static nlohmann::ordered_json StoreValue(const T& v, const ReferenceTable& ids, const std::string& cls,
                                           const std::string& field) {
    return storeElement(v, ids, cls, field);
  }
  // Pass `out` already holding its default: a null leaves nullable text and references untouched,
  // and so does an id that cannot be resolved.
  template <class T>
  static void RestoreValue(const nlohmann::json& j, T& out, const ReferenceTable& ids, const std::string& cls,
                           const std::string& field) {
    restoreElement(j, out, ids, cls, field);
  }

 private:
  // The probe uses a non-const value, but storing visits a const one, so a record needs a
  // VisitFields that accepts both.
  template <class T>
  static constexpr bool IsRecord = requires(T& t) { t.VisitFields([](const char*, auto&) {}); };

  // Tested before IsArray, and a type that passes neither test is treated as a list. Adding a
  // member with either probed name to a collection therefore changes its stored layout.
  template <class C>
  static constexpr bool IsDictionary = requires(C& c) { c.OnAfterDeserialize(); };
  template <class C>
  static constexpr bool IsArray = requires(C& c) { c.Array; };

  // The result binds to auto&, so AsList must return a reference here; one returning by value
  // would not compile.
  template <class C>
  static auto& listCore(C& c) {
    if constexpr (requires { c.AsList(); })
      return c.AsList();
    else
      return static_cast<Generic::ListCore<typename C::value_type>&>(c);
  }

  static const nlohmann::json& emptyObject();
  static void logNotAnObject(const std::string& cls, const nlohmann::json& got);
  static void logWrongKind(const std::string& cls, const std::string& field, const std::string& expected,
                           const nlohmann::json& got);
  static void logUnknownId(const std::string& cls, const std::string& field, const nlohmann::json& id);
  static void logNotInTable(const std::string& cls, const std::string& field);
  // Gives "_values[2]" for index 2; a record member x inside that element is then reported as
  // "_values[2].x".
  static std::string cell(const char* field, std::size_t i) { return std::string(field) + "[" + std::to_string(i) + "]"; }

  template <class T>
  static nlohmann::ordered_json storeElements(const std::vector<T>& items, const ReferenceTable& ids,
                                              const std::string& cls, const char* field) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // An element that cannot be stored still yields a null entry, so key i and value i keep the
    // same index.
    for (std::size_t i = 0; i < items.size(); ++i) out.push_back(storeElement(items[i], ids, cls, cell(field, i)));
    return out;
  }

  template <class T>
  static nlohmann::ordered_json storeElement(const T& v, const ReferenceTable& ids, const std::string& cls,
                                             const std::string& field) {
    // The first matching branch wins, so a new kind must come before any broader test that also
    // accepts it, and needs a matching branch in restoreElement.
    if constexpr (std::is_same_v<T, Bool>) {
      return v.value;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
      return v;
    } else if constexpr (IsRecord<T>) {
      nlohmann::ordered_json out = nlohmann::ordered_json::object();
      // Members are written in the order VisitFields yields them, which ordered_json preserves.
      v.VisitFields([&](const char* name, const auto& member) {
        out[name] = storeElement(member, ids, cls, field + "." + name);
      });
      return out;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
      return v;
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<std::int64_t>(v);
    } else if constexpr (std::is_same_v<T, float>) {
      return TavuEngine::detail::WriteFloatValue(v);
    } else if constexpr (std::is_same_v<T, NullableText>) {
      // Present but empty text is written as "" and absent text as null, so the two can be told
      // apart on restoring.
      return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
    } else if constexpr (std::is_same_v<T, engine::Color>) {
      return TavuEngine::detail::WriteColor(v);
    } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
      return TavuEngine::detail::WriteFloatMembers({{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
    } else if constexpr (requires { TavuEngine::detail::WriteVector(v); }) {
      return TavuEngine::detail::WriteVector(v);
    } else {
      static_assert(kIsReferenceKind<T>, "no stored form for this element kind");
      // The lookup goes by identity, so two fields that refer to one object store the same id and
      // share it again after restoring. An empty reference becomes null without a log line; one
      // absent from the table is logged.
      Boxed object = Boxed::Of(v);
      if (object.empty()) return nullptr;
      auto id = ids.IdOf(object);
      if (!id) {
        logNotInTable(cls, field);
        return nullptr;
      }
      return *id;
    }
  }

  template <class T>
  static std::vector<T> restoreElements(const nlohmann::json& j, const char* field, const ReferenceTable& ids,
                                        const std::string& cls) {
    std::vector<T> out;
    auto it = j.find(field);
    // A missing or null field is accepted silently as an empty list; only a wrong type is logged.
    if (it == j.end() || it->is_null()) return out;
    if (!it->is_array()) {
      logWrongKind(cls, field, "array", *it);
      return out;
    }
    out.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
      // Starting from the default keeps positions intact: if the second of three elements fails,
      // index 1 holds the default and the third stays at index 2.
      T value = KindDefault<T>();
      restoreElement((*it)[i], value, ids, cls, cell(field, i));
      out.push_back(std::move(value));
    }
    return out;
  }

  // Leaves the default in `out` (logged) when the value does not read.
  template <class T>
  static void restoreElement(const nlohmann::json& j, T& out, const ReferenceTable& ids, const std::string& cls,
                             const std::string& field) {
    // Branches that set this share the fallback at the end; the record and reference branches do
    // their own logging and return early.
    bool ok = false;
    if constexpr (std::is_same_v<T, Bool>) {
      bool b = false;
      ok = TavuEngine::detail::ReadBool(j, b);
      if (ok) out = b;
    } else if constexpr (std::is_same_v<T, bool>) {
      ok = TavuEngine::detail::ReadBool(j, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
      ok = TavuEngine::detail::ReadText(j, out);
    } else if constexpr (IsRecord<T>) {
      // Clears old contents, so a member missing from the JSON keeps the value T{} gives it. A
      // plain member that is present but unreadable gets KindDefault instead, which may differ.
      out = T{};
      if (!j.is_object()) {
        logWrongKind(cls, field, "an object", j);
        return;
      }
      out.VisitFields([&](const char* name, auto& member) {
        auto it = j.find(name);
        if (it != j.end()) restoreElement(*it, member, ids, cls, field + "." + name);
      });
      return;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
      ok = TavuEngine::detail::ReadInt(j, out);
    } else if constexpr (std::is_enum_v<T>) {
      std::int32_t v = 0;
      ok = TavuEngine::detail::ReadInt(j, v);
      // The number is not looked up among the named members, so one that matches no name is kept.
      if (ok) out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, float>) {
      ok = TavuEngine::detail::ReadFloatValue(j, out);
    } else if constexpr (std::is_same_v<T, NullableText>) {
      ok = j.is_null() || j.is_string();
      if (j.is_string()) out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, engine::Color>) {
      ok = TavuEngine::detail::ReadColor(j, out);
    } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
      ok = TavuEngine::detail::ReadFloatMembers(j, {{"x", &out.x}, {"y", &out.y}, {"z", &out.z}, {"w", &out.w}});
    } else if constexpr (requires { TavuEngine::detail::ReadVector(j, out); }) {
      ok = TavuEngine::detail::ReadVector(j, out);
    } else {
      static_assert(kIsReferenceKind<T>, "no stored form for this element kind");
      if (j.is_null()) return;
      // Accepts 7 but not 7.0 or "7".
      if (!j.is_number_integer()) {
        logWrongKind(cls, field, "an object id", j);
        return;
      }
      // Read as signed, an id past the signed range would wrap onto a negative id.
      const bool outOfRange = j.is_number_unsigned() &&
                              j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
      // For example, 9223372036854775808 is one past the signed maximum and is reported as unknown
      // instead of being looked up as a negative id.
      const Boxed* object = outOfRange ? nullptr : ids.Find(j.get<std::int64_t>());
      if (!object) {
        logUnknownId(cls, field, j);
        return;
      }
      // The cast throws before anything is assigned, so `out` keeps its value and the remaining
      // elements are still restored.
      try {
        out = object->As<T>();
      } catch (const engine::InvalidCastException&) {
        logWrongKind(cls, field, "an object of type " + typeOf<T>().Name, j);
      }
      return;
    }
    if (!ok) {
      // Replaces whatever a failed read left behind, such as a few components of a vector.
      out = KindDefault<T>();
      logWrongKind(cls, field, typeOf<T>().Name, j);
    }
  }
};

}  // namespace TavuEngine::Collections
