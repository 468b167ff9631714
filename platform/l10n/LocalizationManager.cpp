#include "platform/l10n/LocalizationManager.h"

#include <cctype>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
#include "engine/core/TextUtil.h"

namespace platform {

namespace {

struct Language {
  std::string name;
  std::string code;
  bool enabled = true;
};

struct State {
  std::string sourcePath;  // empty: the default under the data folder
  bool initialized = false;
  std::vector<Language> languages;
  std::map<std::string, std::vector<std::optional<std::string>>> terms;
  std::vector<std::string> termOrder;
  std::string current;
};

State& S() {
  static State s;
  return s;
}

const bool kRegistered = engine::ProcessState::Register([] { S() = State{}; });

using engine::text::Lower;

std::string Base(const std::string& name) {
  auto p = name.find(" (");
  return Lower(p == std::string::npos ? name : name.substr(0, p));
}

int IndexOf(const std::string& language) {
  const auto& langs = S().languages;
  for (std::size_t i = 0; i < langs.size(); ++i)
    if (langs[i].name == language) return static_cast<int>(i);
  return -1;
}

}  // namespace

void LocalizationManager::SetSourcePath(std::string path) {
  S().sourcePath = std::move(path);
  S().initialized = false;
}

const std::string& LocalizationManager::SourcePath() {
  static std::string fallback;
  if (!S().sourcePath.empty()) return S().sourcePath;
  fallback = engine::Files::Combine(engine::Application::dataPath(), "l10n/terms.json");
  return fallback;
}

bool LocalizationManager::LoadSource(const std::string& path) {
  auto text = engine::AtomicFile::Read(path);
  if (!text) {
    State& s = S();
    std::string keep = s.sourcePath;
    s = State{};
    s.sourcePath = keep;
    s.initialized = true;
    engine::Debug::LogError("Localization: cannot read " + path);
    return false;
  }
  return LoadSourceText(*text, path);
}

bool LocalizationManager::LoadSourceText(const std::string& text, const std::string& origin) {
  State& s = S();
  State fresh;
  fresh.sourcePath = s.sourcePath;
  fresh.initialized = true;
  auto j = nlohmann::ordered_json::parse(text, nullptr, false);
  bool ok = j.is_object() && j.contains("languages") && j["languages"].is_array();
  if (ok) {
    for (const auto& l : j["languages"]) {
      if (!l.is_object() || !l.contains("name") || !l["name"].is_string()) {
        ok = false;
        break;
      }
      Language lang;
      lang.name = l["name"].get<std::string>();
      if (l.contains("code") && l["code"].is_string()) lang.code = l["code"].get<std::string>();
      if (l.contains("enabled") && l["enabled"].is_boolean()) lang.enabled = l["enabled"].get<bool>();
      fresh.languages.push_back(std::move(lang));
    }
  }
  if (ok && j.contains("terms") && !j["terms"].is_object()) ok = false;
  if (ok && j.contains("terms")) {
    for (const auto& [term, values] : j["terms"].items()) {
      std::vector<std::optional<std::string>> row(fresh.languages.size());
      if (values.is_array()) {
        for (std::size_t i = 0; i < values.size() && i < row.size(); ++i)
          if (values[i].is_string()) row[i] = values[i].get<std::string>();
      } else {
        engine::Debug::LogWarning("Localization: term " + term + " has no translation list in " + origin);
      }
      if (!fresh.terms.count(term)) fresh.termOrder.push_back(term);
      fresh.terms[term] = std::move(row);
    }
  }
  if (!ok) {
    s = State{};
    s.sourcePath = fresh.sourcePath;
    s.initialized = true;
    engine::Debug::LogError("Localization: malformed source " + origin);
    return false;
  }
  for (const auto& l : fresh.languages)
    if (l.enabled) {
      fresh.current = l.name;
      break;
    }
  s = std::move(fresh);
  return true;
}

bool LocalizationManager::IsInitialized() { return S().initialized; }

void LocalizationManager::InitializeIfNeeded() {
  if (!S().initialized) LoadSource(SourcePath());
}

std::vector<std::string> LocalizationManager::GetAllLanguages(bool skipDisabled) {
  InitializeIfNeeded();
  std::vector<std::string> out;
  for (const auto& l : S().languages)
    if (l.enabled || !skipDisabled) out.push_back(l.name);
  return out;
}

std::vector<std::string> LocalizationManager::GetAllLanguageCodes(bool skipDisabled) {
  InitializeIfNeeded();
  std::vector<std::string> out;
  for (const auto& l : S().languages)
    if (l.enabled || !skipDisabled) out.push_back(l.code);
  return out;
}

std::string LocalizationManager::GetLanguageOfCode(const std::string& code) {
  InitializeIfNeeded();
  for (const auto& l : S().languages)
    if (l.enabled && !l.code.empty() && l.code == code) return l.name;
  return "";
}

std::string LocalizationManager::GetSupportedLanguage(const std::string& name, bool allowDiscardingRegion,
                                                      bool skipDisabled) {
  const auto& langs = S().languages;
  for (const auto& l : langs)
    if ((l.enabled || !skipDisabled) && Lower(l.name) == Lower(name)) return l.name;
  if (allowDiscardingRegion && !name.empty())
    for (const auto& l : langs)
      if ((l.enabled || !skipDisabled) && Base(l.name) == Base(name)) return l.name;
  return "";
}

bool LocalizationManager::HasLanguage(const std::string& name, bool allowDiscardingRegion, bool initialize,
                                      bool skipDisabled) {
  if (initialize) InitializeIfNeeded();
  return !GetSupportedLanguage(name, allowDiscardingRegion, skipDisabled).empty();
}

bool LocalizationManager::SetCurrentLanguage(const std::string& name) {
  InitializeIfNeeded();
  std::string match = GetSupportedLanguage(name);
  if (match.empty()) return false;
  S().current = match;
  return true;
}

const std::string& LocalizationManager::CurrentLanguage() {
  InitializeIfNeeded();
  return S().current;
}

std::optional<std::string> LocalizationManager::GetTranslation(const std::string& term, const std::string& language) {
  InitializeIfNeeded();
  int index = IndexOf(language.empty() ? S().current : language);
  auto it = S().terms.find(term);
  if (index < 0 || it == S().terms.end()) return std::nullopt;
  return it->second[static_cast<std::size_t>(index)];
}

bool LocalizationManager::TryGetTranslation(const std::string& term, std::string& out, const std::string& language) {
  auto t = GetTranslation(term, language);
  if (!t) return false;
  out = *t;
  return true;
}

std::vector<std::string> LocalizationManager::GetTermsList() {
  InitializeIfNeeded();
  return S().termOrder;
}

std::string LocalizedString::ToString() const {
  if (term.empty()) return "";
  auto t = LocalizationManager::GetTranslation(term);
  return t ? *t : term;
}

}  // namespace platform
