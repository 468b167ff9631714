/*
 * Feeds JSON text to DataSchemaReader and checks the schema that comes back, or the error. Read
 * takes the text plus a file name, which supplies the schema's name and appears in error messages;
 * ReadFile loads from a path. Members absent from the JSON stay unset, so a caller can tell them
 * from empty ones. Input of the wrong shape raises a FormatException that names the place.
 */
#include "engine/core/Exceptions.h"
#include "toolkit/codegen/DataSchemaReader.h"
#include "toolkit/codegen/tests/CodegenFixture.h"

namespace TavuEngine::IO::testing {
namespace {

using DataSchemaReaderTest = CodegenTest;

TEST_F(DataSchemaReaderTest, ReadsEveryMemberAndNamesTheSchemaAfterTheFile) {
  const auto schema = DataSchemaReader::Read(
      R"({"Contents":[{"DataType":"int","FieldName":"a"}],"AdditionalNamespaces":{"Array":["X",null]},
          "TypeIndex":[3,-1],"DataTypeContextFile":"Types","Unknown":1})",
      "dir/MyQuestData.json");
  // Folder and extension are dropped from the file name. The Unknown key in the text is ignored,
  // not refused.
  EXPECT_EQ(schema->name, "MyQuestData");
  ASSERT_TRUE(schema->Contents);
  ASSERT_EQ(schema->Contents->size(), 1u);
  EXPECT_EQ((*schema->Contents)[0].DataType, "int");
  EXPECT_EQ((*schema->Contents)[0].FieldName, "a");
  ASSERT_EQ(schema->AdditionalNamespaces->Length(), 2);
  EXPECT_EQ(schema->AdditionalNamespaces->Item(0), "X");
  // A null entry keeps its place, so the length is 2 and not 1.
  EXPECT_EQ(schema->AdditionalNamespaces->Item(1), std::nullopt);
  EXPECT_EQ(*schema->TypeIndex, (std::vector<std::int32_t>{3, -1}));
  EXPECT_EQ(schema->DataTypeContextFile->name, "Types");
}

TEST_F(DataSchemaReaderTest, AbsentMembersStayUnset) {
  const auto schema = DataSchemaReader::Read(R"({"AdditionalNamespaces":{}})", "N.json");
  EXPECT_FALSE(schema->Contents);
  ASSERT_TRUE(schema->AdditionalNamespaces);
  // An empty object gives a wrapper whose inner Array is null, which differs from having no
  // wrapper.
  EXPECT_FALSE(schema->AdditionalNamespaces->Array);
  EXPECT_FALSE(DataSchemaReader::Read(R"({"Contents":null})", "N.json")->AdditionalNamespaces);
}

TEST_F(DataSchemaReaderTest, MalformedFilesAreRefusedNamingFileAndField) {
  // Each pair holds a text and a part its message must contain. Indexes count from 0, and
  // 2147483648 is one above the largest signed 32-bit integer.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{", "N.json: not valid JSON"},
      {"[]", "N.json: expected a JSON object"},
      {R"({"Contents":{}})", "N.json: Contents: expected an array"},
      {R"({"Contents":[1]})", "Contents[0]: expected an object"},
      {R"({"Contents":[{"DataType":"int"}]})", "Contents[0].FieldName: expected text"},
      {R"({"Contents":[{"DataType":3,"FieldName":"a"}]})", "Contents[0].DataType: expected text"},
      {R"({"AdditionalNamespaces":[]})", "AdditionalNamespaces: expected an object"},
      {R"({"AdditionalNamespaces":{"Array":"A"}})", "AdditionalNamespaces.Array: expected an array"},
      {R"({"AdditionalNamespaces":{"Array":[1]}})", "AdditionalNamespaces.Array[0]: expected text"},
      {R"({"TypeIndex":[2147483648]})", "TypeIndex[0]: expected a 32-bit integer"},
      {R"({"TypeIndex":[1.5]})", "TypeIndex[0]"},
      {R"({"DataTypeContextFile":7})", "DataTypeContextFile: expected an asset name"},
  };
  for (const auto& [text, named] : cases) {
    try {
      DataSchemaReader::Read(text, "N.json");
      // Reached only if Read accepted the text; the loop then goes on with the remaining cases.
      ADD_FAILURE() << "not refused: " << text;
    } catch (const engine::FormatException& e) {
      EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
    }
  }
  // A missing file raises the same exception type as malformed text.
  EXPECT_THROW(DataSchemaReader::ReadFile((root_ / "none.json").string()), engine::FormatException);
}

}  // namespace
}  // namespace TavuEngine::IO::testing
