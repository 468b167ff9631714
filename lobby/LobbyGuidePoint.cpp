/*
 * Runs the numbered guide steps and the buttons, bubble and camera lock they need. ShowGuide
 * starts StepIE, which destroys the previous step's rings and forced buttons over several frames
 * before RunStep places the new ones. Forced steps go through SetToClickTip, CreatForceBtn and
 * ForceBtnIE, one button per call; ring steps attach a UI_ClickTip to each target. sequenceSerial_
 * ties waiting coroutines to their step, and b_guideDoing is raised while a step is set up. Other
 * screens come in through the static actions bound in Awake.
 */
#include "lobby/LobbyGuidePoint.h"

#include <algorithm>

#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/hud/BattleCameraControl.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentHomeHead.h"
#include "growth/UI_TalentPoint.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_ClickTip.h"
#include "lobby/UI_Dialogue.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/AutoFlipScale.h"
#include "ui/GoldActionManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UITargetToModelPos.h"
#include "ui/UI_levelUpButton.h"

namespace {

constexpr int kFirstBattleHero = 16;
constexpr int kTalentLineOfStep13 = 35;
constexpr float kTalentGridY = 1800;
constexpr int kInfoTipID = 99;
constexpr int kBuildItem = 14;
constexpr float kHandDelay = 0.5f, kMusicDelay = 1.0f, kHandScale = 1.5f;
// Bubble offsets from a forced button, toward the middle of the screen.
constexpr float kBubblePortrait = 445, kBubbleLandscape = 145;

UIManager* Hub() { return UIManager::uiManager; }

bool InList(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Steps whose forced sequence uses the texts of their own number.
bool OwnForced(int id) { return InList(id, {3, 7, 10, 12, 13, 16, 29, 32, 36, 43, 45, 46, 57}); }
bool ClickTipStep(int id) {
  return InList(id, {4, 17, 18, 20, 21, 22, 23, 25, 26, 27, 28, 30, 31, 34, 35, 41, 42, 44, 52, 53, 56, 58, 59, 60});
}

// Scale 0 makes an object invisible while it stays active; TouchMapCube_P1 uses this on the button
// that ShowButton later brings back at scale 1.
void SetScale(engine::GameObject* go, float s) {
  if (go) go->transform()->localScale = engine::Vector3(s, s, s);
}

}  // namespace

void LobbyGuidePoint::Awake() {
  me = this;
  // Each action captures this reference and tests it, so a copy of the action called after the
  // component is destroyed does nothing.
  engine::Ref<LobbyGuidePoint> self(this);
  Action_ShowGuide = [self](int id) {
    if (self) self->ShowGuide(id);
  };
  Action_CreatForceBtn = [self](int i, float wait) {
    if (self) self->CreatForceBtn(i, wait);
  };
  Action_RemoveForcBtn = [self](engine::GameObject* go) {
    if (self) self->ForciBtnRemove(go);
  };
  Action_ClickSaveAdd = [self](engine::GameObject* go) {
    if (self) self->ClickSaveAdd(go);
  };
  Action_SetNewGameBtn = [self] {
    if (self) self->SetNewGameBtn();
  };
  Action_FistGameCanvasHideUserSkill = [self] {
    if (self) self->FistGameCanvasHideUserSkill();
  };
  Ac_TemporaryHideForciBtn = [self] {
    if (self) self->TemporaryHideForciBtn();
  };
  Ac_TemporaryShowForciBtn = [self] {
    if (self) self->TemporaryShowForciBtn();
  };
}

void LobbyGuidePoint::OnDestroy() {
  // If a newer instance has run Awake, the statics belong to it, and clearing them here would cut
  // it off.
  if (me != this) return;
  me = nullptr;
  ClearActions();
}

// Calling an empty std::function throws, so callers must test an action before using it when no
// lobby is loaded.
void LobbyGuidePoint::ClearActions() {
  Action_ShowGuide = nullptr;
  Action_CreatForceBtn = nullptr;
  Action_RemoveForcBtn = nullptr;
  Action_ClickSaveAdd = nullptr;
  Action_SetNewGameBtn = nullptr;
  Action_FistGameCanvasHideUserSkill = nullptr;
  Ac_TemporaryHideForciBtn = nullptr;
  Ac_TemporaryShowForciBtn = nullptr;
}

// ---- the engine ----

void LobbyGuidePoint::ShowGuide(int guideID) {
  UIManager* hub = Hub();
  if (hub) hub->HideCanvasFreezeMask();
  b_guideDoing = true;
  if (LobbyManager::me) LobbyManager::me->b_frmLevelOpenTeamEdit = false;
  if (hub) hub->SetAllPannelClose();
  // Recorded before the range check, so an id outside the table also becomes the last step.
  lastOverGuideID = guideID;
  // A step outside the table would hold the flag for good and freeze the next lobby settle.
  if (guideID < kFirstStep || guideID > kLastStep) {
    engine::Debug::Log("guide step " + std::to_string(guideID) + " is not a step: clean-up only");
    // The routine below still starts, for its clean-up. RunStep then matches nothing for such an
    // id, so guide is not indexed past its end.
    b_guideDoing = false;
  }
  // Stopping the routine ends only an unfinished clean-up. Forced buttons still waiting run in
  // coroutines of their own, and the raised serial is what turns those away.
  if (stepRoutine_.running()) StopCoroutine(stepRoutine_);
  stepRoutine_ = StartCoroutine(StepIE(guideID, ++sequenceSerial_));
}

engine::Routine LobbyGuidePoint::StepIE(int guideID, int serial) {
  // Locals that live across a wait are declared once, outside the loops.
  engine::Ref<engine::GameObject> watched;
  // The list can grow through ClickSaveAdd during the waits, so the loop goes by index and reads
  // the size again each turn. The copy in watched lets it wait until the ring is really gone.
  for (std::size_t i = 0; i < clickSave.size(); ++i) {
    watched = clickSave[i];
    if (!watched) continue;
    engine::Object::Destroy(watched.get());
    while (watched) co_await engine::NextFrame();
  }
  clickSave.clear();
  for (std::size_t i = 0; i < forciBtnSave.size(); ++i) {
    if (!forciBtnSave[i]) continue;
    engine::Object::Destroy(forciBtnSave[i].get());
    co_await engine::WaitForEndOfFrame();
  }
  forciBtnSave.clear();
  forciGuids.clear();
  // No value means the next sequence has no bubble texts at all, which CallGuanJiaTip treats
  // differently from an empty list.
  forceTipStrings.reset();
  if (Hub() && forciGuanJiaTip) Hub()->SetClosePannel(forciGuanJiaTip.get());
  // A step requested during the waits has its own serial and takes over; this one ends without
  // placing anything.
  if (serial != sequenceSerial_) co_return;
  RunStep(guideID);
}

void LobbyGuidePoint::RunStep(int id) {
  UIManager* hub = Hub();
  switch (id) {
    case 1:
      if (obj_showUserSkillPannel) obj_showUserSkillPannel->SetActive(true);
      return;
    case 2:
      FlipPortraitSetCamera();
      b_needTemporaryHide = true;
      Forced(2, 2);
      // Must follow Forced, because SetToClickTip replaces the whole target list and would drop an
      // earlier insertion. With five targets the hero button becomes the fourth and the old fourth
      // moves to fifth.
      InsertForced(3, btn_firstGameBtn ? btn_firstGameBtn->gameObject() : nullptr, "first-battle hero button");
      return;
    case 5:
      ShowButton(obj_Btn_GaChaRole.get());
      // Without texts the bubble, closed by the clean-up, stays closed for this sequence.
      Forced(5, std::nullopt);
      return;
    case 6:
      b_frmGuideToSeason = true;
      if (obj_seasonPop) {
        obj_seasonPop->SetActive(true);
        if (engine::Transform* role = UIManager::GetChild(obj_seasonPop->transform(), "im_role"))
          if (auto* im = role->gameObject()->GetComponent<engine::Image>())
            im->sprite = UIManager::GetRoleSprite("heady_npc_GuanJia");
        // Paused only when the popup exists, since the popup's two handlers, BtnFirstGoSeasonMode
        // and BtnCloseSeasonPop, are what lift the pause here.
        SaveManager::gamePause = true;
        if (hub) hub->SetOpenPannel_LastSibling(obj_seasonPop.get());
      }
      // This step does not go through SetToClickTip, which lowers the flag for ring and forced
      // steps, so it does so itself.
      b_guideDoing = false;
      return;
    case 7:
      BtnMathToOneRole_InBattle(kFirstBattleHero);
      Forced(7, 7);
      SetClickEnmtyID0alentPoint();
      return;
    case 8:
      for (auto& red : redPoints_toBuild)
        if (red) red->SetActive(true);
      GoldActionManager::Action_ShowDIYItem(kBuildItem, 1, engine::Vector2(0, 0));
      b_guideDoing = false;
      return;
    case 9:
      // Step 9 has its own targets but borrows the bubble texts of step 3.
      Forced(9, 3);
      return;
    case 10:
      BtnMathToOneRole_InBattle(kFirstBattleHero);
      Forced(10, 10);
      return;
    case 11:
      if (hub) hub->CallInfoImageTip("InfoImage1-1", kInfoTipID, "1-1");
      b_guideDoing = false;
      return;
    case 13:
      Forced(13, 13);
      SetClickTalentHomeOneTalent(true, 2);
      return;
    case 14:
      if (LobbyManager::me) LobbyManager::me->CallSetName(0);
      b_guideDoing = false;
      return;
    default:
      break;
  }
  // Steps 7, 10 and 13 are also in the forced list, but their cases above return first, so they
  // are not started twice.
  if (OwnForced(id)) Forced(id, id);
  else if (ClickTipStep(id)) ClickTips(id);
}

void LobbyGuidePoint::Forced(int step, std::optional<int> texts) {
  if (texts) {
    auto it = des_guide.find(*texts);
    // A step without a text entry gets an empty list rather than no value, so CallGuanJiaTip
    // closes the bubble for each button.
    forceTipStrings = it != des_guide.end() ? it->second : std::vector<std::string>{};
  }
  StartCoroutine(SetToClickTip(guide[step], true, 0));
}

void LobbyGuidePoint::ClickTips(int step) { StartCoroutine(SetToClickTip(guide[step], false, 0)); }

// A short target list takes the inserted target at its end rather than failing.
void LobbyGuidePoint::InsertForced(std::size_t index, engine::GameObject* target, const char* what) {
  if (!target) return;
  if (index > forciGuids.size()) {
    engine::Debug::Log(std::string("guide: ") + what + " goes last, the sequence has only " +
                       std::to_string(forciGuids.size()) + " targets");
    index = forciGuids.size();
  }
  // Targets from this index on move back one place, and their bubble rows move with the index: row
  // i goes to whichever target now stands at i.
  forciGuids.insert(forciGuids.begin() + static_cast<std::ptrdiff_t>(index), engine::Ref<engine::GameObject>(target));
}

// The targets come by value, so the coroutine owns its list across the waits and moving from it
// leaves the guide table intact.
engine::Routine LobbyGuidePoint::SetToClickTip(std::vector<engine::Ref<engine::GameObject>> targets, bool b_forci,
                                               float delayCreat) {
  if (b_forci) {
    forciGuids = std::move(targets);
    if (!forciGuids.empty()) CreatForceBtn(0, delayCreat);
    // Lowered as soon as the list is in place, while the forced buttons themselves may still be to
    // come.
    b_guideDoing = false;
    co_return;
  }
  engine::Ref<UI_ClickTip> old;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (!targets[i]) continue;
    old = targets[i]->GetComponent<UI_ClickTip>();
    if (old) {
      // The old ring must be gone before a new one is added, or the target would carry both for a
      // while. The target itself may vanish during that wait, hence the second test.
      engine::Object::Destroy(old.get());
      while (old) co_await engine::NextFrame();
      if (!targets[i]) continue;
    }
    targets[i]->AddComponent<UI_ClickTip>();
  }
  b_guideDoing = false;
}

