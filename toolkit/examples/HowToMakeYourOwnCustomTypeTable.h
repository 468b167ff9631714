/*
 * Shows how a component holds a table: the field is a shared pointer that starts out null, and
 * Describe registers it with the table's row type.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "toolkit/attributes/ClassRecord.h"
#include "toolkit/codegen/TableAttribute.h"
#include "toolkit/examples/ExampleTable.h"

namespace TavuEngine::Examples {

// A table of a user-defined record held by a component.
class HowToMakeYourOwnCustomTypeTable : public engine::Component {
 public:
  std::shared_ptr<ExampleTable> TableExample;

  // Reads every row and drops it.
  void AccessElementOfExampleTable();
};

}  // namespace TavuEngine::Examples

TAVU_TYPE_NAME(TavuEngine::Examples::HowToMakeYourOwnCustomTypeTable, "TavuEngine.Examples",
               "HowToMakeYourOwnCustomTypeTable")

template <>
struct TavuEngine::Metadata<TavuEngine::Examples::HowToMakeYourOwnCustomTypeTable> {
  using Self = Examples::HowToMakeYourOwnCustomTypeTable;
  static void Describe(MetadataBuilder<Self>& b) {
    // The row type is written out here and again as ExampleTable's template argument; a table with
    // other rows needs both changed.
    b.Field("TableExample", &Self::TableExample)
        .Header("Table Example")
        .With<TableAttribute>(&typeOf<Examples::ExampleContent>());
  }
};
