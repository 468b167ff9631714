#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentPoint.h"
#include "heroes/UI_TeamEdit.h"
#include "social/UI_ScoreChild.h"
#include "social/UI_ScoreRole.h"
#include "social/tests/RankFixture.h"

namespace {

using Json = platform::backend::Json;

Json Board() {
  Json c = {{"content", "<color=red>hi</color>"}, {"up", 3}, {"down", 0}, {"userName", "<size=300>X"},
            {"role", {{"2", {{"tankLine", 2}, {"level", 5}}}}}, {"thisTalent", {"35|6|7", "35|1|un"}}};
  Json d = {{"content", "second"}, {"up", 0}, {"down", 1}};
  return Json{{"16", {{"author1", c}, {"author2", d}}}}.dump();
}

class CommentBoardTest : public social_testing::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    engine::DeviceClock::SetManual(engine::DateTime::Parse("2024-05-03 12:00:00").value());
    edit = Node("UI_TeamEdit")->AddComponent<UI_TeamEdit>();
    edit->selectChKey = 16;
    talent = Node("UI_Talent")->AddComponent<UI_Talent>();
    for (int i = 0; i < 3; ++i) {
      auto* slot = Node("ID" + std::to_string(i), talent->transform());
      talent->allPoints[i] = Node("point", slot->transform())->AddComponent<UI_TalentPoint>();
      talent->allPoints[i]->_talentLevel = 4;
    }
    s->_teamLevel = 10;
  }
  void Build() {
    auto* go = Node("UI_ScoreRole");
    board = go->AddComponent<UI_ScoreRole>();
    board->grid = Node("grid", go->transform());
    board->im_load = Node("im_load", go->transform());
    board->im_No = Node("im_No", go->transform());
    board->im_FreezInput = Node("im_FreezInput", go->transform());
    board->UI_ScoreChildCach = engine::Templates::Make("scoreChild", UI_ScoreChild::kRowBuilder);
    auto* input = Node("input", go->transform());
    input->AddComponent<engine::Image>();
    board->input_content = input->AddComponent<engine::InputField>();
    Frames(1);
  }
  UI_ScoreChild* Row(int i) { return board->grid->transform()->GetChild(i)->gameObject()->GetComponent<UI_ScoreChild>(); }
  void Send(const std::string& text) {
    board->input_content->SetText(text);
    board->BtnGoScore();
  }

  UI_TeamEdit* edit = nullptr;
  UI_Talent* talent = nullptr;
  UI_ScoreRole* board = nullptr;
};

TEST_F(CommentBoardTest, RowsShowOthersTextsAsTypedAndTheirTalents) {
  net->Answer("GetScoreData", Board());
  Build();
  board->BtnCallMe();
  Frames(2);
  ASSERT_EQ(board->grid->transform()->childCount(), 2);
  UI_ScoreChild* row = Row(0);
  EXPECT_EQ(row->tx_content->parsedText(), "<color=red>hi</color>");
  EXPECT_EQ(row->tx_userName->parsedText(), "<size=300>X");
  EXPECT_EQ(Row(1)->tx_userName->text(), "<noparse>??</noparse>");
  EXPECT_TRUE(row->talentHeads[1]->gameObject()->activeSelf());
  EXPECT_FALSE(row->talentHeads[2]->gameObject()->activeSelf());
  const auto e = UI_ScoreChild::ReadTalent("35|6|7");
  EXPECT_EQ(e.quality, 4) << "quality capped";
  EXPECT_EQ(e.level, 7);
  EXPECT_EQ(UI_ScoreChild::ReadTalent("35|1|un").level, 1);
  EXPECT_EQ(UI_ScoreChild::ReadTalent("35|1|0").level, 1);
}

