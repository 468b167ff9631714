// The localisation package: any text loads or is refused as a whole; a loaded
// package holds exactly the source's languages in order and, for every term
// and language, the source's text or no translation.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/l10n/LocalizationManager.h"

namespace {

using platform::LocalizationManager;
using Json = nlohmann::ordered_json;

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  // With no readable terms file, no seed is written at all.
  if (auto text = fuzz::ReadFile(fuzz::SourceDir() / "assets" / "l10n" / "terms.json")) {
    fuzz::WriteSeed(dir, *text);
    // A few terms alone, so mutations stay cheap.
    Json j = Json::parse(*text, nullptr, false);
    // Exceptions are off in the parse, so broken text gives a discarded value, which is_object()
    // turns away.
    if (j.is_object() && j.contains("terms") && j["terms"].is_object()) {
      // The copy keeps everything beside the terms, above all the language list, so the cut-down
      // seed still has its languages; only "terms" is emptied and refilled with up to 8 entries.
      Json small = j;
      small["terms"] = Json::object();
      for (auto it = j["terms"].begin(); it != j["terms"].end() && small["terms"].size() < 8; ++it)
        small["terms"][it.key()] = it.value();
      fuzz::WriteSeed(dir, small.dump());
    }
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool loaded = LocalizationManager::LoadSourceText(text, "fuzz");
  // The same text is parsed a second time as the reference. The ordered JSON type keeps the keys
  // in source order, which the comparison of term lists below depends on.
  const Json j = Json::parse(text, nullptr, false);
  if (!loaded) {
    fuzz::Check(LocalizationManager::GetTermsList().empty() && LocalizationManager::GetAllLanguages(false).empty(),
                "a refused source left terms or languages");
    return 0;
  }
  // This has to come before the loop below: j is const, and operator[] on a const object is
  // undefined for an absent key.
  fuzz::Check(j.is_object() && j.contains("languages") && j["languages"].is_array(),
              "a source without languages loaded");
  std::vector<std::string> names;
  for (const auto& l : j["languages"]) names.push_back(l["name"].get<std::string>());
  fuzz::Check(LocalizationManager::GetAllLanguages(false) == names, "languages differ from the source");

  const Json terms = j.contains("terms") ? j["terms"] : Json::object();
  std::vector<std::string> order;
  for (auto it = terms.begin(); it != terms.end(); ++it)
    if (std::find(order.begin(), order.end(), it.key()) == order.end()) order.push_back(it.key());
  fuzz::Check(LocalizationManager::GetTermsList() == order, "terms differ from the source");

  for (auto it = terms.begin(); it != terms.end(); ++it) {
    const Json& values = it.value();
    for (std::size_t i = 0; i < names.size(); ++i) {
      // A repeated language name is compared at its first position only. With names en, fr, en,
      // index 2 finds en at 0 and is skipped.
      if (std::find(names.begin(), names.end(), names[i]) - names.begin() != static_cast<long>(i)) continue;
      std::optional<std::string> want;
      // A short row or a non-string value leaves want empty: for ["Hi"] and two languages, index 1
      // expects no translation.
      if (values.is_array() && i < values.size() && values[i].is_string()) want = values[i].get<std::string>();
      fuzz::Check(LocalizationManager::GetTranslation(it.key(), names[i]) == want,
                  "term '" + it.key() + "' in " + names[i] + " differs from the source");
    }
  }
  // The emptiness test guards back(). The resolved texts are dropped, as this only exercises the
  // lookup through the current language.
  if (!names.empty() && LocalizationManager::SetCurrentLanguage(names.back()))
    for (const auto& term : order) (void)platform::LocalizedString(term).ToString();
  return 0;
}
