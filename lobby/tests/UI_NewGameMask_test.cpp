/*
 * Tests the masks that cover locked lobby features. When a mask wakes, it compares its level key
 * with the save state: a reached level hides the mask, and a level won just now also lights the
 * red point, records a tip and may raise the guide flag. A mask still in place answers a tap with
 * a prompt naming the level to clear. The cases therefore set the player first and activate the
 * mask afterwards. A XunHuan battle result makes the existing masks check again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "battle/flow/EnemyOpen.h"
#include "lobby/LobbyGuidePoint.h"
#include "lobby/UI_DialogueGuide.h"
#include "lobby/UI_NewGameMask.h"
#include "platform/l10n/LocalizationManager.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

class NewGameMaskTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s = SaveManager::EnsureHolder();
    auto* hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    // Taps open their prompt from this template; Prompts() later finds the copies by name.
    hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
  }
  // A mask over a feature, not yet awake: the case sets the player first.
  UI_NewGameMask* Mask(const std::string& key, const std::string& keyB = "", int guideID = 5) {
    // Created inactive, so the fields below are filled in before the mask wakes and reads them.
    auto* go = engine::GameObject::Create("mask", nullptr, false);
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    auto* m = go->AddComponent<UI_NewGameMask>();
    m->levelID = key;
    m->levelID_BTEST = keyB;
    m->modeName = "L_mode";
    m->_guideID = guideID;
    m->openRedPoint = engine::GameObject::Create("red", nullptr, false);
    m->b_needHide = true;
    // This object is hidden by scaling it to 0 while the mask is locked, so the cases look at its
    // localScale and not at its active state.
    m->needHideButton = engine::GameObject::Create("hidden")->transform();
    return m;
  }
  // Sets the save state for one case. The tip list is dropped entirely, which is why Tips() has to
  // accept a missing list and count it as 0.
  void Player(std::vector<std::string> cleared, std::string last, bool lost) {
    s->dic_levelOpen.clear();
    for (auto& c : cleared) s->dic_levelOpen[c] = 3;
    s->_lastGetLevelID = std::move(last);
    s->b_lastLevelIsFail = lost;
    s->dic_tipBillboards_guideID.reset();
  }
  int Tips() const { return s->dic_tipBillboards_guideID ? s->dic_tipBillboards_guideID->Count() : 0; }
  // Reads the texts of the open prompts by scanning the engine's objects for copies of the
  // template, inactive text children included.
  static std::vector<std::string> Prompts() {
    std::vector<std::string> out;
    for (engine::GameObject* go : engine::Engine::Get().AllObjects())
      if (go->name() == "Prompt(Clone)")
        if (auto* t = go->GetComponentInChildren<engine::TextBase>(true)) out.push_back(t->text());
    return out;
  }

  SaveManager* s = nullptr;
};

// Separates an open feature from a first opening. First means that the key's level is the last one
// played, was won, and the level after it is not cleared. So 1|3 won with 1|4 already cleared
// counts as a replay. In "a:b" either level opens the feature. The B key counts just when the test
// group is 1 and the key is not empty: group 1 with "1|9" stays locked although 1|3 is cleared.
TEST_F(NewGameMaskTest, OpeningsAndFirstOpenings) {
  struct Case {
    const char* what;
    const char* key;
    const char* keyB;
    int ab;
    std::vector<std::string> cleared;
    const char* last;
    bool lost;
    bool open, first;
  } cases[] = {
      {"first clear", "1|3", "", 0, {"1|3"}, "1|3", false, true, true},
      {"later entry", "1|3", "", 0, {"1|3"}, "1|5", false, true, false},
      {"replay, next cleared", "1|3", "", 0, {"1|3", "1|4"}, "1|3", false, true, false},
      {"loss", "1|3", "", 0, {"1|3"}, "1|3", true, true, false},
      {"locked", "1|3", "", 0, {}, "1|2", false, false, false},
      {"a:b by its first key", "1|3:1|7", "", 0, {"1|3"}, "1|0", false, true, false},
      {"a:b by its second key", "1|3:1|7", "", 0, {"1|7"}, "1|7", false, true, true},
      {"AB 0 with a B key", "1|3", "1|9", 0, {"1|3"}, "1|3", false, true, true},
      {"AB 1 with an empty B key", "1|3", "", 1, {"1|3"}, "1|3", false, true, true},
      {"AB 1 with a B key", "1|3", "1|9", 1, {"1|3"}, "1|3", false, false, false},
  };
  for (const Case& c : cases) {
    Player(c.cleared, c.last, c.lost);
    PlayFabManager::_ABTestID = c.ab;
    // Static flag, so a first opening in one case would otherwise show up in the next.
    LobbyGuidePoint::b_guideDoing = false;
    UI_NewGameMask* m = Mask(c.key, c.keyB);
    m->gameObject()->SetActive(true);
    Frames(1);
    // An open feature is one whose mask has switched itself off.
    EXPECT_EQ(!m->gameObject()->activeSelf(), c.open) << c.what;
    EXPECT_EQ(m->needHideButton->localScale.x, c.open ? 1.f : 0.f) << c.what;
    EXPECT_EQ(m->openRedPoint->activeSelf(), c.first) << c.what;
    EXPECT_EQ(Tips(), c.first ? 1 : 0) << c.what;
    EXPECT_EQ(LobbyGuidePoint::b_guideDoing, c.first) << c.what;
  }
}

// A mask with one key names its level when tapped; a mask with two keys stays silent.
TEST_F(NewGameMaskTest, ATapTellsTheOpeningLevelExceptWithTwoKeys) {
  // Small term table for the test. The [f1] in the text is the place where the level name goes.
  ASSERT_TRUE(platform::LocalizationManager::LoadSourceText(R"json({
    "languages": [{"name": "English", "code": "en"}],
    "terms": {"L_tonguanf1": ["Clear [f1] first"], "L_putong": ["N"], "L_tiaozhan": ["Ch"]}})json"));
  platform::LocalizationManager::SetCurrentLanguage("English");
  Player({}, "", false);
  UI_NewGameMask* one = Mask("1|10000");
  UI_NewGameMask* two = Mask("1|10000:1|10001");
  one->gameObject()->SetActive(true);
  two->gameObject()->SetActive(true);
  two->GetComponent<engine::Button>()->onClick.Invoke();
  Frames(1);
  EXPECT_TRUE(Prompts().empty());
  one->GetComponent<engine::Button>()->onClick.Invoke();
  Frames(1);
  // Stops the test here if no prompt opened, since the next line reads the first element.
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_EQ(Prompts()[0], "Clear " + UIManager::LevelName("1|10000").value() + " first");
}

// With guide id 0 a first opening still records its tip but leaves the guide flag down. A key
// without a number, "1|x", still opens its feature when cleared, but cannot count as a first
// opening, because there is no next level to work out.
TEST_F(NewGameMaskTest, GuideIdZeroAndKeysWithoutALevelNumberHoldNoFlag) {
  Player({"1|3"}, "1|3", false);
  UI_NewGameMask* m = Mask("1|3", "", 0);
  m->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_FALSE(LobbyGuidePoint::b_guideDoing);
  EXPECT_EQ(Tips(), 1);
  Player({"1|x"}, "1|x", false);
  UI_NewGameMask* odd = Mask("1|x");
  odd->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_FALSE(odd->gameObject()->activeSelf());
  EXPECT_FALSE(odd->openRedPoint->activeSelf());
  EXPECT_TRUE(Log().Contains("no level number"));
  // Both masks are inactive by now and are still in the hub's list, so hiding does not remove
  // them.
  EXPECT_EQ(UIManager::uiManager->newGameMaskList.size(), 2u);
}

}  // namespace

namespace {

// Passes battle results to the masks. The save state changes while the mask is already awake, so
// it opens only when CheckNewGameMask runs in XunHuan mode; passing true stands for a win and
// false for a loss.
TEST_F(NewGameMaskTest, AXunHuanResultRechecksEveryMaskAndALossStartsTheDialogueGuide) {
  Player({}, "", false);
  UI_NewGameMask* m = Mask("1|3");
  m->gameObject()->SetActive(true);
  Frames(1);
  ASSERT_TRUE(m->gameObject()->activeSelf());
  auto* field = engine::GameObject::Create("EnemyOpen", nullptr, false);
  EnemyOpen* enemies = field->AddComponent<EnemyOpen>();
  auto* box = engine::GameObject::Create("dialogue", nullptr, false);
  auto* guide = box->AddComponent<UI_DialogueGuide>();
  // Waking the guide schedules its own delayed start. That is cancelled and the log emptied, so
  // the message looked for below can come only from the battle result.
  box->SetActive(true);
  guide->CancelInvoke();
  Log().Clear();
  Player({"1|3"}, "1|3", false);
  enemies->b_isXunHuanMode = false;
  enemies->CheckNewGameMask(false);
  EXPECT_TRUE(m->gameObject()->activeSelf()) << "outside XunHuan nothing is checked";
  enemies->b_isXunHuanMode = true;
  enemies->CheckNewGameMask(true);
  EXPECT_FALSE(m->gameObject()->activeSelf());
  // The guide has no tables, so its complaint about too few of them serves as the sign that it
  // ran. After a win it must not appear.
  EXPECT_FALSE(Log().Contains("剧情挂载数量不足2个"));
  enemies->CheckNewGameMask(false);
  EXPECT_TRUE(Log().Contains("剧情挂载数量不足2个")) << "the guide ran (and had no tables)";
}

}  // namespace
