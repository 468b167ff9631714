#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "toolkit/examples/MyQuestDataAsset.h"

namespace TavuEngine::Examples {

// How a component reads a table asset.
class YourDataTableReferenceMono : public engine::Component {
 public:
  std::shared_ptr<MyQuestDataObject> DataTableFile;

  // Logs each row's Requester; the context menu's "Show Requester!".
  void ShowTable();
};

}  // namespace TavuEngine::Examples

TAVU_TYPE_NAME(TavuEngine::Examples::YourDataTableReferenceMono, "", "YourDataTableReferenceMono")

template <>
struct TavuEngine::Metadata<TavuEngine::Examples::YourDataTableReferenceMono> {
  using Self = Examples::YourDataTableReferenceMono;
  static void Describe(MetadataBuilder<Self>& b) {
    b.Field("DataTableFile", &Self::DataTableFile);
    b.ContextMenu("Show Requester!", "ShowTable", &Self::ShowTable);
  }
};
