/*
 * Opens the line-up screen through LevelData::BtnCreatTeamSettingPannel and checks what opening,
 * confirming and closing leave behind. The base fixture supplies the SaveManager holder and a
 * LevelData component; the derived one adds a scripted transport and a TeamDataManager, so that
 * uploads can be counted and their arguments read. Control runs from the static opener to the
 * screen found under LevelData::me, then to its slots, which edit the shared line-up vector. The
 * upload is looked for after the close, once a few frames have run.
 */
#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "backend/tests/ScriptedTransport.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_TeamSetting.h"
#include "heroes/UI_TeamSettingHead.h"
#include "platform/backend/BackendClient.h"
#include "state/TeamDataManager.h"
#include "levels/LevelData.h"
#include "lobby/LobbyGuidePoint.h"
#include "state/SaveManager.h"

namespace {

class TeamSettingTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SaveManager::EnsureHolder();
    // The tests reach the screen through LevelData::me, so a component has to exist before the
    // first opening.
    engine::GameObject::Create("LevelData")->AddComponent<LevelData>();
  }
};

TEST_F(TeamSettingTest, TheLineUpScreenIsMadeOnFirstUseAndItsConfirmRunsTheCallersAction) {
  int confirmed = 0;
  LevelData::BtnCreatTeamSettingPannel("season", [&confirmed] { ++confirmed; });
  ASSERT_TRUE(LevelData::me->teamSetting);
  auto* screen = LevelData::me->teamSetting->GetComponent<UI_TeamSetting>();
  ASSERT_TRUE(screen && screen->btn_go);
  EXPECT_TRUE(screen->b_iAmOpen);
  EXPECT_EQ(screen->teamType, "season");
  EXPECT_TRUE(LevelData::TeamSettingIsDoing);
  // Exactly one listener matters: a second one left on the button would run the caller's action
  // twice for one click.
  EXPECT_EQ(screen->btn_go->onClick.listenerCount(), 1);

  screen->btn_go->onClick.Invoke();
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(screen->b_iAmOpen);
  EXPECT_FALSE(screen->teamType);
  EXPECT_FALSE(LevelData::TeamSettingIsDoing);

  // The same screen serves the next opening; closing it without confirming runs nothing.
  LevelData::BtnCreatTeamSettingPannel("season", [&confirmed] { ++confirmed; });
  // The same component pointer shows that the second opening reused the screen instead of building
  // another.
  EXPECT_EQ(LevelData::me->teamSetting->GetComponent<UI_TeamSetting>(), screen);
  screen->BtnCloseSet();
  EXPECT_FALSE(LevelData::TeamSettingIsDoing);
  EXPECT_EQ(confirmed, 1);
}

// The Season line-up on the screen: its slots, its additions and removals, its one upload.
class SeasonLineUpTest : public TeamSettingTest {
 protected:
  void SetUp() override {
    TeamSettingTest::SetUp();
    auto t = std::make_unique<backend_testing::ScriptedTransport>();
    // Keeps a plain pointer before ownership moves to the client; net owns nothing and must not be
    // used once TearDown has replaced the transport.
    net = t.get();
    platform::backend::BackendClient::Get().SetTransport(std::move(t));
    engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
    team = engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
  }
  // The client is reached through a static Get(), so the transport is taken out of it before the
  // base fixture is torn down.
  void TearDown() override {
    platform::backend::BackendClient::Get().SetTransport(nullptr);
    TeamSettingTest::TearDown();
  }
  UI_TeamSetting* Open() {
    LevelData::BtnCreatTeamSettingPannel("season", [] {});
    return LevelData::me->teamSetting->GetComponent<UI_TeamSetting>();
  }
  // Returns the slots in child order, hidden ones included, so an index here is the position in
  // the grid.
  std::vector<UI_TeamSettingHead*> Slots(UI_TeamSetting* screen) {
    std::vector<UI_TeamSettingHead*> out;
    for (int i = 0; i < screen->grid->transform()->childCount(); ++i)
      out.push_back(screen->grid->transform()->GetChild(i)->gameObject()->GetComponent<UI_TeamSettingHead>());
    return out;
  }
  int Shown(UI_TeamSetting* screen) {
    int n = 0;
    for (auto* slot : Slots(screen)) n += slot->gameObject()->activeSelf();
    return n;
  }
  // Runs three frames after closing so that an upload started by the close has reached the
  // transport before a test counts requests.
  void Close(UI_TeamSetting* screen) {
    screen->BtnCloseSet();
    Frames(3);
  }
  backend_testing::ScriptedTransport* net = nullptr;
  TeamDataManager* team = nullptr;
};

