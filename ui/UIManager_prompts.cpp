// Feedback services of the hub: prompts, waiting and purchase masks, freeze and black
// masks, the blurred background and the UI time scale, pointer tests, pop-up calls.
#include <algorithm>
#include <cctype>

#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "social/UI_TipBillboard.h"
#include "state/SaveManager.h"
#include "store/UI_ADBusinessman.h"
#include "content/BundleManager.h"
#include "ui/AutoFlipScale.h"
#include "ui/InfoImageTip.h"
#include "ui/UI_InfoImageSet.h"
#include "ui/UIBlurSet.h"
#include "ui/UIManager.h"
#include "ui/UIOpening.h"
#include "ui/UI_DescriptionManager.h"
#include "ui/UI_PopCom.h"
#include "ui/UI_PopLong.h"

namespace {
constexpr float kPortraitScale = 2.7f;
constexpr int kUILayer = 5;
engine::Transform* TransformOf(const engine::Ref<engine::Canvas>& c) { return c ? c->transform() : nullptr; }

// The stock prompt: a box (scaled in portrait) holding one label; "width" and "height" in
// the template's data size the box.
const bool kPromptBuilder = engine::Templates::Register(
    UIManager::kPromptBuilder, [](const engine::Template& t, engine::Transform* parent) {
      // This builder runs for each prompt made from the template. Root, box and label all get the
      // same size, 900 by 120 unless the data says otherwise. Box and label ignore raycasts, so a
      // prompt does not catch touches meant for the controls below it.
      auto* go = engine::GameObject::Create<engine::RectTransform>(t.name, parent);
      auto* box = engine::GameObject::Create<engine::RectTransform>("Box", go->transform());
      const float w = t.data.is_object() && t.data.contains("width") ? t.data["width"].get<float>() : 900.0f;
      const float h = t.data.is_object() && t.data.contains("height") ? t.data["height"].get<float>() : 120.0f;
      static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({w, h});
      static_cast<engine::RectTransform*>(box->transform())->SetSizeDelta({w, h});
      box->AddComponent<engine::Image>()->raycastTarget = false;
      auto* label = engine::GameObject::Create<engine::RectTransform>("Text", box->transform());
      static_cast<engine::RectTransform*>(label->transform())->SetSizeDelta({w, h});
      auto* text = label->AddComponent<engine::Text>();
      text->raycastTarget = false;
      text->alignment = engine::TextAnchor::MiddleCenter;
      return go;
    });
}  // namespace

// ---- prompts ----

void UIManager::CallPrompt(const std::string& content, int aniID) {
  // The aniID picks place, animation and lifetime: 1 stacks the prompt in the grid for 2 seconds,
  // 2 shows it strongly for 1 second, 3 keeps it for 4 seconds, and any other value shows it for 1
  // second with no trigger.
  if (!promptPanel) return;
  engine::GameObject* prompt = engine::Templates::Instantiate(promptPanel, canvas ? canvas->transform() : nullptr);
  if (!prompt) return;
  if (auto* text = prompt->GetComponentInChildren<engine::TextBase>(true)) text->SetText(content);
  if (!prompt->activeSelf()) prompt->SetActive(true);
  if (b_saveFlipIsPortrait && prompt->transform()->childCount() > 0) {
    // Only the first child is enlarged, so the root keeps its own scale when it is moved to
    // another parent below.
    engine::Transform* first = prompt->transform()->GetChild(0);
    first->localScale.x = kPortraitScale;
    first->localScale.y = kPortraitScale;
  }
  engine::Transform* top = TransformOf(IdleModeManager::b_inBattle ? battleTopCanvas : trendCanvas);
  if (aniID == 1) {
    if (promptGridPanel) {
      if (top) promptGridPanel->transform()->SetParent(top, true);
      // The old run must stop first, or two coroutines would drive the spacing of one grid and the
      // older one would hide it too early.
      auto restart = [this] {
        StopCoroutine(cor_promptGridAni);
        cor_promptGridAni = StartCoroutine(PromptGridAni());
      };
      if (!promptGridPanel->activeSelf()) {
        promptGridPanel->SetActive(true);
        // There are three cases. A hidden grid is shown and started. A grid that is fanning out is
        // emptied and restarted. A grid still in its short starting wait is left alone, so prompts
        // of one burst gather in it.
        restart();
      } else if (prGridRuning) {
        // A late prompt starts a new fan-out of its own.
        for (engine::Transform* old : promptGridPanel->transform()->children()) engine::Object::Destroy(old->gameObject());
        restart();
        // The flag goes back to false until the new run has passed its first wait. Without this,
        // the next prompt of the same burst would clear the grid again.
        prGridRuning = false;
      }
      // This comes after the clearing above, so the new prompt is not destroyed with the old ones.
      prompt->transform()->SetParent(promptGridPanel->transform(), false);
      promptGridPanel->transform()->SetAsLastSibling();
    }
    ui_opening::SetTrigger(prompt, "AwakeNotMove");
    engine::Object::Destroy(prompt, 2.0f);
    return;
  }
  if (top) prompt->transform()->SetParent(top, false);
  prompt->transform()->SetAsLastSibling();
  prompt->transform()->localPosition = engine::Vector3(0, 0, 0);
  if (aniID == 3) {
    ui_opening::SetTrigger(prompt, "AwakeLongTime");
    engine::Object::Destroy(prompt, 4.0f);
  } else if (aniID == 2) {
    ui_opening::SetTrigger(prompt, "AwakeStrong");
    engine::Object::Destroy(prompt, 1.0f);
  } else {
    engine::Object::Destroy(prompt, 1.0f);
  }
}

