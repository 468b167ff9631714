/*
 * Defines a small component with a number and a text, registers both fields for the inspector and
 * names the type.
 */
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/attributes/ClassRecord.h"
#include "toolkit/collections/ElementKinds.h"

namespace TavuEngine::Examples {

// A component that a list can hold by reference.
class ExampleClass : public engine::Component {
 public:
  std::int32_t IntValue = 0;
  Collections::NullableText StringValue;
};

}  // namespace TavuEngine::Examples

template <>
struct TavuEngine::Metadata<TavuEngine::Examples::ExampleClass> {
  static void Describe(MetadataBuilder<Examples::ExampleClass>& b) {
    b.Field("IntValue", &Examples::ExampleClass::IntValue);
    b.Field("StringValue", &Examples::ExampleClass::StringValue);
  }
};

// The component and the reference to it share one name, so a list element of type
// Ref<ExampleClass> is also called ExampleClass.
TAVU_TYPE_NAME(TavuEngine::Examples::ExampleClass, "TavuEngine.Examples", "ExampleClass")
TAVU_TYPE_NAME(engine::Ref<TavuEngine::Examples::ExampleClass>, "TavuEngine.Examples", "ExampleClass")
