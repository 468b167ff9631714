#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "battle/hud/SeasonBar.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

class SeasonRandomRole;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The Season and XunHuan equipment bar shop of the battle HUD.
class SeasonBox : public engine::Component {
 public:
  // A Season bar is being dragged: the machine gun holds its fire.
  inline static bool b_dragDoing = false;
  // The Season starting-hero panel.
  engine::Ref<SeasonRandomRole> seasonRandomRole;
  void InitMe() {}
  // Takes the Season bar at index off the touched hero.
  void UNEquipAction(int index) { (void)index; }
  void ClearTankBar() {}
  void CreatXunHuanBar() {}
  void ShowXunHuanSesoBoxPannel() {}
  void ResetBarAtt() {}
  // The battle's ore: spent (b_minus) or added, never below 0.
  int _remainOre = 0;
  void OreChange(int _cost, bool b_minus) {
    const long long next = static_cast<long long>(_remainOre) + (b_minus ? -1LL : 1LL) * _cost;
    _remainOre = static_cast<int>(std::clamp<long long>(next, 0, INT_MAX));
  }
  // ---- slots and boss bars ----
  static constexpr int _initNeedOre = 10;
  static constexpr int _maxStar = 5;
  static constexpr int _maxCampCount = 4;
  // Shop slots in Season, the box slots elsewhere; a free slot has no child.
  std::vector<engine::Ref<engine::Transform>> points, points_xunHuan;
  // The bar template; a plain bar object when the scene names none.
  engine::Asset<engine::Template> barCach;
  int _buyNeedOre = _initNeedOre;
  // Bars sold per camp since the shop was made: each makes its camp rarer.
  engine::OrderedMap<int, int> dic_Camp_RemoveInt;
  // Camp, star and value of each bar object in the slots, by the object's id.
  engine::OrderedMap<std::uint64_t, SeasonBar> dic_slotBars;
  // A boss bar in the first free slot: one star above the price's star, at
  // most 5; null when the shop is full.
  engine::GameObject* CreatBossEquip();
  engine::GameObject* CreatBar(engine::Transform* point, int buyNeedOre, bool b_frmBoss);
  int RandomCampID();
  static int StarOfPrice(int buyNeedOre, bool b_frmBoss);

  // Season only: opens the next cells after a wave.
  static void Season_WaveOverSet(int _waveOver) { (void)_waveOver; }
};
