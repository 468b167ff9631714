// What the battle shows around the fight: the warning banner, the guide hand and
// highlight, the guide checks, camera moves, route marks, the swing-box rope, the
// super boss's total and stage, and the new-enemy panel.
#include <string>

#include "battle/enemies/SmearMove.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GetWaypointManager.h"
#include "data/EnemyDataClass.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rope.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "lobby/LobbyGuidePoint.h"
#include "platform/tween/Tween.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/AutoFlipScale.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

// Share of the requested life that a banner stays up when B_IsXunHuan() is false: a life of 5
// gives 3 seconds.
constexpr float kOtherModeShowShare = 0.6f;
constexpr float kGuideHandSeconds = 3.5f;
constexpr float kPortraitHandScale = 2.7f;
constexpr float kLandscapeHandScale = 1;
// With kSmearCount at 2 the marks appear at 0 and 2.5 seconds, and the routine ends after a last
// wait at 5.
constexpr float kSmearGapSeconds = 2.5f;
constexpr int kSmearCount = 2;
constexpr float kRopeWaitSeconds = 2;
// The battle view of 17 is wider than the lobby's 14, so it takes in more of the field.
constexpr float kBattleFieldOfView = 17;
constexpr float kLobbyFieldOfView = 14;
constexpr int kLastSuperBossStage = 9;
constexpr int kGuideStepNextBattle = 2;
constexpr int kGuideStepThreeHeroes = 5;
constexpr int kGuideStepThreeHeroesCount = 3;

// Types 0 and 3 hold the battle still and stop the music; type 3 also starts the boss music at its
// end.
bool PausingBanner(int aniType) { return aniType == 0 || aniType == 3; }

float HandScale() { return UIManager::b_saveFlipIsPortrait ? kPortraitHandScale : kLandscapeHandScale; }

// The pause a boss banner holds: set when the banner shows, lifted when it ends
// by any road (its own end, stopped, its object disabled or destroyed), so that a
// banner cut short never leaves the battle standing still.
class BannerPause {
 public:
  // A banner of another type gets an inert object, so its end leaves a pause set elsewhere
  // untouched.
  explicit BannerPause(bool pauses) : pauses_(pauses) {
    if (!pauses_) return;
    SaveManager::gamePause = true;
    GameManager::b_warningHoldsPause = true;
  }
  // A copy would lift the pause when it died, while the original banner still needed it.
  BannerPause(const BannerPause&) = delete;
  BannerPause& operator=(const BannerPause&) = delete;
  ~BannerPause() { Lift(); }
  void Lift() {
    if (!pauses_) return;
    // Makes Lift work once: after the call in WarningIE the destructor does nothing, and cannot
    // end a pause that someone else has begun since.
    pauses_ = false;
    SaveManager::gamePause = false;
    GameManager::b_warningHoldsPause = false;
  }

 private:
  bool pauses_;
};

void SetBannerImage(engine::Transform* banner, const char* child, const engine::Sprite& sprite) {
  engine::Transform* t = banner->Find(child);
  if (!t) return;
  if (auto* image = t->gameObject()->GetComponent<engine::Image>()) image->sprite = sprite;
}

void PressButton(const engine::Ref<engine::GameObject>& go) {
  if (!go) return;
  if (auto* button = go->GetComponent<engine::Button>()) button->onClick.Invoke();
}

}  // namespace

// ---- warning banner ----

void GameManager::CallWarning(const std::string& des, float life, int aniType) {
  // A second warning never interrupts a pausing one.
  if (SaveManager::gamePause) return;
  // The running banner goes first, so that its end does not lift the pause of this one.
  if (co_warning.running()) StopCoroutine(co_warning);
  // A stopped routine does not reach its own last line, which empties this handle, so it is
  // emptied here.
  co_warning = {};
  if (t_warning) t_warning->gameObject()->SetActive(false);
  if (PausingBanner(aniType) && AudioControl::me) AudioControl::me->StopMusic();
  const float showTime = B_IsXunHuan() ? life : life * kOtherModeShowShare;
  co_warning = StartCoroutine(WarningIE(des, showTime, aniType));
}