// Progress decides how many slots are active: with layer 5 next, the key "1|50004" is stored and 7
// slots show. From layer 7 to 19 the count stays at 9, and at 20 it becomes 12.
TEST_F(SeasonLineUpTest, TheSlotsGrowWithTheNextSeasonLayer) {
  struct Case {
    int layer, slots;
  } cases[] = {{0, 3}, {1, 3}, {5, 7}, {7, 9}, {19, 9}, {20, 12}};
  std::string cleared;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    // Removes the previous row's key, so that each row is judged by its own progress alone.
    SaveManager::me->dic_levelOpen.erase(cleared);
    cleared = "1|" + std::to_string(50000 + c.layer - 1);
    // The stored value is 0, so it is the presence of the key that counts as cleared. Layer 0
    // stores no key.
    if (c.layer > 0) SaveManager::me->dic_levelOpen[cleared] = 0;
    UI_TeamSetting* screen = Open();
    ASSERT_EQ(Slots(screen).size(), 12u);
    EXPECT_EQ(Shown(screen), c.slots);
    Close(screen);
  }
  EXPECT_TRUE(net->Of("SaveSpecialModeTeam").empty()) << "opening and closing sends nothing";
}

// Follows one hero in and out of a two-hero line-up: {16, 26} becomes {16, 26, 2} and then {16,
// 26} again, with a single request at the close.
TEST_F(SeasonLineUpTest, AHeroIsAppendedAndTheChangedLineUpGoesOutOnceAtTheClose) {
  team->dic_TeamDataOtherMode["season"] = {16, 26};
  UI_TeamSetting* screen = Open();
  auto slots = Slots(screen);
  EXPECT_EQ(slots[0]->_chKey, 16);
  EXPECT_EQ(slots[2]->_chKey, -1);
  EXPECT_FALSE(screen->toggle->isOn());
  EXPECT_FALSE(slots[0]->btn_down->gameObject()->activeSelf());
  slots[1]->CallHeadBox();
  EXPECT_EQ(UI_TeamSetting::selectHead, nullptr) << "a filled slot waits for nobody";
  slots[4]->CallHeadBox();
  ASSERT_EQ(UI_TeamSetting::selectHead, slots[4]);
  slots[4]->AddChToMe(2);
  EXPECT_EQ(team->dic_TeamDataOtherMode["season"], (std::vector<int>{16, 26, 2})) << "the fifth slot of two is the third";
  EXPECT_EQ(UI_TeamSetting::selectHead, nullptr);
  screen->toggle->SetIsOn(true);
  EXPECT_TRUE(slots[0]->btn_down->gameObject()->activeSelf());
  // Hero 2 sits on the clicked slot 4 although it is third in the vector, so slot 2 still has no
  // remove button.
  EXPECT_FALSE(slots[2]->btn_down->gameObject()->activeSelf());
  slots[4]->DownMe();
  EXPECT_EQ(team->dic_TeamDataOtherMode["season"], (std::vector<int>{16, 26}));
  Close(screen);
  ASSERT_EQ(net->Of("SaveSpecialModeTeam").size(), 1u) << "an added and removed hero still sends once";
  // Both entries carry the prefix 0, so it is not the hero's position in the line-up.
  EXPECT_EQ(net->Arg("SaveSpecialModeTeam", 0, "rc_teamArray"), "['0=16','0=26']");

  screen = Open();
  EXPECT_FALSE(screen->toggle->isOn()) << "the remove switch is off at every opening";
  for (auto* slot : {Slots(screen)[0], Slots(screen)[1]}) slot->DownMe();
  Close(screen);
  // Index 1 is the second upload of the test. An emptied line-up is still sent, as one empty
  // quoted entry.
  EXPECT_EQ(net->Arg("SaveSpecialModeTeam", 1, "rc_teamArray"), "['']");
}

}  // namespace

// With the guide's flag set, the opener runs the action at once and clears the flag. The second
// call therefore takes the normal path: the screen opens and the count stays at 1.
TEST_F(TeamSettingTest, TheGuidesSeasonInvitationSkipsTheScreenOnce) {
  int confirmed = 0;
  LobbyGuidePoint::b_frmGuideToSeason = true;
  LevelData::BtnCreatTeamSettingPannel("season", [&confirmed] { ++confirmed; });
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(LobbyGuidePoint::b_frmGuideToSeason);
  EXPECT_FALSE(LevelData::TeamSettingIsDoing);
  LevelData::BtnCreatTeamSettingPannel("season", [&confirmed] { ++confirmed; });
  EXPECT_EQ(confirmed, 1);
  EXPECT_TRUE(LevelData::TeamSettingIsDoing);
}
