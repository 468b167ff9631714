/*
 * Pins the exact text of generated code, down to tabs and blank lines, and the state that
 * rendering leaves behind. Several tests fill a root namespace in a callback and compare what
 * Generate returns; others render single members directly. Tests of failed runs also check that
 * the shared CodeLayout has nothing left open.
 */
#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "toolkit/codegen/CodeLayout.h"
#include "toolkit/codegen/MemberField.h"
#include "toolkit/codegen/MemberMethod.h"
#include "toolkit/codegen/MemberProperty.h"
#include "toolkit/codegen/tests/CodegenFixture.h"

namespace TavuEngine::IO::testing {
namespace {

class CodeGeneratorTest : public CodegenTest {
 protected:
  std::string folder() const { return (root_ / "gen").string(); }

  // Leaves the root's name to the caller, so it serves named and unnamed roots alike. No kind is
  // set, so S falls back to a struct.
  static void UsingAndStruct(NamespaceDeclaration& root) {
    root.ImportingNamespace().push_back("A");
    auto type = std::make_unique<TypeDeclaration>();
    type->TypeAttribute("public");
    type->Name("S");
    root.TypeDeclarations().push_back(std::move(type));
  }
};

TEST_F(CodeGeneratorTest, RootWithoutNameWritesNoNamespaceLines) {
  // Two blank lines follow the using line: one closes the using block, the other is the type's
  // empty attribute line.
  EXPECT_EQ(Generate(folder(), UsingAndStruct), kHeader + "using A;\n\n\npublic struct S\n{\n}\n\n");
}

TEST_F(CodeGeneratorTest, NamedRootIndentsEverythingInside) {
  const std::string text = Generate(folder(), [](NamespaceDeclaration& root) {
    root.Name = "Game";
    UsingAndStruct(root);
  });
  // The type's empty attribute line keeps its indentation; AppendLine() lines have none.
  EXPECT_EQ(text, kHeader + "namespace Game\n{\n\tusing A;\n\n\t\n\tpublic struct S\n\t{\n\t}\n\n}\n");
}

TEST_F(CodeGeneratorTest, NoUsingNameWritesNoUsingLines) {
  const std::string text = Generate(folder(), [](NamespaceDeclaration& root) {
    auto type = std::make_unique<TypeDeclaration>();
    type->TypeAttribute("public");
    type->DeclaringType(EDeclaringType::Class);
    type->Name("C");
    type->BaseType("B");
    type->Members().push_back(std::make_unique<MemberField>("public", "int", "x"));
    root.TypeDeclarations().push_back(std::move(type));
  });
  // Without using names a single blank line, the empty attribute line, comes before the class.
  EXPECT_EQ(text, kHeader + "\npublic class C : B\n{\n\tpublic int x;\n\n}\n\n");
}

TEST_F(CodeGeneratorTest, NestedNamespacesAreWrittenOneLevelDeep) {
  const std::string text = Generate(folder(), [](NamespaceDeclaration& root) {
    auto inner = std::make_unique<NamespaceDeclaration>();
    inner->Name = "Inner";
    inner->ImportingNamespace().push_back("B");
    // A namespace inside Inner is left out of the expected text, so "Lost" must not appear there.
    inner->NestedNamespaces().push_back(std::make_unique<NamespaceDeclaration>());
    inner->NestedNamespaces().back()->Name = "Lost";
    root.NestedNamespaces().push_back(std::move(inner));
  });
  EXPECT_EQ(text, kHeader + "namespace Inner\n{\n\tusing B;\n\n}\n");
}

// Renders members without a generator. The empty string at the end of each block makes the blank
// line that follows a member in the file.
TEST_F(CodeGeneratorTest, MembersRenderAsBlocks) {
  MemberProperty getOnly;
  getOnly.TypeAttribute("public");
  getOnly.MemberType("int");
  getOnly.Name("Count");
  getOnly.GetStatement = "return n;";
  EXPECT_EQ(getOnly.GetMemberCodeBlock(),
            (std::vector<std::string>{"public int Count", "{", "\tget", "\t{", "\t\treturn n;", "\t}", "}", ""}));

  MemberProperty empty;
  empty.TypeAttribute("public");
  empty.MemberType("int");
  empty.Name("None");
  // With both statements empty the brackets are still written.
  EXPECT_EQ(empty.GetMemberCodeBlock(), (std::vector<std::string>{"public int None", "{", "}", ""}));

  MemberMethod run;
  run.TypeAttribute("public");
  run.MemberType("void");
  run.Name("Run");
  run.MethodStatement = "Go();";
  EXPECT_EQ(run.GetMemberCodeBlock(), (std::vector<std::string>{"public void Run()", "{", "\tGo();", "}", ""}));

  MemberMethod take;
  take.TypeAttribute("public");
  take.MemberType("void");
  take.Name("Take");
  take.MethodParameters().push_back({"A", "a"});
  take.MethodParameters().push_back({"B", "b"});
  // The separator is given as ',' but the joined text has a space after it.
  EXPECT_EQ(take.GetMemberCodeBlock().front(), "public void Take(A a, B b)");
  // Rendering moves the parameters out, so a method object gives its full signature once.
  EXPECT_TRUE(take.MethodParameters().empty());
}

TEST_F(CodeGeneratorTest, AttributeLineJoinsAttributesAndArguments) {
  MemberField field("public", "int", "x");
  field.Attributes().emplace_back("A");
  AttributeDeclaration b("B");
  b.AttributeParameters().push_back({"", "x"});
  b.AttributeParameters().push_back({"n", "y"});
  field.Attributes().push_back(std::move(b));
  // An attribute without parameters gets no brackets, an unnamed parameter is written as its bare
  // value and a named one as "n = y".
  EXPECT_EQ(field.GetAttributeCodeLine(), "[A, B(x, n = y)]");
  // Rendering consumed the queue.
  EXPECT_EQ(field.GetAttributeCodeLine(), "");

  EXPECT_EQ(AttributeDeclaration::OfTypeName("SerializableAttribute").Name, "Serializable");
  // "Short" has five characters, fewer than the nine of the "Attribute" suffix to be cut off.
  EXPECT_THROW(AttributeDeclaration::OfTypeName("Short"), engine::ArgumentOutOfRangeException);
}

TEST_F(CodeGeneratorTest, CommentLineWithLineBreakBecomesTwoLines) {
  MemberField field;
  field.CommentLines().push_back("a\nb");
  EXPECT_EQ(field.GetCodeCommentBlock(), (std::vector<std::string>{"// a", "b", ""}));
  // Comment lines survive rendering, unlike attributes and method parameters.
  EXPECT_EQ(field.CommentLines().size(), 1u);
}

// The output folder must exist beforehand, because generating does not create it.
TEST_F(CodeGeneratorTest, MissingFolderRaisesAndIsNotCreated) {
  const std::string missing = (root_ / "missing").string();
  ModelGenerator generator(UsingAndStruct);
  EXPECT_THROW(generator.GenerateCode(missing), std::filesystem::filesystem_error);
  EXPECT_FALSE(engine::Files::DirectoryExists(missing));
  // EndCode raises when no layout is open, which shows that the failed run closed its own.
  EXPECT_THROW(CodeLayout::EndCode(), engine::InvalidOperationException);
}

TEST_F(CodeGeneratorTest, ExistingFileIsReplacedWhole) {
  engine::Files::CreateDirectory(folder());
  // Far longer than the new text, so a file that was overwritten without being cut would still
  // show a tail of x.
  ASSERT_TRUE(engine::Files::WriteAllBytes(folder() + "/Out.cs", std::string(10000, 'x')));
  EXPECT_EQ(Generate(folder(), UsingAndStruct), kHeader + "using A;\n\n\npublic struct S\n{\n}\n\n");
}

TEST_F(CodeGeneratorTest, AfterAFailedRenderTheNextIsAsInAFreshProcess) {
  // Taken before the failure as the reference; leftover indentation or text from the broken run
  // would make the last render differ.
  const std::string fresh = Generate(folder(), UsingAndStruct);
  ModelGenerator broken([](NamespaceDeclaration& root) {
    root.Name = "Game";
    UsingAndStruct(root);
    // The value 7 is none of the named kinds, so the throw comes while the type's head is being
    // rendered, inside the Game namespace.
    root.TypeDeclarations().back()->DeclaringType(static_cast<EDeclaringType>(7));
  });
  EXPECT_THROW(broken.GenerateCode(folder()), engine::NotImplementedException);
  // Nothing the failed render opened is left open.
  EXPECT_THROW(CodeLayout::EndCode(), engine::InvalidOperationException);
  EXPECT_EQ(Generate(folder(), UsingAndStruct), fresh);
}

TEST_F(CodeGeneratorTest, PathsFollowTheDataFolder) {
  ModelGenerator generator(UsingAndStruct);
  generator.FileName = "RowObject.cs";
  generator.DirectoryPath = engine::Application::dataPath() + "/Gen";
  EXPECT_EQ(generator.FilePath(), engine::Application::dataPath() + "/Gen/RowObject.cs");
  // The asset path puts "Assets" in place of the data folder and keeps the rest.
  EXPECT_EQ(generator.AssetPath(), "Assets/Gen/RowObject.cs");
  // With folder and file name both empty, the path is too short to take the data folder off.
  generator.DirectoryPath = "";
  generator.FileName = "";
  EXPECT_THROW(generator.AssetPath(), engine::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace TavuEngine::IO::testing
