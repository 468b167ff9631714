/*
 * Checks the JSON form of the showcase components by storing a filled one, restoring the text into
 * a fresh one and storing that again. SetUp creates the objects the components refer to and enters
 * them in a ReferenceTable; references are then stored as ids from that table, and the same table
 * serves the restore. Tests fill in only a few fields, since an unset one is stored as null, and
 * several also look for exact fragments in the text.
 */
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "toolkit/examples/ArrayShowcase.h"
#include "toolkit/examples/DecorativeAttributeShowcase.h"
#include "toolkit/examples/DictionaryShowcase.h"
#include "toolkit/examples/HowToMakeYourOwnCustomTypeList.h"
#include "toolkit/examples/HowToMakeYourOwnCustomTypeTable.h"
#include "toolkit/examples/ListShowcase.h"
#include "toolkit/examples/QueueShowcase.h"
#include "toolkit/examples/StackShowcase.h"
#include "toolkit/examples/YourDataTableReferenceMono.h"
#include "toolkit/examples/tests/ExamplesFixture.h"

namespace TavuEngine::Examples::testing {
namespace {

class ShowcaseStoredFormTest : public ExamplesTest {
 protected:
  void SetUp() override {
    // This override replaces the base set-up, so it has to call it itself.
    ExamplesTest::SetUp();
    hero = engine::GameObject::Create("hero");
    entry = hero->AddComponent<ExampleClass>();
    entry->IntValue = 3;
    quests = std::make_shared<MyQuestDataObject>();
    // The expected JSON relies on these ids: hero is 1, its transform 2, its ExampleClass
    // component 3 and the quest asset 4. Changing a number here means changing the fragments in
    // the tests.
    ids.Add(1, Collections::Boxed::Of(engine::Ref<engine::GameObject>(hero)));
    ids.Add(2, Collections::Boxed::Of(engine::Ref<engine::Transform>(hero->transform())));
    ids.Add(3, Collections::Boxed::Of(engine::Ref<ExampleClass>(entry)));
    ids.Add(4, Collections::Boxed::Of(quests));
  }

  template <class T>
  T* Component() {
    return engine::GameObject::Create("showcase")->AddComponent<T>();
  }

  // Stored, restored into a fresh component and stored again: the same JSON.
  template <class T>
  std::string ExpectRoundTrip(T& filled) {
    // Going through dump and parse proves that the form survives as text. Comparing texts also
    // works for a T without an equality operator, but a field that Store left out would be absent
    // from both, which is why tests check fragments of the returned text as well.
    const auto& meta = MetadataOf<T>();
    const std::string stored = meta.Store(filled, ids).dump();
    // A new component on its own object holds nothing from the filled one, so matching text must
    // come from the restore.
    T* fresh = Component<T>();
    meta.Restore(*fresh, nlohmann::json::parse(stored), ids);
    EXPECT_EQ(meta.Store(*fresh, ids).dump(), stored);
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors()[0]);
    return stored;
  }

  engine::GameObject* hero = nullptr;
  ExampleClass* entry = nullptr;
  std::shared_ptr<MyQuestDataObject> quests;
  Collections::ReferenceTable ids;
};

TEST_F(ShowcaseStoredFormTest, ArrayShowcase) {
  auto* s = Component<ArrayShowcase>();
  s->IntArrayExample = std::make_shared<Collections::IntArray>();
  s->IntArrayExample->Array = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{7, -2});
  s->EnumArrayExample = std::make_shared<ExampleEnumArray>();
  // Slot 0 keeps the value 0 and slot 1 becomes Example2, stored as its number, which gives [0,2].
  s->EnumArrayExample->SetSize(2);
  s->EnumArrayExample->Item(1, EExampleEnum::Example2);
  s->SceneObjectArrayExample = std::make_shared<Collections::SceneObjectArray>();
  // One set and one null reference, stored as [1,null].
  s->SceneObjectArrayExample->Array = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>(
      std::vector<engine::Ref<engine::GameObject>>{hero, nullptr});
  // Its inner Array stays unset and is stored as {"Array":null}, which differs from the plain null
  // of an unset field.
  s->StringArrayExample = std::make_shared<Collections::StringArray>();
  const std::string stored = ExpectRoundTrip(*s);
  // Comparing the start of the text pins the order of the first four fields along with their
  // values.
  const std::string opening =
      R"({"BoolArrayExample":null,"IntArrayExample":{"Array":[7,-2]},"FloatArrayExample":null,"StringArrayExample":{"Array":null})";
  EXPECT_EQ(stored.substr(0, opening.size()), opening);
  EXPECT_NE(stored.find(R"("EnumArrayExample":{"Array":[0,2]})"), std::string::npos);
  EXPECT_NE(stored.find(R"("SceneObjectArrayExample":{"Array":[1,null]})"), std::string::npos);
}

