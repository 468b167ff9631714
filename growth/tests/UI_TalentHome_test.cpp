/*
 * Checks the talent book rules against a small three-line table: gaining copies, levelling with a
 * queued upload, star display and the effect texts. The fixture builds the screens by hand, and
 * the tests write ownership straight into the shared manager state before calling screen methods
 * and reading back state, labels or scripted server calls. Uploads follow a fixed order: script
 * the answer, open the list, select and level, close to send, then settle the queue. Since the
 * table is rebuilt in SetUp, a test may edit its rows freely.
 */
#include <gtest/gtest.h>

#include "backend/tests/ScriptedManagerTest.h"
#include "engine/assets/Template.h"
#include "data/TankDataClass.h"
#include "engine/ui/RectTransform.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentHomeHead.h"
#include "growth/UI_TalentWash.h"
#include "heroes/UI_TeamEdit.h"
#include "engine/core/Log.h"
#include "heroes/UI_HandBook.h"
#include "ui/UIManager.h"

namespace {

using Q = PlayFabManager::ChangeQueue;

// Lines: 0 quality 0, 1 quality 3, 2 quality 4; the talent list with its cells
// and level-up button, the hero talent screen and the handbook.
class TalentBookTest : public backend_testing::ScriptedManagerTest {
 protected:
  void SetUp() override {
    ScriptedManagerTest::SetUp();
    std::vector<TalentDataClass> rows(3);
    rows[0].quality = Quality::Q0, rows[1].quality = Quality::Q3, rows[2].quality = Quality::Q4;
    // Five zero additions per row keep stars from altering any number in the text tests, so
    // expected percentages come from the base and stage values alone.
    for (TalentDataClass& r : rows) r.starAddAtts = r.starAddAtts_3 = "0|0|0|0|0";
    auto h = std::make_shared<TalentDataClassObject>();
    h->Table = std::make_shared<TalentDataClassObject::TableType>();
    h->Table->Rows = std::make_shared<std::vector<TalentDataClass>>(rows);
    s->dataTalent = h;
    auto* go = engine::GameObject::Create<engine::RectTransform>("UI_TalentHome");
    // The list and button are parented to this object, so destroying it in a test takes them
    // along.
    home = go->AddComponent<UI_TalentHome>();
    home->headCach = engine::Templates::Make("talentHead", UI_TalentHomeHead::kCellBuilder);
    home->grid_talent = engine::GameObject::Create<engine::RectTransform>("grid", go->transform());
    home->btnTs_levelUp = engine::GameObject::Create<engine::RectTransform>("btn", go->transform());
    talent = engine::GameObject::Create("UI_Talent")->AddComponent<UI_Talent>();
    book = engine::GameObject::Create("UI_HandBook")->AddComponent<UI_HandBook>();
    // No code here fills dic_talentLine_headCom, yet Select reads it with at(), so the cells must
    // exist before a test body starts.
    Frames(1);
  }
  // An item with no entry counts as 0, and the lookup does not create one.
  int Held(int item) {
    const int* n = s->dic_HaveItems.Find(item);
    return n ? *n : 0;
  }
  // Ownership set after the cells were made: the lock follows first.
  void Select(int line) {
    UI_TalentHomeHead* head = home->dic_talentLine_headCom.at(line).get();
    head->CheckLockAndShow();
    head->DownPointer();
  }

