/*
 * Gives the array of EExampleEnum values a class and a type name of its own for fields.
 */
#pragma once
#include "toolkit/collections/ArrayWrapper.h"
#include "toolkit/examples/EExampleEnum.h"

namespace TavuEngine::Examples {

class ExampleEnumArray final : public Collections::Generic::ArrayWrapper<EExampleEnum> {
 public:
  ExampleEnumArray() = default;
};

}  // namespace TavuEngine::Examples

TAVU_TYPE_NAME(TavuEngine::Examples::ExampleEnumArray, "TavuEngine.Examples", "ExampleEnumArray")
