#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Button;
class GameObject;
class Slider;
}  // namespace engine
class TankAI;

// Damage statistics of the running battle: damage dealt and taken per hero
// key, and the small battle panel showing the three leading heroes of a page.
// Totals are 64-bit and shares are taken from them directly, so no total wraps
// and no table is ever rescaled.
class Dashboard : public engine::Component {
 public:
  using StatTable = engine::OrderedMap<int, std::int64_t>;
  static constexpr int kSlots = 3;
  static constexpr int kOpenRedrawFrames = 30;
  static constexpr int kClosedRedrawFrames = 610;
  static constexpr int kButtonRuleFrames = 300;
  static constexpr const char* kOpenLevel = "1|40010";

  inline static Dashboard* me = nullptr;
  // Damage dealt (page 0) and taken (page 1) per hero key, in insertion order.
  inline static StatTable dicStatData_chKey_Damage, dicStatData_chKey_Bear;

  // ---- panel widgets (slots 1-3) ----
  std::array<engine::Ref<engine::Text>, kSlots> tx_name, tx_vaule, tx_level;
  std::array<engine::Ref<engine::Slider>, kSlots> slider_vaule;
  std::array<engine::Ref<engine::Image>, kSlots> im_head;
  engine::Ref<engine::Text> tx_typeName;
  engine::Sprite sp_noRole;
  engine::Ref<engine::Button> btn_on, btn_off;
  // The panel the open and close buttons show and hide.
  engine::Ref<engine::GameObject> dashboardPannel;

  // ---- panel state ----
  int _saveTypeID = -1;
  int _typeID = 0;
  std::array<int, kSlots> chkey{-1, -1, -1};
  std::array<int, kSlots> save_chkey{-1, -1, -1};
  static constexpr engine::Color32 co_red{251, 38, 38, 255};
  static constexpr engine::Color32 co_blue{94, 196, 255, 255};
  std::array<float, kSlots> _vaulePerRank{};
  std::array<std::int64_t, kSlots> _vauleRank{};
  engine::OrderedMap<int, std::string> dic_chKey_LevelName;
  bool b_isOpen = false;
  bool b_isOFF = false;

  // ---- recording ----
  static void SaveStatData_Damage(int chKey, std::int64_t _damage);
  static void SaveStatData_Bear(int chKey, std::int64_t _damage);
  // Heals have no page: accepted and not recorded.
  static void SaveStatData_Heal(TankAI* tank, std::int64_t heal);
  static void ClearData();

  // ---- reading ----
  void RereshDashbordData(int page);
  // The loop-end MVP: the leader of the damage dealt, or of the damage taken
  // on a draw of 2 out of 0-2 when that table has entries; -1 for none.
  int _GetFirstDmgRole();

  // ---- buttons ----
  void BtnONDashBoard();
  void BtnOFFDashBoard();
  void CloseDashBoard();
  void BtnPage_Previous();
  void BtnPage_Next();

  void ShowDashbord();
  // Ranks a table's three leaders into the panel's ranked fields; equal
  // totals go to the entry met later.
  void GetThreeDic(const StatTable& table);
  void StartOnOff();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SwitchPage();
  void ShowHead_Level_Name();
  std::string ShowLevel(int chKey);
  void ShowValue();
  void ShowTypeName();
  const StatTable& PageTable() const { return _typeID == 1 ? dicStatData_chKey_Bear : dicStatData_chKey_Damage; }
};
