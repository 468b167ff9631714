/*
 * Shows how a component holds lists of its own element types: a component by reference, an
 * enumeration and a record by value. Describe attaches the element type to each field by hand.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "toolkit/examples/ExampleClassList.h"
#include "toolkit/examples/ExampleStructList.h"
#include "toolkit/examples/ShowcaseFields.h"

namespace TavuEngine::Examples {

// Lists of a user-defined component, enumeration and record.
class HowToMakeYourOwnCustomTypeList : public engine::Component {
 public:
  std::shared_ptr<ExampleClassList> CustomClassList;
  std::shared_ptr<ExampleEnumList> CustomEnumList;
  std::shared_ptr<ExampleStructList> CustomStructList;

  // Logs IntValue, then StringValue, of each listed component.
  void ShowCustomArray();
};

}  // namespace TavuEngine::Examples

TAVU_TYPE_NAME(TavuEngine::Examples::HowToMakeYourOwnCustomTypeList, "TavuEngine.Examples",
               "HowToMakeYourOwnCustomTypeList")

template <>
struct TavuEngine::Metadata<TavuEngine::Examples::HowToMakeYourOwnCustomTypeList> {
  using Self = Examples::HowToMakeYourOwnCustomTypeList;
  // Does not use ListField, which would take the element type from the list class, so each typeOf
  // has to be kept in step with its list.
  static void Describe(MetadataBuilder<Self>& b) {
    using namespace Examples;
    // Names the component itself, although the list's elements are references to it.
    b.Field("CustomClassList", &Self::CustomClassList).With<CustomListAttribute>(&typeOf<ExampleClass>());
    b.Field("CustomEnumList", &Self::CustomEnumList).With<CustomListAttribute>(&typeOf<EExampleEnum>());
    b.Field("CustomStructList", &Self::CustomStructList)
        .Header("This doesn't work. Use table class instead.")
        .With<CustomListAttribute>(&typeOf<ExampleContent>());
  }
};
