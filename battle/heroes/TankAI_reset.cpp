// Hero reset onto its cell, the hp and skill bars, the level mark of unspent
// trait points, the body collider and the weapon points.
#include "battle/flow/GameManager.h"
#include "battle/flow/GetWaypointManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/UI_HpSlider.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "growth/UI_Traits.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

// In shares of the bar: a drop from full to empty takes about 1.56 seconds.
constexpr float kWhiteSinkPerSecond = 0.64f;
constexpr float kLowHpShare = 0.45f;
constexpr float kPortraitMarkScale = 2.7f;
const engine::Vector3 kParkedCentre(4000, 0, 0);

// UI transforms are placed by their anchored position, others by their local position with z at 0.
// A null transform fails both tests and is ignored.
void PlaceAt(engine::Transform* t, const engine::Vector2& p) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(t))
    rect->SetAnchoredPosition(p);
  else if (t)
    t->localPosition = engine::Vector3(p.x, p.y, 0);
}

}  // namespace

// Brings the hero back to full hp on its cell. The steps build on each other: the hp is set before
// ResetSlider shows it, and ResetZsSlider comes after because it looks up its slider on the hp
// bar.
void TankAI::ResetTank(bool b_needAction) {
  targetEnemy = nullptr;
  if (model) {
    model->transform()->localPosition = engine::Vector3::zero();
    if (!myModelTransform) myModelTransform = model->transform();
  }
  // A parked hero stays hidden where its retreat left it.
  if (myMapCube && !b_iAmHideTank) transform()->SetPosition(myMapCube->transform()->position());
  SaveNowPlacePosition();
  if (selfEffect) selfEffect->SetActive(false);
  if (_fixSkillTimeCount > 0) _fixSkillTimeCount = 0;
  _hp = AllHp();
  ResetColor();
  ResetSlider();
  ResetZsSlider();
  CreatLevelMark();
  RebackEnmeyPoints();
  ON_MyCollider();
  ShowWeaPoint();
  if (b_needAction) {
    PlayJunmIn();
    LookToEnemyPoint();
  } else {
    IdleAction();
  }
  b_canMove = PlaceInGround();
  firstCreat = false;
}

void TankAI::SaveNowPlacePosition() {
  if (myMapCube) myMapcubeV3 = myMapCube->transform()->position();
}

void TankAI::LookToEnemyPoint() {
  if (!GetWaypointManager::me || !myModelTransform) return;
  GameManager::LookAtTarget(myModelTransform.get(), GetWaypointManager::me->monsterCreatPoint, true);
}

void TankAI::IdleAction() {
  if (myAnimator) myAnimator->SetTrigger(sIdle);
  saveActionName = sIdle;
}

void TankAI::RebackAction() {
  LookToEnemyPoint();
  // Must come before IdleAction, or the idle trigger would be wiped along with the old ones.
  if (myAnimator) myAnimator->ResetAllTriggers();
  IdleAction();
}

// ---- bars ----

void TankAI::ResetSlider() {
  if (!gameManager) return;
  if (!hpSlider) {
    engine::GameObject* bar = engine::Templates::Instantiate(gameManager->hpSlider_My);
    if (!bar) return;
    hpSlider = bar->GetComponent<engine::Slider>();
    if (!hpSlider) return;
  }
  engine::GameObject* bar = hpSlider->gameObject();
  bar->SetActive(true);
  engine::Transform* ts = bar->transform();
  // The bar's first three parts are scaled to nothing instead of being switched off, so their
  // components still work while the hero is unplaced or no battle runs.
  const float partScale = PlaceInGround() && GameManager::B_BattleDoingToNextNewLevel() ? 1.0f : 0.0f;
  for (int i = 0; i < 3 && i < ts->childCount(); ++i)
    ts->GetChild(i)->localScale = engine::Vector3(partScale, partScale, partScale);
  b_haveSlider = true;
  const bool opponent = myMapCube && myMapCube->iAmEbase;
  engine::Transform* box = opponent ? gameManager->bloodBoxEnemy.get() : gameManager->bloodBox.get();
  if (box) ts->SetParent(box, false);
  ts->SetAsFirstSibling();
  // Both bars start full; ReShowHpSlider below then sets the real share, and the white bar follows
  // in SliderStep.
  hpSlider->SetValue(1);
  // Relies on the prefab's order: the white bar is the second child.
  if (ts->childCount() > 1) whiteSlider = ts->GetChild(1)->gameObject()->GetComponent<engine::Slider>();
  if (whiteSlider) whiteSlider->SetValue(1);
  if (hpPosition) HpSliderPosMove(hpSlider.get());
  HPColorToBack();
  ReShowHpSlider();
  HPSliderMoveMe();
}

