/*
 * Keeps the points of the supply base and shows them as a light and a number. Start sets the full
 * points; after that SetDamage is the way points change, and it redraws the display each time and
 * reports the defeat to Home at 0.
 */
#include "battle/flow/SupplyHome.h"

#include <algorithm>
#include <string>

#include "battle/flow/GameManager.h"
#include "battle/flow/Home.h"
#include "data/MyDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Graphic.h"
#include "state/SaveManager.h"

SupplyHome* SupplyHome::me = nullptr;

namespace {
const bool kRegistered = engine::ProcessState::Register([] { SupplyHome::me = nullptr; });
constexpr int kChallengePoints = 50;
}  // namespace

void SupplyHome::Awake() {
  (void)kRegistered;
  me = this;
}

void SupplyHome::Start() { CreatHpSlider(); }

void SupplyHome::OnDestroy() {
  if (me == this) me = nullptr;
}

void SupplyHome::CreatHpSlider() {
  _hp = _allhp = _GetAllHP();
  SliderFillAmount();
}

int SupplyHome::_GetAllHP() {
  const SaveManager* s = SaveManager::me;
  // Challenge has a fixed total and does not read the table.
  if (s && s->levelMode == LevelMode::Challenge) return kChallengePoints;
  int points = 0;
  if (s && s->dataMyM && s->dataMyM->Table) points = ConstantInt(*s->dataMyM->Table, ConstantRow::SupplyBaseHp);
  // A base of no points would be lost before the first enemy arrives.
  if (points < 1) {
    engine::Debug::LogWarning("supply base full points " + std::to_string(points) + " below 1, using 1");
    points = 1;
  }
  return points;
}

void SupplyHome::SetDamage(int _damage, bool heal) {
  if (!GameManager::B_BattleDoingToNextNewLevel()) return;
  // With 48 of 50 points, a heal of 5 stops at 50; with 3 left, a hit of 5 stops at 0.
  _hp = heal ? std::min(_allhp, _hp + _damage) : std::max(0, _hp - _damage);
  SliderFillAmount();
  if (_hp <= 0 && Home::me) Home::me->Failure();
}

void SupplyHome::SliderFillAmount() {
  // A total of 0, as before Start, would otherwise divide by zero.
  const float fill = _allhp != 0 ? static_cast<float>(_hp) / static_cast<float>(_allhp) : 0.0f;
  if (im_light) im_light->SetFillAmount(fill);
  // Exactly half counts as low: 25 of 50 turns the light red and shows "25/50", while 26 of 50
  // stays green with the number hidden.
  const bool full = fill > 0.5f;
  if (tx_remainHp) {
    tx_remainHp->gameObject()->SetActive(!full);
    if (!full) tx_remainHp->SetText(std::to_string(_hp) + "/" + std::to_string(_allhp));
  }
  if (im_light) im_light->color = full ? engine::Color(color_green) : engine::Color(color_red);
}
