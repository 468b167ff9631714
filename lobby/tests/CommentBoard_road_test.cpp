#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "backend/PlayFabManager.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "engine/ui/ScrollRect.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_ChHead.h"
#include "lobby/tests/LobbyRoadFixture.h"
#include "social/UI_ScoreRole.h"
#include "state/SaveManager.h"

namespace {

using Json = platform::backend::Json;

constexpr int kHero = 16, kBare = 26;

// A comment on a hero's board from scene 1: the hero bag, the hero, the board's
// door. The board lets a player write from team level 10 (the player level of
// the Normal stars) with talent levels summing 12 on the hero, as the server does.
class CommentBoardRoadTest : public lobby_testing::LobbyRoadTest {
 protected:
  // Normal levels 1..cleared at three stars each; hero 16 holds book 35 at level 10
  // and two empty slots (10 + 1 + 1), hero 26 three empty slots.
  void Seed(int cleared) {
    LoadTables();
    LogIn("board-player");
    WithBackend([&](platform::local::LocalBackend& b) {
      for (int n = 1; n <= cleared; ++n)
        b.db().Prepare("INSERT INTO levels(player_id, level_id, stars) VALUES(?1, ?2, 3)")
            .BindAll(playerId_, "1|" + std::to_string(n))
            .Run();
      platform::local::records::Put(b.db(), playerId_, "talentLines", Json{{"level", {{"35", 10}}}});
      for (auto [chKey, talents] : {std::pair{kHero, "[\"35\",\"-1\",\"-1\"]"}, std::pair{kBare, "[\"-1\",\"-1\",\"-1\"]"}})
        b.db().Prepare("UPDATE heroes SET data = json_set(data, '$.talent', json(?3)) WHERE player_id = ?1 AND ch_key = ?2")
            .BindAll(playerId_, chKey, talents)
            .Run();
    });
    Relogin();
  }
  void OpenHero(int chKey) {
    if (!Open(At("UI_ChBag"))) Press(At("PageCanvas/btn_inChBag"));
    Pump([chKey] { return UI_ChBag::chHeadDic.Find(chKey) != nullptr; }, 120);
    const auto* head = UI_ChBag::chHeadDic.Find(chKey);
    ASSERT_TRUE(head && *head);
    Press((*head)->gameObject());
  }
  UI_ScoreRole* OpenBoard() {
    Press(At("PageCanvas/btn_score"));
    WaitForServer();
    auto* board = At("UI_ScoreRole")->GetComponent<UI_ScoreRole>();
    EXPECT_TRUE(Open(board->gameObject()));
    return board;
  }
  void Write(UI_ScoreRole* board, const std::string& text) {
    board->input_content->SetText(text);
    Press(board->btn_Go->gameObject());
    WaitForServer();
  }
  // The comment the server keeps from this player on a hero's board; "" for none.
  std::string Kept(int chKey) {
    std::string text;
    WithBackend([&](platform::local::LocalBackend& b) {
      auto s = b.db().Prepare("SELECT record FROM score_talks WHERE ch_key = ?1 AND author_id = ?2");
      s.BindAll(chKey, playerId_);
      if (s.Step()) text = Json::parse(s.Text(0)).value("content", "");
    });
    return text;
  }
};

TEST_P(CommentBoardRoadTest, APlayerOfTeamLevelTenWritesOnTheBoard) {
  Seed(30);
  EXPECT_EQ(s_->_teamLevel, 10) << "the team level is the player level";
  OpenHero(kHero);
  UI_ScoreRole* board = OpenBoard();
  ASSERT_TRUE(board);
  EXPECT_FALSE(board->im_FreezInput->activeSelf()) << "the writing cover lifts";
  Write(board, "a fair hero");
  EXPECT_EQ(board->lastPrompt, "L_pinglunover");
  EXPECT_EQ(Kept(kHero), "a fair hero") << "the server let the same player write";
  // A hero without books sums 3, whatever hero was shown before.
  Press(At("UI_ScoreRole/btn_close"));
  OpenHero(kBare);
  board = OpenBoard();
  EXPECT_TRUE(board->im_FreezInput->activeSelf());
}

TEST_P(CommentBoardRoadTest, BelowTeamLevelTenTheBoardStaysCovered) {
  Seed(29);
  EXPECT_EQ(s_->_teamLevel, 9);
  OpenHero(kHero);
  UI_ScoreRole* board = OpenBoard();
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->im_FreezInput->activeSelf());
  Write(board, "a fair hero");
  EXPECT_EQ(board->lastPrompt, "L_weidadpltj");
  EXPECT_TRUE(CallsOf("SaveScoreTalk").empty());
  EXPECT_EQ(Kept(kHero), "");
}

INSTANTIATE_TEST_SUITE_P(Transports, CommentBoardRoadTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
