#pragma once
// The tutorial table: its classes come from the generator (schemas/MyQuestData.json,
// written into the build tree); this adds what the inspector knows of them.
#include <memory>

#include "MyQuestData.h"
#include "toolkit/attributes/ClassRecord.h"
#include "toolkit/codegen/TableAttribute.h"

TAVU_TYPE_NAME(MyQuestData, "", "MyQuestData")
TAVU_TYPE_NAME(MyQuestDataTable, "", "MyQuestDataTable")
TAVU_TYPE_NAME(MyQuestDataObject, "", "MyQuestDataObject")
TAVU_TYPE_NAME(std::shared_ptr<MyQuestDataObject>, "", "MyQuestDataObject")

template <>
struct TavuEngine::Metadata<MyQuestDataObject> {
  static void Describe(MetadataBuilder<MyQuestDataObject>& b) {
    b.AssetMenu("New MyQuestDataTable", "Tavu DataTable/MyQuestData Table", 210);
    b.Field<std::shared_ptr<MyQuestDataTable>>("Table", &MyQuestDataObject::Table)
        .With<TableAttribute>(&typeOf<MyQuestData>());
  }
};
