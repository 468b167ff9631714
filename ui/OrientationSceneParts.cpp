/*
 * Builds lobby objects in code and connects them to the UI hub. BuildLobbyOrientationParts runs
 * the steps in a fixed order, since a canvas must exist before the objects parented to it, and the
 * model camera before the button that refers to it. The AutoFlipScale components get their flags
 * and portrait values here. Other code reaches the canvases and the lock switch through the hub's
 * fields, which are filled along the way.
 */
#include "ui/OrientationSceneParts.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "lobby/UI_IsOn.h"
#include "ui/AutoFlipScale.h"
#include "ui/LG.h"
#include "ui/UIEffectManager.h"
#include "ui/UIManager.h"
#include "ui/UITargetToModelPos.h"

namespace {

using OrientationSceneParts::kEffectBuilder;

// The effects the lobby screens call by index; the others stay empty.
constexpr int kLobbyEffects[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19};

engine::GameObject* BuildEffect(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(tmpl.name, parent);
  auto* particles = go->AddComponent<engine::ParticleSystem>();
  // The particles play for a duration of 1 and do not loop.
  particles->main.loop = false;
  particles->main.duration = 1;
  return go;
}

// BuildEffects asks for the same key, kEffectBuilder, so the templates made there are built by
// this function.
const bool kRegistered = engine::Templates::Register(kEffectBuilder, BuildEffect);

engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

engine::GameObject* UiObject(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                             engine::Vector2 size) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  Rect(go)->SetSizeDelta(size);
  Rect(go)->SetAnchoredPosition(at);
  return go;
}

// Fills the hub's own slot through the reference. A canvas already in the slot is returned
// untouched, so name, order and root matter only for a new one.
engine::Canvas* EnsureCanvas(engine::Ref<engine::Canvas>& slot, const std::string& name, int order,
                             engine::Transform* root) {
  if (!slot) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, root);
    slot = go->AddComponent<engine::Canvas>();
    slot->sortingOrder = order;
  }
  return slot.get();
}

void BuildEffects(engine::Transform* root) {
  auto* effects = engine::GameObject::Create("UIEffectManager", root)->AddComponent<UIEffectManager>();
  // With 20 slots the highest index, 19, just fits; slots 14 to 18 stay empty and UIEffectManager
  // refuses them in B_IsNull.
  effects->uiEffects.resize(OrientationSceneParts::kEffectSlots);
  for (int i : kLobbyEffects)
    effects->uiEffects[static_cast<std::size_t>(i)] =
        engine::Templates::Make("EF_ui_" + std::to_string(i), kEffectBuilder, {{"index", i}});
}

// A panel whose inner "Move" grows in portrait while its "BG" keeps its size on screen.
void BuildMovePanel(engine::Transform* canvas) {
  auto* panel = UiObject("UI_LobbyMovePanel", canvas, {0, 0}, {1920, 1080});
  auto* move = UiObject("Move", panel->transform(), {0, 0}, {800, 500});
  UiObject("BG", move->transform(), {0, 0}, {800, 500})->AddComponent<engine::Image>()->raycastTarget = false;
  panel->AddComponent<engine::Animator>();
  panel->AddComponent<AutoFlipScale>()->b_name_Move = true;
}

// The camera of the lobby model moves closer and widens its view in portrait.
engine::Camera* BuildModelCamera(engine::Transform* root) {
  auto* go = engine::GameObject::Create("LobbyModelCamera", root);
  // Same value as v3_Ls below: the camera starts in its landscape place.
  go->transform()->localPosition = engine::Vector3(0, 2, -10);
  auto* cam = go->AddComponent<engine::Camera>();
  auto* flip = go->AddComponent<AutoFlipScale>();
  flip->b_isCamera = true;
  flip->v3_Ls = engine::Vector3(0, 2, -10);
  flip->v3_Pt = engine::Vector3(0, 2, -14);
  flip->fieldView_Ls = 60;
  flip->fieldView_Pt = 75;
  return cam;
}

