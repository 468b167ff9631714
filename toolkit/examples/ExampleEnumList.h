/*
 * Gives the list of EExampleEnum values a named class, which TAVU_SHOWCASE_SEQUENCE reaches by
 * pasting ExampleEnum and List.
 */
#pragma once
#include "toolkit/collections/SerializableList.h"
#include "toolkit/examples/EExampleEnum.h"

namespace TavuEngine::Examples {

class ExampleEnumList final : public Collections::Generic::SerializableList<EExampleEnum> {
 public:
  ExampleEnumList() = default;
};

}  // namespace TavuEngine::Examples

TAVU_TYPE_NAME(TavuEngine::Examples::ExampleEnumList, "TavuEngine.Examples", "ExampleEnumList")
