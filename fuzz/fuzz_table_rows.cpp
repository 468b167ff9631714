// Table assets: any row type reads any JSON text. A row array reads to as many
// rows; a value the reader keeps is the value given (ints exactly, floats to
// float precision, names and texts byte for byte), anything else is logged for
// its row and field; and the written form reads back to itself. The quick
// (simdjson) road gives rows only where the nlohmann reader reads the same
// rows without a log line.
#include <cmath>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <string>

#include "content/TableLoader.h"
#include "data/RowTypes.h"
#include "data/TableCatalogue.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/NumberText.h"

namespace {

using nlohmann::json;

int TypeIndex(const char* holderType) {
  const auto& types = AllRowTypes();
  for (std::size_t i = 0; i < types.size(); ++i)
    if (std::string(types[i].holderName) == holderType) return static_cast<int>(i);
  return -1;
}

bool SameFloat(const json& in, const json& out) {
  if (!in.is_number() || !out.is_number()) return false;
  const float want = static_cast<float>(in.get<double>());
  return std::isfinite(want) && want == static_cast<float>(out.get<double>());
}

// Whether the written value is the given one as the field's kind keeps it.
bool Kept(const std::string& kind, const json& in, const json& out) {
  if (in.is_number_integer() && out.is_number_integer() && fuzz::WholeValue(in) != fuzz::WholeValue(out)) return false;
  if (in == out && in.type() == out.type()) return true;
  if (kind == "int" || kind == "enum") {
    if (kind == "enum" && in.is_string() && out.is_number_integer()) return true;  // by value name
    if (!out.is_number_integer()) return false;
    if (in.is_number_integer()) return fuzz::WholeValue(in) == fuzz::WholeValue(out);
    return in.is_number_float() && in.get<double>() == out.get<double>();
  }
  if (kind == "float") return SameFloat(in, out);
  if (kind == "bool") return in.is_number_integer() && out.is_boolean() && (in == 1) == out.get<bool>();
  if (kind == "image" || kind == "table") return in.is_null() && out == "";
  return false;
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  auto seed = [&](const char* holderType, const char* subFolder, const char* assetName) {
    const int index = TypeIndex(holderType);
    if (index < 0 || !*assetName) return;
    auto text = fuzz::ReadFile(fuzz::SourceDir() / "assets" /
                               TableCatalogue::ContentFile(TableCatalogue::RelativePath(subFolder, assetName)));
    if (text) fuzz::WriteSeed(dir, std::string(1, static_cast<char>(index)) + *text);
  };
  for (const auto& t : TableCatalogue::StartupTables()) seed(t.holderType, t.subFolder, t.assetName);
  for (const auto& t : TableCatalogue::OnDemandTables()) seed(t.holderType, t.subFolder, t.assetName);
  for (const auto& t : TableCatalogue::NamedTables()) seed(t.holderType, t.subFolder, t.assetName);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::ResetProcess();
  const auto& types = AllRowTypes();
  const RowTypeInfo& info = types[data[0] % types.size()];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const json doc = json::parse(text, nullptr, false);

  {
    simdjson::dom::parser parser;
    simdjson::dom::element quickDoc;
    if (!parser.parse(text).get(quickDoc)) {
      if (auto quick = info.readQuick(quickDoc, "fuzz")) {
        fuzz::Check(!doc.is_discarded() && doc.is_array(), "the quick road read a text nlohmann refuses");
        auto& log = engine::LogSink::Get();
        log.Clear();
        auto slow = info.read(doc, "fuzz");
        fuzz::Check(log.Lines().empty(), "the quick road read rows the nlohmann reader logs about");
        fuzz::Check(slow && info.write(*slow).dump() == info.write(*quick).dump(),
                    "the quick road read other rows than the nlohmann reader");
        log.Clear();
      }
    }
  }

  // Named tables come from the same text, so references are followed too.
  TableLoader loader([&](const std::string&) { return std::optional<std::string>(text); });
  auto holder = loader.Load("fuzz", info.holderName);
  if (doc.is_discarded() || !doc.is_array()) {
    fuzz::Check(!holder, "a text that is not a row array gave a table");
    return 0;
  }
  fuzz::Check(holder != nullptr, "a row array gave no table");
  fuzz::Check(info.rowCount(*holder) == static_cast<int>(doc.size()), "row count differs from the array's size");

  const auto written = info.write(*holder);
  const auto fields = info.fields();
  auto& log = engine::LogSink::Get();
  for (std::size_t row = 0; row < doc.size(); ++row) {
    if (!doc[row].is_object()) continue;
    for (const auto& f : fields) {
      auto it = doc[row].find(f.name);
      if (it == doc[row].end()) continue;
      const json out = json::parse(written[row][f.name].dump());
      if (Kept(f.kind, *it, out)) continue;
      fuzz::Check(log.Contains("row " + std::to_string(row) + " field " + f.name),
                  std::string(info.rowName) + " row " + std::to_string(row) + " field " + f.name + " (" + f.kind +
                      "): " + it->dump() + " silently became " + out.dump());
    }
  }

  // The written form (as a file holds it) reads back to the same rows.
  const std::string once = written.dump();
  auto again = info.read(json::parse(once), "fuzz");
  fuzz::Check(again && info.rowCount(*again) == info.rowCount(*holder), "written rows do not read back");
  fuzz::Check(info.write(*again).dump() == once, "written rows read back differently");
  return 0;
}
