/*
 * Turns the ExampleContent record into a named table class whose text form is its full type name,
 * whatever rows it holds.
 */
#pragma once
#include <string>

#include "data/DataTable.h"
#include "toolkit/examples/ExampleContent.h"

namespace TavuEngine::Examples {

class ExampleTable : public DataTable<ExampleContent> {
 public:
  static constexpr const char* kTypeName = "TavuEngine.Examples.ExampleTable";
  ExampleTable() = default;
  std::string ToString() const override { return kTypeName; }
};

}  // namespace TavuEngine::Examples

TAVU_TYPE_NAME(TavuEngine::Examples::ExampleTable, "TavuEngine.Examples", "ExampleTable")
