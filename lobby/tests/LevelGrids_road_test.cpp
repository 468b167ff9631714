/*
 * Checks which layers the XunHuan and Season grids offer, which one they mark and what choosing
 * one changes. The player's cleared levels are put in the server's records and loaded by a login;
 * each test opens a grid through the mode chooser and presses its layer buttons. A XunHuan choice
 * holds only once the server accepts it, so that test reads both sides, while a Season choice
 * shows in the client state at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "levels/UI_LevelPop.h"
#include "levels/UI_PataButton.h"
#include "lobby/tests/LobbyRoadFixture.h"
#include "platform/backend_local/scripts/Attempts.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "engine/core/Engine.h"

namespace {

using platform::backend::Json;

// A player who cleared XunHuan lines 0 to 4 and Season layers 0 and 1 opens the
// mode chooser from the lobby home and the XunHuan or Season layer grid from it.
class LevelGridsRoadTest : public lobby_testing::LobbyRoadTest {
 protected:
  // The id after the bar is a base plus the layer: 40003 is XunHuan layer 3 and 50001 is Season
  // layer 1. The rows go in after the first login, so the second one is what shows them to the
  // client.
  void SetUp() override {
    LobbyRoadTest::SetUp();
    LoadTables();
    LogIn("grids-player");
    WithBackend([&](platform::local::LocalBackend& b) {
      for (const char* id : {"1|40000", "1|40001", "1|40002", "1|40003", "1|40004", "1|50000", "1|50001"})
        b.db().Prepare("INSERT INTO levels(player_id, level_id, stars) VALUES(?1, ?2, 3)").BindAll(playerId_, id).Run();
    });
    Relogin();
  }
  // Uses EXPECT because gtest's ASSERT cannot stand in a function that returns a value. A missing
  // panel gives null, which the callers test.
  UI_LevelPop* OpenGrid(const char* door, const char* panel) {
    Press(At("PageCanvas/btn_goMode"));
    EXPECT_TRUE(Open(At("lv_goModePannle")));
    Press(At(std::string("lv_goModePannle/") + door));
    engine::GameObject* go = At(panel);
    EXPECT_TRUE(Open(go));
    return go ? go->GetComponent<UI_LevelPop>() : nullptr;
  }
  static std::vector<std::string> Texts(const UI_LevelPop& pop) {
    std::vector<std::string> out;
    for (engine::Transform* b : pop.btnGrid->transform()->children())
      out.push_back(b->gameObject()->GetComponentInChildren<engine::TextBase>(true)->text());
    return out;
  }
  // Labels count from 1 while layers count from 0, so layer 5 carries the number 6.
  static std::vector<std::string> Layers(int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(LG::St("L_guanhuilayer") + std::to_string(i));
    return out;
  }
  static engine::GameObject* Layer(const UI_LevelPop& pop, int i) {
    return pop.btnGrid->transform()->GetChild(i)->gameObject();
  }
  // The highlight is moved under the button it marks, so its parent tells the layer. The result is
  // -1 when it hangs under no layer button.
  static int Selected(const UI_LevelPop& pop) {
    engine::Transform* at = pop.layerSelectLight->transform()->parent();
    auto* b = at ? at->gameObject()->GetComponent<UI_PataButton>() : nullptr;
    return b ? b->_myLayer : -1;
  }
  // How many texts on screen read `text` (the prompts the hub shows).
  static int Shown(const std::string& text) {
    int n = 0;
    // Objects queued for destruction are skipped, so a text about to vanish is not counted.
    for (engine::GameObject* go : engine::Engine::Get().AllObjects())
      if (auto* t = go->destroyQueued() ? nullptr : go->GetComponent<engine::TextBase>(); t && t->text() == text) ++n;
    return n;
  }
  // A null value means the server keeps no choice for this player.
  Json ServerChoice() {
    Json choice;
    WithBackend([&](platform::local::LocalBackend& b) {
      choice = platform::local::records::Get(b.db(), playerId_, "xunhuan").value_or(Json());
    });
    return choice;
  }
  bool AttemptOpen(const std::string& level) {
    bool open = false;
    WithBackend([&](platform::local::LocalBackend& b) {
      platform::local::CloudContext ctx{b.db(), b, b.tables(), playerId_, kServerNow};
      open = platform::local::attempts::IsOpen(ctx, platform::local::attempts::Mode::XunHuan, level);
    });
    return open;
  }
};

TEST_P(LevelGridsRoadTest, TheXunHuanGridMovesTheLoopToALayerOnlyWhenTheServerTakesIt) {
  ASSERT_EQ(s_->_xunhuanTypeMinus, 40000);
  UI_LevelPop* pop = OpenGrid("btn_goXunHuan", "lv_xunHuanPannel");
  ASSERT_TRUE(pop && pop->btnGrid);
  EXPECT_EQ(pop->settingMode, LevelMode::XunHuan);
  EXPECT_EQ(Texts(*pop), Layers(7)) << "the cleared lines, the next and one locked";
  EXPECT_EQ(Selected(*pop), 5);
  // The data line is the base checked above plus the marked layer: 40000 + 5.
  EXPECT_EQ(pop->_getDataLine, 40005);
  EXPECT_EQ(pop->tx_levelPointName->text(), LG::St((*s_->dataLevelXunHuanM)[5].name));

  Press(Layer(*pop, 6));
  EXPECT_EQ(Shown(LG::St("L_gknotopen")), 1);
  EXPECT_EQ(Selected(*pop), 5) << "a locked layer is not chosen";

  Press(Layer(*pop, 3));
  EXPECT_EQ(Selected(*pop), 3);
  EXPECT_EQ(pop->levelID, "1|40003");
  Press(pop->btn_goBattle.get());
  WaitForServer();
  EXPECT_EQ(ServerChoice().value("layer", -1), 3);
  EXPECT_TRUE(AttemptOpen("1|40003")) << "the choice opens the level's attempt";
  EXPECT_EQ(s_->_xunhuanSelectBattleLine, 3);
  // The wait must be lifted after the answer, or the hub would stay blocked.
  EXPECT_FALSE(UIManager::openWait);

  // A client that counts line 5 cleared offers line 6; the server, which never
  // recorded it, keeps the loop where it was.
  s_->dic_levelOpen["1|40005"] = 3;
  Press(At("lv_xunHuanPannel/btn_return"));
  // The panel is fetched again, because the grid's buttons are replaced when it opens.
  pop = OpenGrid("btn_goXunHuan", "lv_xunHuanPannel");
  ASSERT_TRUE(pop);
  EXPECT_EQ(Texts(*pop), Layers(8)) << "the grid is built anew at each opening";
  EXPECT_EQ(Selected(*pop), 3) << "the layer chosen last";
  // Layer 6 was locked before and now passes the client's own check, so the request gets as far as
  // the server.
  Press(Layer(*pop, 6));
  EXPECT_EQ(Selected(*pop), 6);
  Press(pop->btn_goBattle.get());
  WaitForServer();
  // The refusal leaves three things alone: the stored layer stays 3, no attempt opens for 40006
  // and the client's battle line stays 3. The wait is lifted here too.
  EXPECT_EQ(ServerChoice().value("layer", -1), 3);
  EXPECT_FALSE(AttemptOpen("1|40006"));
  EXPECT_EQ(s_->_xunhuanSelectBattleLine, 3);
  EXPECT_FALSE(UIManager::openWait);
}

TEST_P(LevelGridsRoadTest, TheSeasonGridChoosesTheLayerItsBattleButtonPlays) {
  UI_LevelPop* pop = OpenGrid("btn_goSeason", "lv_seasonPannel");
  ASSERT_TRUE(pop && pop->btnGrid);
  EXPECT_EQ(pop->settingMode, LevelMode::Season);
  // Layers 0 and 1 are cleared, 2 is next and 3 is locked: four buttons.
  EXPECT_EQ(Texts(*pop), Layers(4));
  EXPECT_EQ(Selected(*pop), 2);
  EXPECT_EQ(s_->_seasonNextLayer, 2);
  EXPECT_EQ(pop->tx_levelPointName->text(), LG::St((*s_->dataLevelSeasonM)[2].name));
  Press(Layer(*pop, 0));
  EXPECT_EQ(Selected(*pop), 0);
  // No server wait stands between the press and this check: the grid sets the layer directly, and
  // a cleared layer may be chosen again.
  EXPECT_EQ(s_->_seasonNextLayer, 0);
  EXPECT_EQ(pop->tx_levelPointName->text(), LG::St((*s_->dataLevelSeasonM)[0].name));
  Press(Layer(*pop, 3));
  EXPECT_EQ(Shown(LG::St("L_gknotopen")), 1);
  // The locked layer 3 only prompts, so the earlier choice of 0 stands.
  EXPECT_EQ(s_->_seasonNextLayer, 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, LevelGridsRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