void LobbyGuidePoint::CreatForceBtn(int i, float wait) {
  // Tested before the cast below: a negative index would become a huge size_t and end the
  // sequence.
  if (i < 0) return;
  // An index past the last target is how a sequence ends. With three targets, a call with 3 clears
  // the list and closes the bubble.
  if (static_cast<std::size_t>(i) >= forciGuids.size()) {
    forciGuids.clear();
    if (Hub() && forciGuanJiaTip) Hub()->SetClosePannel(forciGuanJiaTip.get());
    return;
  }
  StartCoroutine(ForceBtnIE(i, wait, sequenceSerial_));
}

engine::Routine LobbyGuidePoint::ForceBtnIE(int i, float wait, int serial) {
  // The mask covers the screen during the delay. It is taken down before the serial check, so an
  // outdated button does not leave it up.
  if (Hub()) Hub()->ShowCanvasFreezeMask();
  co_await engine::WaitForSeconds(wait);
  if (Hub()) Hub()->HideCanvasFreezeMask();
  // A newer step's clean-up has run since this button was asked for.
  if (serial != sequenceSerial_ || static_cast<std::size_t>(i) >= forciGuids.size()) co_return;
  engine::Ref<engine::GameObject> target = forciGuids[i];
  if (!target || !forciButton) {
    engine::Debug::Log("guide: forced button " + std::to_string(i) + " has no target or no template");
    co_return;
  }
  engine::GameObject* instance = engine::Templates::Instantiate(forciButton);
  if (!instance) co_return;
  if (Hub()) Hub()->SetOpenPannel_LastSibling(instance);
  // The target stays where it is in the hierarchy; the new button is laid over its position and
  // passes the click on.
  instance->transform()->SetPosition(target->transform()->position());
  instance->transform()->SetAsLastSibling();
  auto* button = instance->GetComponentInChildren<engine::Button>(true);
  if (button) {
    // The listener holds the target itself rather than its index, so clearing or shifting
    // forciGuids does not change where the click goes.
    button->onClick.AddListener([target] {
      if (target) Relay(target.get());
    });
    auto* tip = button->gameObject()->AddComponent<UI_ClickTip>();
    tip->b_forci = true;
    tip->_forciNum = i;
  }
  // Registering the instance is what lets StepIE destroy it and the temporary hide and show reach
  // it.
  forciBtnSave.emplace_back(instance);
  const engine::Vector3 at = instance->transform()->localPosition;
  CallGuanJiaTip(i, at.x, at.y);
}

