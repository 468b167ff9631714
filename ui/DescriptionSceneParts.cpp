/*
 * Builds the lobby's tooltip panel, info bubble and picture tip in code, as trees of named objects
 * with their components. BuildLobbyDescriptionParts picks a canvas for each and calls the three
 * builders, which create their objects through Node. The panel and the picture tip are then stored
 * in the UIManager hub, so the hub must exist beforehand for that link to be made. Without it the
 * parts are still built, under the lobby root.
 */
#include "ui/DescriptionSceneParts.h"

#include "engine/anim/Animator.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "platform/tween/TweenAnimation.h"
#include "ui/InfoBubbleTip.h"
#include "ui/InfoImageTip.h"
#include "ui/UIManager.h"
#include "ui/UI_DescripClose.h"
#include "ui/UI_DescriptionManager.h"

namespace {

// The starting position of all three tips: the panel and the bubble are active from the start, so
// distance is what keeps them out of view.
constexpr engine::Vector2 kFar{8000, 0};

engine::GameObject* Node(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                         bool active = true) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent, active);
  // The cast holds because the object was created with a RectTransform just above.
  auto* rt = static_cast<engine::RectTransform*>(go->transform());
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return go;
}

engine::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  auto* text = Node(name, parent, pos, size)->AddComponent<engine::Text>();
  // Captions must not take taps, or they would block the button or close area beneath them.
  text->raycastTarget = false;
  return text;
}

engine::Button* CaptionedButton(const char* name, engine::Transform* parent, engine::Vector2 pos) {
  auto* go = Node(name, parent, pos, {220, 80});
  // The caption ignores taps, so this image is the graphic that receives them for the button.
  go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  Label("Text", go->transform(), {0, 0}, {220, 80});
  return button;
}

// An invisible area that closes the tooltip when released; stretched over its parent
// unless sized.
engine::GameObject* CloseArea(const char* name, engine::Transform* parent, bool active, engine::Vector2 size = {0, 0}) {
  auto* go = Node(name, parent, {0, 0}, size, active);
  // With the anchors at the parent's corners, the size counts as a difference from the parent's,
  // so {0, 0} fills it exactly. Only the width decides this: an explicit size needs a non-zero x.
  if (size.x == 0) static_cast<engine::RectTransform*>(go->transform())->SetAnchors({0, 0}, {1, 1});
  auto* image = go->AddComponent<engine::Image>();
  // Alpha 0 hides the image, but its raycast flag is left alone, unlike that of the labels, so the
  // area can still take taps.
  image->color = engine::Color(0, 0, 0, 0);
  go->AddComponent<UI_DescripClose>();
  return go;
}

// The AwakePT trigger works from any state, plays the 0.25 second clip once and returns to Idle at
// its end.
void PortraitAnimator(engine::GameObject* go) {
  engine::RuntimeAnimatorController c;
  c.name = "descriptionPannel";
  c.data = nlohmann::json::parse(R"({"defaultState": "Idle",
    "parameters": [{"name": "AwakePT", "type": "Trigger"}],
    "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "awakePT", "length": 0.25}],
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "AwakePT", "clip": "awakePT"}],
    "transitions": [{"from": "Any", "to": "AwakePT", "trigger": "AwakePT"},
                    {"from": "AwakePT", "to": "Idle", "exitTime": 1.0}]})");
  auto* animator = go->AddComponent<engine::Animator>();
  animator->SetController(c);
  // Starts disabled, so the animator does not drive the panel until something enables it.
  animator->SetEnabled(false);
}

// A pop-in that brings the object back to full size each time it restarts.
void PopIn(engine::GameObject* go) {
  auto* tween = go->AddComponent<platform::TweenAnimation>();
  tween->animationType = platform::TweenAnimationType::Scale;
  tween->endValueV3 = engine::Vector3(1, 1, 1);
  tween->duration = 0.2f;
  // Nothing plays at creation; the tween waits to be started.
  tween->autoPlay = false;
}

