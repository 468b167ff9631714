/*
 * Runs the lobby's talent screens together over a small talent table, calling their methods
 * directly and reading the result back from the UI objects. SetUp prepares the data, the UIManager
 * and the team editor, but no screens. A test first fills the owned books and the heroes' slot
 * maps, then calls Build, because the book cells are made for what is owned at that moment. After
 * that, the save data, the hero selected in the team editor and the open flag of UI_TalentWash are
 * the shared state that steers what the pages show.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "backend/tests/ScriptedManagerTest.h"
#include "battle/flow/EnemyOpen.h"
#include "data/TankDataClass.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "growth/UI_RecomendChild.h"
#include "growth/UI_RecomendScroll.h"
#include "growth/UI_RecomendTalent.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentBookBag.h"
#include "growth/UI_TalentBookItem.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentHomeHead.h"
#include "growth/UI_TalentPoint.h"
#include "growth/UI_TalentStarLook.h"
#include "growth/UI_TalentWash.h"
#include "growth/tests/TalentScreensKit.h"
#include "heroes/UI_TeamEdit.h"
#include "lobby/LobbySceneParts.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace {

// The lobby's talent screens as its scene part builds them, over twelve talent
// rows (line i has quality i % 5; lines 10 and 11 work for every hero, only 11
// with a base attribute) and three heroes: 0 stands on a table, 1 on the
// ground, 2 recommends nothing.
class TalentScreensTest : public backend_testing::ScriptedManagerTest {
 protected:
  void SetUp() override {
    ScriptedManagerTest::SetUp();
    engine::Screen::SetResolution(1920, 1080);
    std::vector<TalentDataClass> rows(12);
    for (int i = 0; i < 12; ++i) {
      rows[i].quality = static_cast<Quality>(i % 5);
      rows[i].attID_3 = 1;
      rows[i]._typeID = i % 2;
      rows[i].starAddAtts = rows[i].starAddAtts_3 = "0|0|0|0|0";
    }
    rows[10].b_recomAll = rows[11].b_recomAll = true;
    rows[10].attID_3 = 0;
    s->dataTalent = talent_testing::Holder<TalentDataClassObject>(rows);
    std::vector<TankDataClass> heroes(3);
    heroes[0].place = Place::Table, heroes[0].recomLines = "1|2|3|4|5|6";
    heroes[1].place = Place::Ground, heroes[1].recomLines = "3|2";
    heroes[1].quality = Quality::Q3;
    s->dataTankM = talent_testing::Holder<TankDataClassObject>(heroes);
    hub = talent_testing::MakeHub();
    edit = engine::GameObject::Create("UI_TeamEdit")->AddComponent<UI_TeamEdit>();
  }
  // The screens over the books owned now.
  void Build() {
    root = engine::GameObject::Create<engine::RectTransform>("Lobby")->transform();
    LobbySceneBuilder::BuildTalentList(root);
    LobbySceneBuilder::BuildHeroTalents(root);
    Frames(1);
    home = UI_TalentHome::me;
    talent = UI_Talent::me;
    bag = UI_TalentBookBag::me;
    // A gtest ASSERT returns from the function that holds it, so a failure here is recorded and
    // ends Build, not the calling test by itself.
    ASSERT_TRUE(home && talent && bag && UI_TalentWash::me);
  }
  void Own(std::initializer_list<int> lines) {
    for (int line : lines) s->dic_TalentLine_Level[line] = 1;
  }
  static bool Prompted(const std::string& text) { return talent_testing::Prompted(text); }
  // The lines of the shown cells of the book grid, in order.
  std::vector<int> Shown() {
    // A cell counts only if it is active itself and its scale is above zero, so either way of
    // hiding it takes it out. Parents are not checked, which lets tests read a page without
    // opening the bag. The sibling order in the grid is the order the page shows.
    std::vector<int> lines;
    engine::Transform* grid = talent->choiceGrid->transform();
    for (int i = 0; i < grid->childCount(); ++i) {
      engine::Transform* c = grid->GetChild(i);
      if (c->gameObject()->activeSelf() && c->localScale.x > 0)
        lines.push_back(c->gameObject()->GetComponent<UI_TalentBookItem>()->_talentLine);
    }
    return lines;
  }
  UI_TalentStarLook* Look() { return home->mp_talentStarLook->GetComponent<UI_TalentStarLook>(); }

  UIManager* hub = nullptr;
  UI_TeamEdit* edit = nullptr;
  engine::Transform* root = nullptr;
  UI_TalentHome* home = nullptr;
  UI_Talent* talent = nullptr;
  UI_TalentBookBag* bag = nullptr;
};

TEST_F(TalentScreensTest, TheDetailPaneShowsTheHeroStripAndTheWearerAndTheTooltipOpensOnTheBooksBand) {
  Own({3, 10});
  s->dic_ChKey_TalentIDs[1] = {{0, 3}, {1, -1}, {2, -1}};
  Build();
  UI_RecomendScroll* strip = home->ui_RecomendScroll.get();
  // Taken before the pane opens, since opening moves the strip; the check below is relative to it
  // (start plus 800).
  const engine::Vector3 start = strip->grid->transform()->localPosition;

  // A worn quality-3 book, from its tooltip: its band, selected, this orientation's return.
  UIManager::b_saveFlipIsPortrait = false;
  home->OpenMeFrmRoleSet(3, true);
  EXPECT_TRUE(home->b_iAmOpen);
  EXPECT_EQ(home->grid_talent->transform()->localPosition.y, 686);
  EXPECT_EQ(home->_selectLine, 3);
  EXPECT_TRUE(home->btn_returnInRoleSet->activeSelf());
  EXPECT_FALSE(home->btn_returnInRoleSet_PT->activeSelf());
  EXPECT_TRUE(home->im_equipRole->transform()->parent()->gameObject()->activeSelf()) << "hero 1 wears it";
  // Heroes 0 and 1 list line 3; hero 1 is quality 3.
  ASSERT_TRUE(strip->heads[0]->gameObject()->activeSelf() && strip->heads[1]->gameObject()->activeSelf());
  EXPECT_FALSE(strip->heads[2]->gameObject()->activeSelf());
  EXPECT_EQ(strip->heads[1]->sprite.name, UIManager::GetRoleQualityBGSprite(3).name);
  EXPECT_FALSE(strip->tx_All->activeSelf());
  EXPECT_EQ(strip->grid->transform()->localPosition.x, start.x + 800);

  // The close hides the return after half a second and refills the hero's slots.
  edit->selectChKey = 1;
  edit->talentPannel = talent->gameObject();
  home->BtnCloseSetSave();
  // A little more than the half second, so the delayed part of the close has run before the
  // checks.
  engine::Engine::Get().StepSeconds(0.6f);

  EXPECT_FALSE(home->btn_returnInRoleSet->activeSelf());
  EXPECT_EQ(talent->allPoints[0]->_talentLine, 3);

  // An every-hero book shows the mark and no heads; nobody wears it.
  home->dic_talentLine_headCom.at(10)->DownPointer();
  EXPECT_TRUE(strip->tx_All->activeSelf());
  EXPECT_FALSE(strip->heads[0]->gameObject()->activeSelf());
  EXPECT_FALSE(home->im_equipRole->transform()->parent()->gameObject()->activeSelf());
  EXPECT_TRUE(home->selectLight->activeSelf());
  // The highlight is one object that moves under the pressed head, so its parent tells which book
  // is selected.
  EXPECT_EQ(home->selectLight->transform()->parent(), home->dic_talentLine_headCom.at(10)->lightPoint->transform());

  // An unowned book: pressing selects nothing; a quality-4 one scrolls to 0, quality 0 to 1530.
  home->OpenMeFrmRoleSet(4, true);
  EXPECT_EQ(home->_selectLine, 10);
  EXPECT_EQ(home->grid_talent->transform()->localPosition.y, 0);
  home->SetPosY(5);
  EXPECT_EQ(home->grid_talent->transform()->localPosition.y, 1530);
}

TEST_F(TalentScreensTest, TheStarPreviewPagesWithinItsBoundsAndCutsOnlyTheFramedNextLevel) {
  Build();
  UI_TalentStarLook* look = Look();
  // No book is owned in this test: the preview works for an unowned line too and starts at star 1,
  // level 1.
  look->CallMe(7);
  EXPECT_EQ(look->_nowStar, 1);
  EXPECT_EQ(look->_nowLevel, 1);
  EXPECT_FALSE(look->btn_left->interactable());
  EXPECT_FALSE(look->btn_leftLevel->interactable());
  EXPECT_TRUE(look->btn_right->interactable());
  // Going up by one takes 4 presses from star 1 to 5 and 19 from level 1 to 20. The 2 and 6
  // presses left over check that paging stops at the bound instead of running past it.
  for (int i = 0; i < 6; ++i) look->BtnPage(false);
  for (int i = 0; i < 25; ++i) look->BtnPageLevel(false);
  EXPECT_EQ(look->_nowStar, 5);
  EXPECT_EQ(look->_nowLevel, 20);
  EXPECT_FALSE(look->btn_right->interactable());
  EXPECT_FALSE(look->btn_rightLevel->interactable());
  EXPECT_TRUE(look->btn_left->interactable());

  // The leading white tag is dropped, and the cut runs from the close before the green tag to the
  // end of the green part. In the first case "9.5 " and " hits" remain, each with its own space,
  // hence the two spaces in the middle. In the last case there is no arrow, so only the leading
  // tag goes and the closing tag stays.
  const struct {
    const char* built;
    const char* shown;
  } cases[] = {
      {"<color=#FFFFFF>9.5 </color><color=#abf652>\xE2\x9E\xA1 10</color> hits", "9.5  hits"},
      // Tags after the arrow's own frame stay.
      {"<color=#FFFFFF>1 </color><color=#abf652>\xE2\x9E\xA1 2</color><b>x</b>", "1 <b>x</b>"},
      // An arrow without that frame is shown as built.
      {"a \xE2\x9E\xA1 b</color>", "a \xE2\x9E\xA1 b</color>"},
      {"<color=#FFFFFF>9.5</color>", "9.5</color>"},
  };
  for (const auto& c : cases) EXPECT_EQ(UI_TalentStarLook::PreviewText(c.built), c.shown) << c.built;
}

TEST_F(TalentScreensTest, SlotPressesExplainLocksLeaveFilledSlotsAndOpenTheEditorOutsideABattle) {
  Own({1, 2});
  s->dic_ChKey_Level[0] = 10;
  s->dic_ChKey_TalentIDs[0] = {{0, 1}, {1, -1}, {2, -1}};
  Build();
  // The points take their filled, empty and locked states from this call, so it has to come before
  // the presses.
  talent->ResetTalentPannle(0);
  UI_TalentPoint* filled = talent->allPoints[0].get();
  UI_TalentPoint* empty = talent->allPoints[1].get();
  UI_TalentPoint* locked = talent->allPoints[2].get();

  locked->DoPointerUpTalent();
  EXPECT_TRUE(Prompted("L_tip_weidatiaojian"));
  // A locked slot only prompts and must not become the selected one, or a later pick could be
  // aimed at it.
  EXPECT_FALSE(talent->selectTalent);
  filled->DoPointerUpTalent();
  EXPECT_EQ(talent->selectTalent.get(), filled);
  EXPECT_FALSE(UI_TalentWash::me->b_Opening) << "a filled slot leaves it to its tooltip";

  // While an EnemyOpen exists, a battle is taken to be running, and the empty slot answers with a
  // prompt instead of the editor.
  auto* battle = engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>();
  empty->DoPointerUpTalent();
  EXPECT_TRUE(Prompted("L_tip_wufacaozuo"));
  EXPECT_FALSE(UI_TalentWash::me->b_Opening);
  // Destroyed at once so that EnemyOpen::me is null before the next press; the assert stops the
  // test if it is not.
  engine::GameObject::DestroyImmediate(battle->gameObject());
  ASSERT_EQ(EnemyOpen::me, nullptr);

  empty->DoPointerUpTalent();
  EXPECT_EQ(talent->selectTalent.get(), empty);
  EXPECT_TRUE(UI_TalentWash::me->b_Opening);
  // The bag's status shows that it was opened for the editor and not on its own.
  EXPECT_EQ(bag->status, "inWash");
}

TEST_F(TalentScreensTest, FilterPagesOrderByQualityAndTheRecommendedPageFollowsTheHerosPlace) {
  Own({2, 4, 3, 10, 11});
  Build();
  edit->selectChKey = 2;
  talent->SelectChoicePannelPage(98);
  std::vector<int> shown = Shown();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 3), (std::vector<int>{4, 3, 2}));
  talent->SelectChoicePannelPage(99);
  shown = Shown();
  // Page 99 is the rising order, so the same three books now stand at the end, reversed.
  EXPECT_EQ(std::vector<int>(shown.end() - 3, shown.end()), (std::vector<int>{2, 3, 4}));
  talent->SelectChoicePannelPage(1);
  EXPECT_EQ(Shown(), (std::vector<int>{11, 3})) << "type 1, in the present order";
  talent->SelectChoicePannelPage(-1);
  // Page -1 lifts the filter, so all five books are back, and it puts the grid at its start
  // position.
  EXPECT_EQ(Shown().size(), 5u);
  EXPECT_EQ(static_cast<engine::RectTransform*>(talent->choiceGrid->transform())->anchoredPosition().y, -1600);

  // A table hero gets the every-hero books with a base attribute only; a worn book is never listed.
  edit->selectChKey = 0;
  s->dic_ChKey_TalentIDs[0] = {{0, 2}, {1, -1}, {2, -1}};
  talent->SelectChoicePannelPage(101);
  EXPECT_EQ(Shown(), (std::vector<int>{4, 3, 11}));
  edit->selectChKey = 1;
  talent->SelectChoicePannelPage(101);
  EXPECT_EQ(Shown(), (std::vector<int>{3, 2, 11, 10})) << "a ground hero gets every every-hero book";
}

TEST_F(TalentScreensTest, TheBagShowsOneCellPerFrameResizesEveryFifthAndOpensOnItsDefaultPage) {
  for (int line = 0; line < 12; ++line) s->dic_TalentLine_Level[line] = 1;
  Build();
  ASSERT_EQ(talent->talentBookDic.size(), 12u);
  // All cells start hidden, so the opening has twelve to bring in and the frame count below means
  // something.
  for (auto& [line, book] : talent->talentBookDic) book->gameObject()->SetActive(false);
  edit->selectChKey = 1;
  s->dic_ChKey_TalentIDs[1] = {{0, 3}, {1, -1}, {2, -1}};
  // Set by hand in place of opening the editor; it makes the bag attach itself to the editor's
  // bagPoint.
  UI_TalentWash::me->b_Opening = true;
  bag->OpenMeAndActiveAllBooks();
  EXPECT_TRUE(hub->waitBuyPannle->activeSelf());
  int frames = 0;
  // co_bookInMy is empty once the filling has ended. The limit of 40 keeps a filling that never
  // ends from hanging the test.
  while (bag->co_bookInMy && frames < 40) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 12);
  // Twelve cells hold two full groups of five, so there are two resizes.
  EXPECT_EQ(bag->resizes, 2);
  EXPECT_FALSE(hub->waitBuyPannle->activeSelf());
  EXPECT_EQ(bag->transform()->parent(), UI_TalentWash::me->bagPoint->transform());
  EXPECT_TRUE(bag->btn_pageTuiJian->gameObject()->activeSelf());
  // Hero 1 recommends lines 3 and 2 and wears 3: still the recommended page,
  // highest quality first, without the worn book.
  EXPECT_EQ(Shown(), (std::vector<int>{2, 11, 10}));
  EXPECT_FALSE(bag->mark_impty->activeSelf());

  // Hiding takes them away again; a hero recommending nothing falls back to the quality page.
  bag->CloseMeAndActiveAllBooks();
  // Hiding needs frames as well; 14 leaves two to spare for twelve cells.
  for (int i = 0; i < 14; ++i) Frames(1);
  EXPECT_TRUE(std::none_of(talent->talentBookDic.begin(), talent->talentBookDic.end(),
                           [](const auto& kv) { return kv.second->gameObject()->activeSelf(); }));
  edit->selectChKey = 2;
  // Books for every hero would fill the recommended page even for hero 2, who lists none. Both go
  // from the owned levels and from the cells, so that page is really empty.
  s->dic_TalentLine_Level.Remove(10);
  s->dic_TalentLine_Level.Remove(11);
  for (int line : {10, 11}) {
    // The cell is destroyed while the dictionary still leads to it, and only then is the entry
    // erased.
    engine::GameObject::DestroyImmediate(talent->talentBookDic.at(line)->gameObject());
    talent->talentBookDic.erase(line);
  }
  bag->OpenMeAndActiveAllBooks();
  for (int i = 0; i < 14; ++i) Frames(1);
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(talent->talentBookDic.at(Shown().front())->qualityID, 4) << "quality page, highest first";
}

TEST_F(TalentScreensTest, AnEmptyBagShowsItsMark) {
  Build();
  bag->OpenMeAndActiveAllBooks();
  // With no cells to bring in, the opening must still finish: the mark is on and the waiting panel
  // is off within two frames.
  Frames(2);
  EXPECT_TRUE(bag->mark_impty->activeSelf());
  EXPECT_FALSE(hub->waitBuyPannle->activeSelf());
}

TEST_F(TalentScreensTest, BookCellsCarryGainMarksAndOnlyDisplayCopiesOpenThePreview) {
  Own({1});
  Build();
  UI_TalentBookItem* exp = talent->CreatTalentDetail(4, "item7", false, -1);
  ASSERT_TRUE(exp);
  EXPECT_EQ(exp->status, "inBag");
  EXPECT_TRUE(exp->im_item7Mark->activeSelf());
  // The expected gain is asked from UI_TalentHome, so this check follows its formula and not a
  // fixed number.
  EXPECT_EQ(exp->tx_chipCount->text(), "+" + std::to_string(UI_TalentHome::BreakTalentGetEXP(4)));
  EXPECT_FALSE(s->dic_TalentLine_Level.Find(4)) << "a display copy owns nothing";
  EXPECT_FALSE(talent->talentBookDic.count(4));

  // A new book gets its cell and its level.
  UI_Talent::TalentBookAddMinus(6, false);
  ASSERT_TRUE(talent->talentBookDic.count(6));
  EXPECT_EQ(s->dic_TalentLine_Level.at(6), 1);
  EXPECT_EQ(talent->talentBookDic.at(6)->status, "inTalentBookBag");

  // The player's cell outside the editor: nothing; a display copy: the preview without the name line.
  UI_TalentBookItem* mine = talent->talentBookDic.at(1).get();
  mine->DoPointer();
  // The preview sits at x 0 when it is open, so any other x means this press did not bring it in.
  EXPECT_NE(home->mp_talentStarLook->transform()->localPosition.x, 0);
  EXPECT_FALSE(home->mp_talentStarLook->GetComponent<UI_TalentStarLook>()->Box_recommend->activeSelf() &&
               Look()->_selectTalent == 1);
  // The same cell is turned into a display copy by hand; its status decides what a press does.
  exp->status = "onlyShow";
  exp->DoPointer();
  EXPECT_EQ(Look()->_selectTalent, 4);
  EXPECT_TRUE(Look()->Box_recommend->activeSelf());
  // rfind with position 0 is a test for a leading "+": the text starts with the attribute, with no
  // name line above it.
  EXPECT_EQ(Look()->tx_des->text().rfind("+", 0), 0u) << Look()->tx_des->text();
  EXPECT_TRUE(exp->description->b_lock);

  // Inside the editor the pick goes to it.
  UI_TalentWash::me->b_Opening = true;
  mine->DoPointer();
  EXPECT_EQ(UI_TalentWash::me->readyWashTalent.get(), mine);
  EXPECT_EQ(UI_TalentWash::me->tx_des->text(), mine->myDes);

  // Without the hero talent page a new book is still owned; the missing cell is logged.
  engine::Object::DestroyImmediate(talent->gameObject());
  ASSERT_EQ(UI_Talent::me, nullptr);
  UI_Talent::TalentBookAddMinus(8, false);
  EXPECT_EQ(s->dic_TalentLine_Level.at(8), 1);
  EXPECT_TRUE(engine::LogSink::Get().Contains("talent 8 owned with no book cell to make"));
}

TEST_F(TalentScreensTest, TheRecommendedBooksListShowsTheFirstFourOfTheHerosLines) {
  Own({2});
  Build();
  auto* list = engine::GameObject::Find("UI_RecomendTalent")->GetComponent<UI_RecomendTalent>();
  edit->selectChKey = 0;
  list->BtnCallMe();
  Frames(1);
  // Passing true counts inactive rows as well, so the empty result for hero 2 means that the old
  // rows are gone and not merely hidden.
  std::vector<UI_RecomendChild*> rows = list->grid->GetComponentsInChildren<UI_RecomendChild>(true);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_FALSE(rows[1]->obj_lock->activeSelf()) << "line 2 is owned";
  EXPECT_TRUE(rows[0]->obj_lock->activeSelf());
  EXPECT_FALSE(rows[0]->btn_callTalentDes->enabled());
  EXPECT_FALSE(rows[0]->tx_des->text().empty());
  edit->selectChKey = 2;
  list->BtnCallMe();
  Frames(1);
  EXPECT_TRUE(list->grid->GetComponentsInChildren<UI_RecomendChild>(true).empty());
}

}  // namespace
