/*
 * Fills, places and closes one reusable tooltip panel for whichever source was tapped.
 * OpenDescription copies the source's fields, asks Refused, then either raises the box pop-up or
 * places the panel and sets its texts; go buttons and item details follow in both cases. These
 * later steps read the copied fields and selectCom, so both must be set first. Because the panel
 * is reused, a step has to undo what an earlier opening left behind, and button actions capture
 * their values instead of reading the fields at click time.
 */
#include "ui/UI_DescriptionManager.h"

#include "heroes/UI_DeviceEdit.h"
#include "heroes/UI_DeviceHead.h"

#include <functional>
#include <utility>

#include "backend/PlayFabManager.h"
#include "battle/flow/IdleModeManager.h"
#include "data/ItemDataClass.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "growth/UI_GeniusHead.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentPoint.h"
#include "growth/UI_TalentWash.h"
#include "heroes/UI_RoleSet.h"
#include "heroes/UI_Tansfer.h"
#include "heroes/UI_TansferPoint.h"
#include "heroes/UI_TeamEdit.h"
#include "lobby/LobbyManager.h"
#include "platform/tween/TweenAnimation.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/AutoFlipScale.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"
#include "ui/UI_GetWay.h"
#include "ui/UI_PopCom.h"

namespace {
constexpr int kOpenSound = 4;
constexpr const char* kPortraitTrigger = "AwakePT";
// Screens up to this width keep the narrowest threshold for "room to the right".
constexpr float kNarrowWidth = 1334;
constexpr float kNarrowThreshold = 636;
constexpr float kThresholdPerPixel = 0.471f;
// Distances in screen pixels from the top and bottom edges, compared with the pointer's height.
constexpr float kNearTop = 65;
constexpr float kNearBottom = 360;
// Once this level is open, the hero page leads on to the talent screen.
constexpr const char* kTalentScreenLevel = "1|40030";

// Gives null both when the child is missing and when it lacks the component, so callers test one
// result.
template <class T>
T* Find(engine::Transform* root, const char* name) {
  engine::Transform* t = UIManager::GetChild(root, name);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* FindObject(engine::Transform* root, const char* name) {
  engine::Transform* t = UIManager::GetChild(root, name);
  return t ? t->gameObject() : nullptr;
}

// These overloads skip an empty reference, so a scene may leave such parts out.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void SetActive(const engine::Ref<engine::Button>& b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}

// Shows the button with that caption (its first text) and only that action.
void SetGoButton(engine::Button* button, const std::string& caption, std::function<void()> action) {
  button->gameObject()->SetActive(true);
  if (auto* text = button->gameObject()->GetComponentInChildren<engine::TextBase>(true)) text->SetText(caption);
  // Without this, each opening would add another action to the same button and one click would run
  // them all.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

std::string ItemDescription(int line) {
  if (!SaveManager::me || !SaveManager::me->dataItemM) return {};
  return LG::St((*SaveManager::me->dataItemM)[line].des);
}
}  // namespace

void UI_DescriptionManager::Start() { FindParts(); }

// Must run before a panel is placed, since placing uses desTs unchecked. The background canvas
// comes from the hub, or by object name when the hub has none; with neither, rectTransform stays
// empty and PlaceAtPointer leaves the panel where it is.
void UI_DescriptionManager::FindParts() {
  desTs = transform();
  dotAni = gameObject()->GetComponent<platform::TweenAnimation>();
  engine::Canvas* bg = UIManager::uiManager ? UIManager::uiManager->bgCanvas.get() : nullptr;
  if (!bg)
    if (engine::GameObject* named = engine::GameObject::Find("CanvasBG")) bg = named->GetComponent<engine::Canvas>();
  if (bg) {
    canvasCamera = bg->worldCamera;
    rectTransform = dynamic_cast<engine::RectTransform*>(bg->transform());
  }
  talentBox = FindObject(desTs, "talentBox");
  tx_des = Find<engine::TextBase>(desTs, "tx_des");
  tx_title = Find<engine::TextBase>(desTs, "tx_title");
  detailGroup = FindObject(desTs, "detailGroup");
  btn_go = Find<engine::Button>(desTs, "btn_go");
  btn_go2 = Find<engine::Button>(desTs, "btn_go2");
  im_btnLight = FindObject(desTs, "im_btnLight");
}

void UI_DescriptionManager::OpenDeviceDes(UI_Description* desCom) {
  if (!desCom) return;
  auto* cell = desCom->gameObject()->GetComponent<UI_DeviceHead>();
  if (!cell || !UI_DeviceEdit::me) return;
  // Set before the device screen is called, so the mark is already there if that call reads it.
  desCom->longPointer = true;
  UI_DeviceEdit::me->CallAndReset(cell, false);
}

void UI_DescriptionManager::OpenDescription(UI_Description* desCom, bool force) {
  if (!desCom) return;
  // Copied before the refusal check because Refused reads b_lock and type from here. A refused
  // call therefore still replaces these fields, while selectCom and the visible panel stay as they
  // were.
  _line = desCom->_line;
  des = desCom->des;
  type = desCom->type;
  b_lock = desCom->b_lock;
  btnName = desCom->btnName;
  if (Refused(desCom, force)) return;
  if (UIManager* hub = UIManager::uiManager) {
    // The hub remembers the source current until now: the panel is closed first only
    // from the third opening on.
    if (hub->selectDescription) CloseDescription();
    hub->selectDescription = selectCom;
  }
  selectCom = desCom;
  UIManager::b_descpriOpen = true;
  if (type == "box") {
    BoxPop();
  } else {
    // PlacePanel may change the parent, and the positions set afterwards are local to that parent,
    // so it has to come first.
    PlacePanel(desCom);
    FitOrientation();
    // In portrait FitOrientation has already used a fixed anchor, which placing at the pointer
    // would overwrite.
    if (!UIManager::b_saveFlipIsPortrait) PlaceAtPointer();
    SetTexts();
  }
  // Also runs for a box, where it hides the go buttons of an earlier opening.
  SetGoButtons();
  SetItemDetails();
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kOpenSound);
}

// Force overrides only the busy device check: a locked source, or a talent book while the talent
// wash is open, is refused even then.
bool UI_DescriptionManager::Refused(UI_Description* desCom, bool force) const {
  return b_lock || (desCom->StausCheckOver() && !force) || (type == "talentBook" && UI_TalentWash::Opening());
}

void UI_DescriptionManager::CloseDescription() {
  if (UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(gameObject());
}

// ---- the box pop-up ----

void UI_DescriptionManager::BoxPop() {
  UI_PopCom* pop = UI_PopCom::me;
  if (!LobbyManager::me || !pop) return;
  pop->CallPopCom(ItemDescription(_line) + " " + LG::St("L_tip_lijiopen"), LG::St("L_openall"));
  // Drops whatever OK was set to do before, so that it opens this box and no earlier one.
  pop->buttonOK.onClick.RemoveAllListeners();
  // Copied because _line changes with the next opening, while this pop-up can still be waiting for
  // its answer.
  const int line = _line;
  engine::Ref<UI_PopCom> popRef(pop);
  pop->buttonOK.onClick.AddListener([line, popRef] {
    if (PlayFabManager::me) PlayFabManager::me->SaveToServer_OpenBox(line);
    if (popRef && UIManager::uiManager) UIManager::uiManager->SetClosePannel(popRef->gameObject());
  });
}

// ---- placing the panel ----

void UI_DescriptionManager::PlacePanel(UI_Description* desCom) {
  if (UIManager* hub = UIManager::uiManager) {
    // A battle has its own top canvas; if the chosen canvas is missing, the panel keeps its
    // current parent.
    engine::Canvas* canvas = IdleModeManager::b_inBattle ? hub->battleTopCanvas.get() : hub->trendCanvas.get();
    if (canvas) desTs->SetParent(canvas->transform(), true);
  }
  // A genius point puts its raise button on top instead; every other kind comes to the front.
  if (type != "genius") {
    desTs->SetAsLastSibling();
    return;
  }
  if (engine::Transform* parent = desCom->transform()->parent())
    if (auto* point = parent->gameObject()->GetComponentInChildren<UI_GeniusHead>(true)) point->ShowCheckUpBtn();
}

// Each branch resets what the other one changes: scale, closing area and animator. Portrait
// anchors that are not wired leave the position alone.
void UI_DescriptionManager::FitOrientation() {
  auto* animator = gameObject()->GetComponent<engine::Animator>();
  if (UIManager::b_saveFlipIsPortrait) {
    constexpr float scale = AutoFlipScale::kPortraitScale;
    desTs->localScale = engine::Vector3(scale, scale, scale);
    const bool talentAnchor = type == "talent" || type == "tansfer";
    if (engine::Transform* anchor = talentAnchor ? pint_flipToPort_talent.get() : pint_flipToPort.get())
      desTs->localPosition = anchor->localPosition;
    SetActive(bigBgClose, true);
    if (animator) {
      // Enabled before the trigger because a landscape opening switches the animator off.
      animator->SetEnabled(true);
      animator->SetTrigger(kPortraitTrigger);
    }
    return;
  }
  SetActive(bigBgClose, false);
  desTs->localScale = engine::Vector3(1, 1, 1);
  if (animator) animator->SetEnabled(false);
  if (dotAni) {
    dotAni->isActive = true;
    dotAni->DORestart();
  }
}

// Next to the tap: to its right when the screen has room there, else to its left; kept
// on screen near the top and bottom edges.
void UI_DescriptionManager::PlaceAtPointer() {
  // Two measures are in use: the edge tests take raw screen pixels, while the panel's position
  // starts from the same point converted into the background canvas's local space. If the
  // conversion fails, the panel does not move.
  const engine::Vector3 pointer = engine::Input::mousePosition();
  const engine::Vector2 p{pointer.x, pointer.y};
  engine::Vector2 local;
  if (!rectTransform ||
      !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform.get(), p, canvasCamera.get(), local))
    return;
  const auto W = static_cast<float>(engine::Screen::width());
  const auto H = static_cast<float>(engine::Screen::height());
  // The room needed on the right grows with the width. At 1920 it is 636 + (1920 - 1334) * 0.471,
  // about 912: a tap at x = 900 leaves 1020 and takes v2Fix1, a tap at x = 1100 leaves 820 and
  // takes v2Fix2.
  const float T = W <= kNarrowWidth ? kNarrowThreshold : kNarrowThreshold + (W - kNarrowWidth) * kThresholdPerPixel;
  engine::Vector2 pos = local + (W - p.x > T ? v2Fix1 : v2Fix2);
  // With the default offsets the panel sits 200 below the pointer; near the top this becomes 250,
  // near the bottom 0. The tests are independent, so on a screen under 425 pixels high both can
  // apply.
  if (H - p.y < kNearTop) pos = pos - Y_Fix2;
  if (p.y < kNearBottom) pos = pos + Y_Fix1;
  desTs->localPosition = engine::Vector3(pos.x, pos.y, 0);
}

// ---- texts ----

UI_DescriptionManager::Texts UI_DescriptionManager::SplitDescription(const std::string& description) {
  using engine::text::ReplaceAll;
  // Without a "<br>" the whole text is body and the title is empty. With SEP for the separator,
  // "Sword" SEP "Cuts<br>twice" SEP "x" gives the title "Sword" and the body "Cuts<br>twice"; the
  // third part is dropped. A text with "<br>" but no separator becomes all title.
  Texts out;
  if (description.find("<br>") == std::string::npos) {
    out.body = description;
  } else {
    // Split at the title separator only: a "|" inside the texts is part of them.
    const std::string separator = UIManager::titleSeparator;
    const std::size_t at = description.find(separator);
    out.title = description.substr(0, at);
    if (at != std::string::npos) {
      const std::size_t from = at + separator.size();
      // When no second separator follows, the length is huge and substr stops at the end of the
      // text.
      out.body = description.substr(from, description.find(separator, from) - from);
    }
  }
  // Only the body is recoloured; colour codes in the title stay as written.
  out.body = ReplaceAll(ReplaceAll(ReplaceAll(out.body, "B5D1FF", "2c3b52"), "89ECAF", "e05a25"), "FFEC4A", "42b40b");
  return out;
}

void UI_DescriptionManager::SetTexts() {
  const Texts t = SplitDescription(des);
  if (tx_title) tx_title->SetText(t.title);
  if (tx_des) tx_des->SetText(t.body);
}

// ---- go buttons and item details ----

void UI_DescriptionManager::SetGoButtons() {
  // A source needs a caption to get a button, and only the talent and tansfer kinds have an action
  // for it; any other kind hides the buttons even with a caption.
  UI_Description* source = selectCom.get();
  if (btnName.empty() || !source) {
    HideGoButtons();
  } else if (type == "talent" || type == "talentBook") {
    SetTalentGoButtons(*source);
  } else if (type == "tansfer") {
    SetTansferGoButton(*source);
  } else {
    HideGoButtons();
  }
}

// A worn talent: the way to it from the hero page, or to the talent screen, and taking it out.
void UI_DescriptionManager::SetTalentGoButtons(const UI_Description& source) {
  // A source without a UI_TalentPoint, such as a talent book, gets no buttons, nor does any source
  // while the team choice is open.
  if (!source.GetComponent<UI_TalentPoint>() || UI_TeamEdit::ChChoiceIsOpen()) {
    HideGoButtons();
    return;
  }
  if (!UI_RoleSet::me) return;
  SetActive(im_btnLight, true);
  if (btn_go2) {
    if (!UI_RoleSet::IsOpen()) {
      SetGoButton(btn_go2.get(), btnName, [] {
        // The hero page is opened first, then its talent part, and the tooltip is closed last.
        if (UI_RoleSet::me) UI_RoleSet::me->BtnOpenSet();
        if (UI_Talent::me) UI_Talent::me->BtnOpenSet();
        if (UIManager::uiManager) UIManager::uiManager->CloseDescription();
      });
      return;
    }
    if (SaveManager::me && SaveManager::me->dic_levelOpen.contains(kTalentScreenLevel)) {
      // The action gets its own copy of the line, since a later opening overwrites _line.
      const int line = _line;
      SetGoButton(btn_go2.get(), LG::St("L_gotolevelup"), [line] {
        if (UI_TalentHome::me) UI_TalentHome::me->OpenMeFrmRoleSet(line, true);
      });
    }
  }
  if (btn_go)
    SetGoButton(btn_go.get(), LG::St("L_zaichu"), [] {
      if (UI_TalentWash::me) UI_TalentWash::me->BtnDown();
    });
}

void UI_DescriptionManager::SetTansferGoButton(const UI_Description& source) {
  auto* point = source.GetComponent<UI_TansferPoint>();
  if (!point || !point->b_showBtn || UI_TeamEdit::ChChoiceIsOpen()) {
    HideGoButtons();
    return;
  }
  if (btn_go) {
    // The point is held by reference and tested at the click, as it may be gone by then; the text
    // is a copy for the same reason as the line above.
    engine::Ref<UI_TansferPoint> pointRef(point);
    const std::string text = des;
    SetGoButton(btn_go.get(), btnName, [pointRef, text] {
      if (pointRef && UI_Tansfer::me) UI_Tansfer::me->CheckToUp(text, pointRef.get());
    });
  }
  // This kind has one button, so a second one left by a talent is hidden.
  SetActive(btn_go2, false);
}

void UI_DescriptionManager::HideGoButtons() {
  SetActive(im_btnLight, false);
  SetActive(btn_go, false);
  SetActive(btn_go2, false);
}

void UI_DescriptionManager::SetItemDetails() {
  if (!detailGroup) return;
  UI_Description* source = selectCom.get();
  // A source that names an item row shows the details whatever its type.
  const bool tableItem = source && source->b_setThisItem;
  if (type != "item" && !tableItem) {
    detailGroup->SetActive(false);
    return;
  }
  // From here on the row in _setItemline replaces the copied _line, so the count and the get-way
  // button speak of the same item. The go buttons were set earlier and do not see this change.
  if (tableItem) _line = source->_setItemline;
  detailGroup->SetActive(true);
  if (auto* count = Find<engine::TextBase>(detailGroup->transform(), "tx_haveCount")) {
    // An item with no entry, or no save at all, counts as 0.
    const int* have = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(_line) : nullptr;
    count->SetText(std::to_string(have ? *have : 0));
  }
  if (!UI_GetWay::me) return;
  if (auto* getWay = Find<engine::Button>(detailGroup->transform(), "btn_getWay")) {
    getWay->onClick.RemoveAllListeners();
    const int line = _line;
    getWay->onClick.AddListener([line] {
      if (UI_GetWay::me) UI_GetWay::me->CallSetMe(line);
    });
  }
}