// Fans the stacked prompts out: the spacing opens quickly, then slowly, then the grid hides.
engine::Routine UIManager::PromptGridAni() {
  // The short wait lets the prompts of one burst arrive before they are counted below.
  co_await engine::WaitForSeconds(wait2Frame);
  prGridRuning = true;
  engine::Ref<engine::GameObject> gridGo = promptGridPanel;
  auto* layout = gridGo ? gridGo->GetComponent<engine::HorizontalOrVerticalLayoutGroup>() : nullptr;
  if (layout) layout->spacing = -760;
  const int n = gridGo ? gridGo->transform()->childCount() : 0;
  // The count is turned into a speed. Five prompts give c = 10 and L = 0.67, so T = 21 fast steps
  // of about 9.9 and then slow steps of 0.4. Thirty prompts give c = 25 and L = 1.67, with 32 fast
  // steps of about 24.7 allowed.
  const int c = n <= 2 ? 3 : n == 3 ? 8 : n <= 7 ? 10 : n <= 15 ? 15 : n <= 24 ? n : 25;
  const float L = static_cast<float>(c) / 15.0f;
  const int T = std::min(static_cast<int>(L * 32), 32);
  for (int i = 0;;) {
    // Growth stops once the spacing has reached -70. With thirty prompts that happens after 28
    // steps, as -760 + 28 * 24.67 is about -69.
    if (layout && gridGo && layout->spacing < -70) layout->spacing += i < T ? L * 14.8f : (L > 1 ? 0.6f : L * 0.6f);
    co_await engine::WaitForSeconds(wait1Frame);
    ++i;
    // The run always lasts 120 steps, however early the spacing stops growing. Hiding the grid and
    // clearing the flag make the next prompt start afresh.
    if (i == 120) {
      if (gridGo) gridGo->SetActive(false);
      cor_promptGridAni = {};
      prGridRuning = false;
      co_return;
    }
  }
}

void UIManager::CallOverPop(const std::string& des, const std::string& btnName) {
  UI_PopCom* pop = UI_PopCom::me;
  if (!pop) return;
  pop->CallPopCom(des, btnName, std::nullopt);
  if (pop->btn_close) pop->btn_close->gameObject()->SetActive(false);
  // Listeners are replaced after CallPopCom, so the OK button ends up with just the closing action
  // below, whatever it held before.
  pop->buttonOK.onClick.RemoveAllListeners();
  engine::Ref<UI_PopCom> ref(pop);
  pop->buttonOK.onClick.AddListener([ref] {
    // Both are tested at click time, because the pop-up or the hub may be gone by then.
    if (ref && uiManager) uiManager->SetClosePannel(ref->gameObject());
  });
}

void UIManager::CallLongDesPop(int _dataLine) {
  if (!popLong) return;
  popLong->SetActive(true);
  // The panel may have been inactive when the device was turned, so the current layout is applied
  // on each open.
  if (auto* flip = popLong->GetComponent<AutoFlipScale>()) flip->SetScale(b_saveFlipIsPortrait);
  SetOpenPannel_LastSibling(popLong.get());
  if (auto* pop = popLong->GetComponent<UI_PopLong>()) pop->CallMeID(_dataLine);
}

