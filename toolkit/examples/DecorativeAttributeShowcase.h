/*
 * Declares one plain field for each decorative attribute and attaches the attributes in the
 * Metadata specialization. The class itself knows nothing of them: they travel with the field
 * descriptions, while the members stay ordinary values that code can read and write freely.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "toolkit/attributes/BoolAsFlagAttribute.h"
#include "toolkit/attributes/CustomLabelAttribute.h"
#include "toolkit/attributes/EnumArrayAttribute.h"
#include "toolkit/attributes/EnumButtonAttribute.h"
#include "toolkit/attributes/IncrementAttribute.h"
#include "toolkit/attributes/IndentAttribute.h"
#include "toolkit/attributes/NoLabelAttribute.h"
#include "toolkit/attributes/NonNegativeValueAttribute.h"
#include "toolkit/attributes/NotEditableAttribute.h"
#include "toolkit/examples/ShowcaseFields.h"

namespace TavuEngine::Examples {

// One field per decorative attribute, for the inspector.
class DecorativeAttributeShowcase : public engine::Component {
 public:
  // An array of strings, paired in Describe with EExampleEnum, which has the three values Example0
  // to Example2.
  std::shared_ptr<Collections::StringArray> ImFixedSizeArrayToEnum;
  // Stored as an array of booleans, not as a bit mask, though it is described with the same
  // enumeration.
  std::shared_ptr<Collections::BoolArray> ImEnumFlagButBoolArray;
  EExampleEnum ImEnumButton = EExampleEnum::Example0;
  std::int32_t ImIndentedYeah = 0;
  std::int32_t MyNameIsNotTheSame = 0;
  float ImCanBeIncreased = 0;
  // Nothing in the class holds this at zero or above; the rule is given by the attribute alone,
  // and code can still assign -1.
  float ImCannotBeNegativeValue = 0;
  float IHaveNoLabel = 0;
  bool ImNotEditable = false;
};

}  // namespace TavuEngine::Examples

TAVU_TYPE_NAME(TavuEngine::Examples::DecorativeAttributeShowcase, "TavuEngine.Examples", "DecorativeAttributeShowcase")

template <>
struct TavuEngine::Metadata<TavuEngine::Examples::DecorativeAttributeShowcase> {
  using Self = Examples::DecorativeAttributeShowcase;
  // Attributes that need an argument get it through With: a pointer to a type descriptor for the
  // two enumeration arrays, a text for the label. The others take none.
  static void Describe(MetadataBuilder<Self>& b) {
    using Examples::EExampleEnum;
    b.Field("ImFixedSizeArrayToEnum", &Self::ImFixedSizeArrayToEnum)
        .Header("Enum related")
        .With<EnumArrayAttribute>(&typeOf<EExampleEnum>());
    b.Field("ImEnumFlagButBoolArray", &Self::ImEnumFlagButBoolArray).With<BoolAsFlagAttribute>(&typeOf<EExampleEnum>());
    b.Field("ImEnumButton", &Self::ImEnumButton).With<EnumButtonAttribute>();
    b.Field("ImIndentedYeah", &Self::ImIndentedYeah).Header("Decorative").With<IndentAttribute>();
    // The text is the label only; the field stays registered under its member name.
    b.Field("MyNameIsNotTheSame", &Self::MyNameIsNotTheSame).With<CustomLabelAttribute>("My Name is different");
    b.Field("ImCanBeIncreased", &Self::ImCanBeIncreased).With<IncrementAttribute>();
    b.Field("ImCannotBeNegativeValue", &Self::ImCannotBeNegativeValue).With<NonNegativeValueAttribute>();
    b.Field("IHaveNoLabel", &Self::IHaveNoLabel).With<NoLabelAttribute>();
    b.Field("ImNotEditable", &Self::ImNotEditable).With<NotEditableAttribute>();
  }
};
