/*
 * Adds up damage per hero key in two static tables and draws the three leaders of one table. The
 * static Save calls need no instance; Update, the page buttons and RereshDashbordData all lead to
 * ShowDashbord, which ranks the current page's table into the slot fields and then draws from
 * those fields alone. Awake empties both tables, so amounts saved before it are dropped.
 * _GetFirstDmgRole shares the ranked fields and overwrites them without drawing; the next
 * ShowDashbord ranks them afresh.
 */
#include "battle/hud/Dashboard.h"

#include <exception>
#include <limits>

#include "battle/flow/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

constexpr int kPageSound = 4;

const bool kRegistered = engine::ProcessState::Register([] {
  Dashboard::dicStatData_chKey_Damage = {};
  Dashboard::dicStatData_chKey_Bear = {};
  Dashboard::me = nullptr;
});

// The limits are tested before adding because signed overflow is undefined. With a at max - 5 and
// b = 10, a exceeds max - 10, so the result stays at max.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) return std::numeric_limits<std::int64_t>::max();
  if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b) return std::numeric_limits<std::int64_t>::min();
  return a + b;
}

void Add(Dashboard::StatTable& table, int chKey, std::int64_t amount) {
  // Only -1 is dropped here; any other negative key is stored, and GetThreeDic leaves it out of
  // both ranking and sum.
  if (chKey == -1) return;
  std::int64_t& total = table[chKey];
  total = SaturatingAdd(total, amount);
}

