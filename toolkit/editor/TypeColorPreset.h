#pragma once
#include <string>
#include <vector>

#include "engine/core/ScriptableObject.h"
#include "engine/math/Color.h"
#include "toolkit/attributes/ClassRecord.h"

namespace TavuEngine {

// The colour an editor panel uses for one type name.
struct TypeColorSetting {
  std::string TypeName;
  engine::Color TypeColor;

  TypeColorSetting() = default;
  TypeColorSetting(std::string typeName, const engine::Color& typeColor)
      : TypeName(std::move(typeName)), TypeColor(typeColor) {}
  bool operator==(const TypeColorSetting& o) const { return TypeName == o.TypeName && TypeColor == o.TypeColor; }
};

// Editor asset mapping type names to colours, in display order.
class TypeColorPreset : public engine::ScriptableObject {
 public:
  // Where the asset-creation menu offers it, and the context-menu item of Reset.
  static constexpr const char* kMenuName = "Tavu DataTable/Type Color Preset";
  static constexpr const char* kFileName = "New TypeColorPreset";
  static constexpr int kMenuOrder = 110;
  static constexpr const char* kResetMenuItem = "Reset";

  std::vector<TypeColorSetting> TypeColorList;

  // Refills the list with the seven defaults.
  void Reset();
};

template <>
struct Metadata<TypeColorPreset> {
  static void Describe(MetadataBuilder<TypeColorPreset>& b) {
    b.AssetMenu(TypeColorPreset::kFileName, TypeColorPreset::kMenuName, TypeColorPreset::kMenuOrder);
    b.ContextMenu(TypeColorPreset::kResetMenuItem, "Reset", &TypeColorPreset::Reset);
  }
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::TypeColorPreset, "TavuEngine", "TypeColorPreset")