void TooltipPanel(engine::Transform* canvas, engine::Transform* closeParent) {
  auto* pannel = Node("DescriptionPannel", canvas, kFar, {620, 360});
  PortraitAnimator(pannel);
  PopIn(pannel);
  engine::Transform* ts = pannel->transform();
  // Behind the panel's own parts and far larger than any screen, so in portrait it takes
  // every tap beside the panel, and goes away with the panel when it closes.
  auto* bigBgClose = CloseArea("bigBgClose", ts, false, {12000, 12000});
  // Later siblings draw over earlier ones and take taps first, so this and the parts below must be
  // created after bigBgClose.
  Node("BG", ts, {0, 0}, {620, 360})->AddComponent<engine::Image>();
  Label("tx_title", ts, {0, 130}, {580, 60});
  Label("tx_des", ts, {0, 10}, {580, 160});
  Node("talentBox", ts, {-220, 130}, {120, 120}, false);
  auto* detail = Node("detailGroup", ts, {0, -130}, {580, 80}, false);
  Label("tx_haveCount", detail->transform(), {-150, 0}, {200, 60});
  CaptionedButton("btn_getWay", detail->transform(), {170, 0});
  // Created before the two buttons so that it lies behind them. Around the shared centre it spans
  // -240 to 240, and the 220 wide buttons cover -230 to -10 and 10 to 230, leaving a gap of 20.
  Node("im_btnLight", ts, {0, -220}, {480, 100}, false)->AddComponent<engine::Image>()->raycastTarget = false;
  CaptionedButton("btn_go", ts, {-120, -220})->gameObject()->SetActive(false);
  CaptionedButton("btn_go2", ts, {120, -220})->gameObject()->SetActive(false);

  // The fields are filled only after AddComponent returns, so code of the component that runs
  // during that call cannot use them yet.
  auto* manager = pannel->AddComponent<UI_DescriptionManager>();
  manager->bigBgClose = bigBgClose;
  // Portrait anchors: below the middle for most kinds, higher for talents and transfers,
  // whose icons sit low on their screens.
  manager->pint_flipToPort = Node("pint_flipToPort", canvas, {0, -300}, {10, 10})->transform();
  // Both anchors hang on the canvas and not on the panel, so they stay in place when the panel
  // moves.
  manager->pint_flipToPort_talent = Node("pint_flipToPort_talent", canvas, {0, 250}, {10, 10})->transform();
  // Taps on the lobby's empty background close the tooltip in landscape.
  CloseArea("descripCloseArea", closeParent, true)->transform()->SetAsFirstSibling();
  if (UIManager::uiManager) UIManager::uiManager->descriptionPannel = pannel;
}

void Bubble(engine::Transform* canvas) {
  auto* go = Node("InfoBubbleTip", canvas, kFar, {520, 140});
  // Background, label and mark all ignore taps, so the bubble never blocks what lies under it.
  go->AddComponent<engine::Image>()->raycastTarget = false;
  PopIn(go);
  auto* bubble = go->AddComponent<InfoBubbleTip>();
  bubble->text = Label("text", go->transform(), {20, 0}, {440, 120});
  auto* mark = Node("im_tanhao", go->transform(), {-220, 0}, {60, 60})->AddComponent<engine::Image>();
  mark->raycastTarget = false;
  PopIn(mark->gameObject());
  bubble->im_tanhao = mark;
}

void PictureTip(engine::Transform* canvas) {
  // Created inactive, so the text, image, button and hand are all assigned before anything can
  // show the tip.
  auto* go = Node("InfoImageTip", canvas, kFar, {1200, 800}, false);
  go->AddComponent<engine::Image>();
  auto* tip = go->AddComponent<InfoImageTip>();
  tip->myDes = Label("myDes", go->transform(), {0, -300}, {1100, 120});
  tip->myImage = Node("myImage", go->transform(), {0, 60}, {1000, 560})->AddComponent<engine::Image>();
  tip->btn_Next = CaptionedButton("btn_Next", go->transform(), {450, -330});
  auto* hand = Node("battleClickAction", go->transform(), {0, 0}, {120, 120}, false);
  // The hand may cover the thing to be tapped, so it must let taps through.
  hand->AddComponent<engine::Image>()->raycastTarget = false;
  hand->AddComponent<engine::Animator>();
  tip->battleClickAction = hand;
  if (UIManager::uiManager) UIManager::uiManager->infoImageTip = tip;
}

engine::Transform* CanvasOr(const engine::Ref<engine::Canvas>& canvas, engine::Transform* fallback) {
  return canvas ? canvas->transform() : fallback;
}

}  // namespace

void BuildLobbyDescriptionParts(engine::Transform* lobbyRoot) {
  UIManager* hub = UIManager::uiManager;
  // The fallbacks are nested: a hub with only a static canvas puts all the parts there, and one
  // with no canvas set uses the lobby root.
  engine::Transform* trend = hub ? CanvasOr(hub->trendCanvas, CanvasOr(hub->staticCanvas, lobbyRoot)) : lobbyRoot;
  engine::Transform* back = hub ? CanvasOr(hub->bgCanvas, CanvasOr(hub->staticCanvas, lobbyRoot)) : lobbyRoot;
  engine::Transform* front = hub ? CanvasOr(hub->staticCanvas, lobbyRoot) : lobbyRoot;
  TooltipPanel(trend, back);
  Bubble(front);
  PictureTip(front);
}