engine::Sprite HeadOf(int chKey) {
  try {
    // A failed lookup must not break the redraw: the default sprite goes back, and
    // ShowHead_Level_Name draws sp_noRole for a sprite without a name.
    return UIManager::GetRoleSprite_ChKey(chKey);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// ---- recording ----

void Dashboard::SaveStatData_Damage(int chKey, std::int64_t _damage) { Add(dicStatData_chKey_Damage, chKey, _damage); }

void Dashboard::SaveStatData_Bear(int chKey, std::int64_t _damage) { Add(dicStatData_chKey_Bear, chKey, _damage); }

void Dashboard::SaveStatData_Heal(TankAI* tank, std::int64_t heal) {
  (void)tank;
  (void)heal;
}

void Dashboard::ClearData() {
  (void)kRegistered;
  dicStatData_chKey_Damage = {};
  dicStatData_chKey_Bear = {};
}

// ---- life ----

void Dashboard::Awake() {
  me = this;
  ClearData();
}

void Dashboard::Start() {
  _saveTypeID = -1;
  StartOnOff();
}

void Dashboard::OnDestroy() {
  // Another instance's Awake may already have taken over me, so only the current holder clears it.
  if (me == this) me = nullptr;
}

void Dashboard::Update() {
  const int frame = engine::Time::frameCount();
  if (b_isOFF && frame % kButtonRuleFrames == 0) StartOnOff();
  if (frame % (b_isOpen ? kOpenRedrawFrames : kClosedRedrawFrames) == 0) ShowDashbord();
}

// The button shows once the level is opened, also when that happens during
// the scene: a re-check that only cleared the flag would hide it for good.
void Dashboard::StartOnOff() {
  // A missing SaveManager counts as not opened, which sets b_isOFF and makes Update ask again on a
  // later frame.
  const bool opened = SaveManager::me && SaveManager::me->dic_levelOpen.contains(kOpenLevel);
  if (btn_on) btn_on->gameObject()->SetActive(opened);
  b_isOFF = !opened;
}

// ---- reading ----

void Dashboard::RereshDashbordData(int page) {
  _typeID = page;
  ShowDashbord();
}

int Dashboard::_GetFirstDmgRole() {
  bool taken = false;
  // The draw happens only when damage taken has entries; 2 is one of three values, so that table
  // is picked about one time in three.
  if (!dicStatData_chKey_Bear.empty()) taken = engine::Random::Range(0, 3) == 2;
  GetThreeDic(taken ? dicStatData_chKey_Bear : dicStatData_chKey_Damage);
  return chkey[0];
}

// ShowValue must run before ShowTypeName: it recolours the texts only while _typeID differs from
// _saveTypeID, and ShowTypeName then makes them equal.
void Dashboard::ShowDashbord() {
  GetThreeDic(PageTable());
  ShowHead_Level_Name();
  ShowValue();
  ShowTypeName();
}

// Insertion into three places, moving a place down only if it holds more than zero. Totals 50, 80,
// 60 give 50, then 80 50, then 80 60 50. The sum of 190 covers the whole table, not just the
// leaders, so the shares are about 0.42, 0.32 and 0.26.
void Dashboard::GetThreeDic(const StatTable& table) {
  _vauleRank = {};
  _vaulePerRank = {};
  chkey = {-1, -1, -1};
  for (const auto& [k, v] : table) {
    if (k < 0) continue;
    if (v >= _vauleRank[0]) {
      if (_vauleRank[0] > 0) {
        if (_vauleRank[1] > 0) {
          _vauleRank[2] = _vauleRank[1];
          chkey[2] = chkey[1];
        }
        _vauleRank[1] = _vauleRank[0];
        chkey[1] = chkey[0];
      }
      _vauleRank[0] = v;
      chkey[0] = k;
    } else if (v >= _vauleRank[1]) {
      if (_vauleRank[1] > 0) {
        _vauleRank[2] = _vauleRank[1];
        chkey[2] = chkey[1];
      }
      _vauleRank[1] = v;
      chkey[1] = k;
    } else if (v >= _vauleRank[2]) {
      _vauleRank[2] = v;
      chkey[2] = k;
    }
  }
  std::int64_t sum = 0;
  for (const auto& [k, v] : table)
    if (k >= 0) sum = SaturatingAdd(sum, v);
  for (int i = 0; i < kSlots; ++i)
    _vaulePerRank[i] = static_cast<float>(_vauleRank[i]) / static_cast<float>(sum);
}

// ---- drawing ----

void Dashboard::ShowHead_Level_Name() {
  for (int i = 0; i < kSlots; ++i) {
    // A slot that keeps its hero skips the sprite lookup; an empty slot is redrawn each time, so
    // the first draw also sets the placeholder.
    if (save_chkey[i] >= 0 && save_chkey[i] == chkey[i]) continue;
    save_chkey[i] = chkey[i];
    const engine::Sprite head = chkey[i] < 0 ? engine::Sprite{} : HeadOf(chkey[i]);
    const bool none = head.name.empty();
    if (im_head[i]) im_head[i]->sprite = none ? sp_noRole : head;
    if (tx_level[i]) tx_level[i]->SetText(none ? "" : ShowLevel(chkey[i]));
    if (tx_name[i]) tx_name[i]->SetText("");
  }
}

std::string Dashboard::ShowLevel(int chKey) {
  // The level is read once per key and kept for this component's life, so a later level change
  // does not alter the text.
  if (const std::string* cached = dic_chKey_LevelName.Find(chKey)) return *cached;
  std::string text = "Lv." + std::to_string(GameManager::GetChKeyLevel(chKey));
  dic_chKey_LevelName[chKey] = text;
  return text;
}

void Dashboard::ShowValue() {
  for (int i = 0; i < kSlots; ++i) {
    const float share = _vaulePerRank[i];
    if (tx_vaule[i]) {
      tx_vaule[i]->SetText(UIManager::FloatToText(UIManager::FloatFixLast(share * 100, 1)) + "%");
      if (_vauleRank[i] <= 0) tx_vaule[i]->SetText("");
      if (_typeID != _saveTypeID) tx_vaule[i]->color = _typeID == 0 ? co_red : co_blue;
    }
    if (slider_vaule[i]) {
      // With an empty table the share is 0/0, a NaN, which also fails this test and hides the
      // slider.
      if (share > 0) {
        slider_vaule[i]->gameObject()->SetActive(true);
        slider_vaule[i]->SetValue(share);
      } else {
        slider_vaule[i]->gameObject()->SetActive(false);
      }
    }
  }
}

void Dashboard::ShowTypeName() {
  if (_typeID == _saveTypeID) return;
  _saveTypeID = _typeID;
  if (tx_typeName) tx_typeName->SetText(LG::St(_typeID == 0 ? "L_shanghai" : "L_cengshou"));
}

// ---- buttons ----

void Dashboard::BtnONDashBoard() {
  if (UIManager::uiManager && dashboardPannel) UIManager::uiManager->SetOpenPannel_LastSibling_ShowBlur(dashboardPannel.get());
  // From here Update redraws every 30 frames instead of every 610.
  b_isOpen = true;
}

void Dashboard::BtnOFFDashBoard() {
  if (UIManager::uiManager) UIManager::uiManager->ClearBlur();
  CloseDashBoard();
}

void Dashboard::CloseDashBoard() {
  if (UIManager::uiManager && dashboardPannel) UIManager::uiManager->SetClosePannel(dashboardPannel.get());
  b_isOpen = false;
}

void Dashboard::SwitchPage() {
  // With two pages, previous and next are the same toggle.
  _typeID = _typeID == 1 ? 0 : 1;
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kPageSound);
  ShowDashbord();
}

void Dashboard::BtnPage_Previous() { SwitchPage(); }
void Dashboard::BtnPage_Next() { SwitchPage(); }