void UIManager::CallInfoImageTip(const std::string& cach, int _id, const std::string& clickActionName) {
  if (!infoImageTip) {
    engine::Debug::Log("infoImageTip == null");
    return;
  }
  std::string name = cach;
  for (std::size_t at = name.find("UI/"); at != std::string::npos; at = name.find("UI/")) name.erase(at, 3);
  // The bundle is chosen before the name is lowered, because the test looks for "Lobby" with a
  // capital L. "UI/LobbyInfo" gives the bundle icon/info_lobby and the asset lobbyinfo.prefab.
  const std::string bundle = name.find("Lobby") != std::string::npos ? "icon/info_lobby" : "icon/info_battle";
  std::string asset = name + ".prefab";
  for (char& ch : asset) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (!BundleManager::me) return;
  UI_InfoImageSet::Register();
  auto tmpl = BundleManager::me->LoadPrefabAB(bundle, asset, 0.5f);
  if (!tmpl) return;
  // The pages are read from a throw-away copy of the template.
  engine::GameObject* copy = engine::Templates::Instantiate(tmpl);
  if (!copy) return;
  auto* set = copy->GetComponentInChildren<UI_InfoImageSet>(true);
  if (set) {
    // Texts and pictures are taken over before the copy is destroyed, since the set belongs to the
    // copy.
    infoImageTip->deses = set->deses;
    infoImageTip->sprites = set->sprites;
  }
  engine::Object::DestroyImmediate(copy);
  // The pointer is only compared here, not followed, as its object is already gone. Without a set
  // the tip is not opened and keeps its former pages.
  if (!set) return;
  infoImageTip->gameObject()->SetActive(true);
  if (auto* flip = infoImageTip->GetComponent<AutoFlipScale>()) flip->SetScale(b_saveFlipIsPortrait);
  infoImageTip->CallMe(_id, clickActionName);
}

void UIManager::CallTipInUpBillborad(const std::vector<std::string>& contentList) {
  if (contentList.empty()) return;
  // The texts are stored before the billboard is notified, so a listener that reads the list finds
  // them. Without a save manager nothing is stored, but the notification still goes out.
  if (SaveManager::me) {
    auto& list = SaveManager::me->list_tipInUpBillboards;
    if (!list) list.emplace();
    list->insert(list->end(), contentList.begin(), contentList.end());
  }
  if (UI_TipBillboard::Ac_CallTipInUpBillboard) UI_TipBillboard::Ac_CallTipInUpBillboard();
}

void UIManager::CallTipInUpBillborad(const std::string& content) {
  CallTipInUpBillborad(std::vector<std::string>{content});
}

void UIManager::ReadyTipBillborad(const std::string& content, int _guideID) {
  if (!SaveManager::me) return;
  auto& dic = SaveManager::me->dic_tipBillboards_guideID;
  if (!dic) dic.emplace();
  // A text is registered once; a second registration keeps the first guide step.
  if (!dic->ContainsKey(content)) (*dic)[content] = _guideID;
}

void UIManager::CloseDescription() {
  // The flag makes repeated calls harmless: the manager is told to close only if a description was
  // opened.
  if (!b_descpriOpen) return;
  if (UI_DescriptionManager::me) UI_DescriptionManager::me->CloseDescription();
  b_descpriOpen = false;
}

// ---- waiting masks ----

void UIManager::CallWaitPannle(bool wait) {
  if (!waitPannle) {
    waitIsNull = true;
    engine::Debug::LogError("waitPannle == null，会导致黑屏不结束");
    return;
  }
  engine::GameObject* mask = waitPannle.get();
  // Both branches act only on a real change, so repeated calls neither move the mask again nor
  // restart its animation. Calls are not counted: one call with false hides the mask however many
  // asked for it.
  if (wait && !mask->activeSelf()) {
    engine::Transform* parent =
        IdleModeManager::b_inBattle && battleTopCanvas ? battleTopCanvas->transform() : TransformOf(staticCanvas);
    if (parent) mask->transform()->SetParent(parent, false);
    mask->SetActive(true);
    mask->transform()->SetAsLastSibling();
    // Its animation runs at real-time speed whatever the game speed.
    const float ts = engine::Time::timeScale();
    // At game speed 2 the animation gets 0.5, and 2 * 0.5 = 1. A stopped game would mean dividing
    // by zero, so 1 is used instead.
    ui_opening::SetFloat(mask, "CSpeed", ts > 0 ? 1.0f / ts : 1.0f);
    const float s = b_saveFlipIsPortrait ? kPortraitScale : 1.0f;
    mask->transform()->localScale = engine::Vector3(s, s, s);
  } else if (!wait && mask->activeSelf()) {
    mask->SetActive(false);
  }
}

