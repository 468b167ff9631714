/*
 * Loads the lobby scene from its registered builder and checks that its parts are wired to one
 * another, by reading fields and by pressing the scene's own buttons. The fixture creates the save
 * holder first and then registers the scenes; each test then calls LoadLobby, which also runs a
 * frame. Screens are reached through static me pointers, object names and the fields of
 * LobbyManager. A panel counts as open when its anchored x is 0 and as closed at other values.
 * Tests that involve the battle register its scenes before they load the lobby.
 */
#include <gtest/gtest.h>

#include "battle/hud/UI_InfoSkill.h"

#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/UI_WaveTips.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "growth/UI_TalentHome.h"
#include "levels/LevelBoxGridShow.h"
#include "engine/physics/Collider.h"
#include "levels/UI_JinJiMoWu.h"
#include "levels/UI_JinJiMoWuPoint.h"
#include "levels/UI_JinJi_SceneType.h"
#include "levels/UI_LevelBtnSelect.h"
#include "levels/UI_Level.h"
#include "levels/UI_LevelPop.h"
#include "heroes/UI_Bag.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_TankAttShow.h"
#include "heroes/UI_TeamEdit.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/MapCubeParent.h"
#include "lobby/LobbyGuidePoint.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySceneBuilder.h"
#include "lobby/UI_ChatBarrage.h"
#include "lobby/UI_Loading.h"
#include "lobby/UI_NewGameMask.h"
#include "store/UI_Store.h"
#include "growth/UI_TalentBox.h"
#include "social/UI_UserLvUp.h"
#include "state/SaveManager.h"
#include "ui/UIEffectManager.h"
#include "ui/UI_WidthManager.h"
#include "ui/UIManager.h"
#include "ui/UI_GetWay.h"

