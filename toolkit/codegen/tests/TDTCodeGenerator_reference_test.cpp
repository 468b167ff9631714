/*
 * Runs TDTCodeGenerator with the Reference profile and checks the C# text it writes. Schema builds
 * the input in memory; Run generates into a folder below the test's root, keeps the output path
 * and returns the file's text. One test compares a whole file, while the others look for short
 * fragments. In this profile field types and names pass through as given, but a schema without its
 * Contents or its namespace wrapper raises before an existing output file is touched.
 */
#include <memory>
#include <optional>

#include "engine/core/Exceptions.h"
#include "toolkit/codegen/TDTCodeGenerator.h"
#include "toolkit/codegen/tests/CodegenFixture.h"

namespace TavuEngine::IO::testing {
namespace {

// A schema of name and (type, field) entries; extra names for using lines.
std::shared_ptr<DataSchema> Schema(const std::string& name, std::vector<SchemaContent> contents,
                                   std::vector<Collections::NullableText> extra = {}) {
  // Contents and the wrapper are both present even when their lists are empty, because this
  // profile raises on a null one. Tests that want that case set the member to null afterwards.
  auto schema = std::make_shared<DataSchema>();
  schema->name = name;
  schema->Contents = std::make_shared<std::vector<SchemaContent>>(std::move(contents));
  schema->AdditionalNamespaces = std::make_shared<Collections::StringArray>();
  schema->AdditionalNamespaces->Array = std::make_shared<std::vector<Collections::NullableText>>(std::move(extra));
  return schema;
}

// Adds a run with explicit settings to the common fixture. The default settings produce another
// output form, so the profile has to be set here.
class ReferenceProfileTest : public CodegenTest {
 protected:
  // Exceptions from the generator pass through to the caller. A file that can't be read comes back
  // as a marker text that matches none of the expectations.
  std::string Run(std::shared_ptr<DataSchema> schema) {
    const std::string folder = (root_ / "gen").string();
    engine::Files::CreateDirectory(folder);
    TDTGeneratorSettings settings;
    settings.Profile = TDTProfile::Reference;
    TDTCodeGenerator generator(std::move(schema), settings);
    generator.GenerateCode(folder);
    // Kept so that a test can check the file name after Run returns; it isn't updated when
    // GenerateCode throws.
    path = generator.FilePath();
    return engine::Files::ReadAllBytes(path).value_or("<no file>");
  }
  std::string path;
};

// The file's lines, laid out line by line from the generator's file table.
const std::string kMyQuestDataObject = kHeader +
    "using System;\n"
    "using Engine;\n"
    "using TavuEngine;\n"
    "\n"
    "// Schema structure.\n"
    "// Each field name is set.\n"
    "[Serializable]\n"
    "public struct MyQuestData\n"
    "{\n"
    "\tpublic string Requester;\n"
    "\n"
    "\tpublic string QuestTitle;\n"
    "\n"
    "\tpublic float ExpReward;\n"
    "\n"
    "\tpublic int GoldReward;\n"
    "\n"
    "\tpublic Color UIColor;\n"
    "\n"
    "\tpublic string Description;\n"
    "\n"
    "}\n"
    "\n"
    "// Declare this class as a field of your own component to make a table field.\n"
    "[Serializable]\n"
    "public partial class MyQuestDataTable : DataTable<MyQuestData>\n"
    "{\n"
    "}\n"
    "\n"
    "// This class wraps the table in a scriptable asset so that the table becomes an asset.\n"
    "// Declaring a field of this class allows you to access table asset.\n"
    "[CreateAssetMenu(fileName = \"New MyQuestDataTable\", menuName = \"Tavu DataTable/MyQuestData Table\", order = 210)]\n"
    "public partial class MyQuestDataObject : DataTableObject\n"
    "{\n"
    "\t[Table(typeof(MyQuestData))]\n"
    "\tpublic MyQuestDataTable Table;\n"
    "\n"
    "\tpublic int Count\n"
    "\t{\n"
    "\t\tget\n"
    "\t\t{\n"
    "\t\t\treturn Table.Count;\n"
    "\t\t}\n"
    "\t}\n"
    "\n"
    "\tpublic static implicit operator MyQuestDataTable(MyQuestDataObject table)\n"
    "\t{\n"
    "\t\treturn table.Table;\n"
    "\t}\n"
    "\n"
    "\tpublic MyQuestData this[int index]\n"
    "\t{\n"
    "\t\tget\n"
    "\t\t{\n"
    "\t\t\treturn Table[index];\n"
    "\t\t}\n"
    "\t\tset\n"
    "\t\t{\n"
    "\t\t\tTable[index] = value;\n"
    "\t\t}\n"
    "\t}\n"
    "\n"
    "}\n"
    "\n";

// Six fields in schema order must give the record, the table class and the asset class, each
// followed by a blank line.
TEST_F(ReferenceProfileTest, MyQuestDataIsTheTutorialFile) {
  const std::string text = Run(Schema("MyQuestData", {{"string", "Requester"},
                                                      {"string", "QuestTitle"},
                                                      {"float", "ExpReward"},
                                                      {"int", "GoldReward"},
                                                      {"Color", "UIColor"},
                                                      {"string", "Description"}}));
  EXPECT_EQ(text, kMyQuestDataObject);
  // Cutting from the last slash drops the folder and leaves the schema name plus Object.cs.
  EXPECT_EQ(path.substr(path.rfind('/')), "/MyQuestDataObject.cs");
}

TEST_F(ReferenceProfileTest, EmptySchemaKeepsTheRecordsCommentsAndMark) {
  const std::string text = Run(Schema("Empty", {}));
  // The closing brace follows the opening one directly, as the blank lines inside a record come
  // with its fields.
  EXPECT_NE(text.find("// Schema structure.\n// Each field name is set.\n[Serializable]\npublic struct Empty\n{\n}\n"),
            std::string::npos);
}

TEST_F(ReferenceProfileTest, AdditionalNamespacesSkipEmptyEntriesAndKeepRepeats) {
  // The empty and the null entry add no line. TavuEngine comes out twice, once from the fixed
  // lines and once from the schema, because repeats aren't removed.
  const std::string text = Run(Schema("N", {}, {std::string("A"), std::string(""), std::nullopt, std::string("B"),
                                                std::string("TavuEngine")}));
  EXPECT_NE(text.find("using TavuEngine;\nusing A;\nusing B;\nusing TavuEngine;\n\n"), std::string::npos);
}

TEST_F(ReferenceProfileTest, FieldsAreCopiedUnchecked) {
  const std::string text = Run(Schema("N", {{"", "x"}, {"List<int>", "class"}}));
  // An empty type leaves two spaces after public, and the next check shows that even a C# keyword
  // is accepted as a field name.
  EXPECT_NE(text.find("\tpublic  x;\n"), std::string::npos);
  EXPECT_NE(text.find("\tpublic List<int> class;\n"), std::string::npos);
}

TEST_F(ReferenceProfileTest, SchemaWithoutContentsOrWrapperRaisesBeforeWriting) {
  auto noContents = Schema("N", {});
  noContents->Contents = nullptr;
  auto noWrapper = Schema("N", {});
  noWrapper->AdditionalNamespaces = nullptr;
  // This is the path Run writes to for a schema named N, so the text planted here would be lost if
  // the generator opened the file before it had checked the schema.
  const std::string existing = (root_ / "gen" / "NObject.cs").string();
  engine::Files::CreateDirectory((root_ / "gen").string());
  ASSERT_TRUE(engine::Files::WriteAllBytes(existing, "kept"));
  for (const auto& schema : {noContents, noWrapper}) {
    EXPECT_THROW(Run(schema), engine::NullReferenceException);
    EXPECT_EQ(engine::Files::ReadAllBytes(existing).value_or(""), "kept");
  }
  // A wrapper without an array has no names.
  auto noArray = Schema("N", {});
  noArray->AdditionalNamespaces->Array = nullptr;
  // The blank line right after the last fixed using shows that no name was added. This run
  // succeeds, so it also replaces the planted file.
  EXPECT_NE(Run(noArray).find("using TavuEngine;\n\n"), std::string::npos);
}

}  // namespace
}  // namespace TavuEngine::IO::testing
