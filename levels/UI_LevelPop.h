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
#include "engine/core/Routine.h"
#include "platform/backend/BackendTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "state/LevelMode.h"

class SaveManager;
class UI_JinJiMoWuPoint;
class UI_PataButton;

// The lobby's level pop-up: shows one level of a lobby map, builds its identifier and
// wires the go-battle button into the lobby's battle entry.
class UI_LevelPop : public engine::Component {
 public:
  using Json = platform::backend::Json;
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
  // ChongTu page: the two opponent slots (heads with a descendant image "head"),
  // the fight buttons, the attempts and the time left in the ranking week.
  std::vector<engine::Ref<engine::GameObject>> heads_normal, heads_hard;
  engine::Ref<engine::TextBase> tx_normalName, tx_hardName, tx_remainCount, tx_reaminChongTuTime;
  engine::Ref<engine::GameObject> btn_chongNormal, btn_chongHard;
  // PaTa page: the layer button template and grid, the highlight, the last selected
  // layer and the two sweep buttons.
  engine::Asset<engine::Template> btn_PataCach;
  engine::Ref<engine::GameObject> btnGrid, layerSelectLight;
  engine::Ref<engine::Button> btn_selectLevelPage, btn_saodang1, btn_saodang5;
  engine::Color32 color_Orig{201, 185, 157, 255};
  engine::Color32 color_Lock{165, 165, 162, 255};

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
  // ChongTu page state: copies of the day record's lines and counts.
  int _chongE_levelDataLine = 0, _chongN_levelDataLine = 0, _chongH_levelDataLine = 0;
  int _chongE_teamEnemyDataLine = 0, _chongN_teamEnemyDataLine = 0, _chongH_teamEnemyDataLine = 0;
  int _chongRemainCount = 0, _chongUseDiamondCount = 0, _chongUseGoldCount = 0;
  bool b_getChongtu_EnemyData = false;
  // PaTa page: the grid was built.
  bool b_pataGridBuilt = false;
  // XunHuan and Season grids: the layer selected last, selected again when the grid
  // is built anew while it is still open; -1 for none.
  int _lastGridLayer = -1;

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

  // ---- ChongTu page ----
  engine::Routine GetSetChongTuData();
  void GetChongTuData();
  void GetData_EnemyUser(const std::string& rankName);
  // Applies an opponent answer; false (logged, nothing changed) when it is not one.
  bool GetEnemyUserData_OverSet(const Json& answer);
  void BtnCallAddCount();
  static int NeedDimond(int _buyCount);
  static int NeedGold(int _buyCount);
  void BuyChongCount(const std::string& b_useDiamond);
  void Server_BuyCount(const std::string& b_useDiamond);
  // Applies a purchase answer "item|amount"; false (prompted, nothing changed) otherwise.
  bool BuyChongCountOverSet(const std::string& b_useDiamond, const Json& answer);
  // Stores the ChongTu battle with the robot row of the slot that starts it.
  void ChontTuSetGetWay(int robotLine);
  void SetEnemyTeamHeads(int _id, const Json& teamHas);
  void SetRobot_EnemyTeamHeads(const std::vector<engine::Ref<engine::GameObject>>& heads, int _myHard);
  static void ShowChongTuRoleIcons(const std::vector<engine::Ref<engine::GameObject>>& heads,
                                   const std::vector<int>& roleList);

  // ---- PaTa page, and the layer grids of the XunHuan and Season pop-ups ----
  // Builds the tower grid once, the first time the tower opens; a XunHuan or Season
  // grid is built anew at each opening.
  void OpenTower();
  // The next layer and the layer count of this pop-up's grid.
  void LayerProgress(int& next, int& rows);
  // The line after the furthest cleared one of the selected XunHuan variant and
  // difficulty; 0 when none is cleared.
  static int NextXunHuanLine(const SaveManager& s);
  // The go-battle press of a XunHuan layer: the loop moves to that line once the
  // server has taken the choice ("SaveXunHuanSelectLayer").
  void ChooseXunHuanLayer(int line);
  engine::Routine AwakeSetPata();
  void PataBtnSetOnclick(UI_PataButton* pataBtn, bool b_lock);
  void BtnSetToMe(UI_PataButton* uI_PataButton);
  void PataCheckShowSaoDang(const LevelDataClass& levelData, int _myLayer);
  void SelectLightToMe(engine::Transform* parent);
  engine::Routine SetPaTaGridToTargetLayer(float _wait, int _layerCount);
  void BtnSaoDang(int _saoDangCount);
  engine::Routine WaitBtnSaoDang();
  // The table line of a XunHuan or Season layer: lines above 0 repeat in cycles of 29.
  static int CycleLine(int layer);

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
  void WireFight(engine::GameObject* button, int slot, const std::string& playerId, int sceneID, int difficulty);
  void WireSaoDang();
  void ClearLayerGrid();
  void ResetSaoDangTexts();
  void SetSaoDangTexts(const std::string& text1, const std::string& text5);
  engine::RoutineHandle co_chongTu;
};