namespace {

// Gives null both for an empty panel reference and for a panel without the component, so one
// ASSERT_TRUE on the result covers both cases.
UI_LevelPop* PopOf(const engine::Ref<engine::GameObject>& panel) {
  return panel ? panel->GetComponent<UI_LevelPop>() : nullptr;
}

class LobbySceneTest : public engine::testing::EngineTest {
 protected:
  // The holder has to exist before a lobby is built, since tests and screens work on
  // SaveManager::me. Registering only makes the scenes known; nothing is built until LoadLobby
  // runs.
  void SetUp() override {
    EngineTest::SetUp();
    SaveManager::EnsureHolder();
    LobbySceneBuilder::RegisterScenes();
  }
  // The extra frame lets the new components start; ExpectLobbyHalf asserts started() right after
  // this call. Calling it again while a lobby stands builds a fresh one, so raw pointers taken
  // before the second call must not be used after it.
  static void LoadLobby() {
    engine::SceneManager::LoadScene(LobbySceneBuilder::kLobbyScene);
    Frames(1);
  }
  // Panels are shown and hidden by moving them, not by switching them active, so the tests read
  // the anchored x. The cast is unchecked: pass only objects whose transform is a RectTransform.
  static float X(engine::GameObject* panel) {
    return static_cast<engine::RectTransform*>(panel->transform())->anchoredPosition().x;
  }
};

// The lobby half wires every screen its controller and its pop-ups reach.
void ExpectLobbyHalf() {
  // An ASSERT in this helper returns from the helper alone, and the calling test goes on with its
  // next line. Each group therefore asserts the pointers it is about to follow and uses EXPECT for
  // the rest, so that one run reports as many broken links as possible.
  LobbyManager* lobby = LobbyManager::me;
  ASSERT_TRUE(lobby && lobby->started());
  ASSERT_TRUE(lobby->ui_loading && lobby->ui_loading->GetComponent<UI_Loading>());
  EXPECT_FALSE(lobby->ui_loading->activeSelf()) << "the lobby hides its loading screen";
  ASSERT_TRUE(lobby->ui_ChatBarrage && lobby->ui_ChatBarrage->GetComponent<UI_ChatBarrage>());
  EXPECT_TRUE(UI_ChatBarrage::me->b_Off) << "off until 1|40029 is cleared";
  EXPECT_TRUE(lobby->ui_UserLvUp && lobby->ui_UserLvUp->GetComponent<UI_UserLvUp>());
  EXPECT_TRUE(lobby->tx_userID && lobby->tx_havePTTicket && lobby->btn_TeamEdit);
  EXPECT_TRUE(UIManager::uiManager && UI_GetWay::me && UI_JinJiMoWu::me && UI_JinJiMoWu::me->btn_return);
  // The interface parts other screens reach through the hub: tooltip, picture tip,
  // effect hub and the rotation-lock switch.
  EXPECT_TRUE(UIManager::uiManager->descriptionPannel);
  EXPECT_TRUE(UIManager::uiManager->infoImageTip);
  EXPECT_TRUE(UIManager::uiManager->ison_autoFilip);
  EXPECT_TRUE(UIEffectManager::me);

  // The chained && stops at the first null, so UI_Level::me is tested before its buttons are read.
  // The pop-up checked below is the one the level map itself holds; the four other modes have
  // panels of their own on the lobby.
  ASSERT_TRUE(UI_Level::me && UI_Level::me->btn_diffHard && UI_Level::me->btn_diffMare && UI_Level::me->btn_return &&
              UI_Level::me->btn_goModeReturn);
  UI_LevelPop* pop = PopOf(UI_Level::me->pannel_PopLevel);
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->iconGrid->transform()->childCount(), 5);
  EXPECT_EQ(pop->btn_diffs.size(), 3u);
  EXPECT_EQ(pop->starFactors.size(), 3u);
  EXPECT_TRUE(pop->btn_goBattle && UIManager::GetChild(pop->btn_goBattle->transform(), "needCount"));
  EXPECT_TRUE(pop->gridEnemyHeads && pop->gridEnemyHeads->GetComponent<UI_WidthManager>())
      << "the enemy row fits its width to its heads";
  EXPECT_TRUE(pop->enemyHeadCach && pop->gridEnemyHeads && pop->miniMap && pop->tx_levelPointName &&
              pop->tx_needTicket && pop->btn_return);

  // Each row ties a pop-up panel to the mode it must be set to. The panel is held by reference to
  // the lobby's own field, so the rows are good only while that lobby stands. A new mode with its
  // own panel needs a row here to be covered.
  struct Family {
    const engine::Ref<engine::GameObject>& panel;
    LevelMode mode;
  } families[] = {{lobby->lv_chongTuPannel, LevelMode::ChongTu},
                  {lobby->lv_paTaPannel, LevelMode::PaTa},
                  {lobby->lv_seasonPannel, LevelMode::Season},
                  {lobby->lv_jinjiMoWuPannel, LevelMode::JinJi}};
  for (const Family& f : families) {
    ASSERT_TRUE(PopOf(f.panel));
    EXPECT_EQ(PopOf(f.panel)->settingMode, f.mode);
  }
  UI_LevelPop* jinji = PopOf(lobby->lv_jinjiMoWuPannel);
  EXPECT_TRUE(jinji->im_monster && jinji->tx_remainHp && jinji->slider_monHp && jinji->btn_callDeadReward &&
              jinji->rankGrid && jinji->tx_mapDes && jinji->tx_pointName);

  // Ac_Reset is a static hook that the strip fills in itself, so a set hook shows that the strip
  // was built and has registered, without searching the scene for it.
  ASSERT_TRUE(LevelBoxGridShow::Ac_Reset) << "the XunHuan strip publishes its rebuild";
}

