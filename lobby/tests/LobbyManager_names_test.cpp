/*
 * Checks the naming panel and the word filter on input fields. CallSetName opens the panel for one
 * of four uses, 0 the first naming, 1 a paid rename, 2 a line-up page and 3 a soldier, and the
 * confirm button then acts on the typed text. Player names go to the server as a display name and
 * a SetUserName call, while page names are only saved locally. The static language picks the
 * allowed characters, the length limits and whether the filter works. Tests read the recorded
 * requests and count prompts by their text key.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_TeamEdit.h"
#include "lobby/BlockTextManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/tests/LobbyFixture.h"
#include "platform/savestore/SaveStore.h"
#include "ui/UIManager.h"

namespace {

// Builds n characters of three UTF-8 bytes each. Han(7) is 21 bytes long and still within a limit
// of 7, which shows that characters are counted, not bytes.
std::string Han(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "\xE5\xBC\xA0";
  return out;
}

// The lobby's naming panel for a logged-in player on the embedded backend.
class NamesTest : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    Login();
    s_ = MakeLoadedHolder();
    auto* pf = engine::GameObject::Create("PlayFabManager");
    manager_ = pf->AddComponent<PlayFabManager>();
    manager_->saveGameObject = s_->gameObject();
    auto* hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
    lobby_ = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    auto* panel = engine::GameObject::Create("setUserNamePannel", nullptr, false);
    des_ = engine::GameObject::Create("des", panel->transform())->AddComponent<engine::Text>();
    over_ = engine::GameObject::Create("btn_setOver", panel->transform())->AddComponent<engine::Button>();
    lobby_->setUserNamePannel = panel;
    lobby_->inputUserName = engine::GameObject::Create("input")->AddComponent<engine::InputField>();
    // The language is static and survives a test that changed it, so every test begins by setting
    // it.
    PlayFabManager::language = "English";
    Frames(1);
  }
  // Prompts from earlier steps may still exist, so callers compare totals or the growth of this
  // count instead of asking whether a prompt is there.
  static int PromptsOf(const std::string& text) {
    int n = 0;
    for (engine::GameObject* go : engine::Engine::Get().AllObjects()) {
      if (go->name() != "Prompt(Clone)") continue;
      auto* t = go->GetComponentInChildren<engine::TextBase>(true);
      if (t && t->text() == text) ++n;
    }
    return n;
  }
  // Goes the player's way: open the panel for a use, type, confirm. The frames at the end leave
  // time for the display name and SetUserName answers.
  void Confirm(int type, const std::string& name) {
    lobby_->CallSetName(type);
    lobby_->inputUserName->SetText(name);
    over_->onClick.Invoke();
    Frames(8);
  }
  platform::backend::Json LastArgs() const {
    // Searches from the newest call back, so the latest attempt is the one examined. An empty
    // object means that no SetUserName call was recorded.
    for (auto it = sent_->calls.rbegin(); it != sent_->calls.rend(); ++it)
      if (it->second.value("FunctionName", "") == "SetUserName")
        return it->second.value("FunctionParameter", platform::backend::Json{});
    return {};
  }
  // An empty result means no display name was sent since the recording was last cleared.
  std::string DisplayNameSent() const {
    for (auto it = sent_->calls.rbegin(); it != sent_->calls.rend(); ++it)
      if (it->first == "UpdateUserTitleDisplayName") return it->second.value("DisplayName", "");
    return "";
  }

  SaveManager* s_ = nullptr;
  PlayFabManager* manager_ = nullptr;
  LobbyManager* lobby_ = nullptr;
  engine::Text* des_ = nullptr;
  engine::Button* over_ = nullptr;
};

TEST_F(NamesTest, NamesByLanguage) {
  // Chinese names run from 2 to 7 characters, others from 3 to 19, and both ends are tried. "Al
  // Bo" has five characters and fits either range, so its refusal in Chinese comes from the space.
  // The colon is refused even where a space might pass.
  struct Case {
    std::string name;
    const char* language;
    bool ok;
    const char* prompt;
  } cases[] = {
      {Han(2), "Chinese", true, nullptr},
      {Han(7), "Chinese (Taiwan)", true, nullptr},
      {Han(8), "Chinese", false, "L_tip_shortneedst2 L_tip_longneedst7"},
      {std::string(19, 'a'), "English", true, nullptr},
      {"ab", "English", false, "L_tip_shortneedst3 L_tip_longneedst19"},
      {std::string(20, 'a'), "English", false, "L_tip_shortneedst3 L_tip_longneedst19"},
      {"Al Bo", "English", true, nullptr},
      {"Al Bo", "Chinese", false, "L_tip_haveerst"},
      {"Al Bo", "Chinese (Taiwan)", false, "L_tip_haveerst"},
      {"Al:Bo", "Spanish (Mexico)", false, "L_tip_haveerst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " in " + c.language);
    PlayFabManager::language = c.language;
    const int before = c.prompt ? PromptsOf(c.prompt) : 0;
    // The length is checked only if the characters passed, so a refused name raises one prompt and
    // not two.
    const bool refused = lobby_->B_InputNameNot(c.name) || lobby_->B_LengthNot(c.name);
    EXPECT_EQ(!refused, c.ok);
    if (c.prompt) EXPECT_EQ(PromptsOf(c.prompt), before + 1);
  }
}

TEST_F(NamesTest, TheFirstNamingIsFreeARenameNeedsAThousandGoldAndTwoCharactersGainASpace) {
  // With no gold at all the first naming must still go through, which proves that it is free.
  s_->dic_HaveItems[1] = 0;
  PlayFabManager::language = "Chinese";
  Confirm(0, Han(2));
  EXPECT_EQ(des_->text(), "L_tip_quming");
  // Two characters plus the added space make three, the shortest display name PlayFab accepts.
  EXPECT_EQ(DisplayNameSent(), Han(2) + " ");
  EXPECT_EQ(LastArgs()["rc_free"], "true");
  EXPECT_EQ(PromptsOf("L_zxchenggong"), 1) << "the padded name is taken";
  EXPECT_FALSE(lobby_->setUserNamePannel->activeSelf());
  PlayFabManager::language = "English";
  s_->dic_HaveItems[1] = 999;
  // Clears the first naming's requests; otherwise the checks below would find its name and its
  // call.
  sent_->calls.clear();
  sent_->sends.clear();
  Confirm(1, "Bobby");
  EXPECT_EQ(DisplayNameSent(), "") << "a rename with 999 gold sends nothing";
  EXPECT_EQ(Sends("SetUserName"), 0);
  EXPECT_EQ(PromptsOf("L_tip_no1"), 1);
  // The first naming was used: the server does not take a second free one.
  Confirm(0, "Ace");
  // The request does go out this time and the server turns it down, so the panel stays open.
  EXPECT_EQ(Sends("SetUserName"), 1);
  EXPECT_TRUE(lobby_->setUserNamePannel->activeSelf());
  lobby_->setUserNamePannel->SetActive(false);
  s_->dic_HaveItems[1] = 1000;
  // Both sides need the gold: the local count lets the rename start, and the server's pays for it.
  SetServerCount(1, 1000);
  Confirm(1, "Cyd");
  EXPECT_EQ(LastArgs()["rc_free"], "false");
  // The total includes the first naming's success prompt, so this rename added one.
  EXPECT_EQ(PromptsOf("L_zxchenggong"), 2);
  EXPECT_EQ(s_->dic_HaveItems[1], 0) << "the rename's price taken locally";
}

TEST_F(NamesTest, BothRefusalsPromptAndKeepThePanelOpen) {
  // The first refusal is a normal answer whose result is false. An empty optional leaves the other
  // calls alone.
  sent_->answerWith = [](const std::string& api, const platform::backend::Json& body) -> std::optional<platform::backend::Json> {
    if (api == "ExecuteCloudScript" && body.value("FunctionName", "") == "SetUserName")
      return platform::backend::Json{{"FunctionName", "SetUserName"}, {"FunctionResult", false}};
    return std::nullopt;
  };
  Confirm(0, "Dan");
  EXPECT_EQ(PromptsOf("L_tip_haveerst"), 1);
  EXPECT_TRUE(lobby_->setUserNamePannel->activeSelf());
  // The first hook is removed so that the second refusal comes only from the failed display name,
  // which has its own prompt.
  sent_->answerWith = nullptr;
  sent_->failWith = [](const std::string& api, const platform::backend::Json&) -> std::optional<platform::backend::BackendError> {
    if (api != "UpdateUserTitleDisplayName") return std::nullopt;
    platform::backend::BackendError e;
    e.Error = "NameNotAvailable";
    e.ErrorMessage = "Name not available";
    return e;
  };
  Confirm(0, "Dan");
  EXPECT_EQ(PromptsOf("L_tip_nameishave"), 1);
  EXPECT_TRUE(lobby_->setUserNamePannel->activeSelf());
}

TEST_F(NamesTest, ASoldierNameDoesNothingAndAPageNameIsSavedWithOrWithoutItsButton) {
  Confirm(3, "Rex");
  EXPECT_EQ(DisplayNameSent(), "");
  EXPECT_EQ(Sends("SetUserName"), 0);
  EXPECT_EQ(des_->text(), "L_tip_shibingname");
  EXPECT_TRUE(lobby_->setUserNamePannel->activeSelf());

  auto* edit = engine::GameObject::Create("UI_TeamEdit")->AddComponent<UI_TeamEdit>();
  auto* page1 = engine::GameObject::Create("page1")->AddComponent<engine::Button>();
  auto* label = engine::GameObject::Create("tx", page1->transform())->AddComponent<engine::Text>();
  // Only page 1 has a button. Naming page 3 has no label to change, so it is logged, but the name
  // must be saved all the same.
  edit->teamIDPageBtns = {page1};
  s_->_selectTeamID = 1;
  Confirm(2, "Alpha");
  EXPECT_EQ(label->text(), "Alpha");
  s_->_selectTeamID = 3;
  Confirm(2, "Gamma");
  EXPECT_TRUE(Log().Contains("line-up page 3 has no page button"));
  // Read back from the store, so the names are known to be written and not just held in memory.
  // The second save must keep the first page's entry.
  const auto saved = platform::SaveStore::Load<std::map<int, std::string>>("dic_teamIDName");
  EXPECT_EQ(saved, (std::map<int, std::string>{{1, "Alpha"}, {3, "Gamma"}}));
  EXPECT_EQ(DisplayNameSent(), "") << "a page name is not sent";
  EXPECT_EQ(Sends("SetUserName"), 0);
}

TEST_F(NamesTest, BannedWordsAreMaskedInChineseOnly) {
  auto* input = engine::GameObject::Create("guarded")->AddComponent<engine::InputField>();
  input->gameObject()->AddComponent<BlockTextManager>();
  Frames(1);
  const std::string bad = "\xE7\xAC\xA8\xE8\x9B\x8B";  // a listed word, two units
  input->SetText("a" + bad + "b");
  EXPECT_EQ(input->text(), "a" + bad + "b");
  // The same input field starts masking once the language changes; the filter looks at the
  // language when text is set.
  PlayFabManager::language = "Chinese";
  input->SetText("x" + bad + "y" + bad);
  // Each unit becomes one star, so the two-unit word turns into two stars at both places and the
  // letters around it stay.
  EXPECT_EQ(input->text(), "x**y**");
  EXPECT_EQ(BlockTextManager::SplitWords(BlockTextManager::kTraditionalWords).size(), 3u) << "its empty entry skipped";
}

}  // namespace
