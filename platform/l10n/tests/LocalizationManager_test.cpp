/*
 * Feeds the localisation package small JSON sources and checks what its static calls answer. The
 * package is shared state, so the fixture reloads the same source before each test, and a test may
 * switch language or wreck the package freely. The first test covers term lookup and handles, the
 * second the matching of language names, and the third loading from a file, language codes and
 * refused sources.
 */
#include "EngineFixture.h"
#include "engine/io/Files.h"
#include "platform/l10n/LocalizationManager.h"

namespace platform {
namespace {

// Each gap has its purpose: L_empty has "" for English but null for Spanish (Mexico), L_short
// stops after the first language, and French is present but disabled. Reordering the languages
// shifts the translations, since they are matched by position.
const char* const kSource = R"json({
      "languages": [{"name": "Chinese"}, {"name": "Chinese (Taiwan)"}, {"name": "English"},
                    {"name": "Spanish (Mexico)"}, {"name": "Portuguese (Brazil)"}, {"name": "French", "enabled": false}],
      "terms": {"L_queding": ["确定", "確定", "OK", "Aceptar", "OK", "D'accord"],
                "L_empty": ["", "", "", null],
                "L_short": ["只有中文"]}})json";

class LocalizationTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(LocalizationManager::LoadSourceText(kSource));
  }
};

// A lookup has three outcomes: text, an empty string that still counts as a value, and nullopt.
TEST_F(LocalizationTest, MissingIsToldApartFromEmpty) {
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Chinese") << "first offered language";
  ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("English"));
  EXPECT_EQ(*LocalizationManager::GetTranslation("L_queding"), "OK");
  EXPECT_EQ(*LocalizationManager::GetTranslation("L_empty"), "");
  // English is the third language and L_short has one entry, so the short array reads as no
  // translation.
  EXPECT_FALSE(LocalizationManager::GetTranslation("L_short").has_value());
  EXPECT_FALSE(LocalizationManager::GetTranslation("L_unknown").has_value());
  EXPECT_FALSE(LocalizationManager::GetTranslation("L_empty", "Spanish (Mexico)").has_value());
  LocalizedString handle("L_queding"), unknown("L_unknown");
  EXPECT_EQ(handle.ToString(), "OK");
  LocalizationManager::SetCurrentLanguage("Chinese (Taiwan)");
  // The handle was made while English was current, yet it now gives the second entry, because it
  // stores the term and not the text.
  EXPECT_EQ(std::string(handle), "確定") << "a handle follows the current language";
  EXPECT_EQ(unknown.ToString(), "L_unknown");
  EXPECT_EQ(LocalizedString().ToString(), "");
}

TEST_F(LocalizationTest, LanguagesMatchWithOrWithoutRegion) {
  EXPECT_EQ(LocalizationManager::GetAllLanguages(),
            (std::vector<std::string>{"Chinese", "Chinese (Taiwan)", "English", "Spanish (Mexico)", "Portuguese (Brazil)"}));
  EXPECT_EQ(LocalizationManager::GetAllLanguages(false).size(), 6u);
  // Pairs of requested name and expected match. "Spanish (Spain)" is not offered, so its region is
  // dropped and "Spanish" finds "Spanish (Mexico)"; "Chinese" must take its exact match and not
  // the Taiwan entry. Disabled French gives "".
  struct Case {
    const char* asked;
    const char* match;
  } cases[] = {
      {"English", "English"}, {"Portuguese (Brazil)", "Portuguese (Brazil)"}, {"Spanish", "Spanish (Mexico)"},
      {"Spanish (Spain)", "Spanish (Mexico)"}, {"Chinese (Taiwan)", "Chinese (Taiwan)"}, {"Chinese", "Chinese"},
      {"French", ""}, {"Japanese", ""}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalizationManager::GetSupportedLanguage(c.asked), c.match) << c.asked;
  EXPECT_FALSE(LocalizationManager::HasLanguage("Spanish", false));
  EXPECT_TRUE(LocalizationManager::HasLanguage("French", true, true, false));
  LocalizationManager::SetCurrentLanguage("English");
  EXPECT_FALSE(LocalizationManager::SetCurrentLanguage("Japanese"));
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English") << "a refused language changes nothing";
}

TEST_F(LocalizationTest, SourceFileAndBadSources) {
  LocalizationManager::SetSourcePath(VARO_ASSETS_DIR "/l10n/terms.json");
  LocalizationManager::InitializeIfNeeded();
  EXPECT_EQ(LocalizationManager::GetAllLanguages().size(), 5u);
  EXPECT_EQ(*LocalizationManager::GetTranslation("L_queding", "English"), "OK");
  // kSource carries no codes, so these can only come from the file, which must have replaced what
  // SetUp loaded.
  EXPECT_EQ(LocalizationManager::GetAllLanguageCodes(),
            (std::vector<std::string>{"zh", "zh-TW", "en", "es-MX", "pt-BR"}));
  // Codes match whole: "pt" does not find "pt-BR", unlike names, where the region may be left out.
  for (auto [code, name] : {std::pair{"zh", "Chinese"}, std::pair{"zh-TW", "Chinese (Taiwan)"},
                            std::pair{"pt-BR", "Portuguese (Brazil)"}, std::pair{"pt", ""}, std::pair{"", ""}})
    EXPECT_EQ(LocalizationManager::GetLanguageOfCode(code), name) << code;
  // In turn: unfinished JSON, an array at the top, a language without a name, and terms that are
  // not an object.
  for (const char* bad : {"{", "[]", "{\"languages\": [{}]}", "{\"languages\": [], \"terms\": 3}"}) {
    // Cleared on each pass, so that the message found below belongs to this source and not to the
    // one before.
    Log().Clear();
    EXPECT_FALSE(LocalizationManager::LoadSourceText(bad)) << bad;
    EXPECT_TRUE(Log().Contains("malformed")) << bad;
    EXPECT_TRUE(LocalizationManager::GetAllLanguages().empty());
    EXPECT_FALSE(LocalizationManager::GetTranslation("L_queding").has_value());
  }
  EXPECT_FALSE(LocalizationManager::LoadSource(engine::Application::dataPath() + "/none.json"));
  EXPECT_TRUE(Log().Contains("cannot read"));
}

}  // namespace
}  // namespace platform