void TankAI::HpSliderPosMove(engine::Slider* slider) {
  if (!slider || !slider->gameObject()->activeInHierarchy() || !gameManager || !hpPosition) return;
  PlaceAt(slider->transform(), gameManager->WorldToUGUIPosition(hpPosition->position()));
  if (UIManager::uiManager) UIManager::uiManager->SetTextOrHpSliderScale(slider->transform(), 3);
}

void TankAI::HPSliderMoveMe() {
  if (!gameManager || !hpSlider || !hpPosition) return;
  engine::Camera* cam = gameManager->mainCamera.get();
  // With the camera off, the bar keeps its last place.
  if (!cam || !cam->enabled()) return;
  PlaceAt(hpSlider->transform(), gameManager->WorldToUGUIPosition(hpPosition->position()));
}

void TankAI::ReShowHpSlider() {
  if (hpSlider) hpSlider->SetValue(_hp / AllHp());
}

void TankAI::HPColorToBack() {
  // The colour goes back only from 45 percent upwards: of 1000 hp, 450 resets it and 449 leaves
  // it.
  if (!hpSlider || !(_hp >= kLowHpShare * AllHp())) return;
  if (auto* ui = hpSlider->gameObject()->GetComponent<UI_HpSlider>()) ui->BloodChangeToReset();
}

void TankAI::ResetZsSlider() {
  // Needs the hp bar and runs its lookup only until a slider is found, which then starts hidden.
  if (!hpSlider || zsSlider) return;
  auto* ui = hpSlider->gameObject()->GetComponent<UI_HpSlider>();
  if (!ui || !ui->zsSlider) return;
  zsSlider = ui->zsSlider;
  zsSlider->gameObject()->SetActive(false);
}

void TankAI::SliderStep(float step) {
  if (!b_haveSlider || !hpSlider) return;
  HPSliderMoveMe();
  if (!whiteSlider) return;
  const float target = hpSlider->value();
  // A loss is shown by a slow sink, a gain by a jump: from 1 towards 0.5, a step of 0.1 reaches
  // 0.936. The max stops the white bar at the hp value.
  if (whiteSlider->value() > target)
    whiteSlider->SetValue(std::max(target, whiteSlider->value() - kWhiteSinkPerSecond * step));
  else
    whiteSlider->SetValue(target);
}

// ---- level mark ----

void TankAI::CreatLevelMark() {
  if (ts_myLevelMark || !gameManager) return;
  engine::GameObject* mark = engine::Templates::Instantiate(gameManager->ts_myLevelMark, gameManager->box_tankLevelMark);
  if (!mark) return;
  ts_myLevelMark = mark->transform();
  mark->SetActive(false);
}