TEST_F(LobbySceneTest, SceneOneHoldsTheLobbyPartsAndItsDoorsOpenThePanels) {
  LoadLobby();
  ExpectLobbyHalf();
  LobbyManager* lobby = LobbyManager::me;
  // Reading x before and after the door is pressed is what gives the second check its meaning: a
  // map that already stood at 0 would pass it without any door working.
  engine::GameObject* map = lobby->LevelPannel.get();
  ASSERT_TRUE(map);
  EXPECT_NE(X(map), 0) << "closed panels wait off screen";
  lobby->GuideTolevelModePannel(LevelMode::Normal);
  EXPECT_EQ(X(map), 0) << "the Normal door opens the level map";

  // The pop-up's difficulty buttons reach its switch: hard of an uncleared line 5 is refused.
  UI_LevelPop* pop = PopOf(UI_Level::me->pannel_PopLevel);
  LevelDataClass row;
  pop->SetPopPannel(row, 5, 1, LevelMode::Normal);
  pop->btn_diffs[1]->onClick.Invoke();
  EXPECT_EQ(pop->levelID, "1|5") << "the pop-up keeps the normal difficulty";
}

// Checks the JinJi map in three stages: its fields, a point and a line made from its templates,
// and the collider areas with their markers. Only then is the door pressed, because that press
// starts a fetch and raises the waiting mask.
TEST_F(LobbySceneTest, TheJinJiMapStandsWholeAndItsDoorOpensItAndFetches) {
  LoadLobby();
  UI_JinJiMoWu* map = UI_JinJiMoWu::me;
  ASSERT_TRUE(map);
  EXPECT_TRUE(map->pointParent && map->homePoint && map->rizhiGrid && map->obj_isTrigger && map->slider_hp &&
              map->tx_remainHomeHP && map->tx_enemyRemain && map->tx_topTip && map->tx_topTile && map->tx_topGetPer &&
              map->sctype_shenlin && map->sctype_shenlinNght && map->btn_return);
  EXPECT_TRUE(map->tx_haveTicket && map->tx_rewardBoxTip && map->btn_overRewardBox && map->btn_oneMonsterDeadBoxReward &&
              map->btn_addCount && map->showEndRank && map->tx_showEndRank1 && map->tx_showEndRank2 &&
              map->tx_showEndRank3 && map->music_jinji && map->music_lobby);
  EXPECT_TRUE(UIManager::GetChild(map->btn_overRewardBox->transform(), "redPoint"));
  EXPECT_FALSE(map->tx_rizhis.empty());
  // Anchors are found by child index, so point 30 needs indices 0 to 30, which makes 31 children.
  // The GetChild(30) below relies on this count.
  EXPECT_GE(map->pointParent->transform()->childCount(), 31) << "point 30 has its anchor";
  // A point made from the template is the level button of a JinJi battle.
  engine::GameObject* point = engine::Templates::Instantiate(map->LevelPointCach, map->pointParent->transform()->GetChild(30));
  // The same object must carry both components: one shows the point on the map, the other makes it
  // a level button, and its levelMode decides which kind of battle it stands for.
  ASSERT_TRUE(point && point->GetComponent<UI_JinJiMoWuPoint>() && point->GetComponent<UI_LevelBtnSelect>());
  EXPECT_EQ(point->GetComponent<UI_LevelBtnSelect>()->levelMode, LevelMode::JinJi);
  EXPECT_TRUE(point->GetComponent<UI_JinJiMoWuPoint>()->slider_hp && point->GetComponent<UI_JinJiMoWuPoint>()->obj_rankTop);
  EXPECT_TRUE(engine::Templates::Instantiate(map->lineCach, point->transform()));
  // The areas the probe finds: solid boxes on layer 13 under scene-type markers.
  int areas = 0;
  // The marker is looked up on the direct parent of each box, so a box nested one level deeper
  // fails here. The marker must also have data lines, since an area without them would lead to no
  // data.
  for (auto* box : map->gameObject()->GetComponentsInChildren<engine::BoxCollider>(true)) {
    EXPECT_EQ(box->gameObject()->layer, 13);
    EXPECT_FALSE(box->isTrigger);
    UI_JinJi_SceneType* marker = box->transform()->parent()->gameObject()->GetComponent<UI_JinJi_SceneType>();
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->_dataLines.empty());
    ++areas;
  }
  // Without this count the loop above would pass on a map with no boxes at all.
  EXPECT_GT(areas, 0);

  ASSERT_FALSE(LobbyManager::me->guideTo_JinJi.empty());
  // No frame runs between the press and the checks, so both effects must happen inside the click
  // itself: the panel moves to 0 and the wait mask goes up while the fetch is still unanswered.
  LobbyManager::me->guideTo_JinJi[0]->onClick.Invoke();
  EXPECT_EQ(X(map->gameObject()), 0);
  EXPECT_TRUE(UIManager::openWait) << "the door fetches the event under the mask";
}