void UIManager::CallWaitBuyPannle(bool wait, const std::string& des) {
  if (!waitBuyPannle) return;
  engine::GameObject* mask = waitBuyPannle.get();
  if (!wait) {
    // Hiding is only requested here. WaitBuyHide does it once the minimum display time is over, so
    // a quick answer does not make the mask flash.
    StartCoroutine(WaitBuyHide());
    return;
  }
  // Showing closes the gate, and the call scheduled at the end opens it again after 1.9 seconds.
  b_canClosBuyWait = false;
  if (engine::Transform* parent = BattleOrStatic()) mask->transform()->SetParent(parent, false);
  // A mask that is already open keeps its text and layout; only its parent and the timing are
  // renewed.
  if (!mask->activeSelf()) {
    mask->transform()->SetAsLastSibling();
    mask->SetActive(true);
    if (auto* text = mask->GetComponentInChildren<engine::TextBase>(true)) text->SetText(des);
    if (auto* flip = mask->GetComponent<AutoFlipScale>()) flip->SetScale(b_saveFlipIsPortrait);
  }
  Invoke("WaitBuyCanFalse", [this] { WaitBuyCanFalse(); }, 1.9f);
}

engine::Routine UIManager::WaitBuyHide() {
  engine::Ref<engine::GameObject> mask = waitBuyPannle;
  // The loop also ends when the mask was destroyed or hidden by someone else, for example by
  // ForceCloseWaitBuy.
  while (mask && mask->activeSelf()) {
    if (b_canClosBuyWait) {
      mask->SetActive(false);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void UIManager::WaitBuyCanFalse() { b_canClosBuyWait = true; }

void UIManager::ForceCloseWaitBuy() {
  if (!waitBuyPannle || !waitBuyPannle->activeSelf()) return;
  // Opens the gate and hides the mask at once, without the minimum display time.
  b_canClosBuyWait = true;
  waitBuyPannle->SetActive(false);
}

void UIManager::ShowCanvasFreezeMask() {
  if (!maskCanvas) return;
  // Last sibling puts the mask above the other children of its parent.
  maskCanvas->SetActive(true);
  maskCanvas->transform()->SetAsLastSibling();
}

void UIManager::HideCanvasFreezeMask() {
  if (maskCanvas) maskCanvas->SetActive(false);
}

void UIManager::ShowCanvasBlackMask() { StartCoroutine(BlackIn()); }
void UIManager::HideCanvasBlackMask() { StartCoroutine(BlackOut()); }

engine::Routine UIManager::BlackIn() {
  // A second call during a running fade-in does nothing, so the animation is not triggered twice.
  if (b_blacking || !black) co_return;
  b_blacking = true;
  black->SetActive(true);
  if (engine::Transform* parent = BattleOrStatic()) black->transform()->SetParent(parent, false);
  black->transform()->SetAsLastSibling();
  ui_opening::SetTrigger(black.get(), "In");
  co_await engine::WaitForSeconds(0.5f);
  // This releases a BlackOut that was called during the fade-in and has been waiting for it to
  // finish.
  b_blacking = false;
}

engine::Routine UIManager::BlackOut() {
  if (!black) co_return;
  while (b_blacking) co_await engine::NextFrame{};
  // Frames may have passed in the wait above, so the mask is tested again before use.
  if (!black) co_return;
  ui_opening::SetTrigger(black.get(), "Out");
  co_await engine::WaitForSeconds(0.5f);
  if (b_blacking) {
    // A new fade-in began meanwhile: the mask stays.
    b_blacking = false;
    co_return;
  }
  if (black) black->SetActive(false);
}

// ---- blur and time scale ----

void UIManager::ShowBlur(engine::GameObject* pannel) {
  // Shows the blurred picture behind one panel by hanging rawBG under that panel's "BG" child.
  // There is only one rawBG, so opening a second panel takes it away from the first.
  if (!Camera_Blure || !rawBG) return;
  engine::Transform* bg = pannel ? GetChild(pannel->transform(), "BG") : nullptr;
  if (bg) {
    if (auto* blur = Camera_Blure->GetComponent<UIBlurSet>()) blur->SetEnabled(true);
    rawBG->transform()->SetParent(bg, false);
    rawBG->transform()->localPosition = engine::Vector3(0, 0, 0);
    // Only one wait may run; an older one could otherwise finish later with the settings of the
    // previous panel.
    StopCoroutine(cor_idleShowBlur);
    cor_idleShowBlur = StartCoroutine(IdleShowBlur(false));
  } else {
    engine::Debug::Log("bg == NULL");
  }
  // The time scale is set to 1 even when the panel has no "BG" child.
  UITimeScale();
}

// Unlike ShowBlur, this leaves rawBG under its present parent and shows the snapshot through the
// separate image rawBG_inCanvasBG.
void UIManager::ShowBlur_InCanvasBG() {
  if (!Camera_Blure || !rawBG) return;
  if (rawBG_inCanvasBG) {
    if (auto* blur = Camera_Blure->GetComponent<UIBlurSet>()) blur->SetEnabled(true);
    StopCoroutine(cor_idleShowBlur);
    cor_idleShowBlur = StartCoroutine(IdleShowBlur(true));
  } else {
    engine::Debug::Log("rawBG_inCanvasBG == NULL");
  }
  UITimeScale();
}

// Waits for the snapshot, then shows it. A camera that cannot take one (no blur effect,
// no usable shader) ends the wait, so a blurred open still shows its panel.
engine::Routine UIManager::IdleShowBlur(bool inCanvasBG) {
  // The camera may be destroyed during the wait, so the effect is held by a Ref and tested again
  // each frame.
  engine::Ref<UIBlurSet> blur = Camera_Blure ? Camera_Blure->GetComponent<UIBlurSet>() : nullptr;
  while (blur && !blur->buffer0 && blur->CanTakeSnapshot()) co_await engine::NextFrame{};
  if (blur && blur->buffer0 && rawBG) {
    if (!rawBG->gameObject()->activeSelf()) rawBG->gameObject()->SetActive(true);
    if (inCanvasBG && rawBG_inCanvasBG) {
      rawBG_inCanvasBG->texture = rawBG->texture;
      // rawBG is moved far aside rather than deactivated, because B_UIIsOpen takes its active
      // state as the sign that a blurred panel is open.
      rawBG->transform()->localPosition = engine::Vector3(8000, 0, 0);
    }
  }
  cor_idleShowBlur = {};
}

void UIManager::RawBGSetParentToMe() {
  // Brings the shared image back under the hub, so it is not destroyed along with a panel it was
  // hung under.
  if (rawBG) rawBG->transform()->SetParent(transform(), false);
}

void UIManager::ClearBlur() {
  if (!Camera_Blure || !rawBG) return;
  auto* blur = Camera_Blure->GetComponent<UIBlurSet>();
  // Without a snapshot there is nothing to release, and rawBG keeps its state.
  if (blur && blur->buffer0) {
    blur->ReleaseBuffer();
    rawBG->gameObject()->SetActive(false);
  }
  // The second image shares the snapshot's texture, so its reference is dropped once the buffer
  // has been released.
  if (rawBG_inCanvasBG && !rawBG_inCanvasBG->texture.empty()) rawBG_inCanvasBG->texture.clear();
  // This must come after rawBG is hidden; otherwise B_UIIsOpen would still report an open panel
  // and the battle speed would not return.
  RebackTimeScale();
}

void UIManager::UITimeScale() { engine::Time::SetTimeScale(1); }

void UIManager::RebackTimeScale() {
  // The saved speed returns only in battle and only when no blurred panel or merchant window is
  // open, so closing one of two leaves the scale as it is. ForceRebackTimeScale skips both tests.
  if (IdleModeManager::b_inBattle && !B_UIIsOpen()) engine::Time::SetTimeScale(GameManager::_saveTimeScale);
}

void UIManager::ForceRebackTimeScale() { engine::Time::SetTimeScale(GameManager::_saveTimeScale); }

bool UIManager::B_UIIsOpen() const {
  if (rawBG && rawBG->gameObject()->activeSelf()) return true;
  return UI_ADBusinessman::me && UI_ADBusinessman::me->IAmOpen();
}

// ---- pointer tests ----

bool UIManager::b_TouchUI() { return IsPointerOverUIObject(); }

bool UIManager::IsPointerOverUIObject() {
  engine::EventSystem* es = engine::EventSystem::current();
  if (!es) return false;
  const engine::Vector3 p = engine::Input::mousePosition();
  // All hits under the pointer are checked, not just the front one, so a UI element counts even
  // when an object of another layer lies before it. Without an event system the answer is false.
  for (const auto& hit : es->RaycastAll(engine::Vector2{p.x, p.y}))
    if (hit.gameObject && hit.gameObject->layer == kUILayer) return true;
  return false;
}

bool UIManager::B_Click() {
  // Without a touch the answer is false, so a mouse press alone does not count. The test also
  // guards GetTouch(0) below, which needs at least one touch.
  if (engine::Input::touchCount() == 0) return false;
  return engine::Input::GetMouseButtonDown(0) || engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}