TEST_F(ShowcaseStoredFormTest, SequenceShowcases) {
  auto* lists = Component<ListShowcase>();
  lists->StringListExample = std::make_shared<Collections::StringList>();
  lists->StringListExample->Add(std::string("a"));
  // A null string has to survive as an element beside a real one.
  lists->StringListExample->Add(std::nullopt);
  lists->EnumListExample = std::make_shared<ExampleEnumList>();
  lists->EnumListExample->Add(EExampleEnum::Example1);
  ExpectRoundTrip(*lists);

  auto* queues = Component<QueueShowcase>();
  queues->TransformQueueExample = std::make_shared<Collections::TransformQueue>();
  queues->TransformQueueExample->Enqueue(hero->transform());
  queues->Vecctor3QueueExample = std::make_shared<Collections::Vector3Queue>();
  queues->Vecctor3QueueExample->Enqueue(engine::Vector3(1, 2, 3));
  ExpectRoundTrip(*queues);

  auto* stacks = Component<StackShowcase>();
  stacks->ColorStackExample = std::make_shared<Collections::ColorStack>();
  stacks->ColorStackExample->Push(engine::Color(1, 0.5f, 0, 0.25f));
  ExpectRoundTrip(*stacks);
}

TEST_F(ShowcaseStoredFormTest, DictionaryShowcase) {
  auto* s = Component<DictionaryShowcase>();
  s->StringEnumDictionaryExample = std::make_shared<DictionaryShowcase::StringEnumDictionary>();
  // Keys and values are stored as two parallel arrays, where equal positions form a pair. This
  // also allows the Vector2 key below, as a JSON object takes only strings as keys.
  s->StringEnumDictionaryExample->Add(std::string("k"), EExampleEnum::Example2);
  s->Vector2BoolDictionaryExample = std::make_shared<Collections::Vector2BoolDictionary>();
  s->Vector2BoolDictionaryExample->Add(engine::Vector2(1, 2), true);
  const std::string stored = ExpectRoundTrip(*s);
  EXPECT_NE(stored.find(R"("StringEnumDictionaryExample":{"_keys":["k"],"_values":[2]})"), std::string::npos);
}

TEST_F(ShowcaseStoredFormTest, DecorativeAttributeShowcase) {
  auto* s = Component<DecorativeAttributeShowcase>();
  s->ImEnumButton = EExampleEnum::Example1;
  s->ImIndentedYeah = -4;
  s->ImCanBeIncreased = 1.5f;
  s->ImNotEditable = true;
  s->ImFixedSizeArrayToEnum = std::make_shared<Collections::StringArray>();
  // The three slots are left unfilled, so an array with a size but no assigned texts is stored and
  // restored too.
  s->ImFixedSizeArrayToEnum->SetSize(3);
  const std::string stored = ExpectRoundTrip(*s);
  // Both fields in one fragment also show that they are stored next to each other, the enum as its
  // number.
  EXPECT_NE(stored.find(R"("ImEnumButton":1,"ImIndentedYeah":-4)"), std::string::npos);
  EXPECT_NE(stored.find(R"("ImNotEditable":true)"), std::string::npos);
}

TEST_F(ShowcaseStoredFormTest, CustomTypesAndTables) {
  auto* lists = Component<HowToMakeYourOwnCustomTypeList>();
  lists->CustomClassList = std::make_shared<ExampleClassList>();
  lists->CustomClassList->Add(entry);
  lists->CustomStructList = std::make_shared<ExampleStructList>();
  ExampleContent content;
  content.IntExample = 9;
  content.StringExample = "s";
  content.Vector4Example = engine::Vector4(1, 2, 3, 4);
  content.EnumExample = EExampleEnum::Example2;
  content.ObjectRefExample = hero;
  lists->CustomStructList->Add(content);
  const std::string stored = ExpectRoundTrip(*lists);
  // The list stores a reference, not the component's content: this 3 is the id of entry, which has
  // the same number as its IntValue.
  EXPECT_NE(stored.find(R"("CustomClassList":{"_innerList":[3]})"), std::string::npos);

  auto* tables = Component<HowToMakeYourOwnCustomTypeTable>();
  tables->TableExample = std::make_shared<ExampleTable>();
  // The second row holds default values, so a filled and an unfilled row pass through together.
  tables->TableExample->Rows = std::make_shared<std::vector<ExampleContent>>(std::vector<ExampleContent>{content, {}});
  // The closing brace in the fragment shows that ObjectRefExample ends its row; 1 is the id of
  // hero.
  EXPECT_NE(ExpectRoundTrip(*tables).find(R"("ObjectRefExample":1})"), std::string::npos);
  // Unset Rows stay null after the restore and do not turn into an empty array.
  tables->TableExample->Rows = nullptr;
  EXPECT_EQ(ExpectRoundTrip(*tables), R"({"TableExample":{"Rows":null}})");

  auto* reader = Component<YourDataTableReferenceMono>();
  reader->DataTableFile = quests;
  EXPECT_EQ(ExpectRoundTrip(*reader), R"({"DataTableFile":4})");
  EXPECT_EQ(ExpectRoundTrip(*Component<YourDataTableReferenceMono>()), R"({"DataTableFile":null})");
}

}  // namespace
}  // namespace TavuEngine::Examples::testing
