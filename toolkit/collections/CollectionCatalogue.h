#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "toolkit/collections/Catalogue.h"
#include "toolkit/collections/ReferenceTable.h"
#include "toolkit/collections/StoredForm.h"

namespace TavuEngine::Collections {

// One catalogue object behind a face that knows only its stored form.
class StoredCollection {
 public:
  virtual ~StoredCollection() = default;
  virtual const TypeDescriptor& Type() const = 0;
  virtual nlohmann::ordered_json Store(const ReferenceTable& ids) = 0;
  virtual void Restore(const nlohmann::json& stored, const ReferenceTable& ids) = 0;
};

template <class C>
class StoredCollectionOf final : public StoredCollection {
 public:
  const TypeDescriptor& Type() const override { return typeOf<C>(); }
  nlohmann::ordered_json Store(const ReferenceTable& ids) override { return StoredForm::Store(value, ids); }
  void Restore(const nlohmann::json& stored, const ReferenceTable& ids) override {
    StoredForm::Restore(value, stored, ids);
  }
  C value;
};

enum class CollectionKind { Array, List, Queue, Stack, Dictionary };

// Every class of the catalogue, registered by name.
class CollectionCatalogue {
 public:
  struct Entry {
    const TypeDescriptor* type;
    CollectionKind kind;
    std::function<std::unique_ptr<StoredCollection>()> make;  // a new object in its base's state
  };

  static const std::vector<Entry>& Entries();
  // The entry of a simple class name ("IntArray"), or null.
  static const Entry* Find(std::string_view name);
};

}  // namespace TavuEngine::Collections