  UI_TalentHome* home = nullptr;
  UI_Talent* talent = nullptr;
  UI_HandBook* book = nullptr;
};

// The first gain of a line sets level 1 and star 1; the second is a copy. At quality 4 one copy is
// enough for star 2, hence the records (2, 1) and (2, 2).
TEST_F(TalentBookTest, GainsMakeANewBookThenCopiesThenTalentExpAtFullStar) {
  talent->AddTalentBook(2);
  talent->AddTalentBook(2);
  EXPECT_EQ(s->dic_TalentLine_Level.at(2), 1);
  EXPECT_EQ(s->_TalentStar(2), 2);
  using Rec = UI_HandBook::Active;
  ASSERT_EQ(book->activated.size(), 2u);
  EXPECT_EQ(book->activated[0], (Rec{"talent", 2, 1}));
  EXPECT_EQ(book->activated[1], (Rec{"talent", 2, 2}));

  s->dic_TalentLine_Level[1] = 3;
  // Thirty copies put this quality 3 line at full star, so one more gain pays 300 of item 7 and
  // leaves the count at 30.
  s->dic_TalentLine_Chip[1] = 30;
  talent->AddTalentBook(1);
  EXPECT_EQ(Held(7), 300);
  EXPECT_EQ(s->dic_TalentLine_Chip.at(1), 30);
  EXPECT_EQ(book->activated.size(), 2u) << "no handbook record at full star";
  // Without the talent list the state still changes; the missing cell is logged.
  engine::GameObject::Destroy(home->gameObject());
  // The frame lets the destruction take effect before the next gain. From here on home must not be
  // used.
  Frames(1);
  talent->AddTalentBook(0);
  talent->AddTalentBook(0);
  EXPECT_EQ(s->dic_TalentLine_Chip.at(0), 1);
  EXPECT_TRUE(engine::LogSink::Get().Contains("gained with no talent list to refresh"));
  talent->AddTalentBook(99);
  EXPECT_EQ(s->dic_TalentLine_Level.size(), 3u) << "an unknown line changes nothing";
}

TEST_F(TalentBookTest, LevelUpsQueueOneEntryPerLineAndTheCloseSendsThem) {
  s->dic_TalentLine_Level[0] = 4;
  s->dic_TalentLine_Level[2] = 1;
  s->dic_HaveItems[1] = 40000;
  s->dic_HaveItems[7] = 50;
  home->BtnOpenSet();
  home->CanLevelUpCount();
  EXPECT_FALSE(home->dic_talentLine_headCom.at(1)->b_canUp) << "a book not owned is never offered";
  Select(0);
  // Two presses take the line from 4 to 6, costing 4000 then 7000 gold, and the 50 of item 7 is
  // used up along the way.
  home->BtnLevelUp();
  home->BtnLevelUp();
  EXPECT_EQ(s->dic_TalentLine_Level.at(0), 6);
  EXPECT_EQ(Held(1), 40000 - 4000 - 7000);
  EXPECT_EQ(Held(7), 0);
  Select(2);
  home->BtnLevelUp();
  EXPECT_EQ(s->dic_TalentLine_Level.at(2), 1) << "30000 gold is short";
  net->Answer("TalentLevelUp", true);
  home->BtnCloseSetSave();
  Settle(Q::TalentLevel);
  EXPECT_EQ(net->Arg("TalentLevelUp", 0, "rc_newLevels"), "['0=6']");
  EXPECT_FALSE(m->talent_LevelIsEditChge);
}

// The opening waits only while an upload is in flight; a refused upload is
// answered: its level is dropped, never sent again, and nothing is waited for.
TEST_F(TalentBookTest, OpeningWaitsForTheUploadInFlightOnlyAndNotAfterARefusal) {
  s->dic_TalentLine_Level[0] = 1;
  s->dic_HaveItems[1] = 5000;
  net->Answer("TalentLevelUp", false);
  home->BtnOpenSet();
  Select(0);
  home->BtnLevelUp();
  home->BtnCloseSetSave();
  // Reopening before Settle is what catches the request still in flight; settling first would
  // leave nothing to wait for.
  home->BtnOpenSet();
  EXPECT_TRUE(UIManager::openWait);
  Settle(Q::TalentLevel);
  EXPECT_FALSE(m->talent_LevelIsEditChge);
  EXPECT_TRUE(m->readyDic_talentLine_newLevel.empty()) << "the refused level is not kept";
  EXPECT_FALSE(UIManager::openWait);
  // Closing again with nothing pending must not send, so the call count below stays at the one
  // refused request.
  home->BtnCloseSetSave();
  Settle(Q::TalentLevel);
  EXPECT_EQ(net->Of("TalentLevelUp").size(), 1u) << "not sent again";
  home->BtnOpenSet();
  EXPECT_FALSE(UIManager::openWait) << "nothing in flight: opens at once";
}

TEST_F(TalentBookTest, StarRowsAndSliders) {
  std::vector<engine::Ref<engine::Image>> stars;
  for (int i = 0; i < 4; ++i)
    stars.emplace_back(engine::GameObject::Create<engine::RectTransform>("star")->AddComponent<engine::Image>());
  const auto shown = [&stars] {
    int n = 0;
    for (auto& st : stars) n += st->gameObject()->activeSelf() ? 1 : 0;
    return n;
  };
  // Each pair is a star and the pictures expected on: one fewer than the star, never below zero,
  // so star 5 shows 4 and star 0 shows none.
  const std::pair<int, int> rows[] = {{0, 0}, {1, 0}, {5, 4}, {3, 2}};
  for (auto [star, pictures] : rows) {
    UI_TalentHome::StarShow(stars, star, 2);
    EXPECT_EQ(shown(), pictures) << star;
  }
  auto* go = engine::GameObject::Create<engine::RectTransform>("slider_star");
  auto* slider = go->AddComponent<engine::Slider>();
  auto* label = engine::GameObject::Create<engine::RectTransform>("tx", go->transform())->AddComponent<engine::Text>();
  auto* fill = engine::GameObject::Create<engine::RectTransform>("Fill", go->transform())->AddComponent<engine::Image>();
  auto& table = *s->dataTalent->Table->Rows;
  table[0].quality = Quality::Q2;
  // A count of 5 is passed in place of the owned copies. At quality 2 it reads 1/8, so the label
  // shows progress within the current star, not the raw count.
  home->ResetStarSlider(slider, 0, 5);
  EXPECT_EQ(label->text(), "1/8");
  home->ResetStarSlider(slider, 2, -1);
  EXPECT_EQ(label->text(), "0/1");
  EXPECT_EQ(s->dic_TalentLine_Chip.at(2), 0) << "the missing copy entry is made";
  EXPECT_EQ(engine::Color32(fill->color).r, 210);
  s->dic_TalentLine_Chip[2] = 15;
  home->ResetStarSlider(slider, 2, -1);
  EXPECT_EQ(label->text(), "Max");
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

// Matching a part lets each check pin one piece of a long tooltip without fixing the rest.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(TalentBookTest, TooltipsGreyTheMainEffectUnlessItWorksForTheWearer) {
  auto& rows = *s->dataTalent->Table->Rows;
  rows[0]._att_3 = 0.05f;
  rows[0]._att = "0.1";
  rows[0].des = "hit [f1]";
  auto tank = std::make_shared<TankDataClassObject>();
  tank->Table = std::make_shared<TankDataClassObject::TableType>();
  tank->Table->Rows = std::make_shared<std::vector<TankDataClass>>(2);
  (*tank->Table->Rows)[1].recomLines = "0";
  s->dataTankM = tank;
  std::string unworn = home->GetTalentDes(rows[0], 0, 1, 1);
  EXPECT_TRUE(Has(unworn, "<size=85%>+5%L_talent_jichu0<br>")) << unworn;
  EXPECT_TRUE(Has(unworn, "<#8A9D96>[L_xiaoguo]hit +10%")) << unworn;
  s->dic_ChKey_TalentIDs[0] = {{0, 0}, {1, -1}, {2, -1}};
  const std::string wrong = home->GetTalentDes(rows[0], 0, 1, 1);
  EXPECT_TRUE(Has(wrong, "<#8A9D96>[L_weishengxiao]hit +10%")) << wrong;
  EXPECT_FALSE(Has(wrong, "<#FFEC4A>"));
  s->dic_ChKey_TalentIDs.clear();
  s->dic_ChKey_TalentIDs[1] = {{0, 0}};
  const std::string works = home->GetTalentDes(rows[0], 0, 1, 1);
  EXPECT_TRUE(Has(works, "[L_xiaoguo]hit <#FFEC4A>+10%<#B5D1FF>")) << works;
  // The slot editor judges for the hero selected in the hero screen.
  auto* wash = engine::GameObject::Create("UI_TalentWash")->AddComponent<UI_TalentWash>();
  auto* team = engine::GameObject::Create("UI_TeamEdit")->AddComponent<UI_TeamEdit>();
  // While this screen is open the selected hero decides, not the wearer. Hero 1 still wears the
  // book, yet selecting hero 0 turns the effect grey, under the ordinary label.
  wash->b_Opening = true;
  team->selectChKey = 0;
  EXPECT_TRUE(Has(home->GetTalentDes(rows[0], 0, 1, 1), "<#8A9D96>[L_xiaoguo]hit +10%"));
  team->selectChKey = 1;
  EXPECT_TRUE(Has(home->GetTalentDes(rows[0], 0, 1, 1), "[L_xiaoguo]hit <#FFEC4A>+10%"));
  // Closing the editor hands the decision back to the wearer, hero 1, so the highlight is expected
  // again.
  wash->b_Opening = false;
  rows[0].desType = DesType::isInt;
  // The integer form cuts the fraction instead of rounding: 12.9 shows as 12.
  rows[0]._att = "12.9";
  EXPECT_TRUE(Has(home->GetTalentDes(rows[0], 0, 1, 1), "<#FFEC4A>+12<#B5D1FF>"));
}

TEST_F(TalentBookTest, StagesBaseLineAndNumbers) {
  auto& rows = *s->dataTalent->Table->Rows;
  rows[0]._att = "0.01";
  // Each stage adds its entry to the base 0.01, giving 1% to 5%. The levels used here fit one
  // stage per five levels: 7 falls in stage 1 and shows 2% in white, 20 in stage 4 and shows 5%.
  rows[0].tupoAtts = "0|0.01|0.02|0.03|0.04";
  rows[0].des = "[f1]";
  home->_selectLevel = 7;
  EXPECT_EQ(home->GetTalentDes_Compared(0, 0),
            "+ <color=#8398BA>1%/</color><color=#FFFFFF>2%</color><color=#8398BA>/</color>"
            "<color=#8398BA>3%/</color><color=#8398BA>4%/</color><color=#8398BA>5%</color> ");
  home->_selectLevel = 20;
  EXPECT_TRUE(Has(home->GetTalentDes_Compared(0, 0), "<color=#FFFFFF>5%</color> "));
  rows[0].tupoAtts = "0|0.01|0.02";
  // Level 15 is stage 3, but the list now ends at stage 2, so nothing is added and the base 1% is
  // highlighted.
  home->_selectLevel = 15;
  EXPECT_TRUE(Has(home->GetTalentDes_Compared(0, 0), "<color=#FFFFFF>1%")) << "a missing stage reads 0";

  // At level 19 the next value is 9.5% + 0.5% = 10%; at 20 there is no next level, so the arrow
  // part is dropped.
  EXPECT_EQ(UI_TalentHome::FloatFixToString_ATT3(0.095f, 0.005f, DesType::isPer, 19),
            "<color=#FFFFFF>9.5% </color><color=#abf652>➡ 10%</color>");
  EXPECT_EQ(UI_TalentHome::FloatFixToString_ATT3(0.095f, 0.005f, DesType::isPer, 20), "<color=#FFFFFF>9.5%</color>");
  // Up to four decimals are allowed but trailing zeros are trimmed, which also hides the float
  // error in 0.026f * 100.
  EXPECT_EQ(UI_TalentHome::FixedText(0.026f * 100, 4), "2.6");
  EXPECT_EQ(UI_TalentHome::FixedText(2.5, 0), "2") << "ties to even";
  // The cut runs from the start of the first marker through the end of the closing one, so the
  // opening white tag stays in the result. Text without the markers comes back unchanged.
  EXPECT_EQ(UI_TalentHome::RemoveBetweenTags("<color=#FFFFFF>9.5% </color><color=#abf652>➡ 10%</color>", "</color><",
                                             "</color>"),
            "<color=#FFFFFF>9.5% ");
  EXPECT_EQ(UI_TalentHome::RemoveBetweenTags("plain", "</color><", "</color>"), "plain");
  rows[0]._att_3 = 0.095f, rows[0]._oneLvAtt_3 = 0.005f;
  // The base part is the trimmed form from above, without its arrow. The main effect keeps the
  // arrow but shows 1% on both sides, because the star additions are all zero.
  EXPECT_EQ(home->GetTargetStarTalentDes(0, 0, 1),
            "L_talent_jichu0+<color=#FFFFFF>9.5% <br><br>[L_xiaoguo]+ <color=#FFFFFF>1% </color>"
            "<color=#abf652>➡ 1%</color> ");
}

}  // namespace
