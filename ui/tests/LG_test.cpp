/*
 * Tests how LG looks up terms, picks the language at start-up and keeps its static handles in step
 * with later changes, then checks the demo content for gaps in its translations. The first three
 * tests work on a small term table held in a string, whose gaps are deliberate. The last one loads
 * the real term file and data tables from the assets folder and asks for a text in each language.
 * Language, backend name and saved choice are global state, so the tests set them before relying
 * on them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "backend/PlayFabManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "platform/l10n/LocalizationManager.h"
#include "platform/savestore/SaveStore.h"
#include "ui/LG.h"

namespace {

// Each term lists its translations in the order of the languages array, so the third entry is
// English. An empty string is a translation that shows nothing, while null means that there is
// none; the lookup test depends on this difference.
constexpr const char* kTerms = R"json({
  "languages": [
    {"name": "Chinese", "code": "zh"}, {"name": "Chinese (Taiwan)", "code": "zh-TW"},
    {"name": "English", "code": "en"}, {"name": "Spanish (Mexico)", "code": "es-MX"},
    {"name": "Portuguese (Brazil)", "code": "pt-BR"}],
  "terms": {
    "L_queding": ["确定", "確定", "OK", "Aceptar", "Confirmar"],
    "L_blank": ["", "", "", "", ""],
    "L_gongxihuode": ["恭喜获得", "恭喜獲得", "You got", null, "Você ganhou"]
  }
})json";

class LGTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(platform::LocalizationManager::LoadSourceText(kTerms));
    platform::LocalizationManager::SetCurrentLanguage("English");
  }
  // The start-up scene's LG: chooses the language when created, binds its handles on start.
  static LG* StartUp() {
    // The frame is needed because the handles are bound on start and not when the component is
    // added.
    auto* lg = engine::GameObject::Create("LG")->AddComponent<LG>();
    Frames(1);
    return lg;
  }
};

TEST_F(LGTest, LookupTellsMissingFromEmpty) {
  EXPECT_EQ(LG::St("L_queding"), "OK");
  EXPECT_EQ(LG::St("L_nosuchterm"), "L_nosuchterm");  // missing: the term itself
  EXPECT_EQ(LG::St("L_blank"), "");                   // empty translation: shown empty
  platform::LocalizationManager::SetCurrentLanguage("Spanish (Mexico)");
  EXPECT_EQ(LG::St("L_gongxihuode"), "L_gongxihuode");  // no Spanish text for it
}

// Walks through the sources of the language: a saved name wins over the device language, and a
// device language without terms, such as Japanese, falls back to English. The localization manager
// and the backend are checked separately, as a rejected name must reach neither.
TEST_F(LGTest, StartUpChoice) {
  using L = engine::SystemLanguage;
  struct Case {
    const char* saved;  // nullptr: no key
    L device;
    const char* current;
    const char* backend;
  } cases[] = {
      {nullptr, L::ChineseTraditional, "Chinese (Taiwan)", "Chinese (Taiwan)"},
      {"", L::Japanese, "English", "English"},  // an empty saved name is no choice
      {nullptr, L::ChineseSimplified, "Chinese", "Chinese"},
      {"Portuguese (Brazil)", L::English, "Portuguese (Brazil)", "Portuguese (Brazil)"},
      {"Klingon", L::Spanish, "English", ""},  // rejected: nothing changes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved ? c.saved : "(none)");
    // Clears what the previous case left behind. Resetting to English and emptying the backend
    // name also tells two outcomes apart: the Japanese device ends with English in both places,
    // while the unknown saved name leaves the backend name empty.
    platform::SaveStore::DeleteAll();
    if (c.saved) platform::SaveStore::Save<std::string>("Language_MyGame", c.saved);
    platform::LocalizationManager::SetCurrentLanguage("English");
    PlayFabManager::language.clear();
    LG::b_setLanguageOver = false;
    engine::Application::info().systemLanguage = c.device;
    StartUp();
    EXPECT_TRUE(LG::b_setLanguageOver);
    EXPECT_EQ(platform::LocalizationManager::CurrentLanguage(), c.current);
    EXPECT_EQ(PlayFabManager::language, c.backend);
  }
  EXPECT_TRUE(Log().Contains("本地设备语言是：Japanese"));
}

TEST_F(LGTest, HandlesFollowTheCurrentLanguage) {
  EXPECT_EQ(LG::L_gongxihuode.ToString(), "");  // not bound before LG starts
  StartUp();
  EXPECT_EQ(std::string(LG::L_gongxihuode), "You got");
  // The handle is not bound again here, so the new text shows that it looks up its term when read
  // instead of keeping a copy.
  LG::SetLanguage("Chinese");
  EXPECT_EQ(std::string(LG::L_gongxihuode), "恭喜获得");
  // For these two the key is compared and not the text, since the small table has no such terms.
  EXPECT_EQ(LG::L_tip_networker.term, "L_tip_networker");
  EXPECT_EQ(LG::L_b_dsjibai.term, "L_b_dsjibai");
}

// The demo content's term file carries every term these screens show, in five languages.
TEST_F(LGTest, DemoTermFileHoldsTheTermsTheScreensUse) {
  const auto file = std::filesystem::path(VARO_ASSETS_DIR) / "l10n/terms.json";
  ASSERT_TRUE(platform::LocalizationManager::LoadSource(file.string()));
  for (const char* term : {"L_thishi", "L_queding", "L_dingwei_damage", "L_dingwei_zhaohuan", "L_name_q0", "L_name_q5",
                           "L_hit_danti", "L_hit_tans5", "L_name_zuijin", "L_CT_01", "L_tip_networker",
                           "L_zxchenggong", "L_jingqingqd", "L_tip_needjihuo", "L_tansf_qiehuan", "L_needitemno",
                           "L_att_dmgall", "L_att_skilldmg", "L_xuyao", "L_jihuo", "L_tip_wufacaozuo",
                           // The new-player guide: butler bubbles, locks and the naming panel.
                           "L_guide2_1", "L_guide2_2", "L_guide2_3", "L_guide3_1", "L_guide14_1", "L_mode_talent",
                           "L_mode_herobag", "L_tonguanf1", "L_tip_quming", "L_tip_teamname", "L_tip_shibingname",
                           "L_tip_haveerst", "L_tip_shortneedst", "L_tip_longneedst", "L_tip_no1"}) {
    for (const auto& language : platform::LocalizationManager::GetAllLanguages()) {
      // A missing translation and an empty one both count as gaps here, although LG::St treats
      // them differently.
      auto t = platform::LocalizationManager::GetTranslation(term, language);
      EXPECT_TRUE(t && !t->empty()) << term << " in " << language;
    }
  }
  EXPECT_EQ(platform::LocalizationManager::GetAllLanguages().size(), 5u);
  // The lock's tip puts the level name where its marker stands.
  for (const auto& language : platform::LocalizationManager::GetAllLanguages()) {
    auto t = platform::LocalizationManager::GetTranslation("L_tonguanf1", language);
    // A translation without the marker would leave no place for the level name, so it is checked
    // in each language.
    EXPECT_TRUE(t && t->find("[f1]") != std::string::npos) << language;
  }

  // Names and descriptions of the demo's items and heroes, which the reward pop-ups show.
  for (const char* table : {"DataItem(Cloud)", "DataTank(RO)(Cloud)"}) {
    std::ifstream in(std::string(VARO_ASSETS_DIR) + "/tables/" + table + ".json");
    // With exceptions turned off, a file that is missing or broken gives a discarded value instead
    // of a throw; the is_array() check then fails and names the table.
    const auto rows = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(rows.is_array()) << table;
    for (const auto& row : rows) {
      for (const char* col : {"name", "des", "description"}) {
        // A column that is absent, empty or "0" is taken as having no term. What remains must be a
        // JSON string, as converting a number to std::string would throw.
        if (!row.contains(col) || row[col] == "" || row[col] == "0") continue;
        const std::string term = row[col];
        for (const auto& language : platform::LocalizationManager::GetAllLanguages()) {
          auto t = platform::LocalizationManager::GetTranslation(term, language);
          EXPECT_TRUE(t && !t->empty()) << term << " in " << language;
        }
      }
    }
  }
}

}  // namespace
