// Hero support of the battle controller: geometry queries, the attack-interval
// formula and the Season bar sums that hero attribute assembly reads.
#include <cmath>
#include <limits>
#include <optional>

#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/SeasonBar.h"
#include "battle/hud/SeasonBox.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "state/SaveManager.h"

namespace {

// Camp whose Season bars feed an attribute.
int AttCamp(const std::string& attName) {
  if (attName == "damage") return 0;
  // Both names read camp 1, but GetSeasonBarEquipAtt takes them from different columns of the
  // equip row.
  if (attName == "hpUP" || attName == "atkMeCount") return 1;
  if (attName == "rateTimeP") return 2;
  if (attName == "skillDamageUp") return 3;
  // No camp: the caller returns 0 for such a name without looking at the bars.
  return -1;
}

}  // namespace

// Turns Obj about the vertical axis towards the target; height differences are ignored, so it
// doesn't tilt. With b_isChildModel the model is also put back on its parent's origin.
void GameManager::LookAtTarget(engine::Transform* Obj, engine::Transform* toMe, bool b_isChildModel) {
  if (!Obj || !toMe) return;
  engine::Vector3 d = toMe->position() - Obj->position();
  // Written as a negated comparison so that a NaN distance returns here as well.
  if (!(d.sqrMagnitude() > std::numeric_limits<float>::denorm_min())) return;
  d.y = 0;
  // Tested again after flattening: a target straight above, such as d = (0, 5, 0), passes the
  // first test but has no horizontal direction left to look along.
  if (d.sqrMagnitude() < 1e-12f) return;
  Obj->SetRotation(engine::Quaternion::LookRotation(d, engine::Vector3::up()));
  if (b_isChildModel) Obj->localPosition = engine::Vector3::zero();
}

engine::Vector2 GameManager::WorldToUGUIPosition(const engine::Vector3& worldPos) const {
  const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(mainCamera.get(), worldPos);
  // Without a UI camera the result stays in screen pixels rather than canvas units.
  if (!battle_UI_Camera) return screen;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasTs_Hp.get(), screen,
                                                                         battle_UI_Camera.get(), local))
    return {};
  return local;
}

float GameManager::RateTimeFormula(float _rateTime, float _upRateTimeP) {
  // Only a zero interval or a bonus of -1 or below falls back to the smallest one.
  const float base = _rateTime > 0 ? _rateTime : kSmallestRateTime;
  // The bonus raises the attack rate rather than cutting the interval directly: 2 seconds with a
  // bonus of 0.25 gives q = 1.25 / 2 = 0.625, and so an interval of 1.6 seconds, not 1.5.
  const float q = (1 + _upRateTimeP) / base;
  return q > 0 ? 1 / q : kSmallestRateTime;
}

// Adds to the caller's map in place, so repeated ids sum up: 0.1 and then 0.2 give 0.3. The
// returned reference is that same map.
engine::OrderedMap<int, float>& GameManager::AddToDicTalentType(engine::OrderedMap<int, float>& typeDic, int _attID,
                                                                float _att) {
  typeDic[_attID] += _att;
  return typeDic;
}

// The two bonuses are added before the formula, not multiplied: 0.2 and 0.3 act as one bonus of
// 0.5.
float GameManager::GetRateTime(const TankAI& tankAI) {
  return RateTimeFormula(tankAI._ratetime, tankAI._upRatetimeP + tankAI._upRatetimeP_Get);
}

float GameManager::GetSeasonBarEquipAtt(const std::string& attName,
                                        const std::vector<engine::Ref<SeasonBar>>& barList, float _up) {
  const int camp = AttCamp(attName);
  if (camp < 0) return 0;
  float sum = 0;
  for (const auto& bar : barList) {
    if (!bar || bar->_campID != camp) continue;
    sum += attName == "atkMeCount" ? GetEquipAttF2(camp, bar->_star) : GetEquipAtt(camp, bar->_star);
  }
  // The bonus applies to the finished sum: bars worth 10 and 20 with _up = 0.5 give 1.5 * 30 = 45.
  return (_up + 1) * sum;
}

// A camp and star without an equip row contributes 0, so it drops out of the sum.
float GameManager::GetEquipAtt(int _campID, int _star) {
  const auto row = SeasonBox::EquipRow(_campID, _star);
  return row ? row->_float2 : 0.0f;
}

float GameManager::GetEquipAttF2(int _campID, int _star) {
  const auto row = SeasonBox::EquipRow(_campID, _star);
  return row ? static_cast<float>(row->_type2ID) : 0.0f;
}
