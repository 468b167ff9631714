#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_TeamSetting.h"
#include "levels/LevelData.h"
#include "lobby/LobbyGuidePoint.h"
#include "state/SaveManager.h"

namespace {

class TeamSettingTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SaveManager::EnsureHolder();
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
  EXPECT_EQ(screen->btn_go->onClick.listenerCount(), 1);

  screen->btn_go->onClick.Invoke();
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(screen->b_iAmOpen);
  EXPECT_FALSE(screen->teamType);
  EXPECT_FALSE(LevelData::TeamSettingIsDoing);

  // The same screen serves the next opening; closing it without confirming runs nothing.
  LevelData::BtnCreatTeamSettingPannel("season", [&confirmed] { ++confirmed; });
  EXPECT_EQ(LevelData::me->teamSetting->GetComponent<UI_TeamSetting>(), screen);
  screen->BtnCloseSet();
  EXPECT_FALSE(LevelData::TeamSettingIsDoing);
  EXPECT_EQ(confirmed, 1);
}

}  // namespace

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
