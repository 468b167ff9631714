// Stacking layers: eight small counters shown as icons on the hp bar, grown by
// kills or over time, with the bursts and bonuses they feed.
#include <algorithm>

#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/LG.h"

namespace {

// Also the highest id that LayerCounter accepts.
constexpr int kSpeedShotLayer = 7;
constexpr int kSpeedShotMax = 20;
// These ids are positions in the array inside LayerCounter, so the two have to change together.
constexpr int kDurationLayer = 2;
constexpr int kErLianLayer = 4;
constexpr int kRateLayer = 5;
constexpr int kCritLayer = 6;
constexpr float kBurstDelay = 2.3f;
constexpr float kDurationClearDelay = 0.2f;
constexpr float kErLianDelay = 0.2f;
constexpr const char* kRateBurst = "LayerBuff_Rate";
constexpr const char* kCritBurst = "LayerBuff_Crit";

// Icon of a stacking layer on the hp bar; layer 7 shares the icon of layer 1.
std::string LayerIcon(int id) { return "buff_" + std::to_string(id == kSpeedShotLayer ? 1 : id); }

bool Listed(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

int* TankAI::LayerCounter(int id) {
  int* layers[] = {&_chuNuLayer,  &_zhenFenLayer, &_buffDurationLayer, &_lingNgLayer,
                   &_erLianZLayer, &_jiFZTLayer,   &_huiMZTLayer,       &buff_speedShot_Layer};
  return id < 0 || id > kSpeedShotLayer ? nullptr : layers[id];
}

void TankAI::AddBuffLayer(int id, int layers) {
  // The counter moves even when there is no hp bar or icon to show it. The amount may be negative,
  // as when SetEveryTimeLayer takes off some of the layers.
  int* counter = LayerCounter(id);
  if (!counter) return;
  *counter += layers;
  if (!hpSlider) return;
  engine::Transform* icon = hpSlider->transform()->Find(LayerIcon(id));
  if (!icon) return;
  icon->gameObject()->SetActive(true);
  if (icon->childCount() == 0) return;
  if (auto* text = icon->GetChild(0)->gameObject()->GetComponent<engine::Text>()) text->SetText(std::to_string(*counter));
}

void TankAI::RemoveBuffLayer(int buffID) {
  int* counter = LayerCounter(buffID);
  if (!counter) return;
  *counter = 0;
  if (!hpSlider) return;
  if (engine::Transform* icon = hpSlider->transform()->Find(LayerIcon(buffID))) icon->gameObject()->SetActive(false);
}

// ---- speed-shot layers ----

void TankAI::SetEveryTimeLayer(int layer, const std::string& type) {
  // A type other than "_upDamageP", whatever its text, lands on _crit_Get.
  const bool damage = type == "_upDamageP";
  float& target = damage ? _upDamageP : _crit_Get;
  float& save = damage ? buff_speedShot_PerSave_Type1 : buff_speedShot_PerSave_Type2;
  // Zero or more adds one layer, whatever the number, until kSpeedShotMax is reached; a negative
  // number takes off that many.
  if (layer >= 0) {
    if (buff_speedShot_Layer >= kSpeedShotMax) return;
    target += buff_speedShot_Per;
    // Sums up what this method has put into target, so that share stays known apart from other
    // bonuses.
    save += buff_speedShot_Per;
    AddBuffLayer(kSpeedShotLayer, 1);
    return;
  }
  if (buff_speedShot_Layer <= 0) return;
  // Clamped so that no more bonus is taken off than the layers stand for: -5 with 3 layers of 0.1
  // takes off 0.3.
  const int removed = std::min(-layer, buff_speedShot_Layer);
  target -= buff_speedShot_Per * static_cast<float>(removed);
  save -= buff_speedShot_Per * static_cast<float>(removed);
  if (removed == buff_speedShot_Layer)
    RemoveBuffLayer(kSpeedShotLayer);
  else
    AddBuffLayer(kSpeedShotLayer, -removed);
}

// ---- kill layers ----

void TankAI::Call_LayerBuff_Rate(float value, float duration) {
  LayerBurst(LayerBurstKind{kRateLayer, &_upRatetimeP, false, "L_Talent_31", "Effect/EF_buff_jifengZT", kRateBurst},
             value, duration);
}

void TankAI::Call_LayerBuff_Crit(float value, float duration) {
  // The critical burst waits in real seconds, unlike the rate burst.
  LayerBurst(LayerBurstKind{kCritLayer, &_crit, true, "L_Talent_32", "Effect/EF_buff_huimieZT", kCritBurst}, value,
             duration);
}

void TankAI::LayerBurst(const LayerBurstKind& kind, float value, float duration) {
  // While the burst is listed, further calls add no layers.
  if (Listed(buffList, kind.name)) return;
  // Read before the new layer is added: calls that find 0, 1 or 2 layers just count, and one that
  // finds 3 makes it 4 and starts the burst. The layers stay on show until the burst clears them
  // after kBurstDelay.
  const int before = *LayerCounter(kind.layer);
  AddBuffLayer(kind.layer, 1);
  if (before > 2) SaveBuffCoro(kind.name, StartCoroutine(LayerBurstIE(kind, value, duration)), duration);
}

// The kind is taken by value because the callers pass a temporary, which is gone by the time the
// routine resumes from its first wait.
engine::Routine TankAI::LayerBurstIE(LayerBurstKind kind, float value, float duration) {
  const std::string name = kind.name;
  if (BuffListHaveThis(name, duration)) co_return;
  co_await engine::WaitForSeconds(kBurstDelay);
  TextAniTalent(LG::St(kind.text));
  if (myModelTransform) CreatEffect(kind.effect, duration, myModelTransform.get());
  RemoveBuffLayer(kind.layer);
  *kind.field += value;
  // On either clock the field is raised for the length of this wait and then lowered by the same
  // value, so other bonuses on it are kept.
  if (kind.realTime)
    co_await engine::WaitForSecondsRealtime(duration);
  else
    co_await engine::WaitForSeconds(duration);
  *kind.field -= value;
  EndNamedBuff(name);
}

void TankAI::Call_LayerBuff_TowAtk() {
  if (_talentBuff_erLianZJ <= 0) return;
  // Two calls fill the layers; the third empties them and rolls for the extra attack.
  if (_erLianZLayer < 2) {
    AddBuffLayer(kErLianLayer, 1);
    return;
  }
  RemoveBuffLayer(kErLianLayer);
  const int r = engine::Random::Range(1, 1000);
  // Counts in thousandths: 0.25 is 250, so the first roll needs r of 750 or more. A miss stores
  // 250, the next total is 500 and r of 500 is enough. A hit starts again from 0.
  const int c = _heapErLianZJInt + static_cast<int>(_talentBuff_erLianZJ * 1000);
  if (c + r >= 1000) {
    Invoke("AgainAtk_ErLianZJ", [this] { AgainAtk_ErLianZJ(); }, kErLianDelay * NextAtkTime());
    _heapErLianZJInt = 0;
  } else {
    _heapErLianZJInt = c;
  }
}

// ---- buff-duration layers ----

void TankAI::Call_LayerBuff_BuffDurationUP() {
  if (buff_durationUP_per <= 0) return;
  // Uses the layers that stood before this call adds its own: from zero layers the first call
  // gives 0, and the third at 0.1 per layer gives 0.2.
  _layerUpBuffDuration = buff_durationUP_per * static_cast<float>(_buffDurationLayer);
  AddBuffLayer(kDurationLayer, 1);
}

float TankAI::Clear_LayerBuff_BuffDurationUP() {
  if (buff_durationUP_per <= 0) return 1;
  // One clearing routine runs at a time, so a later buff doesn't push the clearing back.
  if (!corot_clearDurationUPBUFF.running()) {
    engine::RoutineHandle h = StartCoroutine(ClearlayerUpBuffDurationIE());
    if (h.running()) corot_clearDurationUPBUFF = h;
  }
  // Still the full bonus, because the routine started above waits before it sets
  // _layerUpBuffDuration to 0. A bonus of 0.2 returns 1.2.
  return 1 + _layerUpBuffDuration;
}

engine::Routine TankAI::ClearlayerUpBuffDurationIE() {
  if (_layerUpBuffDuration <= 0) co_return;
  // Every timed buff started within this wait shares the multiplier.
  co_await engine::WaitForSeconds(kDurationClearDelay);
  RemoveBuffLayer(kDurationLayer);
  _layerUpBuffDuration = 0;
  corot_clearDurationUPBUFF = {};
}
