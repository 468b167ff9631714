#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "toolkit/attributes/PropertyAttribute.h"
#include "toolkit/collections/TypeDescriptor.h"

namespace TavuEngine {

// What the inspector knows of one stored field.
struct FieldMetadata {
  std::string Name;
  const TypeDescriptor* Type = nullptr;
  std::vector<std::shared_ptr<const PropertyAttribute>> Attributes;
  std::vector<std::string> Headers;  // headings drawn above the field, in order

  // The field's attribute of exactly class A, or null.
  template <class A>
  const A* Attribute() const {
    for (const auto& a : Attributes)
      if (typeid(*a) == typeid(A)) return static_cast<const A*>(a.get());
    return nullptr;
  }
};

struct AssetMenuEntry {
  std::string FileName;
  std::string MenuName;
  int Order = 0;
  bool operator==(const AssetMenuEntry&) const = default;
};

struct ContextMenuItem {
  std::string Text;
  std::string Member;
  bool operator==(const ContextMenuItem&) const = default;
};

// The inspector's description of a class, standing in for reflection: its
// stored fields in order, its asset-menu entry and its context-menu items.
struct ClassMetadata {
  const TypeDescriptor* Type = nullptr;
  std::vector<FieldMetadata> Fields;
  std::optional<AssetMenuEntry> AssetMenu;
  std::vector<ContextMenuItem> ContextMenu;

  const FieldMetadata* Field(std::string_view name) const {
    for (const FieldMetadata& f : Fields)
      if (f.Name == name) return &f;
    return nullptr;
  }
};

}  // namespace TavuEngine
