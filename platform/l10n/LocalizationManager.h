#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The localisation package: terms with their translations in the configured
// languages, read from one source file. Source format (JSON):
//   {"languages": [{"name": "Chinese", "code": "zh", "enabled": true}, ...],
//    "terms": {"L_queding": ["确定", "確定", "OK", null, ""], ...}}
// A term's array follows the language order; null (or a short array) means
// no translation, "" an empty one. By default the source is
// "<Application::dataPath()>/l10n/terms.json", read on first use.
class LocalizationManager {
 public:
  static void SetSourcePath(std::string path);
  static const std::string& SourcePath();
  // Replaces every term and language; false (with a log line) when the file
  // is missing or malformed, leaving the package empty.
  static bool LoadSource(const std::string& path);
  static bool LoadSourceText(const std::string& text, const std::string& origin = "text");
  static bool IsInitialized();
  static void InitializeIfNeeded();

  // Language names in source order.
  static std::vector<std::string> GetAllLanguages(bool skipDisabled = true);
  // Language codes ("zh", "en", ...) in source order, and the offered language of a code ("" when none).
  static std::vector<std::string> GetAllLanguageCodes(bool skipDisabled = true);
  static std::string GetLanguageOfCode(const std::string& code);
  // The offered language matching name: exactly, or (allowDiscardingRegion)
  // by the part before " (" on either side; "" when none.
  static std::string GetSupportedLanguage(const std::string& name, bool allowDiscardingRegion = true,
                                          bool skipDisabled = true);
  static bool HasLanguage(const std::string& name, bool allowDiscardingRegion = true, bool initialize = true,
                          bool skipDisabled = true);
  // Switches to the matching offered language; false and no change otherwise.
  static bool SetCurrentLanguage(const std::string& name);
  static const std::string& CurrentLanguage();

  // nullopt when the term has no translation in that language (current one
  // when empty); an empty translation is a value.
  static std::optional<std::string> GetTranslation(const std::string& term, const std::string& language = "");
  static bool TryGetTranslation(const std::string& term, std::string& out, const std::string& language = "");
  static std::vector<std::string> GetTermsList();
};

// A handle to one term that yields its translation in the language current
// at the moment it is read (the term itself when it has none; "" unbound).
struct LocalizedString {
  std::string term;
  LocalizedString() = default;
  LocalizedString(std::string t) : term(std::move(t)) {}  // NOLINT
  std::string ToString() const;
  operator std::string() const { return ToString(); }  // NOLINT
};

}  // namespace platform
