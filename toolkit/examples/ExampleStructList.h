/*
 * Gives the list of ExampleContent records, held by value, a class and a type name of its own.
 */
#pragma once
#include "toolkit/collections/SerializableList.h"
#include "toolkit/examples/ExampleContent.h"

namespace TavuEngine::Examples {

class ExampleStructList final : public Collections::Generic::SerializableList<ExampleContent> {
 public:
  ExampleStructList() = default;
};

}  // namespace TavuEngine::Examples

TAVU_TYPE_NAME(TavuEngine::Examples::ExampleStructList, "TavuEngine.Examples", "ExampleStructList")
