#pragma once
#include <memory>
#include <string>

#include "toolkit/codegen/CodeGenerator.h"
#include "toolkit/codegen/DataSchema.h"

namespace TavuEngine {

// What the generator writes: the three declarations in the engine language
// the table classes were first written in, or our own row form (data/'s
// VARO_ROW header, with its table and holder classes).
enum class TDTProfile { Reference, Cpp };

struct TDTGeneratorSettings {
  TDTProfile Profile = TDTProfile::Cpp;
  // Names of the reference profile's target platform.
  std::string StandardNamespace = "System";
  std::string EngineNamespace = "Engine";
  std::string SerializableAttributeType = "SerializableAttribute";
  std::string AssetMenuAttribute = "CreateAssetMenu";
  std::string FileExtension = ".cs";
};

// Writes the row record, table class and table asset class of one schema
// into one source file named after the asset class ("{N}Object") or, for our
// row form, after the row ("{N}.h").
class TDTCodeGenerator final : public IO::CodeGenerator {
 public:
  explicit TDTCodeGenerator(std::shared_ptr<const DataSchema> schema, TDTGeneratorSettings settings = {});

 protected:
  // A schema without Contents or without its AdditionalNamespaces wrapper
  // raises NullReference. Our row form also refuses a type word it has no
  // field kind for, a field name that is no identifier or a keyword, and a
  // repeated name (ArgumentException naming schema, entry and text).
  void OnGenerateCode() override;
  void WriteModel() override;

 private:
  void ImportNamespaces();
  void GenerateStructure();
  void GenerateTableClass();
  void GenerateObjectClass();
  void CheckRowForm() const;
  void WriteRowForm();

  std::shared_ptr<const DataSchema> _dataSchema;
  std::string _schemaStructureName;
  std::string _tableClassName;
  std::string _tableObjectClassName;
  static constexpr const char* _assetMenuOrder = "210";
  TDTGeneratorSettings _settings;
};

}  // namespace TavuEngine