void LobbyGuidePoint::Relay(engine::GameObject* target) {
  // A level-up button is served through its bound action alone. Its plain Button is not invoked,
  // even when no action is bound.
  if (auto* levelUp = target->GetComponent<UI_levelUpButton>()) {
    if (levelUp->boundAction) levelUp->boundAction();
    return;
  }
  if (auto* b = target->GetComponent<engine::Button>()) b->onClick.Invoke();
}

// Moves the bubble toward y 0 from either side. In portrait 600 gives 155 and -600 gives -155; in
// landscape 200 gives 55. A button exactly at 0 gets its bubble above.
float LobbyGuidePoint::GuanJiaTipY(float y, bool portrait) {
  const float d = portrait ? kBubblePortrait : kBubbleLandscape;
  return y > 0 ? y - d : y + d;
}

void LobbyGuidePoint::CallGuanJiaTip(int i, float x, float y) {
  if (!forceTipStrings) return;
  // With two rows, index 2 closes the bubble while the forced button stays. The index must not be
  // negative, which ForceBtnIE's callers ensure.
  if (forceTipStrings->size() < static_cast<std::size_t>(i) + 1) {
    if (Hub() && forciGuanJiaTip) Hub()->SetClosePannel(forciGuanJiaTip.get());
    return;
  }
  CallGuanJiaTipDIY(x, y, LG::St((*forceTipStrings)[i]));
}

