#pragma once
#include <string>

#include "toolkit/codegen/NamespaceDeclaration.h"

namespace TavuEngine::IO {

// Base of the source generators: the subclass fills the model, the base adds
// the header, renders the model and writes the file whole.
class CodeGenerator {
 public:
  virtual ~CodeGenerator() = default;

  // Fills, renders and writes to directoryPath/FileName (UTF-8, no byte-order
  // mark), replacing an older file. The folder must exist; a missing folder or
  // a refused write raises std::filesystem::filesystem_error.
  void GenerateCode(const std::string& directoryPath);

  std::string FilePath() const;
  // "Assets" and FilePath less the data folder's path.
  std::string AssetPath() const;

  std::string FileName;
  std::string DirectoryPath;
  NamespaceDeclaration RootNamespace;

 protected:
  virtual void OnGenerateCode() = 0;
  // Renders the filled model into the open code; by default the root namespace
  // with its using lines, nested namespaces and types.
  virtual void WriteModel();

  static void WriteComment(const ICommentHolder& holder);
  static void WriteImportingNamespace(NamespaceDeclaration& space);
  static void WriteNamespace(NamespaceDeclaration& space);
};

}  // namespace TavuEngine::IO