TEST_F(LobbySceneTest, TheChongTuPageStandsAndTheTowerDoorBuildsItsGridOnce) {
  LoadLobby();
  LobbyManager* lobby = LobbyManager::me;
  UI_LevelPop* chongTu = PopOf(lobby->lv_chongTuPannel);
  ASSERT_TRUE(chongTu);
  EXPECT_EQ(chongTu->heads_normal.size(), 5u);
  EXPECT_EQ(chongTu->heads_hard.size(), 5u);
  EXPECT_TRUE(chongTu->btn_chongNormal && chongTu->btn_chongHard && chongTu->tx_remainCount &&
              chongTu->tx_reaminChongTuTime && chongTu->transform()->Find("chongTuPage/btn_addCount"));
  // Three layers, none cleared: the first open and selected, the second locked.
  auto layers = std::make_shared<LevelDataClassObject>();
  // The object, its table and the rows are separate shared pointers, and each level has to be
  // filled before the next can be reached. The three rows are default ones, which stand for layers
  // not yet cleared.
  layers->Table = std::make_shared<LevelDataClassTable>();
  layers->Table->Rows = std::make_shared<std::vector<LevelDataClass>>(3);
  // The data must be in place before the tower's door is used, because the grid is built from it
  // at that moment and not when the lobby loads. The check for 0 children below pins this down.
  SaveManager::me->dataLevelPataM = layers;
  UI_LevelPop* tower = PopOf(lobby->lv_paTaPannel);
  ASSERT_TRUE(tower && tower->btnGrid);
  EXPECT_EQ(tower->btnGrid->transform()->childCount(), 0) << "built when the tower first opens";
  // The door is used twice on purpose: a grid built anew on each opening without clearing would
  // hold 4 buttons. With three uncleared rows it holds 2, the open first layer and the locked
  // second, while the third gets no button. The selected id 1|20000 is the first layer.
  lobby->GuideTolevelModePannel(LevelMode::PaTa);
  lobby->GuideTolevelModePannel(LevelMode::PaTa);
  EXPECT_EQ(tower->btnGrid->transform()->childCount(), 2);
  EXPECT_EQ(tower->levelID, "1|20000");
}

// Both builders have a share in scene 1. SetUp has registered the lobby, the battle scenes are
// added after it, and the lobby half must still come out complete.
TEST_F(LobbySceneTest, TheMainSceneKeepsItsLobbyHalfOnceTheBattleScenesJoin) {
  BattleSceneBuilder::RegisterScenes();
  LoadLobby();
  ExpectLobbyHalf();
  // The battle's level-up panel levels and reads through the lobby's hub, which wakes
  // after the battle interface's unshown editor.
  ASSERT_TRUE(UI_TeamEdit::me && UI_TeamEdit::me->LeftPannel && UI_TeamEdit::me->attPannel);
  auto* att = UI_TeamEdit::me->attPannel->GetComponent<UI_TankAttShow>();
  EXPECT_TRUE(att && att->att_hp && att->att_damageWL && att->att_damageYS && att->att_range && att->att_rateTime);
  // A new build of scene 1 replaces the lobby with the scene.
  engine::Ref<LobbyManager> first(LobbyManager::me);
  LoadLobby();
  EXPECT_FALSE(first);
  ExpectLobbyHalf();
}