void LobbyGuidePoint::CallGuanJiaTipDIY(float, float y, const std::string& des) {
  if (!forciGuanJiaTip) return;
  if (Hub()) Hub()->SetOpenPannel_LastSibling(forciGuanJiaTip.get());
  if (tx_guanJiaDes) tx_guanJiaDes->SetText(des);
  // The x argument is ignored: the bubble stays centred and only its height follows the button.
  forciGuanJiaTip->transform()->localPosition = engine::Vector3(0, GuanJiaTipY(y, UIManager::b_saveFlipIsPortrait), 0);
}

void LobbyGuidePoint::ClickSaveAdd(engine::GameObject* ring) {
  if (ring) clickSave.emplace_back(ring);
}

void LobbyGuidePoint::ForciBtnRemove(engine::GameObject* instance) {
  std::erase_if(forciBtnSave, [instance](const engine::Ref<engine::GameObject>& b) { return b.get() == instance; });
}

// Buttons are only deactivated and stay in forciBtnSave, so TemporaryShowForciBtn brings back the
// same instances.
void LobbyGuidePoint::TemporaryHideForciBtn() {
  if (forciGuanJiaTip) forciGuanJiaTip->SetActive(false);
  for (auto& b : forciBtnSave)
    if (b) b->SetActive(false);
}

