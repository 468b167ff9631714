/*
 * Gives the stack of EExampleEnum values a named class, which TAVU_SHOWCASE_SEQUENCE reaches by
 * pasting ExampleEnum and Stack.
 */
#pragma once
#include "toolkit/collections/SerializableStack.h"
#include "toolkit/examples/EExampleEnum.h"

namespace TavuEngine::Examples {

class ExampleEnumStack final : public Collections::Generic::SerializableStack<EExampleEnum> {
 public:
  ExampleEnumStack() = default;
};

}  // namespace TavuEngine::Examples

TAVU_TYPE_NAME(TavuEngine::Examples::ExampleEnumStack, "TavuEngine.Examples", "ExampleEnumStack")
