/*
 * Runs the showcase components' operations and checks the lines they log, the errors they throw
 * and the data they leave alone. Three of the tests start from an unset reference, expect a
 * null-reference error and then fill the holder in step by step. Two operations are also started
 * by their context-menu label, which ties the registered label to the method.
 */
#include <memory>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "toolkit/examples/ArrayShowcase.h"
#include "toolkit/examples/HowToMakeYourOwnCustomTypeList.h"
#include "toolkit/examples/HowToMakeYourOwnCustomTypeTable.h"
#include "toolkit/examples/YourDataTableReferenceMono.h"
#include "toolkit/examples/tests/ExamplesFixture.h"

namespace TavuEngine::Examples::testing {
namespace {

using Lines = std::vector<std::string>;

class ShowcaseOperationsTest : public ExamplesTest {
 protected:
  template <class T>
  T* Component() {
    return engine::GameObject::Create("showcase")->AddComponent<T>();
  }
  // text may be std::nullopt, a null string as distinct from an empty one.
  ExampleClass* Entry(std::int32_t value, Collections::NullableText text) {
    auto* entry = Component<ExampleClass>();
    entry->IntValue = value;
    entry->StringValue = std::move(text);
    return entry;
  }
};

TEST_F(ShowcaseOperationsTest, ShowIntArrayLogsEachElement) {
  auto* showcase = Component<ArrayShowcase>();
  // An unset holder throws, while a holder whose inner Array is unset counts as empty.
  EXPECT_THROW(showcase->ShowIntArray(), engine::NullReferenceException);
  showcase->IntArrayExample = std::make_shared<Collections::IntArray>();
  showcase->ShowIntArray();  // no array: length 0
  EXPECT_TRUE(Infos().empty());
  showcase->IntArrayExample->Array = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{7, -2});
  // Reached through its context-menu item.
  EXPECT_TRUE(MetadataOf<ArrayShowcase>().RunContextMenu(*showcase, "Show me the int array!"));
  EXPECT_EQ(Infos(), (Lines{"Int array[0] : 7", "Int array[1] : -2"}));
}

TEST_F(ShowcaseOperationsTest, ShowCustomArrayLogsTwoLinesPerEntry) {
  auto* showcase = Component<HowToMakeYourOwnCustomTypeList>();
  showcase->CustomClassList = std::make_shared<ExampleClassList>();
  showcase->CustomClassList->Add(Entry(1, std::string("a")));
  // The null text is logged as nothing after "StringValue : ".
  showcase->CustomClassList->Add(Entry(2, std::nullopt));
  showcase->ShowCustomArray();
  EXPECT_EQ(Infos(), (Lines{"IntValue : 1", "StringValue : a", "IntValue : 2", "StringValue : "}));

  Log().Clear();
  // The null goes between the two entries, so the first entry's two lines are logged before the
  // throw and the last entry is not reached.
  showcase->CustomClassList->Insert(1, nullptr);
  EXPECT_THROW(showcase->ShowCustomArray(), engine::NullReferenceException);
  EXPECT_EQ(Infos(), (Lines{"IntValue : 1", "StringValue : a"}));
}

TEST_F(ShowcaseOperationsTest, ShowTableLogsEachRequester) {
  auto* reader = Component<YourDataTableReferenceMono>();
  // First the asset is unset, then the asset's Table; both throw. An empty Rows vector is valid
  // and logs nothing.
  EXPECT_THROW(reader->ShowTable(), engine::NullReferenceException);
  reader->DataTableFile = std::make_shared<MyQuestDataObject>();
  EXPECT_THROW(reader->ShowTable(), engine::NullReferenceException);
  reader->DataTableFile->Table = std::make_shared<MyQuestDataTable>();
  reader->DataTableFile->Table->Rows = std::make_shared<std::vector<MyQuestData>>();
  reader->ShowTable();
  EXPECT_TRUE(Infos().empty());

  for (const char* who : {"Ann", "Bo", "Cy"}) {
    MyQuestData row;
    row.Requester = who;
    reader->DataTableFile->Table->Rows->push_back(row);
  }
  EXPECT_TRUE(MetadataOf<YourDataTableReferenceMono>().RunContextMenu(*reader, "Show Requester!"));
  EXPECT_EQ(Infos(), (Lines{"0 Requester : Ann", "1 Requester : Bo", "2 Requester : Cy"}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ShowcaseOperationsTest, AccessElementOfExampleTableLogsAndChangesNothing) {
  auto* showcase = Component<HowToMakeYourOwnCustomTypeTable>();
  EXPECT_THROW(showcase->AccessElementOfExampleTable(), engine::NullReferenceException);
  showcase->TableExample = std::make_shared<ExampleTable>();
  EXPECT_THROW(showcase->AccessElementOfExampleTable(), engine::NullReferenceException);
  for (int rows : {0, 1, 3}) {
    auto data = std::make_shared<std::vector<ExampleContent>>();
    for (int i = 0; i < rows; ++i) {
      ExampleContent row;
      row.IntExample = i + 1;
      data->push_back(row);
    }
    showcase->TableExample->Rows = data;
    // A copy of the rows is needed because data and the table share one vector; without it the
    // check would compare the vector with itself.
    const std::vector<ExampleContent> before = *data;
    showcase->AccessElementOfExampleTable();
    EXPECT_EQ(*data, before);
  }
  // The count covers the whole test, so the two throwing calls must not log either.
  EXPECT_EQ(LineCount(), 0u);
}

}  // namespace
}  // namespace TavuEngine::Examples::testing
