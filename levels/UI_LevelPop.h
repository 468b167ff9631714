#pragma once
#include <string>
#include <vector>

#include "data/LevelDataClass.h"
#include "data/WaveDataClass.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "state/LevelMode.h"

class UI_JinJiMoWuPoint;

// The lobby's level pop-up: shows one level of a lobby map, builds its identifier and
// wires the go-battle button into the lobby's battle entry.
class UI_LevelPop : public engine::Component {
 public:
  static constexpr int kMostEnemyHeads = 13;

  // ---- set on the scene object ----
  LevelMode settingMode = LevelMode::Normal;
  engine::Ref<engine::GameObject> btn_goBattle, iconGrid, gridEnemyHeads, mark_canUpRole, mark_downPop;
  engine::Asset<engine::Template> enemyHeadCach;
  std::vector<engine::Ref<engine::GameObject>> starFactors;
  std::vector<engine::Ref<engine::Button>> btn_diffs;
  engine::Ref<engine::Image> miniMap;
  // The pressed level point's picture, on pop-ups that show it.
  engine::Ref<engine::Image> im_levelPointImg;
  engine::Ref<engine::TextBase> tx_levelPointName, tx_needTicket;
  // JinJi page: the selected monster, its state, the map and the death-box button.
  engine::Ref<engine::Image> im_monster;
  engine::Ref<engine::TextBase> tx_remainHp, tx_remainTime, tx_tipdes, tx_mapDes, tx_pointName;
  engine::Ref<engine::Slider> slider_monHp;
  engine::Ref<engine::Button> btn_callDeadReward;
  engine::Ref<engine::GameObject> rankGrid;
  // Closes the pop-up (the lobby presses it when it leaves for the hero edit hub).
  engine::Ref<engine::Button> btn_return;

  // ---- state of the current fill ----
  LevelMode myMode = LevelMode::Normal;
  int _getDataLine = 0;
  int _xhLayer = 0;
  std::string levelID;
  int sceneID = 0;
  // The drops the fill shows, and whether any of them is marked; the player state
  // receives them only when the battle is stored.
  engine::OrderedMap<std::string, int> getLevelItems;
  bool b_havePerItem = false;

  void SetPopPannel(const LevelDataClass& levelData, int _dataLine, int _difficulty, LevelMode selectMode);
  void ResetButtonStatus();
  void SelectHighMode(int _difficulty, engine::Button* button);
  void SetEnemyHead(const LevelDataClass& levelData);
  // Drop factor of an identifier: 1 while not cleared; once cleared 0.5 for Normal and
  // BossFight, 1.002 for the other modes.
  static float FirstPer(const std::string& levelID, LevelMode selectMode);
  void GetSetItem(engine::GameObject* grid, const LevelDataClass& levelData, float _firstPer);
  void SetSaveManagerLevelData(const LevelDataClass& levelData, const std::string& levelID);
  // The enemy lines of a wave table in order of first appearance, at most kMostEnemyHeads.
  static std::vector<int> EnemyLinesOf(const WaveDataClassObject& wave);
  // Damage share of a ranked player in whole percent; 0 for a monster without hit points.
  static int RankPercent(long long damage, float allHp);
  void ShowJinJiOneMonsterDamageRank(const UI_JinJiMoWuPoint& p);
  // The JinJi page from the map's selected point.
  void SetJijiMoWuShow(UI_JinJiMoWuPoint& p);
  // The death box of a JinJi point in the item pop-up; nothing for a point without one.
  static void ShowJinJiDeadReward(int _pointID, const UI_JinJiMoWuPoint* p);

  static const engine::Color32 kLit, kGrey, kHardText, kMareText, kLockedText;

 private:
  void DiffBtnReset();
  void CheckFenButtonStatus(int _difficulty, engine::Button* button);
  void SetStarFactor();
  void SetEditTeamMark();
  void SetNeedTicket(const LevelDataClass& levelData);
  void SetGoBattleButtton(const LevelDataClass& levelData, const std::string& levelID, int _difficulty, int _dataLine,
                          int _scenceID);
  void SetIconSprite(engine::GameObject* grid, int _child, int _itemID, int _count, int _perID);
  void ShowWeaponAndTalentIcon(const std::vector<std::string>& itemKeyList, int _child, float _firstPer);
  // The drop bonus (added) and factor (multiplied) of an item for this panel's family.
  void DropBonus(int item, int& d, float& e) const;
};
