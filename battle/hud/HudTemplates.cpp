/*
 * Builds the battle interface's numbers, panels and buttons as object trees and links each widget
 * to the field of the component that drives it. Register puts two builders under fixed names, and
 * AttachToBattleUi makes the templates that refer to those names, then attaches the managers and
 * panels to the interface. BuildVictoryPanel works separately, filling a root that its caller
 * supplies. TriggerAnimation is the shared helper that turns a list of trigger names into an
 * animator controller.
 */
#include "battle/hud/HudTemplates.h"

#include <string>

#include "battle/hud/BloodText.h"
#include "battle/hud/Dashboard.h"
#include "battle/hud/SettingPanel.h"
#include "battle/hud/TextBloodManager.h"
#include "battle/hud/TexturesManager.h"
#include "battle/hud/UI_BattleHeadBoxLevelUp.h"
#include "battle/hud/UI_BossItemShow.h"
#include "battle/hud/UI_StatData.h"
#include "battle/hud/UI_StatDataChild.h"
#include "battle/hud/UI_Victory.h"
#include "battle/flow/GameManager.h"
#include "ui/AutoFlipScale.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "lobby/UI_Loading.h"

namespace HudTemplates {

// Every trigger becomes a state, a clip, a parameter and a transition, all derived from its name.
// For Normal and XunHuan the clips are Normal_clip and XunHuan_clip, the default state is Normal,
// and setting XunHuan moves to the state XunHuan. An empty list gives a controller with no states
// and an empty default.
engine::RuntimeAnimatorController TriggerAnimation(const std::string& name, std::initializer_list<const char*> triggers) {
  nlohmann::json clips = nlohmann::json::array(), states = nlohmann::json::array();
  nlohmann::json params = nlohmann::json::array(), transitions = nlohmann::json::array();
  std::string first;
  for (const char* trigger : triggers) {
    // The first name decides the default state, so the order of the caller's list matters.
    if (first.empty()) first = trigger;
    const std::string clip = std::string(trigger) + "_clip";
    // Each clip lasts one second and does not loop; it carries no curves, only timing.
    clips.push_back({{"name", clip}, {"length", 1.0}, {"loop", false}});
    states.push_back({{"name", trigger}, {"clip", clip}});
    params.push_back({{"name", trigger}, {"type", "Trigger"}});
    // Leaving from Any lets a trigger take effect whichever state is playing, so no pair of states
    // needs its own transition.
    transitions.push_back({{"from", "Any"}, {"to", trigger}, {"trigger", trigger}});
  }
  engine::RuntimeAnimatorController set;
  set.name = name;
  set.data = {{"defaultState", first}, {"parameters", params}, {"clips", clips}, {"states", states},
              {"transitions", transitions}};
  return set;
}

namespace {

// Gives interface objects a RectTransform instead of a plain transform; with active false the
// object starts hidden.
engine::GameObject* UiChild(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

// The floating number's animation set: "Empty" rewinds it, then an action
// trigger plays the rise of a plain, critical or healing number.
engine::RuntimeAnimatorController NumberAnimation() {
  return TriggerAnimation("BloodTextAni", {TextBloodManager::acEmpty, TextBloodManager::acAttackAction,
                                           TextBloodManager::acCritAction, TextBloodManager::acHealAction});
}

// One text item: its text, the critical-hit picture, the hero-damage text on
// its first child (with that child's animator) and its own animator.
engine::GameObject* BuildBloodText(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = UiChild(tmpl.name, parent);
  auto* item = root->AddComponent<BloodText>();
  // Has to be created before damageText and ts_image, because the hero text is expected on the
  // root's first child.
  auto* heroText = UiChild("BloodTextAni", root->transform());
  heroText->AddComponent<engine::Animator>()->SetController(NumberAnimation());
  // None of the item's graphics takes raycasts, so numbers floating over the field do not swallow
  // touches.
  UiChild("BloodTextInt", heroText->transform())->AddComponent<engine::Text>()->raycastTarget = false;
  item->damageText = UiChild("damageText", root->transform())->AddComponent<engine::Text>();
  item->damageText->raycastTarget = false;
  auto* crit = UiChild("ts_image", root->transform());
  crit->AddComponent<engine::Image>()->raycastTarget = false;
  // Scale zero keeps the critical picture invisible while its object stays active; it shows once
  // something scales it up.
  crit->transform()->localScale = engine::Vector3::zero();
  item->ts_image = crit->transform();
  // The root has an animator of its own with the same triggers as the hero text's, so the two can
  // be played separately.
  item->texAni = root->AddComponent<engine::Animator>();
  item->texAni->SetController(NumberAnimation());
  return root;
}

// The component sits on an active holder and the panel below it starts hidden. That keeps
// Dashboard updating while the panel is closed, and btn_on, a child of the holder, remains
// reachable; the close and page buttons belong to the panel and show only with it.
void AttachDashboard(engine::Transform* hud) {
  auto* holder = UiChild("Dashboard", hud);
  auto* dash = holder->AddComponent<Dashboard>();
  auto* panel = UiChild("dashboardPannel", holder->transform(), false);
  dash->dashboardPannel = panel;
  // The loop index is the rank: slot 0 shows the leader, since Dashboard writes its ranked arrays
  // into these widgets by the same index.
  for (int i = 0; i < Dashboard::kSlots; ++i) {
    auto* slot = UiChild("slot" + std::to_string(i), panel->transform());
    dash->im_head[i] = UiChild("im_head", slot->transform())->AddComponent<engine::Image>();
    dash->tx_name[i] = UiChild("tx_name", slot->transform())->AddComponent<engine::Text>();
    dash->tx_level[i] = UiChild("tx_level", slot->transform())->AddComponent<engine::Text>();
    dash->tx_vaule[i] = UiChild("tx_vaule", slot->transform())->AddComponent<engine::Text>();
    dash->slider_vaule[i] = UiChild("slider_vaule", slot->transform())->AddComponent<engine::Slider>();
  }
  dash->tx_typeName = UiChild("tx_typeName", panel->transform())->AddComponent<engine::Text>();
  // The placeholder for a slot without a hero; Dashboard draws it when it has no head picture.
  dash->sp_noRole.name = "sp_noRole";
  dash->sp_noRole.texture = "battle_ui";
  dash->btn_on = UiChild("btn_on", holder->transform())->AddComponent<engine::Button>();
  // The listeners hold a plain pointer to the component, which relies on the buttons living below
  // the object that carries it.
  dash->btn_on->onClick.AddListener([dash] { dash->BtnONDashBoard(); });
  dash->btn_off = UiChild("btn_off", panel->transform())->AddComponent<engine::Button>();
  dash->btn_off->onClick.AddListener([dash] { dash->BtnOFFDashBoard(); });
  auto* previous = UiChild("btn_previous", panel->transform())->AddComponent<engine::Button>();
  previous->onClick.AddListener([dash] { dash->BtnPage_Previous(); });
  auto* next = UiChild("btn_next", panel->transform())->AddComponent<engine::Button>();
  next->onClick.AddListener([dash] { dash->BtnPage_Next(); });
}

// The end-of-battle statistics panel: 13 rows under a grid, and its close button.
engine::GameObject* BuildStatData(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = UiChild(tmpl.name, parent);
  root->AddComponent<AutoFlipScale>();
  auto* panel = root->AddComponent<UI_StatData>();
  auto* grid = UiChild("grid", root->transform());
  // Rows are created and stored in the same order, so an index into uI_StatDataChildrens is also
  // the row's place in the grid.
  for (int i = 0; i < UI_StatData::_maxCount; ++i) {
    auto* rowObj = UiChild("UI_StatDataChild", grid->transform());
    auto* row = rowObj->AddComponent<UI_StatDataChild>();
    row->im_head = UiChild("im_head", rowObj->transform())->AddComponent<engine::Image>();
    row->tx_level = UiChild("tx_level", rowObj->transform())->AddComponent<engine::Text>();
    row->slider_Damage = UiChild("slider_Damage", rowObj->transform())->AddComponent<engine::Slider>();
    row->tx_damage = UiChild("tx_damage", rowObj->transform())->AddComponent<engine::Text>();
    panel->uI_StatDataChildrens.push_back(row);
  }
  auto* close = UiChild("btn_close", root->transform())->AddComponent<engine::Button>();
  close->onClick.AddListener([panel] { panel->BtnCloseStatDataPannel(); });
  return root;
}

// The pop-up's object stays active; only its position takes it out of view, so showing it means
// moving it, not activating it.
void AttachBossItemShow(engine::Transform* hud) {
  auto* pop = UiChild("UI_BossItemShow", hud);
  auto* show = pop->AddComponent<UI_BossItemShow>();
  show->im_item = UiChild("im_item", pop->transform())->AddComponent<engine::Image>();
  show->tx_name = UiChild("tx_name", pop->transform())->AddComponent<engine::Text>();
  show->tx_des = UiChild("tx_des", pop->transform())->AddComponent<engine::Text>();
  // Parked off screen until a boss drops something.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(pop->transform())) rt->SetAnchoredPosition({8000, 0});
}

// The way back from a battle entered from the lobby: the pause panel's loading panel
// (hidden until a return opens it) and the failure panel's return button.
void AttachLobbyReturn(GameManager* gm, engine::Transform* hud) {
  // The panel is found by name, so it has to be below the interface before this runs.
  engine::Transform* settings = hud->Find("SettingPanel");
  auto* panel = settings ? settings->gameObject()->GetComponent<SettingPanel>() : nullptr;
  // A loading panel that is already set is kept, so a repeated call does not build a second one.
  if (panel && !panel->loadingPannle) {
    auto* loadingGo = UiChild("loadingPannle", hud, false);
    auto* loading = loadingGo->AddComponent<UI_Loading>();
    loading->circle = UiChild("circle", loadingGo->transform())->AddComponent<engine::Image>();
    loading->tx_load = UiChild("tx_load", loadingGo->transform())->AddComponent<engine::Text>();
    loading->tx_des = UiChild("tx_des", loadingGo->transform())->AddComponent<engine::Text>();
    panel->loadingPannle = loadingGo;
  }
  // The loading panel above does not depend on the manager; only the return button needs the
  // failure panel.
  if (!gm || !gm->failurePannel) return;
  auto* back = UiChild("btn_returnHome", gm->failurePannel->transform())->AddComponent<engine::Button>();
  back->onClick.AddListener([] {
    // The settings panel carries out the return for this button as well, and a press does nothing
    // when there is none.
    if (SettingPanel::me) SettingPanel::me->RetrunToLobby();
  });
}

}  // namespace

// The caller owns the root and this only adds to it, so it is meant to run once per root: a second
// call would add every component and child again.
void BuildVictoryPanel(engine::GameObject* root) {
  if (!root) return;
  root->AddComponent<engine::Animator>()->SetController(TriggerAnimation("victoryPanel", {"Normal", "XunHuan"}));
  // The source must stay silent when the panel appears; sound starts only when it is asked for.
  root->AddComponent<engine::AudioSource>()->playOnAwake = false;
  root->AddComponent<AutoFlipScale>();
  auto* panel = root->AddComponent<UI_Victory>();
  auto* grid = UiChild("iconGrid", root->transform());
  for (int i = 0; i < UI_Victory::kSlots; ++i) {
    // Slots start hidden, each with children named bg, icon and count. The panel is given just the
    // grid's transform, so slots and their parts are reached through it, and these names and their
    // order should stay as they are.
    auto* slot = UiChild("slot" + std::to_string(i), grid->transform(), false);
    UiChild("bg", slot->transform())->AddComponent<engine::Image>();
    UiChild("icon", slot->transform())->AddComponent<engine::Image>();
    UiChild("count", slot->transform())->AddComponent<engine::Text>();
  }
  panel->iconGrid = grid->transform();
  panel->tx_tip = UiChild("tx_tip", root->transform())->AddComponent<engine::Text>();
  panel->slider_autoBattle = UiChild("slider_autoBattle", root->transform())->AddComponent<engine::Slider>();
  panel->tx_xhNowLevelName = UiChild("tx_xhNowLevelName", root->transform())->AddComponent<engine::Text>();
  panel->tx_xhNextLevelName = UiChild("tx_xhNextLevelName", root->transform())->AddComponent<engine::Text>();
  panel->tx_xhNextLevelNameLock = UiChild("tx_xhNextLevelNameLock", root->transform())->AddComponent<engine::Text>();
  panel->btn_returnToHome = UiChild("btn_returnToHome", root->transform())->AddComponent<engine::Button>();
  panel->btn_returnToHome->onClick.AddListener([panel] { panel->BtnReturn(); });
  // The button is complete but hidden, and has to be activated before it can be pressed.
  auto* ad = UiChild("btn_lookAD", root->transform(), false);
  ad->AddComponent<engine::Image>();
  panel->btn_lookAD = ad->AddComponent<engine::Button>();
  panel->btn_lookAD->onClick.AddListener([panel] { panel->BtnLookAD(); });
}

// May be called repeatedly: a name that is already registered keeps its builder.
void Register() {
  if (!engine::Templates::Has(kBloodTextBuilder)) engine::Templates::Register(kBloodTextBuilder, BuildBloodText);
  if (!engine::Templates::Has(kStatDataBuilder)) engine::Templates::Register(kStatDataBuilder, BuildStatData);
}

// The root carries the managers and the hud carries what is drawn. Both are required, while a
// GameManager on the root is optional.
void AttachToBattleUi(engine::Transform* root, engine::Transform* hud) {
  if (!root || !hud) return;
  auto* texts = root->gameObject()->AddComponent<TextBloodManager>();
  // The template refers to its builder by name, the same name that Register uses, so the two have
  // to change together.
  texts->bloodText = engine::Templates::Make("bloodText", kBloodTextBuilder);
  texts->textAniBox = UiChild("textAniBox", hud)->transform();
  auto* textures = root->gameObject()->AddComponent<TexturesManager>();
  // Full red with green and blue at 0.35, a light red at full opacity.
  textures->hit = engine::Color(1, 0.35f, 0.35f, 1);
  textures->buff_Ice = engine::Asset<engine::Texture2D>::Make({"tint_ice", 64, 64});
  textures->buff_Bunring = engine::Asset<engine::Texture2D>::Make({"tint_burning", 64, 64});
  textures->buff_FuShi = engine::Asset<engine::Texture2D>::Make({"tint_corrosion", 64, 64});
  textures->buff_Bleed = engine::Asset<engine::Texture2D>::Make({"tint_bleed", 64, 64});
  textures->dead = engine::Asset<engine::Texture2D>::Make({"tint_dead", 64, 64});
  AttachDashboard(hud);
  AttachBossItemShow(hud);
  auto* gm = root->gameObject()->GetComponent<GameManager>();
  // Without a manager there is nowhere to keep the statistics template, so it is not made;
  // AttachLobbyReturn below accepts the null and still adds the loading panel.
  if (gm) gm->statDataCach = engine::Templates::Make("statDataCach", kStatDataBuilder);
  AttachLobbyReturn(gm, hud);
  UI_BattleHeadBoxLevelUp::AttachToBattleUi(hud);
}

}  // namespace HudTemplates
