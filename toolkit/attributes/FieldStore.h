/*
 * Turns one field into JSON and back, choosing the treatment at compile time from the field's
 * declared type. HeldClass strips the shared_ptr, the concepts sort what is left into collection,
 * table or plain array, and other types go to StoredForm's value functions. TypeOfField, Store and
 * Restore branch on the same tests, so a new kind of field must be added to all three. Class and
 * field names are passed down and grow a suffix such as ".Rows[2]", so that an error can name the
 * exact place.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataTable.h"
#include "toolkit/collections/Catalogue.h"
#include "toolkit/collections/StoredForm.h"

namespace TavuEngine {

namespace detail {

// True for SerializableDictionary itself and for classes derived from it; a type without key_type
// and mapped_type gives false rather than a compile error.
template <class C>
concept DictionaryClass =
    requires { typename C::key_type; typename C::mapped_type; } &&
    std::is_base_of_v<Collections::Generic::SerializableDictionary<typename C::key_type, typename C::mapped_type>, C>;

template <class C>
concept SequenceClass = requires { typename C::value_type; } &&
                        (std::is_base_of_v<Collections::Generic::ArrayWrapper<typename C::value_type>, C> ||
                         std::is_base_of_v<Collections::Generic::SerializableList<typename C::value_type>, C> ||
                         std::is_base_of_v<Collections::Generic::SerializableQueue<typename C::value_type>, C> ||
                         std::is_base_of_v<Collections::Generic::SerializableStack<typename C::value_type>, C>);

template <class C>
concept StoredCollectionClass = DictionaryClass<C> || SequenceClass<C>;

template <class C>
concept TableClass = requires { typename C::RowType; } && std::is_base_of_v<DataTable<typename C::RowType>, C>;

template <class C>
struct IsPlainArray : std::false_type {};
template <class E>
struct IsPlainArray<std::vector<E>> : std::true_type {};

// The class behind a shared_ptr, or void for a field held by value. Void fails each of the tests
// above, so an int, or a vector held directly, takes the last branch.
template <class F>
struct HeldClass {
  using type = void;
};
template <class C>
struct HeldClass<std::shared_ptr<C>> {
  using type = C;
};

}  // namespace detail

// The stored form of one field of a component, asset or record. Collections
// and tables are held by pointer and stored as null until set; a table stores
// its "Rows"; every other value as the collections store their elements.
struct FieldStore {
  template <class F>
  static const TypeDescriptor& TypeOfField() {
    using C = typename detail::HeldClass<F>::type;
    // Here the pointed-to class is described, not the pointer: a shared_ptr to a vector gives the
    // array's descriptor.
    if constexpr (detail::StoredCollectionClass<C> || detail::TableClass<C> || detail::IsPlainArray<C>::value)
      return typeOf<C>();
    else if constexpr (std::is_same_v<F, bool>)
      return typeOf<Collections::Bool>();
    else if constexpr (std::is_same_v<F, std::string>)
      return typeOf<Collections::NullableText>();
    else
      return typeOf<F>();
  }

  template <class F>
  static nlohmann::ordered_json Store(const F& value, const Collections::ReferenceTable& ids, const std::string& cls,
                                      const std::string& field) {
    using C = typename detail::HeldClass<F>::type;
    if constexpr (detail::StoredCollectionClass<C>) {
      if (!value) return nullptr;
      return Collections::StoredForm::Store(*value, ids);
    } else if constexpr (detail::TableClass<C>) {
      if (!value) return nullptr;
      nlohmann::ordered_json out = nlohmann::ordered_json::object();
      // The key is written even when the table has no rows, so a null Rows and an empty one stay
      // distinct: null against [].
      out["Rows"] = nullptr;
      if (value->Rows) out["Rows"] = storeElements(*value->Rows, ids, cls, field + ".Rows");
      return out;
    } else if constexpr (detail::IsPlainArray<C>::value) {
      if (!value) return nullptr;
      return storeElements(*value, ids, cls, field);
    } else {
      return Collections::StoredForm::StoreValue(value, ids, cls, field);
    }
  }

  // Saved data: wrong kinds are logged with class and field and defaulted.
  template <class F>
  static void Restore(const nlohmann::json& stored, F& value, const Collections::ReferenceTable& ids,
                      const std::string& cls, const std::string& field) {
    using C = typename detail::HeldClass<F>::type;
    if constexpr (detail::StoredCollectionClass<C>) {
      // Cleared first, so a stored null leaves the field null. Otherwise a new object is made, and
      // other holders of the old pointer keep the old one unchanged.
      value = nullptr;
      if (stored.is_null()) return;
      value = std::make_shared<C>();
      Collections::StoredForm::Restore(*value, stored, ids);
    } else if constexpr (detail::TableClass<C>) {
      value = nullptr;
      if (stored.is_null()) return;
      // Set before the kind is checked: a value of the wrong kind is logged and still leaves a
      // table, not null. Without a usable "Rows", the table's Rows stays as its constructor left
      // it.
      value = std::make_shared<C>();
      if (!stored.is_object()) {
        logWrongKind(cls, field, stored);
        return;
      }
      auto rows = stored.find("Rows");
      if (rows == stored.end() || rows->is_null()) return;
      if (!rows->is_array()) {
        logWrongKind(cls, field + ".Rows", *rows);
        return;
      }
      value->Rows = std::make_shared<std::vector<typename C::RowType>>();
      restoreElements(*rows, *value->Rows, ids, cls, field + ".Rows");
    } else if constexpr (detail::IsPlainArray<C>::value) {
      value = nullptr;
      if (stored.is_null()) return;
      // A wrong kind leaves an empty array here, while a stored null leaves no array.
      value = std::make_shared<C>();
      if (!stored.is_array()) {
        logWrongKind(cls, field, stored);
        return;
      }
      restoreElements(stored, *value, ids, cls, field);
    } else {
      Collections::StoredForm::RestoreValue(stored, value, ids, cls, field);
    }
  }

 private:
  template <class E>
  static nlohmann::ordered_json storeElements(const std::vector<E>& items, const Collections::ReferenceTable& ids,
                                              const std::string& cls, const std::string& field) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < items.size(); ++i)
      out.push_back(Collections::StoredForm::StoreValue(items[i], ids, cls, field + "[" + std::to_string(i) + "]"));
    return out;
  }
  template <class E>
  static void restoreElements(const nlohmann::json& stored, std::vector<E>& out, const Collections::ReferenceTable& ids,
                              const std::string& cls, const std::string& field) {
    // Sized up front with default elements, so each index matches its stored one even when an
    // element cannot be read: three stored values give three elements.
    out.assign(stored.size(), E{});
    for (std::size_t i = 0; i < stored.size(); ++i)
      Collections::StoredForm::RestoreValue(stored[i], out[i], ids, cls, field + "[" + std::to_string(i) + "]");
  }
  static void logWrongKind(const std::string& cls, const std::string& field, const nlohmann::json& got);
};

}  // namespace TavuEngine

// Plain arrays are named after their element type: "Int32[]".
template <class E>
struct TavuEngine::TypeNames<std::vector<E>> {
  // Built from the element's own name, so a nested array adds a pair of brackets per level:
  // "Int32[][]".
  static std::string Name() { return TavuEngine::typeOf<E>().Name + "[]"; }
  static std::string FullName() { return TavuEngine::typeOf<E>().FullName + "[]"; }
};
