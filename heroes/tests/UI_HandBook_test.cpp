/*
 * Exercises the handbook, where heroes, talents and enemies have cells and the four stages of a
 * hero or talent go from unreached to reached to awakened. The path is a gain through ActiveOne,
 * an awakening through the cell's button, then an upload on close. The stage map in SaveManager is
 * shared by these steps, and PlayFabManager holds the queue between press and upload. Tests write
 * the map, usually before Build, and compare box, slider, red points and map.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/PlayFabManager.h"
#include "backend/tests/ScriptedTransport.h"
#include "data/EnemyDataClass.h"
#include "data/StringStringDataClass.h"
#include "data/TalentDataClass.h"
#include "data/TankDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "heroes/UI_HandBook.h"
#include "heroes/UI_HandBookAtt.h"
#include "heroes/UI_HandBookAwakeBtn.h"
#include "heroes/UI_HandBookHead.h"
#include "lobby/LobbySceneParts.h"
#include "platform/backend/BackendClient.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

using backend_testing::ScriptedTransport;
using platform::backend::BackendClient;
using Stages = engine::OrderedMap<int, int>;

// Wraps rows in the holder shape the game data uses, an object whose Table owns a shared list of
// Rows. The rows come by value and are moved in, so a caller's own vector stays as it was.
template <class Row, class Object>
std::shared_ptr<Object> Table(std::vector<Row> rows) {
  auto o = std::make_shared<Object>();
  o->Table = std::make_shared<typename Object::TableType>();
  o->Table->Rows = std::make_shared<std::vector<Row>>(std::move(rows));
  return o;
}

// Builds a stage map with keys 0 to 3 in the order given. The values are the stage status: 0 not
// reached, 1 reached, 2 awakened, so 2, 1, 0, 0 means stage 0 awakened and stage 1 ready to be.
Stages Of(std::initializer_list<int> four) {
  Stages s;
  int k = 0;
  for (int v : four) s[k++] = v;
  return s;
}

// Heroes 0..13 (quality = line % 5, hero 10 a summon), talents 0..7, enemies
// 0..3 of which 2 and 3 are handbook enemies.
class HandBookTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto t = std::make_unique<ScriptedTransport>();
    // The client takes ownership of the transport, so the raw pointer is kept first for scripting
    // answers and reading requests. It is valid until TearDown replaces the transport with null.
    net = t.get();
    BackendClient::Get().SetTransport(std::move(t));
    engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
    s = SaveManager::EnsureHolder();
    std::vector<TankDataClass> heroes(14);
    // Quality repeats every five heroes: hero 3 gets 3, hero 4 gets 4, hero 5 gets 0 and hero 12
    // gets 2.
    for (int i = 0; i < 14; ++i) heroes[i].quality = static_cast<Quality>(i % 5);
    heroes[10].iAmSummon = true;
    s->dataTankM = Table<TankDataClass, TankDataClassObject>(heroes);
    s->dataTalent = Table<TalentDataClass, TalentDataClassObject>(std::vector<TalentDataClass>(8));
    std::vector<EnemyDataClass> enemies(4);
    // Row 0 is flagged too, so the missing cell for it, checked later, can't be put down to the
    // flag.
    enemies[0].isInHandBook = enemies[2].isInHandBook = enemies[3].isInHandBook = true;
    s->dataEnemyM = Table<EnemyDataClass, EnemyDataClassObject>(enemies);
    hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    hub->sp_star0 = engine::Sprite{"star0"};
    hub->sp_star1 = engine::Sprite{"star1"};
    hub->sp_star2 = engine::Sprite{"star2"};
  }
  void TearDown() override {
    BackendClient::Get().SetTransport(nullptr);
    EngineTest::TearDown();
  }
  // Makes a new lobby root and builds the handbook under it; one frame then lets its components
  // start. Stage maps and saved lists that the cells should start from have to be written before
  // this call.
  UI_HandBook* Build() {
    root = engine::GameObject::Create<engine::RectTransform>("Lobby")->transform();
    LobbySceneBuilder::BuildHandBook(root);
    Frames(1);
    return UI_HandBook::me;
  }
  Stages& Map(const std::string& type, int line) { return s->dicHandBook_Type_Line_QIDOrStatus[type][line]; }
  static engine::GameObject* Box(UI_HandBookHead* head, const char* name) {
    return UIManager::GetChild(head->awakeBox->transform(), name)->gameObject();
  }
  static UI_HandBookAwakeBtn* Awaken(UI_HandBookHead* head) {
    return Box(head, "btn_levelUp")->GetComponent<UI_HandBookAwakeBtn>();
  }
  // "canAwake 1", "lockMe 2" or "over", with the need's shown stars and their tier sprite.
  std::string BoxShows(UI_HandBookHead* head) {
    if (Box(head, "over")->activeSelf()) return "over";
    // Whether the stage can be awakened shows in the x scale of this object, not in an active
    // flag.
    const bool can = Box(head, "canAwake(True)")->transform()->localScale.x > 0;
    engine::Transform* stars = Box(head, "stars")->transform();
    int shown = 0;
    std::string sprite;
    for (engine::Transform* star : stars->children())
      if (star->gameObject()->activeSelf()) ++shown, sprite = star->gameObject()->GetComponent<engine::Image>()->sprite.name;
    // A star's own flag can stay set while its parent is inactive, so a hidden row counts as no
    // stars; the tier is then left out as well.
    if (!stars->gameObject()->activeSelf()) shown = 0;
    std::string tier;
    for (int t = 0; t < 3; ++t)
      if (shown && sprite == hub->StarTierSprite(t).name) tier = " tier " + std::to_string(t);
    return std::string(can ? "canAwake " + std::to_string(Awaken(head)->_qID) : "lockMe") + ", " +
           std::to_string(shown) + " stars" + tier;
  }

  ScriptedTransport* net = nullptr;
  SaveManager* s = nullptr;
  UIManager* hub = nullptr;
  engine::Transform* root = nullptr;
};

TEST_F(HandBookTest, AGainRecordsOnlyTheStageItsStarReachesExactly) {
  UI_HandBook* book = Build();
  ASSERT_TRUE(book);
  EXPECT_FALSE(book->role_line_child.Find(10)) << "a summon has no cell";
  // The cases share one map and run in order, so the role 3 rows build on one another: star 1 sets
  // stage 0, star 3 adds stage 1, and stars 2 and 4 leave the map as it was. Talent 6 at star 4
  // sets stage 3 and fills 1 and 2 below it.
  struct Case {
    const char* type;
    int line, star;
    Stages stages;
  } cases[] = {
      {"role", 3, 1, Of({1, 0, 0, 0})},   {"role", 3, 2, Of({1, 0, 0, 0})}, {"role", 3, 3, Of({1, 1, 0, 0})},
      {"role", 3, 4, Of({1, 1, 0, 0})},   {"role", 4, 2, Of({0, 0, 0, 0})}, {"role", 5, 999, Of({0, 0, 0, 0})},
      {"talent", 6, 1, Of({1, 0, 0, 0})}, {"talent", 6, 4, Of({1, 1, 1, 1})}, {"talent", 7, 5, Of({0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.line) + " star " + std::to_string(c.star));
    // A reached stage also makes the stages below it reachable (talent 6 at star 4).
    UI_HandBook::ActiveOne(c.type, c.line, c.star);
    EXPECT_EQ(Map(c.type, c.line), c.stages);
  }
  EXPECT_FALSE(book->talent_line_child.at(6)->lockOBJ->activeSelf());
  EXPECT_TRUE(book->redPoint_Out->activeSelf());
  EXPECT_TRUE(book->redPoint_pageTalent->activeSelf());
  UI_HandBook::ActiveOne("role", 99, 1);
  UI_HandBook::ActiveOne("role", 10, 1);
  // Find is used instead of Map, whose subscript would insert the very line that must be missing.
  EXPECT_FALSE(s->dicHandBook_Type_Line_QIDOrStatus["role"].Find(99));
  EXPECT_FALSE(s->dicHandBook_Type_Line_QIDOrStatus["role"].Find(10)) << "a gain without a cell records nothing";
  EXPECT_TRUE(book->monster_line_child.at(2)->lockOBJ->activeSelf());
  UI_HandBook::ActiveOne("monster", 2, 0);
  EXPECT_FALSE(book->monster_line_child.at(2)->lockOBJ->activeSelf());
  EXPECT_FALSE(book->monster_line_child.Find(0)) << "enemy row 0 has no cell";
}

TEST_F(HandBookTest, TheBonusCountsEveryAwakenedStageAndProgressOnlyAnUnbrokenRun) {
  UI_HandBook* book = Build();
  book->ResetAttDataAndSlider_1();
  EXPECT_EQ(s->dic_handBookAtt_Float.at("damage"), 0);
  EXPECT_EQ(s->dic_handBookAtt_Float.at("skillDamage"), 0);
  // Three role stages hold a 2, at 0.01 each, which makes 0.03; the one talent stage gives 0.001.
  // Role 1 counts with its stage 1 although its stage 0 is merely reached, while AwakeProgress
  // stops at that gap and gives 0. Role 0 has an unbroken run of two out of four, hence 0.5.
  Map("role", 0) = Of({2, 2, 0, 0});
  Map("talent", 0) = Of({2, 0, 0, 0});
  Map("role", 1) = Of({1, 2, 0, 0});
  book->ResetAttDataAndSlider_1();
  EXPECT_FLOAT_EQ(s->dic_handBookAtt_Float.at("damage"), 0.03f);
  EXPECT_FLOAT_EQ(s->dic_handBookAtt_Float.at("skillDamage"), 0.001f);
  EXPECT_EQ(book->AwakeProgress("role", 1), 0) << "stage 1 above a merely reached stage 0";
  EXPECT_EQ(book->AwakeProgress("role", 0), 0.5f);
  EXPECT_EQ(book->AwakeProgress("role", 2), 0);
}

TEST_F(HandBookTest, TheStageBoxOffersTheHighestReachedStageAndAwakensItOnce) {
  Map("role", 12) = Of({2, 1, 0, 0});
  s->dic_ChKey_Level[12] = 1;
  UI_HandBook* book = Build();
  UI_HandBookHead* head = book->role_line_child.at(12).get();
  EXPECT_EQ(BoxShows(head), "canAwake 1, 3 stars tier 0");
  EXPECT_EQ(head->slider->value(), 0.25f);
  EXPECT_TRUE(book->redPoint_Out->activeSelf());
  Awaken(head)->BtnAwakeQuality();
  // The second press finds nothing left to awaken: the queue below must hold 12|1 once, line first
  // and stage second.
  Awaken(head)->BtnAwakeQuality();
  EXPECT_EQ(Map("role", 12), Of({2, 2, 0, 0}));
  EXPECT_EQ(BoxShows(head), "lockMe, 3 stars tier 1");
  EXPECT_EQ(head->slider->value(), 0.5f);
  EXPECT_EQ(PlayFabManager::me->readyDic_handBookType_LineOrqID.at("role"), std::vector<std::string>{"12|1"});
  EXPECT_FALSE(book->redPoint_Out->activeSelf()) << "no cell can awaken any more";
  EXPECT_FALSE(book->redPoint_pageRole->activeSelf());
  Map("role", 12) = Of({2, 2, 2, 2});
  book->ResetLeftQulaityBtn(head);
  head->ResetShow();
  EXPECT_EQ(BoxShows(head), "over");
  EXPECT_EQ(head->slider->value(), 1);
  // Completing lower stages: a reached stage 3 makes the stages below it reachable.
  Map("role", 2) = Of({0, 0, 0, 1});
  book->ResetLeftQulaityBtn(book->role_line_child.at(2).get());
  EXPECT_EQ(Map("role", 2), Of({1, 1, 1, 1}));
  Map("talent", 3) = Of({1, 0, 0, 0});
  UI_HandBookHead* talent = book->talent_line_child.at(3).get();
  book->ResetLeftQulaityBtn(talent);
  EXPECT_EQ(BoxShows(talent), "canAwake 0, 0 stars");
}

// Stage 3 awakened first: the reached stages below it stay on offer, each once.
TEST_F(HandBookTest, EachReachedStageStaysAwakenableAfterAHigherOne) {
  Map("role", 12) = Of({1, 1, 1, 2});
  s->dic_ChKey_Level[12] = 1;
  UI_HandBook* book = Build();
  UI_HandBookHead* head = book->role_line_child.at(12).get();
  book->ResetLeftQulaityBtn(head);
  EXPECT_EQ(BoxShows(head).substr(0, 10), "canAwake 2");
  // Each press awakens the highest stage still at 1, so the order is 2, 1, 0, and the queue
  // records the stages in that order.
  for (int i = 0; i < 3; ++i) Awaken(head)->BtnAwakeQuality();
  EXPECT_EQ(Map("role", 12), Of({2, 2, 2, 2}));
  EXPECT_EQ(BoxShows(head), "over");
  EXPECT_EQ(PlayFabManager::me->readyDic_handBookType_LineOrqID.at("role"),
            (std::vector<std::string>{"12|2", "12|1", "12|0"}));
}

TEST_F(HandBookTest, TheCloseUploadsTheQueueAndTheCaptionShowsTheBonus) {
  Map("role", 12) = Of({1, 0, 0, 0});
  Map("talent", 3) = Of({2, 1, 0, 0});
  UI_HandBook* book = Build();
  book->BtnOpenSet();
  EXPECT_TRUE(book->role_line_child.at(12)->gameObject()->activeSelf());
  Awaken(book->role_line_child.at(12).get())->BtnAwakeQuality();
  Awaken(book->talent_line_child.at(3).get())->BtnAwakeQuality();
  // The answer is scripted before the close, which sends the queue. An upload entry joins type,
  // line and stage, so the press on talent 3 becomes talent|3|1.
  net->Answer("HandBookQualityAwake", "[]");
  book->BtnCloseSet();
  Frames(5);
  EXPECT_EQ(net->Arg("HandBookQualityAwake", 0, "rc_awakeArr"), "['role|12|0','talent|3|1']");
  EXPECT_TRUE(PlayFabManager::me->readyDic_handBookType_LineOrqID.empty());
  EXPECT_FALSE(book->role_line_child.at(12)->gameObject()->activeSelf()) << "cells show only while open";

  struct Caption {
    const char* type;
    int awakened;
    const char* text;
  } captions[] = {{"role", 12, "L_att_dmgall+12%"}, {"talent", 7, "L_att_skilldmg+0.7%"}, {"role", 0, "L_att_dmgall+0%"}};
  for (const Caption& c : captions) {
    // The count is set by hand and the caption derives from it: 12 role stages at 1 percent give
    // 12%, 7 talent stages at 0.1 percent give 0.7%.
    book->type_awakeCount[c.type] = c.awakened;
    book->BtnPageSet(c.type);
    EXPECT_EQ(book->tx_atts->text(), c.text);
    EXPECT_TRUE(book->obj_attShow->activeSelf());
  }
  book->BtnPageSet("monster");
  EXPECT_FALSE(book->obj_attShow->activeSelf());
}

TEST_F(HandBookTest, EnemyCellsOpenByTheSeenListOrAllOnceTheLevelIsCleared) {
  platform::SaveStore::Save("HandBookActiveMonster", std::vector<int>{3});
  UI_HandBook* book = Build();
  EXPECT_TRUE(book->monster_line_child.at(2)->lockOBJ->activeSelf());
  EXPECT_FALSE(book->monster_line_child.at(3)->lockOBJ->activeSelf());
  engine::Object::DestroyImmediate(book->gameObject());
  // The saved list still holds just enemy 3, so it is this key that opens enemy 2. Its value is 0,
  // so having the key is enough.
  s->dic_levelOpen["3|40000"] = 0;
  book = Build();
  EXPECT_FALSE(book->monster_line_child.at(2)->lockOBJ->activeSelf());
}

TEST_F(HandBookTest, TheSummaryLaysItsRowsOutOneATenthOfASecondApartAfterAWhile) {
  auto* panel = engine::GameObject::Create<engine::RectTransform>("UI_HandBookAtt")->AddComponent<UI_HandBookAtt>();
  panel->grid = engine::GameObject::Create<engine::RectTransform>("grid", panel->transform());
  // Starting at 40 and 300 shows that the layout resets y to 0 and keeps x.
  panel->grid->transform()->localPosition = engine::Vector3(40, 300, 0);
  std::vector<StringStringDataClass> rows(3);
  for (int i = 0; i < 3; ++i) rows[i].string0 = "att " + std::to_string(i), rows[i].name = "value";
  panel->dataHandbookAtt = Table<StringStringDataClass, StringStringDataClassObject>(rows);
  const auto count = [&] { return panel->grid->transform()->childCount(); };
  Frames(10, 0.1f);  // 1.0 s
  EXPECT_EQ(count(), 0);
  Frames(8, 0.1f);  // 1.8 s: the first row, waiting its tenth
  EXPECT_EQ(count(), 1);
  Frames(1, 0.1f);
  EXPECT_EQ(count(), 2);
  Frames(5, 0.1f);
  ASSERT_EQ(count(), 3);
  // The expected height is 150 plus, for each row, its preferred text height and 82, so three rows
  // add 246 beyond their text.
  float height = 150;
  for (int i = 0; i < 3; ++i)
    height += panel->grid->transform()->GetChild(i)->gameObject()->GetComponent<engine::Text>()->preferredHeight() + 82;
  auto* rect = static_cast<engine::RectTransform*>(panel->grid->transform());
  EXPECT_FLOAT_EQ(rect->sizeDelta().y, height);
  EXPECT_EQ(rect->localPosition.x, 40);
  EXPECT_EQ(rect->localPosition.y, 0);
}

}  // namespace
