#pragma once
#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/GroupSkillDataClass.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class SeasonBar;
class SeasonBoxGuide;
class SeasonRandomRole;
class TankAI;
namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The Season and XunHuan equipment bar shop of the battle HUD: ore, buying,
// merging, equipping bars on heroes, selling, and the Season camp bonus.
class SeasonBox : public engine::Component {
 public:
  static constexpr int _initRemainOre = 100;
  static constexpr int _initNeedOre = 10;
  static constexpr int _initOneceBuyAdd = 10;
  static constexpr int _maxStar = 5;
  static constexpr float _sellPer = 0.5f;
  static constexpr int _maxCampCount = 4;
  static constexpr int _maxEquipCount = 3;

  // ---- scene ----
  engine::Ref<engine::Text> tx_remainOre, tx_buyNeedOre, tx_buyNeedOre_Pt;
  engine::Ref<engine::Button> btn_buy, btn_buy_Pt;
  // The bar template; a plain bar object when the scene names none.
  engine::Asset<engine::Template> barCach;
  // The one drag picture.
  engine::Ref<engine::GameObject> dragCach;
  // Shop slots in Season and ChongTu, the box slots elsewhere; a free slot has no child.
  std::vector<engine::Ref<engine::Transform>> points, points_xunHuan;
  engine::Ref<engine::GameObject> xunHuanSeasonBox;
  engine::Ref<engine::Transform> campGrid;
  std::vector<engine::Ref<engine::Text>> tx_percents, tx_percents_inMp;
  engine::Ref<engine::Transform> supplyHome_Pt_Parent;
  // The Season starting-hero panel.
  engine::Ref<SeasonRandomRole> seasonRandomRole;

  // ---- state ----
  // The battle's ore: never below 0.
  int _remainOre = 0;
  int _buyNeedOre = _initNeedOre;
  int _buyCount = 0;
  engine::Vector2 barSize;
  float _time = 0;
  float _checkHandTime = 25;
  // Bars sold per camp since the shop was made: each makes its camp rarer.
  engine::OrderedMap<int, int> dic_Camp_RemoveInt;

  // ---- drag state: one shop per battle scene ----
  inline static bool b_dragDoing = false;
  inline static engine::Ref<SeasonBar> dargingBar, targetBar;
  inline static engine::Ref<engine::Transform> targetTank;
  inline static bool b_readySell = false;
  inline static bool b_equipOrUn = false;
  inline static bool b_stopCheckGuide = false;
  inline static engine::Ref<SeasonBoxGuide> guideCom;
  inline static std::function<void()> MergeBarAction, EquipAction, CheckCampBarGrayAction;
  inline static std::function<void(const engine::Vector3&)> SellBarAction;
  inline static std::function<void(int)> UNEquipAction;

  void InitMe();
  void Buy();
  void OreChange(int _cost, bool b_minus);
  // Half the dragged bar's value, truncated; 0 without a dragged bar.
  static int SellOre();
  // A boss bar in the first free slot: one star above the price's star, at
  // most 5; null when the shop is full.
  SeasonBar* CreatBossEquip();
  SeasonBar* CreatBar(engine::Transform* point, int buyNeedOre, bool b_frmBoss);
  int RandomCampID();
  static int StarOfPrice(int buyNeedOre, bool b_frmBoss);
  void MergeBar();
  void Sell(const engine::Vector3& position);
  void Equip();
  // Puts the touched hero's bar at index back into a free slot.
  void UnEquip(int child);
  void CheckCampBarGray();
  void ClearTankBar();
  // Equips the dragged bar on the hero; false (nothing changed) without an hp bar.
  bool CreatOrMertoTankBar(TankAI* tankAI);
  static bool B_canMergeToEquiped(const TankAI& tankAI, const SeasonBar& bar);
  static bool SeasonBarEquipFull(const TankAI& tankAI);
  static void SetDragToTargetBar(SeasonBar* bar);
  void ResetBarToNULLAndGray();
  void BtnGrayCheck();
  // The bars in the shop's slots, in slot order.
  std::vector<SeasonBar*> SlotBars(bool xunHuan = false) const;

  // ---- XunHuan box ----
  static bool B_XunHuanBoxNoActive();
  void CreatXunHuanBar();
  SeasonBar* CreatBar_2(engine::Transform* point, int camp, int star);
  // Entries of "camp|star" joined by "="; a bad entry is skipped with a log line.
  static std::vector<std::pair<int, int>> ReadBarIDs(const std::string& barID);
  void ShowXunHuanSesoBoxPannel();
  void HideXunHuanSesoBoxPannel();

  // ---- waves ----
  // Season only: opens the next cells after a wave, heals, starts the guide.
  static void Season_WaveOverSet(int _waveOver);
  static void HealAll();

  // ---- camp bonus ----
  void ResetBarAtt();
  static std::map<int, engine::OrderedMap<std::string, float>> BarAttDicInit();
  static float LevelGetBarAtt_DamageAndHp(int level, int quality);
  static float StarGetBarAtt_DamageAndHp(int star, int quality);
  void ShowNowPercent();

  // ---- guide hand ----
  void Guide_Buy();
  void Guide_Merge();
  void Guide_Equip();

  // The first Season equipment row of that camp and star; a missing one is
  // logged once.
  static std::optional<GroupSkillDataClass> EquipRow(int _campID, int _star);

  // The demo scene's widgets, slots, bar template and guide.
  static void BuildLayout(SeasonBox* box);

 protected:
  void Start() override;
  void Update() override;

 private:
  SeasonBar* MakeBarObject(engine::Transform* point, int camp, int star);
  engine::Transform* BuffGrid(TankAI* tankAI) const;
  void GoGuide();
};