void LobbyGuidePoint::TemporaryShowForciBtn() {
  if (forciGuanJiaTip) forciGuanJiaTip->SetActive(true);
  for (auto& b : forciBtnSave)
    if (b) b->SetActive(true);
}

void LobbyGuidePoint::ShowButton(engine::GameObject* button) {
  // The plain scale is set first, so a button with AutoFlipScale ends up with whatever that
  // component applies for the orientation.
  SetScale(button, 1);
  if (button && Hub())
    if (auto* flip = button->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
}

// ---- first-battle and invitation operations ----

void LobbyGuidePoint::SetNewGameBtn() {
  if (!btn_firstGameBtn) return;
  engine::GameObject* go = btn_firstGameBtn->gameObject();
  go->SetActive(true);
  if (firstGameCube)
    if (auto* follow = go->GetComponent<UITargetToModelPos>()) follow->targetModel = firstGameCube->transform();
  // BtnMathToOneRole_InBattle uses the same button, so old listeners must go or one click would
  // run both actions.
  btn_firstGameBtn->onClick.RemoveAllListeners();
  engine::Ref<LobbyGuidePoint> self(this);
  btn_firstGameBtn->onClick.AddListener([self] {
    if (!self) return;
    self->TouchMapCube_P1();
    self->BattleCameraUnLock();
    if (self->btn_firstGameBtn) self->btn_firstGameBtn->gameObject()->SetActive(false);
  });
}

void LobbyGuidePoint::TouchMapCube_P1() {
  GameManager* gm = GameManager::gameManager;
  if (!gm || !firstGameCube) return;
  // The touched cube is set before the head box opens, and the first head in the grid is the one
  // the hand will point at.
  gm->touchMapCube = firstGameCube;
  gm->OpenHeadBox();
  engine::Transform* grid = gm->headBoxGrid.get();
  if (!grid || grid->childCount() == 0) return;
  StartCoroutine(ShowMapClickRoleToBattle(engine::Ref<engine::Transform>(grid->GetChild(0))));
  SetScale(obj_Btn_GaChaRole.get(), 0);
}

engine::Routine LobbyGuidePoint::ShowMapClickRoleToBattle(engine::Ref<engine::Transform> head) {
  co_await engine::WaitForSeconds(kHandDelay);
  // The head may have been destroyed during the wait, so it and the game manager are tested again.
  // The hand comes after 0.5 seconds, the music restart after 1.5.
  if (head && GameManager::gameManager)
    if (engine::Transform* up = UIManager::GetChild(head.get(), "btn_upMeToTeam"))
      GameManager::gameManager->ShowGuideHandAction(up->position(), kHandScale);
  co_await engine::WaitForSeconds(kMusicDelay);
  if (AudioControl::me) {
    AudioControl::me->StopMusic();
    AudioControl::me->GoMusic();
  }
}

void LobbyGuidePoint::BtnMathToOneRole_InBattle(int tankLine) {
  FlipPortraitSetCamera();
  GameManager* gm = GameManager::gameManager;
  if (!gm || !btn_firstGameBtn) return;
  engine::Ref<MapCube> cube;
  // Takes the first cube on the line. If there is none, the button keeps its earlier target and
  // listeners.
  for (auto& c : gm->mapCubeList)
    if (c && c->_tankLine == tankLine) {
      cube = c;
      break;
    }
  if (!cube) return;
  engine::GameObject* go = btn_firstGameBtn->gameObject();
  go->SetActive(true);
  if (auto* follow = go->GetComponent<UITargetToModelPos>()) follow->SetToTarget(cube->transform());
  btn_firstGameBtn->onClick.RemoveAllListeners();
  engine::Ref<LobbyGuidePoint> self(this);
  btn_firstGameBtn->onClick.AddListener([self, cube] {
    // The upgrade panel depends only on the cube and the game manager, so it opens even if the
    // guide has since been destroyed.
    if (GameManager* g = GameManager::gameManager; g && cube) {
      g->touchMapCube = cube;
      g->ShowUpgradePanel();
    }
    if (!self) return;
    if (self->btn_firstGameBtn) self->btn_firstGameBtn->gameObject()->SetActive(false);
    self->BattleCameraUnLock();
  });
}

namespace {
// Null when the game manager, its camera or the control is absent; both callers then leave the
// camera alone.
BattleCameraControl* CameraControl() {
  GameManager* gm = GameManager::gameManager;
  return gm && gm->mainCamera ? gm->mainCamera->GetComponent<BattleCameraControl>() : nullptr;
}
}  // namespace

void LobbyGuidePoint::FlipPortraitSetCamera() {
  if (!UIManager::b_saveFlipIsPortrait) return;
  BattleCameraControl* control = CameraControl();
  if (!control) return;
  // The control is switched off so that it cannot move the camera away from the position set
  // below. BattleCameraUnLock turns it back on.
  control->SetEnabled(false);
  engine::Vector3 at = control->transform()->localPosition;
  at.z = control->_max_lef;
  control->transform()->localPosition = at;
}

void LobbyGuidePoint::BattleCameraUnLock() {
  // Orientation is not tested here, so a lock taken in portrait is released even if the screen has
  // turned since.
  if (BattleCameraControl* control = CameraControl()) control->SetEnabled(true);
}

void LobbyGuidePoint::FistGameCanvasHideUserSkill() {
  if (!obj_skillBox) return;
  auto* group = obj_skillBox->GetComponent<engine::CanvasGroup>();
  // Hides the box through its alpha and leaves the object active, adding the group when the box
  // has none.
  if (!group) group = obj_skillBox->AddComponent<engine::CanvasGroup>();
  group->SetEnabled(true);
  group->alpha = 0;
}

void LobbyGuidePoint::BtnFirstGameShowUserSkill() {
  if (obj_showUserSkillPannel) obj_showUserSkillPannel->SetActive(false);
  if (obj_skillBox)
    if (auto* anim = obj_skillBox->GetComponent<engine::Animation>()) {
      anim->SetEnabled(true);
      // Stopping first makes the animation start from its beginning even if it was already
      // playing.
      anim->Stop();
      anim->Play();
    }
  if (UI_Dialogue::me) UI_Dialogue::me->BtnNext();
}

void LobbyGuidePoint::BtnFirstGoSeasonMode() {
  // The pause is lifted before the popup is touched, so a missing popup cannot leave the game
  // paused.
  SaveManager::gamePause = false;
  if (obj_seasonPop) obj_seasonPop->SetActive(false);
  if (btn_GoSeason) btn_GoSeason->onClick.Invoke();
}

void LobbyGuidePoint::BtnCloseSeasonPop() {
  // Comes before the early return for the same reason as in BtnFirstGoSeasonMode.
  SaveManager::gamePause = false;
  if (!obj_seasonPop) return;
  if (Hub()) Hub()->SetClosePannel(obj_seasonPop.get());
  obj_seasonPop->SetActive(false);
}

void LobbyGuidePoint::SetClickEnmtyID0alentPoint() {
  if (!UI_Talent::me) return;
  for (auto& point : UI_Talent::me->allPoints) {
    if (!point) continue;
    engine::Transform* parent = point->transform()->parent();
    // The point is recognised by its parent's name, and only the first match gets a ring.
    if (parent && parent->gameObject()->name() == "ID0") {
      point->gameObject()->AddComponent<UI_ClickTip>();
      return;
    }
  }
}

void LobbyGuidePoint::SetClickTalentHomeOneTalent(bool forced, int insertID) {
  UI_TalentHome* home = UI_TalentHome::me;
  if (!home) return;
  auto it = home->dic_talentLine_headCom.find(kTalentLineOfStep13);
  if (it == home->dic_talentLine_headCom.end() || !it->second) return;
  if (home->grid_talent) home->grid_talent->transform()->localPosition = engine::Vector3(0, kTalentGridY, 0);
  engine::GameObject* head = it->second->gameObject();
  // Forced mode puts the head into the running sequence, so Forced must have filled the list
  // already; step 13 passes 2, making it the third target. A negative index counts as 0. Otherwise
  // the head just gets a ring.
  if (forced) InsertForced(static_cast<std::size_t>(std::max(insertID, 0)), head, "talent head");
  else head->AddComponent<UI_ClickTip>();
}
