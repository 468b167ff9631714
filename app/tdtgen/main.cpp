// varo-tdtgen: writes the source of one data table from its schema file.
//   varo-tdtgen --profile cpp|reference --out DIR SCHEMA
#include <cstdio>
#include <exception>
#include <string>

#include "engine/core/Exceptions.h"
#include "toolkit/codegen/DataSchemaReader.h"
#include "toolkit/codegen/TDTCodeGenerator.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: varo-tdtgen --profile cpp|reference --out DIR SCHEMA\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string profile = "cpp";
  std::string out;
  std::string schemaPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--profile" || arg == "--out") && i + 1 < argc) {
      (arg == "--profile" ? profile : out) = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && schemaPath.empty()) {
      schemaPath = arg;
    } else {
      return Usage();
    }
  }
  if (out.empty() || schemaPath.empty() || (profile != "cpp" && profile != "reference")) return Usage();

  try {
    TavuEngine::TDTGeneratorSettings settings;
    settings.Profile = profile == "cpp" ? TavuEngine::TDTProfile::Cpp : TavuEngine::TDTProfile::Reference;
    TavuEngine::TDTCodeGenerator generator(TavuEngine::DataSchemaReader::ReadFile(schemaPath), settings);
    generator.GenerateCode(out);
    std::printf("%s\n", generator.FilePath().c_str());
    return 0;
  } catch (const engine::FormatException& e) {
    std::fprintf(stderr, "varo-tdtgen: %s\n", e.what());  // names the file already
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "varo-tdtgen: %s: %s\n", schemaPath.c_str(), e.what());
    return 1;
  }
}
