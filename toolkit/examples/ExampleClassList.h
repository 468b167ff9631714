/*
 * Gives the list of references to ExampleClass components a class and a type name of its own for
 * fields.
 */
#pragma once
#include "toolkit/collections/SerializableList.h"
#include "toolkit/examples/ExampleClass.h"

namespace TavuEngine::Examples {

class ExampleClassList final : public Collections::Generic::SerializableList<engine::Ref<ExampleClass>> {
 public:
  ExampleClassList() = default;
};

}  // namespace TavuEngine::Examples

TAVU_TYPE_NAME(TavuEngine::Examples::ExampleClassList, "TavuEngine.Examples", "ExampleClassList")
