/*
 * Runs TDTCodeGenerator with its default settings, which write a C++ header: includes, a
 * field-list macro, a VARO_ROW line and a static_assert on the field count. Run generates into the
 * folder made by SetUp and returns the text. This form maps each schema type to a C++ type with a
 * default value, and it checks types and names. A schema that fails a check raises an
 * ArgumentException and leaves the file on disk as it was.
 */
#include <memory>

#include "engine/core/Exceptions.h"
#include "toolkit/codegen/TDTCodeGenerator.h"
#include "toolkit/codegen/tests/CodegenFixture.h"

namespace TavuEngine::IO::testing {
namespace {

// Builds a schema in memory; its namespace wrapper is present but holds no array.
std::shared_ptr<DataSchema> Schema(const std::string& name, std::vector<SchemaContent> contents) {
  auto schema = std::make_shared<DataSchema>();
  schema->name = name;
  schema->Contents = std::make_shared<std::vector<SchemaContent>>(std::move(contents));
  schema->AdditionalNamespaces = std::make_shared<Collections::StringArray>();
  return schema;
}

class RowFormProfileTest : public CodegenTest {
 protected:
  // The base set-up goes first, as the folder is placed below root_. The folder must exist before
  // Run is called, because the refusal test writes files into it itself.
  void SetUp() override {
    CodegenTest::SetUp();
    folder = (root_ / "gen").string();
    engine::Files::CreateDirectory(folder);
  }
  // A refused schema throws out of here before anything is read back.
  std::string Run(std::shared_ptr<DataSchema> schema) {
    TDTCodeGenerator generator(std::move(schema));
    generator.GenerateCode(folder);
    return engine::Files::ReadAllBytes(generator.FilePath()).value_or("<no file>");
  }
  std::string folder;
};

// Color appears twice among the nine entries, but its header is included once. Each entry gives
// one X row of C++ type, name and default. Every row but the last ends in a backslash; one more
// would pull the VARO_ROW line into the macro.
TEST_F(RowFormProfileTest, EveryKindBecomesItsRowFieldInDataFormat) {
  const std::string text = Run(Schema("AllKinds", {{"int", "a"},
                                                   {"float", "b"},
                                                   {"bool", "c"},
                                                   {"string", "d"},
                                                   {"Color", "e"},
                                                   {"Vector2", "f"},
                                                   {"Vector3", "g"},
                                                   {"Vector4", "h"},
                                                   {"Color", "i"}}));
  EXPECT_EQ(text, kHeader +
                      "#pragma once\n"
                      "#include <string>\n"
                      "\n"
                      "#include \"data/DataTable.h\"\n"
                      "#include \"engine/math/Color.h\"\n"
                      "#include \"engine/math/Vector2.h\"\n"
                      "#include \"engine/math/Vector3.h\"\n"
                      "#include \"engine/math/Vector4.h\"\n"
                      "\n"
                      "#define AllKinds_FIELDS(X) \\\n"
                      "  X(int, a, 0) \\\n"
                      "  X(float, b, 0.0f) \\\n"
                      "  X(bool, c, false) \\\n"
                      "  X(std::string, d, \"\") \\\n"
                      "  X(engine::Color, e, engine::Color(0, 0, 0, 0)) \\\n"
                      "  X(engine::Vector2, f, engine::Vector2(0, 0)) \\\n"
                      "  X(engine::Vector3, g, engine::Vector3(0, 0, 0)) \\\n"
                      "  X(engine::Vector4, h, engine::Vector4(0, 0, 0, 0)) \\\n"
                      "  X(engine::Color, i, engine::Color(0, 0, 0, 0))\n"
                      "VARO_ROW(AllKinds, AllKinds_FIELDS)\n"
                      "static_assert(AllKinds::kFieldCount == 9);\n");
}

// Without entries neither the string header nor the math headers are needed, and the macro takes X
// but expands to nothing.
TEST_F(RowFormProfileTest, EmptySchemaIsARowWithoutFields) {
  EXPECT_EQ(Run(Schema("Nothing", {})), kHeader +
                                            "#pragma once\n"
                                            "#include \"data/DataTable.h\"\n"
                                            "\n"
                                            "#define Nothing_FIELDS(X)\n"
                                            "VARO_ROW(Nothing, Nothing_FIELDS)\n"
                                            "static_assert(Nothing::kFieldCount == 0);\n");
}

TEST_F(RowFormProfileTest, RefusalsNameTheEntryAndLeaveTheFileAsItWas) {
  // The schema name also gives the name of the planted file; named is the part of the message that
  // must appear.
  struct Case {
    std::string schema;
    std::vector<SchemaContent> contents;
    std::string named;
  };
  // Entries count from 0, so a name repeated by the second entry is reported at entry 1. The last
  // case has no entries at all: there the schema name itself is refused, since a hyphen can't be
  // part of a C++ identifier.
  const std::vector<Case> cases = {
      {"Quest", {{"int", "a"}, {"double", "b"}}, "schema Quest: entry 1: type 'double'"},
      {"Quest", {{"int", "9lives"}}, "schema Quest: entry 0: field name '9lives' is no identifier"},
      {"Quest", {{"int", "a-b"}}, "field name 'a-b' is no identifier"},
      {"Quest", {{"int", ""}}, "field name '' is no identifier"},
      {"Quest", {{"int", "class"}}, "field name 'class' is a keyword"},
      {"Quest", {{"int", "kFieldCount"}}, "field name 'kFieldCount' is taken"},
      {"Quest", {{"int", "Quest"}}, "field name 'Quest' is the row's own name"},
      {"Quest", {{"int", "a"}, {"float", "a"}}, "schema Quest: entry 1: field name 'a' is repeated"},
      {"Quest", {{"List<int>", "a"}}, "type 'List<int>'"},
      {"my-quest", {}, "schema 'my-quest'"},
  };
  for (const Case& c : cases) {
    const std::string path = folder + "/" + c.schema + ".h";
    // Planted anew for each case, so damage done in one can't carry over to the next. The test
    // stops if this write fails, as the comparison below would then mean nothing.
    ASSERT_TRUE(engine::Files::WriteAllBytes(path, "kept"));
    try {
      Run(Schema(c.schema, c.contents));
      ADD_FAILURE() << "not refused: " << c.named;
    } catch (const engine::ArgumentException& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
    // Compared after the exception is handled, so a file that was emptied or partly written before
    // the throw would show up here.
    EXPECT_EQ(engine::Files::ReadAllBytes(path).value_or(""), "kept") << c.named;
  }
}

}  // namespace
}  // namespace TavuEngine::IO::testing