TEST_F(LobbySceneTest, TheItemBagIsTheOneRewardReaderAndItsDoorAndCloseShowAndHideIt) {
  LoadLobby();
  engine::GameObject* root = engine::GameObject::Find(LobbySceneBuilder::kLobbySceneName);
  ASSERT_TRUE(root);
  // The count covers everything under the scene's root, so a second UI_Bag added to any screen
  // fails here, even if it is never opened.
  EXPECT_EQ(root->GetComponentsInChildren<UI_Bag>(true).size(), 1u) << "the equipment screens read through it";
  engine::GameObject* panel = engine::GameObject::Find(std::string(LobbySceneBuilder::kLobbySceneName) + "/PageCanvas/UI_Bag");
  ASSERT_TRUE(panel);
  auto* bag = panel->GetComponent<UI_Bag>();
  ASSERT_TRUE(bag && bag->gridGemChild && bag->gridWeapon && bag->gridDevice && bag->btn_pageFirst);
  // A static hook that must be set as soon as the lobby is loaded, before the bag is opened for
  // the first time; the door is pressed only below.
  EXPECT_TRUE(UI_Bag::Ac_CreatLocalAndShowMoreTypeItems);
  engine::GameObject* door = engine::GameObject::Find(std::string(LobbySceneBuilder::kLobbySceneName) + "/PageCanvas/btn_bag");
  ASSERT_TRUE(door);
  // The open flag and the position are checked together in both directions, because they are
  // separate state: a panel could move without its flag changing, or the reverse.
  door->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(bag->iAmOpen);
  EXPECT_EQ(X(panel), 0);
  panel->transform()->Find("btn_close")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(bag->iAmOpen);
  EXPECT_NE(X(panel), 0);
}

TEST_F(LobbySceneTest, TheHeroBagTakesGrantsAndItsDoorAndCloseShowAndHideIt) {
  LoadLobby();
  // Heroes are granted through these static hooks, so they have to be set while the bag is still
  // closed. The test reads them before it presses the door.
  EXPECT_TRUE(UI_ChBag::Action_CreatRoleAndShow && UI_ChBag::Action_CreatNewRole && UI_ChBag::Action_ResetChHead);
  engine::GameObject* panel = engine::GameObject::Find("UI_ChBag");
  ASSERT_TRUE(panel);
  auto* bag = panel->GetComponent<UI_ChBag>();
  ASSERT_TRUE(bag && bag->btn_inChBag && bag->btn_close && bag->obj_BigBG);
  bag->btn_inChBag->onClick.Invoke();
  EXPECT_TRUE(bag->iAmOpen);
  EXPECT_EQ(X(panel), 0);
  EXPECT_TRUE(bag->obj_BigBG->activeSelf());
  // The hub's left-pane close reaches the bag's close button.
  UI_ChBag::Action_BtnClose();
  EXPECT_FALSE(bag->iAmOpen);
  EXPECT_NE(X(panel), 0);
  EXPECT_FALSE(bag->obj_BigBG->activeSelf());
}