// The text is taken by value because the routine outlives the call: a reference could dangle after
// the wait. The local pause object lives in the coroutine frame, so destroying the frame at a stop
// lifts the pause too.
engine::Routine GameManager::WarningIE(std::string des, float showTime, int aniType) {
  BannerPause pause(PausingBanner(aniType));
  if (t_warning) {
    engine::GameObject* banner = t_warning->gameObject();
    banner->SetActive(true);
    if (auto* flip = banner->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
    if (auto* text = banner->GetComponentInChildren<engine::Text>()) text->SetText(des);
    auto* animator = banner->GetComponent<engine::Animator>();
    if (animator && !animator->enabled()) animator->SetEnabled(true);
    // Types 0, 1 and 3 swap both pictures and fire a trigger; other types change the text alone
    // and keep the pictures of the banner before.
    if (PausingBanner(aniType) || aniType == 1) {
      const engine::Sprite& picture = aniType == 1 ? im_warning_GoldBox : im_warning_Boss;
      SetBannerImage(t_warning.get(), "im_bg", picture);
      SetBannerImage(t_warning.get(), "im_effect", picture);
      if (animator) animator->SetTrigger(aniType == 1 ? "GoldBox" : "Awake");
    }
  }
  co_await engine::WaitForSeconds(showTime);
  // Lifted before the music and the hiding, so the battle moves on even when the banner object is
  // gone.
  pause.Lift();
  if (aniType == 3 && AudioControl::me) AudioControl::me->GoBossMusic();
  if (t_warning) t_warning->gameObject()->SetActive(false);
  co_warning = {};
}

// ---- route marks ----

void GameManager::MarkSmear(int routeID) { StartCoroutine(MarkSmearIE(routeID)); }

engine::Routine GameManager::MarkSmearIE(int routeID) {
  for (int i = 0; i < kSmearCount; ++i) {
    CreatOneSmear(routeID);
    co_await engine::WaitForSeconds(kSmearGapSeconds);
  }
}

// Places one mark at the route's first point and hands the mover the whole list of points; a route
// without points creates nothing.
void GameManager::CreatOneSmear(int routeID) {
  if (!smear || !GetWaypointManager::me) return;
  const std::vector<engine::Transform*> points = GetWaypointManager::me->GetOne(routeID);
  if (points.empty()) return;
  engine::GameObject* mark = engine::Templates::Instantiate(smear, points.front()->position(), engine::Quaternion::identity());
  if (!mark) return;
  mark->SetActive(true);
  auto* mover = mark->GetComponent<SmearMove>();
  if (!mover) mover = mark->AddComponent<SmearMove>();
  mover->waypoints.assign(points.begin(), points.end());
}

// ---- guide hand and highlight ----

void GameManager::ShowGuideHandAction(const engine::Vector3& start, const engine::Vector3& end) {
  // A hand already showing keeps its target: StopGuideHandAction must be called before another can
  // be shown.
  if (b_guideHandDoing || !obj_guide_hand) return;
  // Covers a flag cleared while the old routine was still in its wait; left alone, it would see
  // the flag set again below and fight the new one over the hand.
  if (co_guideHand.running()) StopCoroutine(co_guideHand);
  obj_guide_hand->SetActive(true);
  const float scale = HandScale();
  obj_guide_hand->transform()->localScale = engine::Vector3(scale, scale, 0);
  // Set before the start, since the routine's loop tests it first and would otherwise end at once
  // and hide the hand.
  b_guideHandDoing = true;
  co_guideHand = StartCoroutine(GuideHandMoveIE(start, end));
}

void GameManager::ShowGuideHandAction(const engine::Vector3& start, float startScale) {
  if (b_guideHandDoing || !obj_guide_hand) return;
  if (co_guideHand.running()) StopCoroutine(co_guideHand);
  obj_guide_hand->SetActive(true);
  obj_guide_hand->transform()->SetAsLastSibling();
  b_guideHandDoing = true;
  co_guideHand = StartCoroutine(GuideHandPulseIE(start, startScale));
}

// Repeats until the flag falls: the hand jumps to start, glides to end in 3.5 seconds, then begins
// again. The flag is read between rounds, so clearing it alone hides the hand up to 3.5 seconds
// later.
engine::Routine GameManager::GuideHandMoveIE(engine::Vector3 start, engine::Vector3 end) {
  while (b_guideHandDoing && obj_guide_hand) {
    engine::Transform* hand = obj_guide_hand->transform();
    hand->SetPosition(start);
    platform::DOKill(hand);
    platform::DOMove(hand, end, kGuideHandSeconds);
    co_await engine::WaitForSeconds(kGuideHandSeconds);
  }
  co_guideHand = {};
  if (obj_guide_hand) obj_guide_hand->SetActive(false);
}

engine::Routine GameManager::GuideHandPulseIE(engine::Vector3 start, float startScale) {
  while (b_guideHandDoing && obj_guide_hand) {
    engine::Transform* hand = obj_guide_hand->transform();
    hand->SetPosition(start);
    hand->localScale = engine::Vector3(startScale, startScale, 0);
    platform::DOKill(hand);
    // HandScale() is asked anew in each round, so a turn of the screen shows from the next pulse;
    // the moving hand sets its scale once at the start.
    platform::DOScale(hand, HandScale(), kGuideHandSeconds);
    co_await engine::WaitForSeconds(kGuideHandSeconds);
  }
  co_guideHand = {};
  if (obj_guide_hand) obj_guide_hand->SetActive(false);
}

void GameManager::StopGuideHandAction() {
  if (co_guideHand.running()) StopCoroutine(co_guideHand);
  co_guideHand = {};
  b_guideHandDoing = false;
  if (!obj_guide_hand) return;
  // The tween runs apart from the coroutine, so stopping the routine alone would leave the hand
  // moving.
  platform::DOKill(obj_guide_hand->transform());
  obj_guide_hand->SetActive(false);
}

void GameManager::ShowGuideLight(engine::Transform* targetBtn, bool b_isToggle) {
  if (!nowLight || !targetBtn) return;
  nowLight->SetActive(true);
  nowLight->transform()->SetPosition(targetBtn->position());
  auto* lightButton = nowLight->GetComponent<engine::Button>();
  // One highlight serves target after target; without this a press would also click the earlier
  // ones.
  if (lightButton) lightButton->onClick.RemoveAllListeners();
  // The listeners outlive this call, so they hold references that can be tested for a destroyed
  // object, not raw pointers.
  engine::Ref<engine::GameObject> light = nowLight;
  if (b_isToggle) {
    // Touches go through the highlight to the toggle under it.
    if (lightButton) lightButton->SetEnabled(false);
    if (auto* image = nowLight->GetComponent<engine::Image>()) image->raycastTarget = false;
    if (auto* toggle = targetBtn->gameObject()->GetComponent<engine::Toggle>())
      toggle->onValueChanged.AddListener([light](bool on) {
        if (on && light) light->SetActive(false);
      });
    return;
  }
  engine::Ref<engine::GameObject> target = targetBtn->gameObject();
  if (lightButton)
    lightButton->onClick.AddListener([light, target] {
      PressButton(target);
      if (light) light->SetActive(false);
    });
}

void GameManager::GuideCheck() {
  if (LobbyGuidePoint::lastOverGuideID == kGuideStepNextBattle) {
    PressButton(btn_goNextXHBattle);
    // Setting the id to 0 spends the finished step, so later calls do not press the button again.
    LobbyGuidePoint::lastOverGuideID = 0;
  }
  // The count must be exactly three; with two or four heroes the id stays 5 and a later call tests
  // it again.
  if (LobbyGuidePoint::lastOverGuideID == kGuideStepThreeHeroes && InBattleTankCount() == kGuideStepThreeHeroesCount) {
    PressButton(btn_goNextXHBattle);
    LobbyGuidePoint::lastOverGuideID = 0;
  }
}

// ---- camera ----

void GameManager::CameraShake() {
  if (!mainCamera) return;
  engine::GameObject* cam = mainCamera->gameObject();
  // The camera's animator would hold its position: it is switched off for good.
  if (auto* animator = cam->GetComponent<engine::Animator>(); animator && animator->enabled())
    animator->SetEnabled(false);
  constexpr float kShakeSeconds = 0.3f;
  constexpr float kShakeStrength = 0.38f;
  constexpr int kShakeVibrato = 5;
  platform::DOShakePosition(cam->transform(), kShakeSeconds, engine::Vector3(kShakeStrength, kShakeStrength, kShakeStrength),
                            kShakeVibrato);
}

void GameManager::CameraDOFieldViewToBattle(float duration) {
  if (battle_Go_Camera) platform::DOFieldOfView(battle_Go_Camera.get(), kBattleFieldOfView, duration);
}

void GameManager::CameraDOFieldViewToLobby(float duration) {
  if (battle_Go_Camera) platform::DOFieldOfView(battle_Go_Camera.get(), kLobbyFieldOfView, duration);
}

// ---- swing-box rope ----

void GameManager::SwingBoxRopeOn(engine::GameObject* swingBox) {
  if (swingBox) StartCoroutine(SwingBoxRopeOnIE(swingBox));
}

// Holding a reference lets the routine notice a box destroyed during the two seconds' wait.
engine::Routine GameManager::SwingBoxRopeOnIE(engine::Ref<engine::GameObject> swingBox) {
  co_await engine::WaitForSeconds(kRopeWaitSeconds);
  if (!swingBox) co_return;
  if (auto* rope = swingBox->GetComponentInChildren<engine::Rope>(true); rope && !rope->isOn()) rope->SwitchOn();
}

// ---- super boss ----

void GameManager::ReshowSuperBossAllDamage() {
  if (!SaveManager::me || SaveManager::me->levelMode != LevelMode::BossFight || !tx_showSuPerBossAllDamage) return;
  tx_showSuPerBossAllDamage->SetText(std::to_string(_superBossAllDamage));
}

// Stage 9 still reads "9/10"; from 10 on the finishing text takes its place. The punch plays in
// both cases.
void GameManager::ReshowSuperBossStage(int nowStage) {
  if (!tx_showSuPerBossStage) return;
  platform::DOPunchScale(tx_showSuPerBossStage->transform(), engine::Vector3(1.5f, 1.5f, 0), 1, 1, 1);
  tx_showSuPerBossStage->SetText(nowStage > kLastSuperBossStage
                                     ? LG::St("L_kuanghOver")
                                     : UIManager::ReplaceF1(LG::St("L_kuanghf1"), std::to_string(nowStage) + "/10"));
}

// ---- new-enemy panel ----

void GameManager::SetNewEnemyDes(int enemyLine) {
  const SaveManager* s = SaveManager::me;
  const auto* rows = s && s->dataEnemyM && s->dataEnemyM->Table ? s->dataEnemyM->Table->Rows.get() : nullptr;
  // Row numbers run from 0 to size - 1, and a missing table counts as no row. On failure the panel
  // keeps its former content.
  if (!rows || enemyLine < 0 || enemyLine >= static_cast<int>(rows->size())) {
    engine::Debug::LogError("new-enemy panel: no enemy row " + std::to_string(enemyLine));
    return;
  }
  const EnemyDataClass& row = (*rows)[static_cast<std::size_t>(enemyLine)];
  if (im_newEnemyHead) im_newEnemyHead->sprite = UIManager::GetMonsterSprite(row.icon);
  if (tx_newEnemyDes) tx_newEnemyDes->SetText(LG::St(row.des));
  if (tx_newEnemyName) tx_newEnemyName->SetText(LG::St(row.name));
}

void GameManager::BtnOpenNewEnemyMpPannel() {
  if (NewEnemyPanel && UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling_ShowBlur(NewEnemyPanel.get());
  // Opening and closing test the same condition, so outside it neither button touches the pause.
  if (B_BattleDoingToNextNewLevel()) SaveManager::gamePause = true;
}

void GameManager::BtnCloseNewEnemyMpPannel() {
  if (B_BattleDoingToNextNewLevel()) SaveManager::gamePause = false;
  if (UIManager::uiManager) {
    if (NewEnemyPanel) UIManager::uiManager->SetClosePannel(NewEnemyPanel.get());
    UIManager::uiManager->ClearBlur();
  }
  // Hidden directly as well, so the panel goes even when there is no UIManager.
  if (NewEnemyPanel) NewEnemyPanel->SetActive(false);
  if (NewEnemyTip) NewEnemyTip->SetActive(false);
}