TEST_F(CommentBoardTest, ANullBoardEndsTheLoadAndTheNextOpeningAsksAgain) {
  net->Answer("GetScoreData", nullptr);
  Build();
  board->BtnCallMe();
  Frames(3);
  EXPECT_FALSE(board->co_load.running());
  EXPECT_TRUE(board->im_No->activeSelf());
  EXPECT_FALSE(board->im_load->activeSelf());
  net->Answer("GetScoreData", Board());
  board->BtnCallMe();
  Frames(3);
  EXPECT_EQ(net->Of("GetScoreData").size(), 2u);
  EXPECT_EQ(board->grid->transform()->childCount(), 2);
}

TEST_F(CommentBoardTest, WritingIsGatedTrimmedAndLimited) {
  struct Gate {
    int teamLevel, talentLevel;
    bool frozen;
  } gates[] = {{9, 4, true}, {10, 4, false}, {10, 3, true}};  // talent sums 12, 12, 9
  Build();
  for (const Gate& g : gates) {
    s->_teamLevel = g.teamLevel;
    for (auto& p : talent->allPoints) p->_talentLevel = g.talentLevel;
    board->BtnCallMe();
    EXPECT_EQ(board->im_FreezInput->activeSelf(), g.frozen) << g.teamLevel << " " << g.talentLevel;
  }
  talent->allPoints[2]->_talentLevel = 3;  // sum 11
  board->BtnCallMe();
  Send("hello there");
  EXPECT_EQ(board->lastPrompt, "L_weidadpltj");
  for (auto& p : talent->allPoints) p->_talentLevel = 4;
  board->BtnCallMe();
  Send("  abcd  ");
  EXPECT_EQ(board->lastPrompt, "L_zishutais");
  EXPECT_EQ(net->Of("SaveScoreTalk").size(), 0u);
  for (const char* text : {" abcde ", "second", "third"}) Send(text);
  ASSERT_EQ(net->Of("SaveScoreTalk").size(), 3u);
  EXPECT_EQ(net->Arg("SaveScoreTalk", 0, "rc_input"), "16|abcde");
  EXPECT_EQ(board->input_content->text(), "");
  Send("fourth");
  EXPECT_EQ(board->lastPrompt, "L_meitianplxz");
  EXPECT_EQ(net->Of("SaveScoreTalk").size(), 3u);
  // A new lobby more than 360 minutes later starts the counts again.
  engine::GameObject::Destroy(board->gameObject());
  engine::DeviceClock::Advance(361 * 60);
  Build();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(UI_ScoreRole::TalkKey(16)), 0);
}

TEST_F(CommentBoardTest, FeedbackOncePerRowThenNoneAfterAnUploadingClose) {
  net->Answer("GetScoreData", Board());
  Build();
  board->BtnCallMe();
  Frames(2);
  Row(0)->btn_up->onClick.Invoke();
  EXPECT_EQ(Row(0)->tx_up->text(), "4");
  EXPECT_EQ(engine::Color32(Row(0)->tx_up->color), engine::Color32(engine::Color::yellow()));
  Row(0)->btn_down->onClick.Invoke();
  EXPECT_EQ(board->lastPrompt, "L_wufacfdp");
  EXPECT_EQ(Row(0)->tx_down->text(), "0");
  Row(1)->btn_wraning->onClick.Invoke();
  EXPECT_EQ(board->lastPrompt, "L_jubaochenggong");
  board->BtnCloseMe();
  ASSERT_EQ(net->Of("SaveScoreFeedBack").size(), 1u);
  EXPECT_EQ(net->Arg("SaveScoreFeedBack", 0, "rc_Arr"), "['16|author1|0','16|author2|2']");
  board->BtnCloseMe();
  EXPECT_EQ(net->Of("SaveScoreFeedBack").size(), 1u) << "nothing chosen, nothing sent";
  board->BtnCallMe();
  Row(1)->btn_up->onClick.Invoke();
  EXPECT_EQ(board->lastPrompt, "L_wufacfdp") << "the rows are kept with their marks";
  Row(0)->isOver = false;
  Row(0)->btn_down->onClick.Invoke();
  EXPECT_EQ(board->lastPrompt, "L_jintiandpwb");
}

}  // namespace
