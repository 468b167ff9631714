#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "toolkit/attributes/ClassMetadata.h"
#include "toolkit/attributes/FieldStore.h"

namespace TavuEngine {

template <class T>
class MetadataBuilder;

// A class describes itself by specialising Metadata<T> with
//   static void Describe(MetadataBuilder<T>& b);
// The description is built on first use (MetadataOf), never by a static
// initialiser, so a faulty one raises to its caller instead of ending the process.
template <class T>
struct Metadata;

// ClassMetadata with the typed field accessors that store and restore objects.
template <class T>
class ClassRecord : public ClassMetadata {
 public:
  // Every registered field by name, in order.
  nlohmann::ordered_json Store(T& object, const Collections::ReferenceTable& ids) const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < Fields.size(); ++i) out[Fields[i].Name] = fields_[i].store(object, ids);
    return out;
  }
  // Fields missing from the stored object keep their values; a stored value
  // that is not an object is logged and restores nothing.
  void Restore(T& object, const nlohmann::json& stored, const Collections::ReferenceTable& ids) const {
    if (!stored.is_object()) {
      engine::Debug::LogError(Type->Name + ": stored form is not an object: " + stored.dump());
      return;
    }
    for (std::size_t i = 0; i < Fields.size(); ++i) {
      auto it = stored.find(Fields[i].Name);
      if (it != stored.end()) fields_[i].restore(object, *it, ids);
    }
  }
  // Runs the operation behind a context-menu item; false when there is none.
  bool RunContextMenu(T& object, std::string_view text) const {
    for (std::size_t i = 0; i < ContextMenu.size(); ++i)
      if (ContextMenu[i].Text == text) {
        (object.*actions_[i])();
        return true;
      }
    return false;
  }

 private:
  friend class MetadataBuilder<T>;
  struct Access {
    std::function<nlohmann::ordered_json(T&, const Collections::ReferenceTable&)> store;
    std::function<void(T&, const nlohmann::json&, const Collections::ReferenceTable&)> restore;
  };
  std::vector<Access> fields_;
  std::vector<void (T::*)()> actions_;
};

template <class T>
class MetadataBuilder {
 public:
  explicit MetadataBuilder(ClassRecord<T>& record) : record_(record) {}

  // Starts the next stored field.
  template <class F>
  MetadataBuilder& Field(const char* name, F T::*member) {
    FieldMetadata f;
    f.Name = name;
    f.Type = &FieldStore::TypeOfField<F>();
    record_.Fields.push_back(std::move(f));
    const std::string cls = record_.Type->Name;
    const std::string field = name;
    record_.fields_.push_back(
        {[member, cls, field](T& o, const Collections::ReferenceTable& ids) {
           return FieldStore::Store(o.*member, ids, cls, field);
         },
         [member, cls, field](T& o, const nlohmann::json& j, const Collections::ReferenceTable& ids) {
           FieldStore::Restore(j, o.*member, ids, cls, field);
         }});
    return *this;
  }

  // A heading above the current field.
  MetadataBuilder& Header(std::string text) {
    current().Headers.push_back(std::move(text));
    return *this;
  }

  // An attribute on the current field; a second one of the same class is refused.
  // A heading above a field declared earlier.
  MetadataBuilder& HeaderAbove(std::string_view field, std::string text) {
    for (FieldMetadata& f : record_.Fields)
      if (f.Name == field) {
        f.Headers.push_back(std::move(text));
        return *this;
      }
    throw engine::ArgumentException("No field " + std::string(field) + " in " + record_.Type->Name);
  }

  template <class A, class... Args>
  MetadataBuilder& With(Args&&... args) {
    FieldMetadata& f = current();
    if (f.template Attribute<A>())
      throw engine::ArgumentException("Duplicate attribute " + typeOf<A>().Name + " on field " + f.Name +
                                      " of " + record_.Type->Name);
    f.Attributes.push_back(std::make_shared<const A>(std::forward<Args>(args)...));
    return *this;
  }

  MetadataBuilder& AssetMenu(std::string fileName, std::string menuName, int order) {
    record_.AssetMenu = AssetMenuEntry{std::move(fileName), std::move(menuName), order};
    return *this;
  }

  MetadataBuilder& ContextMenu(std::string text, std::string member, void (T::*action)()) {
    record_.ContextMenu.push_back({std::move(text), std::move(member)});
    record_.actions_.push_back(action);
    return *this;
  }

 private:
  FieldMetadata& current() {
    if (record_.Fields.empty()) throw engine::InvalidOperationException("No field declared yet.");
    return record_.Fields.back();
  }
  ClassRecord<T>& record_;
};

template <class T>
const ClassRecord<T>& MetadataOf() {
  static const ClassRecord<T> record = [] {
    ClassRecord<T> r;
    r.Type = &typeOf<T>();
    MetadataBuilder<T> builder(r);
    Metadata<T>::Describe(builder);
    return r;
  }();
  return record;
}

}  // namespace TavuEngine