// Guide step 1's player-skill panel: its button plays the skill box in and opens the
// battle's two-page skill tutorial; the first page's button turns to the second.
TEST_F(LobbySceneTest, ThePlayerSkillPanelsButtonOpensTheSkillTutorial) {
  BattleSceneBuilder::RegisterScenes();
  // Registers scene 1 again, under the index and name used in SetUp, with a builder that puts up
  // the battle interface and then the lobby. The guide needs both: its panel is in the lobby, and
  // the tutorial it opens is under GameManager.
  engine::SceneManager::AddScene(LobbySceneBuilder::kLobbyScene, LobbySceneBuilder::kLobbySceneName, [] {
    engine::Templates::Instantiate(engine::Templates::Make("BattleUI", "ui.battleui"));
    LobbySceneBuilder::BuildLobby();
  });
  LoadLobby();
  ASSERT_TRUE(LobbyGuidePoint::me && GameManager::gameManager);
  // The guide is started directly at step 1, and the ten frames give it time to bring its panel up
  // before the panel is read.
  LobbyGuidePoint::me->ShowGuide(1);
  Frames(10);
  engine::GameObject* panel = LobbyGuidePoint::me->obj_showUserSkillPannel.get();
  ASSERT_TRUE(panel && panel->activeSelf());
  engine::Transform* button = panel->transform()->Find("btn_showUserSkill");
  ASSERT_NE(button, nullptr);
  button->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(panel->activeSelf());
  // The tutorial is searched for below the GameManager's transform, so this also shows that the
  // lobby's button reached the battle's own screen.
  engine::Transform* at = UIManager::GetChild(GameManager::gameManager->transform(), "UI_InfoSkill");
  ASSERT_NE(at, nullptr);
  auto* info = at->gameObject()->GetComponent<UI_InfoSkill>();
  ASSERT_TRUE(info && at->gameObject()->activeSelf());
  EXPECT_TRUE(info->info1->activeSelf());
  EXPECT_FALSE(info->info2->activeSelf());
  info->info1->transform()->Find("btn_next")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(info->info2->activeSelf());
  // closeReady is read after the second page is up; the pages are turned by the first page's own
  // button, not by setting the flag.
  EXPECT_TRUE(info->closeReady);
}

