/*
 * Checks how UI_LevelPop fills itself from a level row: difficulty buttons, level identifier and
 * scene, drop icons with their counts, enemy heads, and the JinJi monster page. SetPopPannel is
 * the entry point of most tests; it puts its results into the pop-up's own fields and widgets, and
 * a press on the go-battle button is what carries them over to the shared SaveManager. The fixture
 * builds just the basic widgets, so tests that need table rows, templates or wave files make them
 * first. Several tests fill one pop-up more than once, so a fill must also undo what the one
 * before it left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/BundleManager.h"
#include "data/EnemyDataClass.h"
#include "data/TalentDataClass.h"
#include "data/WaveChildDataClass.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "growth/UI_TalentHome.h"
#include "levels/UI_JinJiMoWu.h"
#include "levels/UI_JinJiMoWuPoint.h"
#include "levels/UI_LevelPop.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"
#include "ui/UI_PopCom.h"
#include "ui/UI_WidthManager.h"

namespace {

// A pop-up with five drop icons (frame, spacer, picture, count and the three marks),
// three difficulty buttons (each with a text and a lock) and a go-battle button.
class LevelPopTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s = SaveManager::EnsureHolder();
    lobby = engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    auto* root = engine::GameObject::Create("Pop");
    pop = root->AddComponent<UI_LevelPop>();
    pop->iconGrid = engine::GameObject::Create("iconGrid", root->transform());
    for (int i = 0; i < 5; ++i) {
      auto* icon = engine::GameObject::Create("icon" + std::to_string(i), pop->iconGrid->transform());
      engine::GameObject::Create("frame", icon->transform())->AddComponent<engine::Image>();
      engine::GameObject::Create("spacer", icon->transform());
      engine::GameObject::Create("picture", icon->transform())->AddComponent<engine::Image>();
      engine::GameObject::Create("count", icon->transform())->AddComponent<engine::Text>();
      // The marks start inactive, so Mark() is true just for those that a fill has switched on.
      for (const char* mark : {"firstMark", "autoItemMark", "perMark"})
        engine::GameObject::Create(mark, icon->transform(), false);
    }
    for (int i = 0; i < 3; ++i) {
      auto* b = engine::GameObject::Create("diff" + std::to_string(i), root->transform());
      // The order of the two children matters: Lock() takes child 1 as the lock.
      engine::GameObject::Create("text", b->transform())->AddComponent<engine::Text>();
      engine::GameObject::Create("lock", b->transform());
      b->AddComponent<engine::Image>();
      pop->btn_diffs.emplace_back(b->AddComponent<engine::Button>());
    }
    pop->btn_goBattle = engine::GameObject::Create("btn_goBattle", root->transform());
    pop->btn_goBattle->AddComponent<engine::Button>();
  }

  // Makes a row from at most five drop texts: missing ones become "0", and a sixth would be cut
  // off. In its plain form a drop is item and count, as in "1|10"; further fields make it a
  // marked, weapon or talent drop.
  static LevelDataClass Row(std::vector<std::string> drops, int sceneID = 3) {
    LevelDataClass row;
    row.sceneID = sceneID;
    drops.resize(5, "0");
    row.item1 = drops[0], row.item2 = drops[1], row.item3 = drops[2], row.item4 = drops[3], row.item5 = drops[4];
    return row;
  }
  engine::GameObject* Icon(int i) const { return pop->iconGrid->transform()->GetChild(i)->gameObject(); }
  // The argument true lets it read the count of a hidden icon too.
  std::string Count(int i) const { return Icon(i)->GetComponentInChildren<engine::Text>(true)->text(); }
  // Searches the icon's direct children by name. A mark that does not exist reads as false, just
  // like one that is switched off, so the name has to match the one given in SetUp.
  bool Mark(int i, const char* mark) const {
    for (engine::Transform* t : Icon(i)->transform()->children())
      if (t->gameObject()->name() == mark) return t->gameObject()->activeSelf();
    return false;
  }
  engine::GameObject* Lock(int b) const { return pop->btn_diffs[b]->transform()->GetChild(1)->gameObject(); }
  engine::Button* Go() const { return pop->btn_goBattle->GetComponent<engine::Button>(); }

  SaveManager* s = nullptr;
  LobbyManager* lobby = nullptr;
  UI_LevelPop* pop = nullptr;
};

TEST_F(LevelPopTest, DifficultyButtonsFromLineFiveEachLockedUntilTheLowerIsCleared) {
  pop->SetPopPannel(Row({"1|10"}), 3, 1, LevelMode::Normal);
  for (int b = 0; b < 3; ++b) EXPECT_FALSE(pop->btn_diffs[b]->gameObject()->activeSelf());
  struct Case {
    const char* cleared;
    bool hardLocked, mareLocked;
  } cases[] = {{nullptr, true, true}, {"1|5", false, true}, {"2|5", false, false}};
  // The marks add up from case to case: the third has both "1|5" and "2|5".
  for (const Case& c : cases) {
    if (c.cleared) s->dic_levelOpen[c.cleared] = 3;
    pop->SetPopPannel(Row({"1|10"}), 5, 1, LevelMode::Normal);
    EXPECT_TRUE(pop->btn_diffs[1]->gameObject()->activeSelf());
    EXPECT_EQ(Lock(1)->activeSelf(), c.hardLocked) << (c.cleared ? c.cleared : "none");
    EXPECT_EQ(Lock(2)->activeSelf(), c.mareLocked) << (c.cleared ? c.cleared : "none");
  }
}

TEST_F(LevelPopTest, IdentifierAndSceneByMode) {
  struct Case {
    LevelMode mode;
    int line, difficulty;
    const char* id;
    int scene;
  } cases[] = {
      {LevelMode::Normal, 0, 2, "2|0", 16}, {LevelMode::Normal, 0, 3, "3|0", 16}, {LevelMode::Normal, 0, 1, "1|0", 3},
      {LevelMode::Normal, 1, 2, "2|1", 3},  {LevelMode::Challenge, 4, 2, "2|10004", 3},
      {LevelMode::PaTa, 7, 1, "1|20007", 3}, {LevelMode::XunHuan, 7, 2, "2|40007", 0},
      {LevelMode::ChongTu, 0, 0, "0|0", 3},
  };
  // One pop-up runs through the list, so the 16 of the first two cases must not stick: the third
  // has to come back to the row's 3.
  for (const Case& c : cases) {
    pop->SetPopPannel(Row({"1|10"}), c.line, c.difficulty, c.mode);
    EXPECT_EQ(pop->levelID, c.id);
    EXPECT_EQ(pop->sceneID, c.scene) << c.id;
  }
}

// A cleared Normal level halves its drops: 5 gives 2.5 and 3 gives 1.5, and both show as 2, the
// even neighbour. The Challenge numbers fit a factor of 1.002: 500 becomes 501, and 250 becomes
// 250.5, hence 250. An uncleared level shows the row's own count.
TEST_F(LevelPopTest, DropCountsOfClearedLevelsRoundHalvesToEven) {
  struct Case {
    LevelMode mode;
    const char* cleared;
    const char* drop;
    const char* shown;
  } cases[] = {
      {LevelMode::Normal, "1|2", "1|5", "2"},        {LevelMode::Normal, "1|2", "1|3", "2"},
      {LevelMode::Challenge, "1|10002", "1|500", "501"}, {LevelMode::Challenge, "1|10002", "1|250", "250"},
      {LevelMode::Normal, nullptr, "1|5", "5"},
  };
  for (const Case& c : cases) {
    s->dic_levelOpen.clear();
    if (c.cleared) s->dic_levelOpen[c.cleared] = 3;
    pop->SetPopPannel(Row({c.drop}), 2, 1, c.mode);
    EXPECT_EQ(Count(0), c.shown) << c.drop;
    // The drop list is keyed by the row's text but holds the count as shown, so "1|5" maps to 2
    // once the level is cleared.
    EXPECT_EQ(pop->getLevelItems.at(c.drop), std::stoi(c.shown));
  }
}

// The third field picks the mark: 888 a drop for the first clear, 777 an hourly one with its own
// count text, and 40 in this row one with perMark, which also sets b_havePerItem. A fourth field w
// makes a weapon, which gets an icon but no entry in the drop list.
TEST_F(LevelPopTest, MarkedDropsFirstClearPerHourAndWeapons) {
  const auto row = Row({"7|1|888", "1|100|777", "5|3|40", "2|4|1|w"});
  pop->SetPopPannel(row, 2, 1, LevelMode::Normal);
  EXPECT_TRUE(Icon(0)->activeSelf());
  EXPECT_TRUE(Mark(0, "firstMark"));
  EXPECT_EQ(Count(1), "+100/小时");
  EXPECT_TRUE(Mark(1, "autoItemMark"));
  EXPECT_TRUE(Mark(2, "perMark"));
  EXPECT_TRUE(Icon(3)->activeSelf()) << "a weapon on a level not yet cleared";
  EXPECT_FALSE(pop->getLevelItems.contains("2|4|1|w")) << "never counted";
  EXPECT_TRUE(pop->b_havePerItem);

  // The same row on the same pop-up after a clear: the first-clear drop and the weapon must lose
  // the icons they have just shown.
  s->dic_levelOpen["1|2"] = 3;
  pop->SetPopPannel(row, 2, 1, LevelMode::Normal);
  EXPECT_FALSE(Icon(0)->activeSelf());
  EXPECT_FALSE(pop->getLevelItems.contains("7|1|888"));
  EXPECT_FALSE(Icon(3)->activeSelf());
}

// At layer 7, items 1 and 2 go from 10 to 45 and item 45 goes to 31, which fits 1 + 0.5 x 7 and 1
// + 0.3 x 7. Item 9 has no bonus and stays at 10. The Season fill has to come second, as its 45
// rests on the first one's layer.
TEST_F(LevelPopTest, FamilyBonusesOfXunHuanAndSeasonPanels) {
  pop->settingMode = LevelMode::XunHuan;
  pop->SetPopPannel(Row({"1|10", "2|10", "45|10", "9|10"}), 7, 1, LevelMode::XunHuan);
  EXPECT_EQ(pop->getLevelItems.at("1|10"), 45);
  EXPECT_EQ(pop->getLevelItems.at("2|10"), 45);
  EXPECT_EQ(pop->getLevelItems.at("45|10"), 31);
  EXPECT_EQ(pop->getLevelItems.at("9|10"), 10);
  pop->settingMode = LevelMode::Season;
  pop->SetPopPannel(Row({"46|10", "4|10"}), 0, 1, LevelMode::Season);
  EXPECT_EQ(pop->getLevelItems.at("46|10"), 45) << "layer 7 kept from the XunHuan fill";
  EXPECT_EQ(pop->getLevelItems.at("4|10"), 11);
}

TEST_F(LevelPopTest, AFillLeavesTheIdleBattlesDropsAndThePressStoresThem) {
  // The drops of a battle that is still running. This list, the per-item flag and the mode are
  // shared, so a fill may change just the pop-up's own copies of them.
  s->getLevelItems = engine::OrderedMap<std::string, int>{};
  (*s->getLevelItems)["1|40"] = 40;
  s->b_levelHavePerItem = false;
  s->levelMode = LevelMode::XunHuan;
  s->dic_HaveItems[47] = 0;
  // The drop "47|1|50" sets the pop-up's own b_havePerItem, so the shared flag tells whether a
  // press has passed it on. Item 47 is also the ticket that the press asks for.
  auto row = Row({"1|500", "47|1|50"});
  row._ticketNeed = 1;
  pop->SetPopPannel(row, 0, 1, LevelMode::Normal);
  EXPECT_EQ(s->getLevelItems->size(), 1u);
  EXPECT_FALSE(s->b_levelHavePerItem);
  EXPECT_EQ(s->levelMode, LevelMode::XunHuan);

  Go()->onClick.Invoke();  // no ticket: nothing is stored
  EXPECT_EQ(s->levelMode, LevelMode::XunHuan);
  s->dic_HaveItems[47] = 1;
  // One ticket now meets the need of 1, and the press stores the mode, identifier, difficulty,
  // drops and flag together.
  Go()->onClick.Invoke();
  EXPECT_EQ(s->levelMode, LevelMode::Normal);
  EXPECT_EQ(s->_getLevelID, "1|0");
  EXPECT_EQ(s->_difficult, 1);
  EXPECT_EQ((*s->getLevelItems)["1|500"], 500);
  EXPECT_TRUE(s->b_levelHavePerItem);
}

// The listener count tells the two states apart: below user level 6 there is one listener, which
// shows the notice, and at level 6 there are two. The button is filled twice, so the 2 also shows
// that a fill removes the earlier listener; left in place, it would make 3.
TEST_F(LevelPopTest, JinJiBelowUserLevelSixOnlyShowsTheNotice) {
  auto* popCom = engine::GameObject::Create("PopCom")->AddComponent<UI_PopCom>();
  popCom->BuildDefaultWidgets();
  s->_userLevel = 5;
  s->dic_HaveItems[18] = 10;
  pop->SetPopPannel(Row({"1|10"}), 1, 1, LevelMode::JinJi);
  EXPECT_EQ(Go()->onClick.listenerCount(), 1);
  Go()->onClick.Invoke();
  // The notice shows the bare term, since this test sets up no translation for it.
  EXPECT_EQ(popCom->tx_des.text(), "L_jinji_tiaojian");
  EXPECT_NE(s->levelMode, LevelMode::JinJi);
  s->_userLevel = 6;
  pop->SetPopPannel(Row({"1|10"}), 1, 1, LevelMode::JinJi);
  EXPECT_EQ(Go()->onClick.listenerCount(), 2);
}

// Each enemy line is listed at its first appearance and unsorted: 3 comes before 1, and its repeat
// is neither listed nor counted. The empty text adds nothing. The third text then brings 2 and 4
// to 13, which makes thirteen, and 14 to 20 are cut off.
TEST_F(LevelPopTest, EnemyHeadsStopAtThirteenLinesInOrderOfAppearance) {
  auto children = std::make_shared<WaveChildDataClassObject>();
  children->Table = std::make_shared<WaveChildDataClassTable>();
  children->Table->Rows = std::make_shared<std::vector<WaveChildDataClass>>();
  for (const char* lines : {"3|1|3", "", "2|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20"}) {
    WaveChildDataClass c;
    c._enemyLines = lines;
    children->Table->Rows->push_back(c);
  }
  WaveDataClassObject wave;
  wave.Table = std::make_shared<WaveDataClassTable>();
  wave.Table->Rows = std::make_shared<std::vector<WaveDataClass>>();
  WaveDataClass w;
  w.waveChildData.asset = children;
  wave.Table->Rows->push_back(w);
  // The same children a second time, so repeats and the limit have to hold across waves too.
  wave.Table->Rows->push_back(w);
  EXPECT_EQ(UI_LevelPop::EnemyLinesOf(wave), (std::vector<int>{3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

// Wraps plain rows in the holder, table and row-vector layers of the data classes. The caller
// names Object and Table, since nothing in the argument tells them; Row can be deduced from the
// vector.
template <class Object, class Table, class Row>
std::shared_ptr<Object> Rows(std::vector<Row> rows) {
  auto holder = std::make_shared<Object>();
  holder->Table = std::make_shared<Table>();
  holder->Table->Rows = std::make_shared<std::vector<Row>>(std::move(rows));
  return holder;
}

TEST_F(LevelPopTest, TheJinJiPageShowsTheSelectedMonsterItsMapAndItsDeathBox) {
  auto* popCom = engine::GameObject::Create("PopCom")->AddComponent<UI_PopCom>();
  popCom->BuildDefaultWidgets();
  engine::Transform* t = pop->transform();
  pop->im_monster = engine::GameObject::Create("im_monster", t)->AddComponent<engine::Image>();
  auto* hpBox = engine::GameObject::Create("hpBox", t);
  pop->tx_remainHp = engine::GameObject::Create("tx_remainHp", hpBox->transform())->AddComponent<engine::Text>();
  // Kept in a local because the pop-up gets no pointer to it. The fill has to reach it through the
  // hierarchy, where it sits beside tx_remainHp under hpBox.
  auto* lv = engine::GameObject::Create("tx_lv", hpBox->transform())->AddComponent<engine::Text>();
  pop->tx_remainTime = engine::GameObject::Create("tx_remainTime", t)->AddComponent<engine::Text>();
  pop->tx_tipdes = engine::GameObject::Create("tx_tipdes", t)->AddComponent<engine::Text>();
  pop->tx_mapDes = engine::GameObject::Create("tx_mapDes", t)->AddComponent<engine::Text>();
  pop->tx_pointName = engine::GameObject::Create("tx_pointName", t)->AddComponent<engine::Text>();
  pop->slider_monHp = engine::GameObject::Create("slider_monHp", t)->AddComponent<engine::Slider>();
  pop->btn_callDeadReward = engine::GameObject::Create("btn_callDeadReward", t)->AddComponent<engine::Button>();

  auto* map = engine::GameObject::Create("UI_JinJiMoWu")->AddComponent<UI_JinJiMoWu>();
  // Scene type 1 goes with row 1 of the map table, the one given texts below; row 0 stays blank.
  // That row's 0.35 takes the place of [f1] as 35%.
  map->_sceneType = 1;
  map->_sceneLine = 3;
  StringStringDataClass mapRow;
  mapRow.string0 = "0.35";
  mapRow.string1 = "[f1] faster";
  s->dataJinJiAtt_Map = Rows<StringStringDataClassObject, StringStringDataClassTable>(
      std::vector<StringStringDataClass>{StringStringDataClass{}, mapRow});
  // Eight rows, 0 to 7, so point 7 is the last with a row of its own and point 8 lies past the
  // end.
  s->dataJinJiMoWu_DeadBoxReward = Rows<LevelStageRewardDataClassObject, LevelStageRewardDataClassTable>(
      std::vector<LevelStageRewardDataClass>(8));
  // The point carries its own widgets, and the page takes the monster's picture, hit points, level
  // and slider value from them.
  auto* pointGo = engine::GameObject::Create("point");
  auto* p = pointGo->AddComponent<UI_JinJiMoWuPoint>();
  p->_myID = 7;
  p->remainTimes = "1d 2h";
  p->tipdes = "tip";
  p->im_mosterHead = engine::GameObject::Create("head", pointGo->transform())->AddComponent<engine::Image>();
  p->im_mosterHead->sprite.name = "monster_7";
  p->tx_remainHP = engine::GameObject::Create("hp", pointGo->transform())->AddComponent<engine::Text>();
  p->tx_remainHP->SetText("120");
  p->tx_level = engine::GameObject::Create("lv", pointGo->transform())->AddComponent<engine::Text>();
  p->tx_level->SetText("lv30");
  p->slider_hp = engine::GameObject::Create("slider", pointGo->transform())->AddComponent<engine::Slider>();
  p->slider_hp->SetValue(0.25f);
  // The page finds its monster through the map's selected point, so this has to be set before the
  // fill.
  map->selectJinJiPoint = p;
  s->_userLevel = 6;
  // The point's damage board: another player's name as typed.
  pop->rankGrid = engine::GameObject::Create("rankGrid");
  auto* rankRow = engine::GameObject::Create("row", pop->rankGrid->transform());
  for (const char* cell : {"place", "name", "damage"})
    engine::GameObject::Create(cell, rankRow->transform())->AddComponent<engine::Text>();
  // rank_userIDs names the player, and rankHas holds the name and damage under the same id.
  p->rank_userIDs = {"pA"};
  p->rankHas = platform::backend::Json::parse(R"({"pA": {"username": "<b><i>Boss", "allDamage": 30}})");
  p->_allHp = 120;

  pop->SetPopPannel(Row({"1|10"}), 2, 1, LevelMode::JinJi);
  EXPECT_EQ(rankRow->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>()->parsedText(), "<b><i>Boss");
  EXPECT_EQ(pop->sceneID, 3);
  EXPECT_EQ(pop->im_monster->sprite.name, "monster_7");
  EXPECT_EQ(pop->tx_remainHp->text(), "120");
  EXPECT_EQ(lv->text(), "lv30");
  EXPECT_EQ(pop->tx_remainTime->text(), "1d 2h");
  EXPECT_EQ(pop->tx_tipdes->text(), "tip");
  EXPECT_FLOAT_EQ(pop->slider_monHp->value(), 0.25f);
  EXPECT_EQ(pop->tx_mapDes->text(), "35% faster");
  EXPECT_EQ(pop->tx_pointName->text(), "L_jinji_pointname") << "no [f1] in an untranslated term";

  // No death box: nothing opens; a box lists its items under the reward titles.
  pop->btn_callDeadReward->onClick.Invoke();
  EXPECT_NE(popCom->tx_title.text(), "L_jishajiangjin");
  // Set after the fill, so the next press has to read the box at that moment and not rely on what
  // the fill saw.
  p->deadbox = platform::backend::Json::parse(R"({"1": 300, "20": 5})");
  pop->btn_callDeadReward->onClick.Invoke();
  EXPECT_EQ(popCom->tx_title.text(), "L_jishajiangjin");
  EXPECT_EQ(popCom->tx_desTop.text(), "L_tongjigongxun");
  // A point past the reward table's rows has no box.
  popCom->tx_title.Set("");
  p->_myID = 8;
  pop->SetPopPannel(Row({"1|10"}), 2, 1, LevelMode::JinJi);
  pop->btn_callDeadReward->onClick.Invoke();
  // The box of 300 and 5 is still set on the point, so it is the missing table row that keeps the
  // window shut. The title was emptied beforehand, since the one from the last press would hide a
  // failure.
  EXPECT_EQ(popCom->tx_title.text(), "");
}

// Halves go to the even neighbour here too: 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and
// gives 38. Hit points of zero or less give 0 instead of the result of a division.
TEST_F(LevelPopTest, RankPercentOfAMonsterWithoutHitPointsIsZero) {
  struct Case {
    long long damage;
    float allHp;
    int percent;
  } cases[] = {{50, 200, 25}, {1, 8, 12}, {3, 8, 38}, {50, 0, 0}, {50, -4, 0}};
  for (const Case& c : cases) EXPECT_EQ(UI_LevelPop::RankPercent(c.damage, c.allHp), c.percent) << c.damage << "/" << c.allHp;
}

TEST_F(LevelPopTest, ADroppedTalentDescribesItselfAsABook) {
  // Three rows, because the drop "2|4|1|t" below names talent row 2.
  s->dataTalent = Rows<TalentDataClassObject, TalentDataClassObject::TableType, TalentDataClass>(std::vector<TalentDataClass>(3));
  (*s->dataTalent->Table->Rows)[2].name = "L_talent_2";
  (*s->dataTalent->Table->Rows)[2].des = "L_talent_des_2";
  engine::GameObject::Create("TalentHome")->AddComponent<UI_TalentHome>();
  // The fourth field t makes the drop a talent. SetUp puts no UI_Description on the icons, so the
  // one read below was attached by the fill.
  pop->SetPopPannel(Row({"2|4|1|t"}), 2, 1, LevelMode::Normal);
  ASSERT_TRUE(Icon(0)->activeSelf());
  auto* d = Icon(0)->GetComponent<UI_Description>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->type, "talentBook");
  EXPECT_EQ(d->_line, 2);
  EXPECT_EQ(d->btnName, "L_genghuan");
  EXPECT_EQ(d->des, "L_talent_2<br><#B5D1FF><size=85%>+0%L_talent_jichu0<br><#8A9D96>[L_xiaoguo]L_talent_des_2");
}

// A head per enemy line of the wave table; the row then fits its width to its heads once.
TEST_F(LevelPopTest, EnemyHeadsRefitTheirRowWidth) {
  using Json = nlohmann::json;
  engine::GameObject::Create("BundleManager")->AddComponent<BundleManager>()->b_lobbyAndDataNotUseBundle = true;
  // The row's waveData "lp/w_heads" leads to w_heads.json in this folder, and the waveChildData
  // "g_heads" inside it leads to the second file beside it.
  const auto dir = root_ / "data" / "Level" / "lp";
  std::filesystem::create_directories(dir);
  // Each stream is a temporary that ends with its statement, which flushes and closes the file
  // before SetEnemyHead reads it.
  std::ofstream(dir / "w_heads.json")
      << Json::array({{{"waveChildData", "g_heads"}, {"_waveGold", 0}, {"_waveRate", 40.0}, {"_newEnemyID", 0}}}).dump();
  std::ofstream(dir / "g_heads.json")
      << Json::array({{{"name", "g"},          {"_delayTime", 0.0},    {"_routeID", 0},         {"_enemyLines", "1|2|1"},
                       {"_level", 1},          {"_levelDiff2", 1},     {"_levelDiff3", 1},      {"_hpUp", 0.0},
                       {"_hpUpDiff2", 0.0},    {"_hpUpDiff3", 0.0},    {"_defenUp", 0.0},       {"_defenUpDiff2", 0.0},
                       {"_defenUpDiff3", 0.0}, {"_damageUp", 0.0},     {"_count", 1},           {"_gapTime", 0.2},
                       {"_climboutRouteID", 0}}})
             .dump();
  s->dataEnemyM = Rows<EnemyDataClassObject, EnemyDataClassObject::TableType, EnemyDataClass>(std::vector<EnemyDataClass>(3));
  (*s->dataEnemyM->Table->Rows)[2].des = "L_enemy_2";
  const char* kHead = "levelPopTestHead";
  // Skipped when the name is already registered. A head is created with a RectTransform, which
  // makes the cast below valid, and its width of 100 goes into the row width expected at the end.
  if (!engine::Templates::Has(kHead))
    engine::Templates::Register(kHead, [](const engine::Template& tmpl, engine::Transform* parent) {
      auto* head = engine::GameObject::Create<engine::RectTransform>(tmpl.name, parent);
      static_cast<engine::RectTransform*>(head->transform())->SetSizeDelta({100, 100});
      head->AddComponent<engine::Image>();
      head->AddComponent<engine::Button>();
      head->AddComponent<UI_Description>();
      return head;
    });
  pop->enemyHeadCach = engine::Templates::Make("enemyHead", kHead);
  pop->gridEnemyHeads = engine::GameObject::Create<engine::RectTransform>("gridEnemyHeads", pop->transform());
  auto* grid = static_cast<engine::RectTransform*>(pop->gridEnemyHeads->transform());
  // A width of 10 marks the row as not yet fitted. The fit replaces it and leaves the height of 80
  // alone.
  grid->SetSizeDelta({10, 80});
  pop->gridEnemyHeads->AddComponent<UI_WidthManager>();

  LevelDataClass row = Row({"1|10"});
  row.waveData = "lp/w_heads";
  pop->SetEnemyHead(row);
  ASSERT_EQ(grid->childCount(), 2);
  EXPECT_EQ(grid->GetChild(1)->gameObject()->GetComponent<UI_Description>()->des, "L_enemy_2");
  // Six frames still fall inside the delay, and twelve more go past it.
  Frames(6);
  EXPECT_EQ(grid->sizeDelta().x, 10) << "fitted after 0.2 s";
  Frames(12);
  EXPECT_FLOAT_EQ(grid->sizeDelta().x, 100 * 2 * UI_WidthManager::kWidthFactor);
  EXPECT_EQ(grid->sizeDelta().y, 80);
}

}  // namespace
