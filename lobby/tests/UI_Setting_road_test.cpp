#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "backend/tests/PlayerRoadFixture.h"
#include "lobby/tests/LobbyRoadFixture.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "heroes/UI_LordHead.h"
#include "heroes/UI_LordHeadBag.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySceneBuilder.h"
#include "lobby/UI_Setting.h"
#include "platform/backend/FaultInjector.h"
#include "platform/backend_local/scripts/PlayerData.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/UI_PopCom.h"

namespace {

using platform::backend::Json;

// A logged-in player in scene 1's lobby, against the local backend (embedded or
// over http), choosing lord heads in the bag and closing the settings page.
class SettingRoadTest : public lobby_testing::LobbyRoadTest {
 protected:
  void SetUp() override {
    LobbyRoadTest::SetUp();
    LogIn("lord-player");
    EnterLobby();
  }
  UI_LordHead* Cell(int id) {
    auto* grid = UI_LordHeadBag::me->grid->transform();
    return grid->GetChild(id)->gameObject()->GetComponent<UI_LordHead>();
  }
  // The bag opened from the lord panel and avatar id's use button tapped.
  void ChooseHead(int id) {
    Tap(At("PageCanvas/btn_lord"));
    Tap(At("UI_Lord/btn_lordHeadBag"));
    ASSERT_TRUE(UI_LordHeadBag::me->b_creatOver);
    Tap(Cell(id)->btn_change->gameObject());
  }
  void CloseSettings() {
    Tap(At("PageCanvas/btn_setting"));
    Tap(At("UI_Setting/btn_close"));
    Pump([] { return platform::backend::BackendClient::Get().InFlight() == 0; });
  }
  std::string ServerHead() {
    std::string head;
    WithBackend([&](platform::local::LocalBackend& b) {
      auto s = b.db().Prepare("SELECT data FROM player_records WHERE player_id = ?1 AND name = 'account'");
      s.BindAll(playerId_);
      if (s.Step()) head = Json::parse(s.Text(0)).value("lordHead", "");
    });
    return head;
  }
  std::vector<std::string> SentHeads() const {
    std::vector<std::string> out;
    for (const Json& body : CallsOf("ChangeLordHead")) out.push_back(body["FunctionParameter"]["rc_newID"]);
    return out;
  }
};

TEST_P(SettingRoadTest, TheChosenHeadIsUploadedAtTheCloseAndARelogInShowsIt) {
  // A new player owns 0 and 1 and uses 0: 0 shows in use, 1 selectable, 2 to 4 locked.
  Tap(At("PageCanvas/btn_lord"));
  Tap(At("UI_Lord/btn_lordHeadBag"));
  EXPECT_TRUE(Cell(0)->selected());
  EXPECT_TRUE(Cell(1)->useShown());
  for (int id : {2, 3, 4}) EXPECT_TRUE(Cell(id)->lvLock && Cell(id)->masked() && !Cell(id)->useShown()) << id;
  Tap(Cell(1)->btn_change->gameObject());
  EXPECT_EQ(s_->_lordHeadID, 1);
  EXPECT_EQ(manager_->lordHeadID, "1");
  EXPECT_TRUE(Cell(1)->selected());
  EXPECT_TRUE(Cell(0)->useShown()) << "the former head is selectable again";
  // Nothing goes before the page closes; the close sends it and "1" clears it.
  EXPECT_TRUE(SentHeads().empty());
  CloseSettings();
  EXPECT_EQ(SentHeads(), (std::vector<std::string>{"1"}));
  EXPECT_EQ(manager_->lordHeadID, "");
  EXPECT_EQ(ServerHead(), "1");
  // With nothing pending a close sends nothing.
  CloseSettings();
  EXPECT_EQ(SentHeads().size(), 1u);
  // The next login loads the head the server keeps.
  manager_->ErrorToRetrun(false);
  Frames(3);
  NewLogin();
  EXPECT_EQ(s_->_lordHeadID, 1);
}

TEST_P(SettingRoadTest, TheSeasonedPlayerReturnsToHeadThreeAndARelogInShowsIt) {
  WithBackend([](platform::local::LocalBackend& b) {
    ASSERT_TRUE(platform::local::playerdata::SeedPlayer(b, "lord-player"));
  });
  manager_->ErrorToRetrun(false);
  Frames(3);
  NewLogin();
  EnterLobby();
  ASSERT_EQ(s_->_lordHeadID, 3);
  ChooseHead(0);
  CloseSettings();
  EXPECT_EQ(ServerHead(), "0");
  // Owned 0, 3 and 12: the bag has no cell for 12, and 1, 2 and 4 look locked.
  for (int id : {1, 2, 4}) EXPECT_TRUE(Cell(id)->lvLock) << id;
  ChooseHead(3);
  CloseSettings();
  EXPECT_EQ(SentHeads(), (std::vector<std::string>{"0", "3"}));
  EXPECT_EQ(ServerHead(), "3");
  manager_->ErrorToRetrun(false);
  Frames(3);
  NewLogin();
  EXPECT_EQ(s_->_lordHeadID, 3);
}

TEST_P(SettingRoadTest, ARefusedOrFailedUploadKeepsTheHeadForTheNextClose) {
  // An avatar the server does not know the player owns: refused, kept pending.
  s_->list_haveLordHeadIDs.push_back(4);
  ChooseHead(4);
  CloseSettings();
  EXPECT_EQ(SentHeads(), (std::vector<std::string>{"4"}));
  EXPECT_EQ(manager_->lordHeadID, "4");
  EXPECT_EQ(ServerHead(), "0");
  // A failed call keeps the head too; the next close sends it again.
  ChooseHead(1);
  platform::backend::BackendClient::Get().faults().Add(
      platform::backend::Fault{platform::backend::FaultKind::Error, "ChangeLordHead", 1});
  CloseSettings();
  EXPECT_EQ(manager_->lordHeadID, "1");
  CloseSettings();
  EXPECT_EQ(manager_->lordHeadID, "");
  EXPECT_EQ(ServerHead(), "1");
}

TEST_P(SettingRoadTest, ALanguageChangeSendsThePendingHeadBeforeTheReturnToLogin) {
  ChooseHead(1);
  Tap(At("PageCanvas/btn_setting"));
  auto* page = At("UI_Setting")->GetComponent<UI_Setting>();
  Frames(10, 0.25f);  // past the page's 1.9 s
  Tap(page->btn_language_chineseTW->gameObject());
  ASSERT_TRUE(page->btn_goChangeLanguage->interactable());
  Tap(page->btn_goChangeLanguage->gameObject());
  EXPECT_EQ(platform::SaveStore::Load<std::string>(UI_Setting::kLanguageKey), "Chinese (Taiwan)");
  ASSERT_TRUE(UI_PopCom::me && UI_PopCom::me->b_isOpen);
  EXPECT_EQ(SentHeads(), (std::vector<std::string>{"1"}));
  Pump([] { return platform::backend::BackendClient::Get().InFlight() == 0; });
  UI_PopCom::me->ClickOK();
  Pump([] { return engine::SceneManager::GetActiveScene().buildIndex == 0; });
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
  EXPECT_EQ(ServerHead(), "1");
}

INSTANTIATE_TEST_SUITE_P(Transports, SettingRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