void BuildMainButton(engine::Transform* root, engine::Transform* canvas, engine::Camera* modelCamera) {
  auto* model = engine::GameObject::Create("LobbyModel", root);
  model->transform()->localPosition = engine::Vector3(0, 0, 0);
  auto* button = UiObject("btn_mainBattle", canvas, {0, 0}, {300, 120});
  button->AddComponent<engine::Image>();
  button->AddComponent<engine::Button>();
  // Ties the button to the model: it needs the model, the camera that views it and the rect of the
  // canvas the button lies in.
  auto* anchor = button->AddComponent<UITargetToModelPos>();
  anchor->targetModel = model->transform();
  anchor->target3DCamera = modelCamera;
  anchor->targetCanvas = Rect(canvas->gameObject());
  button->AddComponent<AutoFlipScale>()->b_mainButton = true;
}

// The ground plane under the lobby model turns to face a portrait camera.
void BuildScenePlane(engine::Transform* root) {
  auto* plane = engine::GameObject::Create("LobbyScencePlane", root);
  plane->transform()->localPosition = engine::Vector3(0, -1, 0);
  auto* flip = plane->AddComponent<AutoFlipScale>();
  flip->b_isScencePlane = true;
  // In portrait the plane goes from y = -1 to -1.5, turns by 10 on x and gets a scale of 1.4 on x
  // and z.
  flip->v3_positonSCPlane_Pt = engine::Vector3(0, -1.5f, 2);
  flip->v3_rotateSCPlane_Pt = engine::Quaternion::Euler(10, 0, 0);
  flip->v3_localSCPlane_Pt = engine::Vector3(1.4f, 1, 1.4f);
}

void BuildLockSwitch(UIManager* hub, engine::Transform* canvas) {
  auto* go = UiObject("ison_autoFilip", canvas, {700, -400}, {120, 60});
  go->AddComponent<engine::Image>();
  auto* toggle = go->AddComponent<engine::Toggle>();
  auto* lock = go->AddComponent<UI_IsOn>();
  lock->_typeID = UI_IsOn::kRotationLock;
  // The listener holds a Ref, not the raw pointer, so a toggle event after the component is gone
  // does nothing. The new state is not passed on, as SetIsOn takes no argument.
  engine::Ref<UI_IsOn> keep(lock);
  toggle->onValueChanged.AddPersistentListener([keep](bool) {
    if (keep) keep->SetIsOn();
  });
  auto* label = UiObject("tx", go->transform(), {-150, 0}, {240, 60})->AddComponent<engine::RichText>();
  // Looked up once at build time, so the language must be set before this runs; without a
  // translation the label shows "L_ptls_lock" itself.
  label->SetText(LG::St("L_ptls_lock"));
  label->raycastTarget = false;
  hub->ison_autoFilip = lock;
}

}  // namespace

void BuildLobbyOrientationParts(engine::Transform* lobbyRoot) {
  UIManager* hub = UIManager::uiManager;
  if (!hub) return;
  // New canvases are layered by sorting order: top at 30, static at 0, parking at -10. Only
  // canvases are reused when present; the other parts are created on each call.
  EnsureCanvas(hub->topCanvas, "TopCanvas", 30, lobbyRoot);
  // Parked panels stay active but are not drawn.
  if (!hub->falseCanvas) EnsureCanvas(hub->falseCanvas, "FalseCanvas", -10, lobbyRoot)->SetEnabled(false);
  engine::Canvas* statics = EnsureCanvas(hub->staticCanvas, "StaticCanvas", 0, lobbyRoot);
  BuildEffects(lobbyRoot);
  BuildMovePanel(statics->transform());
  engine::Camera* cam = BuildModelCamera(lobbyRoot);
  BuildMainButton(lobbyRoot, statics->transform(), cam);
  BuildScenePlane(lobbyRoot);
  BuildLockSwitch(hub, statics->transform());
}
