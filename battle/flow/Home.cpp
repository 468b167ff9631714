#include "battle/flow/Home.h"

#include "battle/flow/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

Home* Home::me = nullptr;
float Home::_hp = 0;
float Home::_allhp = 0;
bool Home::b_isFalure = false;

namespace {
const bool kRegistered = engine::ProcessState::Register([] {
  Home::me = nullptr;
  Home::_hp = 0;
  Home::_allhp = 0;
  Home::b_isFalure = false;
});

// Full points by mode and difficulty.
float FullPoints() {
  const SaveManager* s = SaveManager::me;
  const LevelMode mode = s ? s->levelMode : LevelMode::Normal;
  const int d = s ? s->_difficult : 1;
  if (mode == LevelMode::ChongTu) return 10;
  switch (d) {
    case 1:
      return mode == LevelMode::Normal ? 10 : 5;
    case 2:
      return 3;
    case 3:
      return 1;
    default:
      return 5;
  }
}
}  // namespace

void Home::Awake() {
  (void)kRegistered;
  me = this;
}

void Home::Start() {
  AwkSetHomeHp();
  Invoke("HpShow", [this] { HpShow(); }, 1);
}

void Home::OnDestroy() {
  if (me == this) me = nullptr;
}

void Home::AwkSetHomeHp() {
  b_isFalure = false;
  _hp = _allhp = FullPoints();
}

void Home::SetDamage(float _damage) {
  _hp -= _damage;
  HpShow();
  if (_hp <= 0) Failure();
}

void Home::HpShow() {
  if (!tx_hp) {
    engine::Debug::Log("找不到tx_hp，老的Home可能还残留导致");
    return;
  }
  tx_hp->SetText(UIManager::FloatToText(_hp) + "<color=#7ebfea><size=80%>/" + UIManager::FloatToText(_allhp));
  ShowMyChonTuHp();
}

void Home::ShowMyChonTuHp() {
  if (!SaveManager::me || SaveManager::me->levelMode != LevelMode::ChongTu || !tx_hp_TY) return;
  tx_hp_TY->SetText(UIManager::FloatToText(_hp) + "/" + UIManager::FloatToText(_allhp));
}

void Home::Failure() {
  if (b_isFalure) return;
  b_isFalure = true;
  GameManager::b_startBattle = false;
  engine::Time::SetTimeScale(1);
  GameManager::_victoryID = 2;
  if (SaveManager::me) SaveManager::me->b_lastLevelIsFail = true;
  _allhp = 0;
}
