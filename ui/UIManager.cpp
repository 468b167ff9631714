// The hub's life, its canvases and the panels: opening, closing and the lobby back stack.
#include "ui/UIManager.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "growth/UI_ShowGetTalent.h"
#include "heroes/UI_RoleSet.h"
#include "lobby/LobbyGuidePoint.h"
#include "lobby/LobbyManager.h"
#include "platform/tween/TweenAnimation.h"
#include "ui/AutoFlipScale.h"
#include "ui/SetActiveGoodFalse.h"
#include "ui/UIOpening.h"
#include "engine/render/Screen.h"

UIManager* UIManager::uiManager = nullptr;
engine::Ref<engine::Canvas> UIManager::canvas;
bool UIManager::b_canSaveDic = false;
bool UIManager::b_descpriOpen = false;
bool UIManager::toServing = false;
bool UIManager::openWait = false;
bool UIManager::b_canClosBuyWait = false;
bool UIManager::b_saveFlipIsPortrait = false;
bool UIManager::b_ptlsSettingIsOpen = false;
bool UIManager::b_ptlsSettingTargetIsPt = false;

namespace {
// Puts the static members back to the values they are defined with; the definitions above and this
// list must be kept alike.
const bool kRegistered = engine::ProcessState::Register([] {
  UIManager::uiManager = nullptr;
  UIManager::canvas.reset();
  UIManager::b_canSaveDic = false;
  UIManager::b_descpriOpen = false;
  UIManager::toServing = false;
  UIManager::openWait = false;
  UIManager::b_canClosBuyWait = false;
  UIManager::b_saveFlipIsPortrait = false;
  UIManager::b_ptlsSettingIsOpen = false;
  UIManager::b_ptlsSettingTargetIsPt = false;
});

engine::RectTransform* RectOf(engine::GameObject* go) {
  return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

// Objects without a RectTransform are moved by local x and y instead; z is kept.
void SetAnchored(engine::GameObject* go, engine::Vector2 p) {
  if (auto* rt = RectOf(go)) {
    rt->SetAnchoredPosition(p);
  } else if (go) {
    go->transform()->localPosition.x = p.x;
    go->transform()->localPosition.y = p.y;
  }
}

engine::Transform* TransformOf(const engine::Ref<engine::Canvas>& c) { return c ? c->transform() : nullptr; }
}  // namespace

UIManager::UIManager() = default;

// ---- life ----

void UIManager::Awake() {
  canvas = battleTopCanvas ? battleTopCanvas : staticCanvas;
  uiManager = this;
  // Orientation is decided by the screen's shape: height not below width is portrait.
  b_saveFlipIsPortrait = engine::Screen::height() >= engine::Screen::width();
}

void UIManager::Start() {
  // A hub whose canvases were set after it was created still gets its default canvas.
  if (!canvas && uiManager == this) canvas = battleTopCanvas ? battleTopCanvas : staticCanvas;
  // Panels are hidden by moving them away, not by deactivating them. An inactive dialogue panel is
  // therefore activated and parked at once, so that opening it later only has to move it.
  if (dialoguePannel && !dialoguePannel->activeSelf()) {
    dialoguePannel->SetActive(true);
    SetActiveChildGoodFalse(dialoguePannel.get());
  }
  if (btn_closeDescrip) {
    engine::Ref<UIManager> self(this);
    btn_closeDescrip->onClick.AddListener([self] {
      if (self) self->CloseDescription();
    });
  }
  if (b_saveFlipIsPortrait) StartCoroutine(YieldReturnToFlip());
  if (LobbyManager::me) {
    StartCoroutine(IdleSetOver());
    if (main) {
      engine::Transform* setting = GetChild(main->transform(), "btn_Setting");
      engine::Transform* userLevel = GetChild(main->transform(), "btn_UserLevel");
      if (setting && userLevel) setting->SetSiblingIndex(userLevel->GetSiblingIndex());
    }
  }
}

void UIManager::Update() {
  if (!waitIsNull) CallWaitPannle(openWait);
  if (engine::Time::frameCount() % kFlipWatchEveryFrames == 0) CheckScreenFlipIsON();
}

void UIManager::OnDestroy() {
  // A newer hub may have taken the pointer already, and the old one must not clear it.
  if (uiManager == this) uiManager = nullptr;
}

// The first 2 s in the lobby settle the screens; panels opened meanwhile are not stacked.
engine::Routine UIManager::IdleSetOver() {
  ShowCanvasFreezeMask();
  co_await engine::WaitForSeconds(2.0f);
  if (!LobbyGuidePoint::b_guideDoing) HideCanvasFreezeMask();
  // From here on ToDicOpen and ToDicClose work; before that both return at once. The list is
  // cleared so the stack starts empty.
  b_canSaveDic = true;
  list_setOpen.clear();
}

// ---- canvases ----

engine::Transform* UIManager::TopCanvasTransform() const {
  // With idle mode present the battle state decides; otherwise the battle canvas is used if there
  // is one. The result can be null, and SetActiveGoodTrue99 then leaves the panel under its
  // present parent.
  if (IdleModeManager::me) return TransformOf(IdleModeManager::b_inBattle ? battleTopCanvas : trendCanvas);
  return TransformOf(battleTopCanvas ? battleTopCanvas : trendCanvas);
}

engine::Transform* UIManager::BattleOrStatic() const {
  return TransformOf(IdleModeManager::b_inBattle ? battleTopCanvas : staticCanvas);
}

void UIManager::ApplyLayout(engine::GameObject* pannel) {
  if (auto* flip = pannel->GetComponent<AutoFlipScale>()) {
    // Lays out again only on a mismatch; ActiveTrue, by contrast, calls SetScale each time.
    if (flip->b_iAmPortrait != b_saveFlipIsPortrait) flip->SetScale(b_saveFlipIsPortrait);
  }
}

// ---- opening and closing ----

void UIManager::SetOpenPannel(engine::GameObject* pannel) {
  ToDicOpen(pannel);
  // Index 1 makes the panel the second child of its canvas; the LastSibling forms pass 99, a
  // marker for last place and not an index.
  SetActiveGoodTrue99(pannel, 1);
}

void UIManager::SetOpenPannel_LastSibling(engine::GameObject* pannel) {
  ToDicOpen(pannel);
  SetActiveGoodTrue99(pannel, 99);
}

void UIManager::SetOpenPannelSetSibling(engine::GameObject* pannel, int _siblingIndex) {
  ToDicOpen(pannel);
  SetActiveGoodTrue99(pannel, _siblingIndex);
}

void UIManager::SetOpenPannel_LastSibling_ShowBlur(engine::GameObject* pannel) {
  if (!Camera_Blure || !rawBG) {
    SetOpenPannel_LastSibling(pannel);
    return;
  }
  ShowBlur(pannel);
  StartCoroutine(ShowBlurThenOpen(pannel, true));
}

void UIManager::SetChildOpenPannel_ShowBlur(engine::GameObject* pannel) {
  if (!Camera_Blure || !rawBG) {
    SetChildOpenPannel(pannel);
    return;
  }
  ShowBlur(pannel);
  StartCoroutine(ShowBlurThenOpen(pannel, false));
}

engine::Routine UIManager::ShowBlurThenOpen(engine::Ref<engine::GameObject> pannel, bool topLevel) {
  while (cor_idleShowBlur.running()) co_await engine::NextFrame{};
  // The panel may be destroyed during the wait for the blur, which is why a Ref is carried.
  if (!pannel) co_return;
  ToDicOpen(pannel.get());
  if (topLevel) SetActiveGoodTrue99(pannel.get(), 99);
  else SetActiveChildGoodTrue99(pannel.get(), false);
}

void UIManager::SetActiveGoodTrue99(engine::GameObject* pannel, int _siblingIndex) {
  if (!pannel) return;
  // The parent is changed first because the sibling index below counts among the new parent's
  // children. The kept world position is temporary: SetActiveChildGoodTrue99 sets the anchored
  // position to zero.
  if (engine::Transform* target = TopCanvasTransform()) pannel->transform()->SetParent(target, true);
  if (!pannel->activeSelf()) pannel->SetActive(true);
  ApplyLayout(pannel);
  if (_siblingIndex == 99) pannel->transform()->SetAsLastSibling();
  else pannel->transform()->SetSiblingIndex(_siblingIndex);
  SetActiveChildGoodTrue99(pannel, false);
}

// Opens a panel in place: no change of parent, order or active state, only a move to anchored
// position zero and, unless b_OFFAniAudio is set, a call to PlayOpening.
void UIManager::SetActiveChildGoodTrue99(engine::GameObject* pannel, bool b_OFFAniAudio) {
  if (!pannel) return;
  SetAnchored(pannel, {0, 0});
  if (!b_OFFAniAudio) PlayOpening(pannel);
}

void UIManager::SetClosePannel(engine::GameObject* pannel) {
  ToDicClose(pannel);
  SetActiveGoodFalse(pannel);
}

void UIManager::SetActiveGoodFalse(engine::GameObject* pannel) {
  if (!pannel) return;
  // Parking has two parts: the panel goes under falseCanvas, if there is one, and is then moved to
  // vector8000. It is not deactivated.
  if (falseCanvas) pannel->transform()->SetParent(falseCanvas->transform(), true);
  SetActiveChildGoodFalse(pannel);
}

void UIManager::SetActiveChildGoodFalse(engine::GameObject* pannel) {
  if (!pannel) return;
  StopOpening(pannel);
  // Closing any panel resumes a paused battle.
  if (engine::Time::timeScale() <= 0 && GameManager::gameManager)
    engine::Time::SetTimeScale(GameManager::_saveTimeScale);
  SetAnchored(pannel, vector8000);
}

void UIManager::SetChildOpenPannel(engine::GameObject* pannel) { SetActiveChildGoodTrue99(pannel, false); }
void UIManager::SetChildOpenPannel_NoAniAuido(engine::GameObject* pannel) { SetActiveChildGoodTrue99(pannel, true); }
void UIManager::SetChildClosePannel(engine::GameObject* pannel) { SetActiveChildGoodFalse(pannel); }

void UIManager::SetActiveGoodTrue(engine::GameObject* pannel, float _duration) {
  if (!pannel) return;
  ShowBlur(pannel);
  // Uses the shared canvas picked in Awake or Start instead of asking TopCanvasTransform.
  if (canvas) pannel->transform()->SetParent(canvas->transform(), true);
  pannel->transform()->SetSiblingIndex(1);
  SetActiveChildGoodTrue99(pannel, false);
  // 99 means the panel stays until it is closed, so no timer is attached.
  if (_duration == 99) return;
  // The leading :: is needed because the member function SetActiveGoodFalse hides the component
  // class of the same name. An existing timer has to be armed again by hand, while a new one arms
  // itself in its Start.
  if (auto* timer = pannel->GetComponent<::SetActiveGoodFalse>()) {
    timer->_duration = _duration;
    timer->startTime = true;
  } else {
    pannel->AddComponent<::SetActiveGoodFalse>()->_duration = _duration;
  }
}

// Unlike the opening calls above, this works by the active flag: parent and position stay, and the
// panel does not enter the back stack.
void UIManager::ActiveTrue(engine::GameObject* pannel) {
  if (!pannel) return;
  pannel->SetActive(true);
  PlayOpening(pannel);
  if (auto* flip = pannel->GetComponent<AutoFlipScale>()) flip->SetScale(b_saveFlipIsPortrait);
}

void UIManager::ActiveFalse(engine::GameObject* pannel) {
  if (pannel) pannel->SetActive(false);
}

void UIManager::AutoActive(engine::GameObject* pannel) {
  if (pannel) pannel->SetActive(!pannel->activeSelf());
}

void UIManager::RestGrid(engine::GameObject* pannel) {
  if (pannel) pannel->transform()->localPosition = engine::Vector3(0, 0, 0);
}

void UIManager::RestGridForceY(engine::GameObject* pannel) {
  if (!pannel) return;
  // A grid 300 high is moved to y = -300; without a RectTransform the height counts as 0 and the
  // result equals RestGrid.
  const float h = RectOf(pannel) ? RectOf(pannel)->rect().height : 0;
  pannel->transform()->localPosition = engine::Vector3(0, -h, 0);
}

void UIManager::HideMainPannel() { SetActiveChildGoodFalse(main.get()); }
void UIManager::ShowMainPannel() { SetActiveChildGoodTrue99(main.get(), false); }

void UIManager::HideMainUIAndCamera() {
  if (staticCanvas) staticCanvas->SetEnabled(false);
}
void UIManager::ShowMainUIAndCamera() {
  if (staticCanvas) staticCanvas->SetEnabled(true);
}

void UIManager::ResetBGImage() {
  if (!bgCanvas) return;
  bool found = false;
  // Only the first direct child named "mianBG" stays on; a second one of that name falls into the
  // else branch and is switched off.
  for (engine::Transform* child : bgCanvas->transform()->children()) {
    engine::GameObject* go = child->gameObject();
    if (!found && go->name() == "mianBG") {
      found = true;
      if (!go->activeSelf()) go->SetActive(true);
    } else if (go->activeSelf()) {
      go->SetActive(false);
    }
  }
}

// ---- back stack ----

engine::Transform* UIManager::ReturnButtonOf(engine::GameObject* pannel) const {
  if (!pannel) return nullptr;
  // "btn_retrun" takes precedence; "btn_close" is tried only when nothing has the first name. A
  // match without a Button gives null, and such a panel is not tracked.
  engine::Transform* t = GetChild(pannel->transform(), "btn_retrun");
  if (!t) t = GetChild(pannel->transform(), "btn_close");
  if (!t || !t->gameObject()->GetComponent<engine::Button>()) return nullptr;
  return t;
}

void UIManager::ToDicOpen(engine::GameObject* pannel) {
  if (!LobbyManager::me || !b_canSaveDic) return;
  engine::Transform* btn = ReturnButtonOf(pannel);
  if (!btn) return;
  // The return button stands for its panel in the stack. Opening a stacked panel again keeps its
  // old place instead of adding a second entry.
  for (const auto& r : list_setOpen)
    if (r.get() == btn) return;
  list_setOpen.emplace_back(btn);
}

void UIManager::ToDicClose(engine::GameObject* pannel) {
  if (!b_canSaveDic) return;
  engine::Transform* btn = ReturnButtonOf(pannel);
  if (!btn) return;
  std::erase_if(list_setOpen, [btn](const engine::Ref<engine::Transform>& r) { return r.get() == btn; });
}

void UIManager::SetAllPannelClose() {
  // An empty stack returns here, so the main panel and background are not reset either.
  if (!LobbyManager::me || list_setOpen.empty()) return;
  // Runs from newest to oldest, invoking each return button's click. A click can itself remove
  // entries through ToDicClose, so the index is checked against the size on each turn: with three
  // entries, if the click at 2 also removes entry 1, the size is 1, index 1 is skipped and index 0
  // follows.
  for (int i = static_cast<int>(list_setOpen.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(list_setOpen.size())) continue;
    engine::Transform* t = list_setOpen[static_cast<std::size_t>(i)].get();
    if (!t) continue;
    auto* button = t->gameObject()->GetComponent<engine::Button>();
    // An inactive return button means that screen cannot be left now: stop everything.
    if (!t->gameObject()->activeInHierarchy()) return;
    // Held as a Ref because the click may destroy the button. The erase below covers handlers that
    // did not remove the entry themselves.
    engine::Ref<engine::Transform> keep(t);
    if (button) button->onClick.Invoke();
    std::erase_if(list_setOpen, [&](const engine::Ref<engine::Transform>& r) { return r.get() == keep.get(); });
  }
  for (const auto& p : mainClosePannels) SetActiveChildGoodFalse(p.get());
  SetActiveChildGoodTrue99(main.get(), false);
  ResetBGImage();
  if (UI_RoleSet::me && UI_RoleSet::me->iAmOpen) UI_RoleSet::me->BtnCloseSet();
  if (UI_ShowGetTalent::iAmOpen && UI_ShowGetTalent::Action_BtnCloseSet) UI_ShowGetTalent::Action_BtnCloseSet();
}

// ---- shared utilities ----

engine::Transform* UIManager::GetChild(engine::Transform* parent, const std::string& name) {
  if (!parent) return nullptr;
  // The search is depth-first: a match deep under an early child wins over a direct child that
  // comes later, so a searched name should be unique below the parent.
  for (engine::Transform* child : parent->children()) {
    if (child->gameObject()->name() == name) return child;
    if (engine::Transform* found = GetChild(child, name)) return found;
  }
  return nullptr;
}

void UIManager::SetImageGray(engine::Image* image, bool goGray) {
  // Going back clears the material, so a custom one set before greying is not restored.
  if (image) image->material = goGray ? imageGrayMaterial : nullptr;
}

void UIManager::SetImageGrayBlue(engine::Image* image, bool goGray) {
  if (image) image->material = goGray ? imageGrayBlueMaterial : nullptr;
}

// In portrait the scale can only grow: with 1.4 a transform at 1 goes to 1.4, and a later call
// with 1.2 leaves it there. In landscape anything above 1 returns to 1, while smaller scales are
// kept.
void UIManager::SetTextOrHpSliderScale(engine::Transform* tex, float _scale) {
  if (!tex) return;
  if (b_saveFlipIsPortrait) {
    if (_scale > tex->localScale.x) tex->localScale = engine::Vector3(_scale, _scale, _scale);
  } else if (tex->localScale.x > 1) {
    tex->localScale = engine::Vector3::one();
  }
}

void UIManager::PlayOpening(engine::GameObject* pannel) { ui_opening::PlayOpening(pannel); }
void UIManager::StopOpening(engine::GameObject* pannel) { ui_opening::StopOpening(pannel); }

void UIManager::TweenAnimActive(engine::Transform* ts) {
  // A null transform and one without a TweenAnimation are both ignored.
  auto* anim = ts ? ts->gameObject()->GetComponent<platform::TweenAnimation>() : nullptr;
  if (!anim) return;
  anim->isActive = true;
  anim->DORestart();
}