void TankAI::ShowMyLevelMarks() {
  if (!ts_myLevelMark || GameManager::B_BattleDoingToNextNewLevel() || !SaveManager::me) return;
  if (!SaveManager::me->dic_levelOpen.contains("1|40008")) return;
  // Without points left the mark is hidden; otherwise it shows their number. Every call reads the
  // count afresh, so call this again after points are spent.
  const int n = UI_Traits::_ChRemainPoint(chKey);
  if (n <= 0) {
    ts_myLevelMark->gameObject()->SetActive(false);
    return;
  }
  ts_myLevelMark->gameObject()->SetActive(true);
  MyLevelMarkPosToMe();
  // The true argument also finds a text on an inactive child.
  if (auto* text = ts_myLevelMark->gameObject()->GetComponentInChildren<engine::Text>(true))
    text->SetText(std::to_string(n));
  if (ts_myLevelMark->childCount() > 2) ts_myLevelMark->GetChild(2)->gameObject()->SetActive(true);
}

void TankAI::HideMyLevelMarks() {
  if (ts_myLevelMark) ts_myLevelMark->gameObject()->SetActive(false);
}

void TankAI::MyLevelMarkPosToMe() {
  if (!ts_myLevelMark || !gameManager) return;
  PlaceAt(ts_myLevelMark.get(), gameManager->WorldToUGUIPosition(transform()->position()));
  // A reference, so the assignments below change the mark itself.
  engine::Vector3& scale = ts_myLevelMark->localScale;
  if (UIManager::b_saveFlipIsPortrait) {
    if (scale.x != kPortraitMarkScale) scale = engine::Vector3(kPortraitMarkScale, kPortraitMarkScale, kPortraitMarkScale);
  } else if (scale.x != 0) {
    // A mark scaled to 0 is left at 0 outside portrait view; only other sizes return to one.
    scale = engine::Vector3::one();
  }
}

void TankAI::LevelMarkUpdatePos() {
  // Moves a visible mark on every second frame, which halves the work of converting positions.
  if (ts_myLevelMark && ts_myLevelMark->gameObject()->activeSelf() && engine::Time::frameCount() % 2 == 0)
    MyLevelMarkPosToMe();
}

// ---- colliders and weapon points ----

void TankAI::OFF_MyCollider() {
  if (!myNoOnBoxC) return;
  // The box is moved far away but stays enabled, and ON_MyCollider brings it back from
  // saveMyNoOnBoxCV3. The range sphere is switched on here as well, so range detection does not
  // depend on the parked box.
  myNoOnBoxC->center = kParkedCentre;
  if (auto* sphere = RangeSphere()) sphere->SetEnabled(true);
}

void TankAI::ON_MyCollider() {
  if (!myNoOnBoxC) return;
  myNoOnBoxC->center = saveMyNoOnBoxCV3;
  if (auto* sphere = RangeSphere(); sphere && !sphere->enabled()) sphere->SetEnabled(true);
}

// Weapons are shown and hidden by scale, so the hand points stay active and usable as positions.
void TankAI::ShowWeaPoint() {
  if (maHandPoint) maHandPoint->localScale = engine::Vector3::one();
  if (offHandPoint) offHandPoint->localScale = engine::Vector3::one();
}

void TankAI::HideWeaPoint() {
  if (maHandPoint) maHandPoint->localScale = engine::Vector3::zero();
  if (offHandPoint) offHandPoint->localScale = engine::Vector3::zero();
}

void TankAI::CreatRelifeSlider() {
  // A reused bar keeps its last value; only a new one starts at 0.
  if (relifeSlider) {
    relifeSlider->gameObject()->SetActive(true);
    return;
  }
  engine::Transform* box = gameManager ? gameManager->bloodBox.get() : nullptr;
  engine::GameObject* bar = gameManager ? engine::Templates::Instantiate(gameManager->relifeSlider, box) : nullptr;
  // Without a game manager or a prefab a bare object takes the bar's place and gets its slider
  // below, so relifeSlider can be used either way.
  if (!bar) bar = engine::GameObject::Create<engine::RectTransform>("relifeSlider", box);
  relifeSlider = bar->GetComponent<engine::Slider>();
  if (!relifeSlider) relifeSlider = bar->AddComponent<engine::Slider>();
  relifeSlider->SetValue(0);
}
