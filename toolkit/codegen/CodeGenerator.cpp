#include "toolkit/codegen/CodeGenerator.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/io/Files.h"
#include "toolkit/codegen/CodeLayout.h"

namespace TavuEngine::IO {

namespace {

const std::string kRule(100, '-');

void AddHeader(NamespaceDeclaration& root) {
  auto& lines = root.CommentLines();
  lines.push_back(kRule);
  lines.push_back("Auto-generated code");
  lines.push_back("Do not modify this code");
  lines.push_back("Making any changes in this code will be lost or cause side effects.");
  lines.push_back(kRule);
}

void WriteBlock(const std::vector<std::string>& block) {
  for (const std::string& line : block)
    if (!line.empty()) CodeLayout::AppendLine(line);
}

[[noreturn]] void Refuse(const std::string& what, int error, const std::string& path) {
  throw std::filesystem::filesystem_error(what, std::filesystem::path(path), std::error_code(error, std::generic_category()));
}

}  // namespace

void CodeGenerator::WriteComment(const ICommentHolder& holder) { WriteBlock(holder.GetCodeCommentBlock()); }

void CodeGenerator::WriteImportingNamespace(NamespaceDeclaration& space) {
  auto& names = space.ImportingNamespace();
  if (names.empty()) return;
  while (!names.empty()) {
    CodeLayout::AppendLineFormat("using {0};", {names.front()});
    names.pop_front();
  }
  CodeLayout::AppendLine();
}

void CodeGenerator::WriteNamespace(NamespaceDeclaration& space) {
  auto& types = space.TypeDeclarations();
  while (!types.empty()) {
    std::unique_ptr<TypeDeclaration> type = std::move(types.front());
    types.pop_front();
    WriteComment(*type);
    CodeLayout::AppendLine(type->GetAttributeCodeLine());
    CodeLayout::AppendLine(type->GetTypeDeclarationCodeBlock());
    CodeLayout::BeginBracket("{");
    auto& members = type->Members();
    while (!members.empty()) {
      std::unique_ptr<MemberDeclaration> member = std::move(members.front());
      members.pop_front();
      const std::string attributes = member->GetAttributeCodeLine();
      WriteComment(*member);
      if (!attributes.empty()) CodeLayout::AppendLine(attributes);
      WriteBlock(member->GetMemberCodeBlock());
      CodeLayout::AppendLine();
    }
    CodeLayout::EndBracket("}");
    CodeLayout::AppendLine();
  }
}

void CodeGenerator::WriteModel() {
  WriteComment(RootNamespace);
  const bool named = !RootNamespace.Name.empty();
  if (named) {
    CodeLayout::AppendLineFormat("namespace {0}", {RootNamespace.Name});
    CodeLayout::BeginBracket("{");
  }
  WriteImportingNamespace(RootNamespace);
  auto& nested = RootNamespace.NestedNamespaces();
  while (!nested.empty()) {
    std::unique_ptr<NamespaceDeclaration> space = std::move(nested.front());
    nested.pop_front();
    WriteComment(*space);
    const bool nestedNamed = !space->Name.empty();
    if (nestedNamed) {
      CodeLayout::AppendLineFormat("namespace {0}", {space->Name});
      CodeLayout::BeginBracket("{");
    }
    WriteImportingNamespace(*space);
    WriteNamespace(*space);
    if (nestedNamed) CodeLayout::EndBracket("}");
  }
  WriteNamespace(RootNamespace);
  if (named) CodeLayout::EndBracket("}");
}

void CodeGenerator::GenerateCode(const std::string& directoryPath) {
  DirectoryPath = directoryPath;
  AddHeader(RootNamespace);
  OnGenerateCode();
  std::string text;
  {
    CodeLayoutGuard guard;
    CodeLayout::BeginCode();
    WriteModel();
    text = CodeLayout::EndCode();
  }
  // The atomic writer would create a missing folder; the generator must not.
  if (!engine::Files::DirectoryExists(DirectoryPath)) Refuse("no such folder", ENOENT, DirectoryPath);
  if (!engine::Files::WriteAllBytes(FilePath(), text)) Refuse("cannot write the file", EACCES, FilePath());
}

std::string CodeGenerator::FilePath() const { return DirectoryPath + "/" + FileName; }

std::string CodeGenerator::AssetPath() const {
  const std::string path = FilePath();
  const std::string& data = engine::Application::dataPath();
  if (path.size() < data.size()) throw engine::ArgumentOutOfRangeException("startIndex");
  return "Assets" + path.substr(data.size());
}

}  // namespace TavuEngine::IO