// Scene 1's guide data: step 2 walks over the idle battle's wave counter, gold
// counter and hero heads, step 3 points at the editor's level-up button, and the
// locks over the lobby's doors carry their keys, mode names and guide steps.
TEST_F(LobbySceneTest, TheGuideTargetsAndLocksStandOnTheirButtons) {
  // The main scene: the battle interface stands before the lobby.
  BattleSceneBuilder::RegisterScenes();
  engine::SceneManager::AddScene(LobbySceneBuilder::kLobbyScene, LobbySceneBuilder::kLobbySceneName, [] {
    // The field's first table cell, which the first-battle hero button follows.
    auto* cells = engine::GameObject::Create("MapCubeParent")->AddComponent<MapCubeParent>();
    cells->tableMapCubeParent = engine::GameObject::Create("tableMapCubeParent", cells->transform())->transform();
    MapCube::NewCell("P=1", "Table", cells->tableMapCubeParent.get());
    engine::Templates::Instantiate(engine::Templates::Make("BattleUI", "ui.battleui"));
    LobbySceneBuilder::BuildLobby();
  });
  LoadLobby();
  ASSERT_TRUE(LobbyGuidePoint::me);
  GameManager* gm = GameManager::gameManager;
  ASSERT_TRUE(gm && gm->uI_WaveTip && gm->uI_WaveTip->tx_waveInBattle && gm->point_GoldEndPoint && gm->dragHeadBox);
  // Order matters in this list, because guide[2] is compared index by index. Three targets fill
  // indices 0 to 2, which leaves index 3 for the hero button. The size is asserted first so that
  // the loop cannot read past the end.
  const std::vector<engine::GameObject*> step2 = {gm->uI_WaveTip->tx_waveInBattle->gameObject(),
                                                  gm->point_GoldEndPoint->gameObject(), gm->dragHeadBox->gameObject()};
  ASSERT_EQ(LobbyGuidePoint::me->guide[2].size(), step2.size()) << "the hero button goes in at index 3";
  for (std::size_t i = 0; i < step2.size(); ++i) {
    EXPECT_EQ(LobbyGuidePoint::me->guide[2][i].get(), step2[i]) << i;
    EXPECT_FALSE(step2[i]->GetComponent<engine::Button>()) << i << ": pressing it through the guide does nothing";
  }
  // Each target needs its own description at the same index, so the two lists must have equal
  // length. Adding a target to step 2 means adding a text too.
  EXPECT_EQ(LobbyGuidePoint::me->des_guide[2].size(), step2.size());
  // The search goes through levelUpBox first, so the button found is the one inside that box and
  // not just any object of that name under the lobby.
  engine::Transform* box = UIManager::GetChild(LobbyManager::me->transform(), "levelUpBox");
  engine::Transform* up = box ? UIManager::GetChild(box, "btn_levelUp") : nullptr;
  ASSERT_TRUE(up);
  ASSERT_EQ(LobbyGuidePoint::me->guide[3].size(), 1u);
  EXPECT_EQ(LobbyGuidePoint::me->guide[3][0].get(), up->gameObject());
  // Step 5 brings the summon button back and presses through it.
  engine::Transform* summon = UIManager::GetChild(LobbyManager::me->transform(), "Btn_GaChaRole");
  ASSERT_TRUE(summon);
  EXPECT_EQ(LobbyGuidePoint::me->obj_Btn_GaChaRole.get(), summon->gameObject());
  ASSERT_EQ(LobbyGuidePoint::me->guide[5].size(), 1u);
  EXPECT_EQ(LobbyGuidePoint::me->guide[5][0].get(), summon->gameObject());
  ASSERT_TRUE(LobbyGuidePoint::me->obj_skillBox) << "the battle's player-skill box";
  EXPECT_EQ(LobbyGuidePoint::me->obj_skillBox->name(), "skillBox");
  // The first-battle hero button waits hidden over the field's first table cell.
  ASSERT_TRUE(LobbyGuidePoint::me->btn_firstGameBtn);
  EXPECT_FALSE(LobbyGuidePoint::me->btn_firstGameBtn->gameObject()->activeSelf());
  ASSERT_TRUE(LobbyGuidePoint::me->firstGameCube);
  EXPECT_EQ(LobbyGuidePoint::me->firstGameCube->gameObject()->name(), "P=1");

  // One row per door: the button's name, then the values its newGameMask child must carry. An
  // empty string or a 0 is checked as well, so a lock that gains a mode name or guide step by
  // mistake fails. In this table only btn_inChBag has a guide step, 14.
  struct Lock {
    const char* door;
    const char* key;
    const char* keyB;
    const char* mode;
    int guideID;
  } locks[] = {{"btn_talentHome", "1|3", "", "L_mode_talent", 0},
               {"btn_rename", "1|1:1|2", "1|4", "", 0},
               {"btn_inChBag", "1|2", "", "L_mode_herobag", 14},
               {"Btn_GaChaRole", "1|0", "", "L_mode_summon", 0},
               // The first level button of Challenge types 1 and 2.
               {"btn_chall3", "1|4", "", "", 0},
               {"btn_chall6", "1|9", "", "", 0}};
  for (const Lock& l : locks) {
    engine::Transform* door = UIManager::GetChild(LobbyManager::me->transform(), l.door);
    // The mask is looked up below its own door, because several doors have a child with this same
    // name. Each failure message prints the door, since all rows share the same checks.
    engine::Transform* over = door ? UIManager::GetChild(door, "newGameMask") : nullptr;
    auto* mask = over ? over->gameObject()->GetComponent<UI_NewGameMask>() : nullptr;
    ASSERT_TRUE(mask) << l.door;
    EXPECT_EQ(mask->levelID, l.key) << l.door;
    EXPECT_EQ(mask->levelID_BTEST, l.keyB) << l.door;
    EXPECT_EQ(mask->modeName, l.mode) << l.door;
    EXPECT_EQ(mask->_guideID, l.guideID) << l.door;
  }
}

