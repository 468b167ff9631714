/*
 * Builds the battle HUD's job and camp widgets in code: an icon bar with its toggle button, and a
 * detail panel with one entry per job and camp line. Register stores BuildIcon under kIconBuilder,
 * the name from which AttachToBattleUi makes the bar's icon template. AttachToBattleUi then
 * creates the objects and wires their references by hand, so a component's fields are filled only
 * after it has been added.
 */
#include "battle/hud/SynergyHud.h"

#include "battle/hud/HudTemplates.h"
#include "battle/hud/UI_GroupJobMettle.h"
#include "battle/hud/UI_GroupJobMettleOpen.h"
#include "battle/hud/UI_JobMetDes.h"
#include "battle/hud/UI_JobMetDesIcon.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/UI_ActivationAwakeCheck.h"
#include "ui/UI_Description.h"

namespace SynergyHud {

namespace {

engine::GameObject* UiChild(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

// Each widget gets its own child object, created with a RectTransform before the component is
// added.
template <class T>
T* Widget(const std::string& name, engine::Transform* parent) {
  return UiChild(name, parent)->AddComponent<T>();
}

// Builds one icon from the template, whose name becomes the root's name. The image and both count
// texts are handed to the activation check here, and the animator takes the triggers Wait and
// Awake.
engine::GameObject* BuildIcon(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = UiChild(tmpl.name, parent);
  root->AddComponent<UI_Description>();
  auto* check = root->AddComponent<UI_ActivationAwakeCheck>();
  check->icon = Widget<engine::Image>("icon", root->transform());
  check->tx_count1 = Widget<engine::RichText>("TextCount1", root->transform());
  check->tx_count2 = Widget<engine::RichText>("TextCount2", root->transform());
  auto* ball = UiChild("AwakeBall", root->transform());
  Widget<engine::Image>("light1", ball->transform());
  Widget<engine::Image>("light2", ball->transform());
  root->AddComponent<engine::Animator>()->SetController(HudTemplates::TriggerAnimation("jobMettleIcon", {"Wait", "Awake"}));
  return root;
}

// Reads panel->icons as the parent, so that field must be set before the call. All entries share
// one selection light and one detail area instead of owning their own.
void AddEntries(UI_JobMetDes* panel, engine::Image* selection, engine::Transform* detail) {
  auto add = [&](const char* inLine, bool job, int n) {
    auto* entry = Widget<engine::Image>(std::string(job ? "job_" : "camp_") + std::to_string(n), panel->icons.get());
    auto* e = entry->gameObject()->AddComponent<UI_JobMetDesIcon>();
    e->iAmJob = job;
    e->inLine = inLine;
    e->selecLight = selection;
    e->downDetailPannel = detail;
  };
  int n = 0;
  for (const char* line : kJobEntries) add(line, true, n++);
  // Numbering restarts for the camps; the prefix keeps names apart, as in job_0 and camp_0.
  n = 0;
  for (const char* line : kCampEntries) add(line, false, n++);
}

}  // namespace

void Register() {
  // A repeated call keeps the builder that is already registered.
  if (!engine::Templates::Has(kIconBuilder)) engine::Templates::Register(kIconBuilder, BuildIcon);
}

// Does nothing without a HUD. Each call adds a complete new set of children, as it does not look
// for an earlier one.
void AttachToBattleUi(engine::Transform* hud) {
  if (!hud) return;
  auto* barObject = UiChild("UI_GroupJobMettle", hud);
  auto* bar = barObject->AddComponent<UI_GroupJobMettle>();
  bar->iconTemplate = engine::Templates::Make("jobMettleIcon", kIconBuilder);
  bar->light_off = engine::Sprite{"acicon_bg", "icon/icon_markcom"};
  bar->light_on = engine::Sprite{"acicon_light", "icon/icon_markcom"};
  bar->redPoint = UiChild("redPoint", barObject->transform(), false);
  auto* unshow = UiChild("UnshowPannel", hud, false);
  UiChild("holder", unshow->transform());
  bar->UnshowPannel = unshow;
  auto* toggle = Widget<engine::Button>("btn_openJobMettle", barObject->transform());
  Widget<engine::Image>("picture", toggle->transform());
  auto* open = toggle->gameObject()->AddComponent<UI_GroupJobMettleOpen>();
  open->Opening = true;
  open->openSprite = engine::Sprite{"jobmettle_open", "icon/icon_markcom"};
  open->closeSprite = engine::Sprite{"jobmettle_close", "icon/icon_markcom"};
  // A second marker, separate from the bar's own redPoint; both start inactive.
  open->redPoint = UiChild("redPoint", toggle->transform(), false);

  // Parked off-screen like every in-place panel; its open brings it back.
  auto* panelObject = UiChild("UI_JobMetDes", hud);
  // The cast holds because UiChild creates the object with a RectTransform.
  dynamic_cast<engine::RectTransform*>(panelObject->transform())->SetAnchoredPosition({8000, 0});
  auto* panel = panelObject->AddComponent<UI_JobMetDes>();
  panel->icons = UiChild("icons", panelObject->transform())->transform();
  auto* selection = Widget<engine::Image>("selecLight", panelObject->transform());
  auto* detail = UiChild("downDetailPannel", panelObject->transform());
  for (const char* name : {"lv1Des", "lv2Des", "count"}) Widget<engine::RichText>(name, detail->transform());
  Widget<engine::Image>("icon", detail->transform());
  AddEntries(panel, selection, detail->transform());
  // The button hangs on the HUD, not on the panel, so it stays in reach while the panel is parked.
  // The Ref lets a click after the panel's destruction do nothing, where the raw pointer would
  // dangle.
  engine::Ref<UI_JobMetDes> panelRef(panel);
  Widget<engine::Button>("btn_jobMetDes", hud)->onClick.AddListener([panelRef] {
    if (panelRef) panelRef->BtnSelectFirst();
  });
}

}  // namespace SynergyHud
