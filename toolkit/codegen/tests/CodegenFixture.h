#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/io/Files.h"
#include "engine/tests/EngineFixture.h"
#include "toolkit/codegen/CodeGenerator.h"

namespace TavuEngine::IO::testing {

using CodegenTest = engine::testing::EngineTest;

// The five header lines every generated file opens with.
inline const std::string kHeader = "// " + std::string(100, '-') + "\n// Auto-generated code\n// Do not modify this code\n"
                                   "// Making any changes in this code will be lost or cause side effects.\n// " +
                                   std::string(100, '-') + "\n";

// A generator whose model a test fills.
class ModelGenerator : public CodeGenerator {
 public:
  explicit ModelGenerator(std::function<void(NamespaceDeclaration&)> fill) : fill_(std::move(fill)) {
    FileName = "Out.cs";
  }

 protected:
  void OnGenerateCode() override { fill_(RootNamespace); }

 private:
  std::function<void(NamespaceDeclaration&)> fill_;
};

// Generates into folder and reads the file back.
inline std::string Generate(const std::string& folder, std::function<void(NamespaceDeclaration&)> fill) {
  engine::Files::CreateDirectory(folder);
  ModelGenerator generator(std::move(fill));
  generator.GenerateCode(folder);
  return engine::Files::ReadAllBytes(generator.FilePath()).value_or("<no file>");
}

}  // namespace TavuEngine::IO::testing
