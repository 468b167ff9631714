// The cannon's cool-down, its shot and the tap that turns it.
#include "battle/enemies/BattleCanon.h"

#include <algorithm>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "platform/tween/TweenAnimation.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {
// At level 10 the share is 0.05 + 0.10 = 0.15; from level 20 on it stays at 0.25.
constexpr float kBaseShare = 0.05f, kShareForLevel = 0.01f, kMaxShare = 0.25f;
constexpr float kBaseDamage = 300, kDamageForLevel = 20;
}  // namespace

void BattleCanon::Start() {
  if (im_coolTime && im_coolTime->transform()->parent())
    dotAni = im_coolTime->transform()->parent()->GetComponent<platform::TweenAnimation>();
  if (dotAni) dotAni->isActive = false;
  // The head start can shorten the first load but stays well below the 45 seconds, so the cannon
  // is not ready at once.
  nowTime = static_cast<float>(engine::Random::Range(0, kStartDrawMax + 1));
  if (btn_fire) {
    btn_fire->onClick.AddListener([this] { Fire(); });
    btn_fire->SetInteractable(false);
  }
}

void BattleCanon::Update() {
  // b_isCoolTime is true once the cool-down is over and the shot is waiting, so the clock rests
  // until Fire clears it.
  if (!b_isCoolTime) CoolDown();
  TapToTurn();
}

void BattleCanon::CoolDown() {
  nowTime += engine::Time::deltaTime();
  if (im_coolTime) im_coolTime->SetFillAmount(nowTime / coolTime);
  if (nowTime < coolTime) return;
  b_isCoolTime = true;
  if (dotAni) {
    dotAni->isActive = true;
    dotAni->DORestart();
  }
  // Reset here, not in Fire. The fill image still shows full, since CoolDown does not run again
  // before the shot.
  nowTime = 0;
  if (btn_fire) btn_fire->SetInteractable(true);
}

void BattleCanon::TapToTurn() {
  if (!engine::Input::GetMouseButtonDown(0) && engine::Input::touchCount() < 1) return;
  const GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  const engine::Vector3 pointer = engine::Input::touchCount() > 0
                                      ? engine::Vector3(engine::Input::GetTouch(0).position.x,
                                                        engine::Input::GetTouch(0).position.y, 0)
                                      : engine::Input::mousePosition();
  engine::RaycastHit hit;
  if (!gm->RayFromScreen(engine::Vector2(pointer.x, pointer.y), kRayLength,
                         engine::LayerMask::GetMask({"Cannon"}), hit) ||
      !hit.collider || UIManager::b_TouchUI())
    return;
  engine::Transform* t = hit.collider->transform();
  // Only the yaw is carried over; x and z become 0, so the model loses any tilt on its first turn.
  t->SetLocalEulerAngles(engine::Vector3(0, t->localEulerAngles().y + kTurnDegrees, 0));
}

// For 10000 maximum hp at level 10 this gives 0.15 * 10000 + 300 + 200 = 2000. The cap holds the
// share only; the flat part keeps growing with the level.
float BattleCanon::ShotDamage(float allhp, int teamLevel) {
  const float level = static_cast<float>(teamLevel);
  return std::min(kBaseShare + kShareForLevel * level, kMaxShare) * allhp + kBaseDamage + kDamageForLevel * level;
}

void BattleCanon::Fire() {
  b_isCoolTime = false;
  if (dotAni) {
    dotAni->isActive = false;
    dotAni->DOPause();
  }
  if (animator) animator->SetTrigger("fire");
  if (effect) {
    effect->SetActive(true);
    // The effect is checked again when the timer ends, because it may be gone five seconds later.
    Invoke("EffectOff", [this] { if (effect) effect->SetActive(false); }, kEffectSeconds);
  }
  // Without a save the shot counts as level 0: 5% of maximum hp plus 300.
  const int level = SaveManager::me ? SaveManager::me->_teamLevel : 0;
  // Runs from the back so that erasing entry i moves only entries already handled.
  for (int i = static_cast<int>(enemylist.size()) - 1; i >= 0; --i) {
    engine::BoxCollider* box = enemylist[static_cast<std::size_t>(i)].get();
    EnemyAI* enemy = box ? box->GetComponent<EnemyAI>() : nullptr;
    // A unit that died inside the volume never reported leaving it.
    if (!enemy || !enemy->hpPosition || !enemy->hpPosition->gameObject()->activeSelf()) {
      enemylist.erase(enemylist.begin() + i);
      continue;
    }
    enemy->SetDamage(ShotDamage(enemy->_allhp, level), nullptr, "normal", false);
  }
  if (btn_fire) btn_fire->SetInteractable(false);
}

void BattleCanon::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->gameObject()->layer != BattleSceneBuilder::kLayerEnemy) return;
  // The list is fed by trigger events alone, so Fire needs no search of its own for targets.
  if (auto* box = other->GetComponent<engine::BoxCollider>()) enemylist.emplace_back(box);
}

void BattleCanon::OnTriggerExit(engine::Collider* other) {
  if (!other || other->gameObject()->layer != BattleSceneBuilder::kLayerEnemy) return;
  auto* box = other->GetComponent<engine::BoxCollider>();
  const auto it = std::find(enemylist.begin(), enemylist.end(), engine::Ref<engine::BoxCollider>(box));
  // Removes one entry, the counterpart of the one OnTriggerEnter added. Fire may have dropped it
  // already, hence the end check.
  if (it != enemylist.end()) enemylist.erase(it);
}