// The battle's heroes read the talent recommendations through the list, so
// the list goes along into a battle and the next lobby takes it back.
TEST_F(LobbySceneTest, TheTalentListOutlivesTheLobbyAndComesBackToTheNextOne) {
  BattleSceneBuilder::RegisterScenes();
  LoadLobby();
  engine::Ref<UI_TalentHome> kept(UI_TalentHome::me);
  ASSERT_TRUE(kept);
  // A recognisable entry, 35 with the list {2}, goes in before the battle. Finding it again in
  // scene 2 shows that the data survived, not just that some list exists there.
  kept->dic_talentLine_Recomlines[35] = {2};
  LobbyManager::me->StartCoroutine(LobbyManager::me->LoadToSceneIE(2));
  // Loading is a coroutine spread over frames, so the loop waits for scene 2 but gives up after
  // 600 frames. The ASSERT after it tells a finished load from one that ran out of frames.
  for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().buildIndex != 2; ++i) Frames(1);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 2);
  ASSERT_TRUE(kept);
  EXPECT_EQ(UI_TalentHome::me, kept.get());
  EXPECT_EQ(kept->dic_talentLine_Recomlines.at(35), std::vector<int>{2});

  // Coming from the battle, the new lobby must take over the kept list: same object, now under the
  // lobby's root, and still opened by the new lobby's door.
  LoadLobby();
  ASSERT_TRUE(kept);
  EXPECT_EQ(UI_TalentHome::me, kept.get()) << "one list, not a second";
  EXPECT_EQ(kept->transform()->root()->gameObject()->name(), LobbySceneBuilder::kLobbySceneName);
  engine::GameObject* door = engine::GameObject::Find(std::string(LobbySceneBuilder::kLobbySceneName) + "/PageCanvas/btn_talentHome");
  ASSERT_TRUE(door);
  door->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(kept->b_iAmOpen);
  EXPECT_EQ(X(kept->gameObject()), 0);

  // A lobby built again in place builds its own list.
  LoadLobby();
  EXPECT_FALSE(kept);
  ASSERT_TRUE(UI_TalentHome::me);
  EXPECT_EQ(UI_TalentHome::me->transform()->root()->gameObject()->name(), LobbySceneBuilder::kLobbySceneName);
}

// The shop's ad boxes, talent cells and Season return are wired in scene 1.
TEST_F(LobbySceneTest, TheShopReadsItsAdBoxesAndTalentCellsAndReturnsToTheSeasonPopUp) {
  LoadLobby();
  UI_Store* store = UI_Store::me;
  ASSERT_TRUE(store);
  // The two boxes differ by their type id, so swapping the two fields would be caught by the
  // checks below.
  ASSERT_TRUE(store->adBox_1 && store->adBox_2);
  EXPECT_EQ(store->adBox_1->myTypeID, "ADBox");
  EXPECT_EQ(store->adBox_2->myTypeID, "ADBox_2");
  ASSERT_TRUE(store->gridTalent);
  EXPECT_EQ(store->gridTalent->childCount(), 4);
  for (engine::Transform* cell : store->gridTalent->children()) EXPECT_TRUE(cell->gameObject()->GetComponent<UI_TalentBox>());

  auto* lobby = engine::GameObject::Find(LobbySceneBuilder::kLobbySceneName)->GetComponent<LobbyManager>();
  engine::GameObject* season = lobby->lv_seasonPannel.get();
  ASSERT_TRUE(season);
  engine::Transform* shopButton = season->transform()->Find("btn_seasonStore");
  ASSERT_TRUE(shopButton);
  // The shop is entered from the Season pop-up's own button, which sets b_frmSeasonMode besides
  // opening it. That flag marks where the player came from; the close must clear it, or a later
  // visit would still count as one from the Season.
  shopButton->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(UI_Store::Opening);
  EXPECT_TRUE(store->b_frmSeasonMode);
  EXPECT_EQ(X(store->gameObject()), 0);
  store->transform()->Find("btn_close")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(UI_Store::Opening);
  EXPECT_FALSE(store->b_frmSeasonMode);
  EXPECT_EQ(X(season), 0) << "back on the Season pop-up";
}

}  // namespace
