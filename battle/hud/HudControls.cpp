/*
 * Builds battle controls in code and wires them to their components. AttachToBattleUi hangs the
 * skill buttons, tutorial, pause controls and point texts below the interface's transform and
 * stores some of them in the GameManager; AttachToScene finds the main camera and gives it its
 * ground, helpers and optional zoom; SetBarPictures prepares one hp bar. Each returns without
 * effect when the object it depends on is absent. Button presses go through references tested at
 * the time of the press, since the target may be gone by then.
 */
#include "battle/hud/HudControls.h"

#include <string>

#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleCameraControl.h"
#include "battle/hud/CameraZoomControl.h"
#include "battle/hud/HudTemplates.h"
#include "battle/hud/LevelPoints.h"
#include "battle/hud/ScencePlanManager.h"
#include "battle/hud/SettingPanel.h"
#include "battle/hud/SkillButton.h"
#include "battle/hud/UI_HpSlider.h"
#include "battle/hud/UI_InfoSkill.h"
#include "battle/hud/UI_WaveTips.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace HudControls {
namespace {

// The ground under the whole view, and how long each camera's opening move lasts.
constexpr float kGroundExtent = 2000;
constexpr float kOpeningSeconds = 1;
// Horizontal position that keeps the pause panel out of view while its object stays as active as
// it was.
constexpr float kParked = 8000;

// Creating the object with a RectTransform is what makes the static casts in Button and Skill
// valid.
engine::GameObject* UiChild(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

constexpr const char* kSkillImageBuilder = "ui.skillimage";

engine::GameObject* BuildSkillImage(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = UiChild(tmpl.name, parent);
  // The picture takes no raycasts, so it cannot catch a press meant for what lies beneath it.
  go->AddComponent<engine::Image>()->raycastTarget = false;
  return go;
}

// The position is relative to the parent's anchor, and the Image gives the button something to
// draw and to be hit on.
engine::GameObject* Button(const std::string& name, engine::Transform* parent, const engine::Vector2& at,
                           std::function<void()> onClick) {
  auto* go = UiChild(name, parent);
  static_cast<engine::RectTransform*>(go->transform())->SetAnchoredPosition(at);
  go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
  return go;
}

// The row ties the button to its data line and also names the object. The lock mask and the timer
// text start hidden, and the mask is of the Filled type so that part of it can be shown. The
// skillImage template relies on the builder that AttachToBattleUi registers before it calls this.
SkillButton* Skill(int row, engine::Transform* hud, const engine::Vector2& at) {
  auto* go = UiChild("SkillButton_" + std::to_string(row), hud);
  static_cast<engine::RectTransform*>(go->transform())->SetAnchoredPosition(at);
  go->AddComponent<engine::Image>();
  // Awake comes first in the list, which makes it the default state.
  go->AddComponent<engine::Animator>()->SetController(
      HudTemplates::TriggerAnimation("SkillButton", {"Awake", "Selected", "Normal"}));
  auto* b = go->AddComponent<SkillButton>();
  b->_dataLine = row;
  b->im_skill = UiChild("im_skill", go->transform())->AddComponent<engine::Image>();
  b->lockMask = UiChild("lockMask", go->transform(), false)->AddComponent<engine::Image>();
  b->lockMask->type = engine::ImageType::Filled;
  b->tx_Timr = UiChild("tx_Timr", go->transform(), false)->AddComponent<engine::Text>();
  b->skillImage = engine::Templates::Make("skillImage", kSkillImageBuilder);
  return b;
}

// The SettingPanel must already be a child of the interface. Without it neither the four menu
// buttons nor the pause button is made, so time cannot be stopped with nothing there to resume it.
void PausePanel(GameManager* gm, engine::Transform* hud) {
  engine::Transform* t = hud->Find("SettingPanel");
  auto* panel = t ? t->gameObject()->GetComponent<SettingPanel>() : nullptr;
  if (!panel) return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) rect->SetAnchoredPosition({kParked, 0});
  engine::Ref<SettingPanel> p(panel);
  Button("btn_continue", t, {0, 150}, [p] { if (p) p->ClosePanel(); });
  Button("btn_restart", t, {0, 50}, [p] { if (p) p->Restart(); });
  Button("btn_giveUp", t, {0, -50}, [p] { if (p) p->ToFailure(); });
  Button("btn_lobby", t, {0, -150}, [p] { if (p) p->RetrunToLobby(); });
  engine::Ref<GameManager> g(gm);
  Button("btn_pause", hud, {450, 900}, [g] {
    // Time stops before the panel opens. The panel is looked up through SettingPanel::me at the
    // press, not captured like the manager.
    if (g) g->TimeStop();
    if (SettingPanel::me) SettingPanel::me->OpenPanel();
  });
}

}  // namespace

void AttachToBattleUi(GameManager* gm, engine::Transform* hud) {
  if (!gm || !hud) return;
  // Has to precede the Skill calls below; the check keeps a second battle from registering the
  // name again.
  if (!engine::Templates::Has(kSkillImageBuilder)) engine::Templates::Register(kSkillImageBuilder, BuildSkillImage);
  // The player-skill box: the first battle's guide hides it and plays it in.
  auto* box = UiChild("skillBox", hud);
  box->AddComponent<engine::Animation>();
  gm->skillButtons = {Skill(SkillButton::kGunRow, box->transform(), {-300, -850}),
                      Skill(SkillButton::kIceRow, box->transform(), {-150, -850})};
  // The tutorial's root starts hidden, with its first page active and its second not, so showing
  // the root alone brings up page one.
  auto* infoGo = UiChild("UI_InfoSkill", hud, false);
  auto* info = infoGo->AddComponent<UI_InfoSkill>();
  info->skillPannel = UiChild("skillPannel", infoGo->transform());
  info->skillPannel->AddComponent<engine::Animator>();
  info->info1 = UiChild("info1", info->skillPannel->transform());
  info->info2 = UiChild("info2", info->skillPannel->transform(), false);
  // The first page's button turns to the second; the next press then closes the panel.
  auto* next = UiChild("btn_next", info->info1->transform());
  next->AddComponent<engine::Image>();
  engine::Ref<UI_InfoSkill> infoRef(info);
  next->AddComponent<engine::Button>()->onClick.AddListener([infoRef] {
    if (infoRef) infoRef->NextInfo();
  });
  PausePanel(gm, hud);
  // Hidden from the start, with both texts already in place for whoever shows it.
  auto* pointsGo = UiChild("LevelPoints", hud, false);
  auto* points = pointsGo->AddComponent<LevelPoints>();
  points->pointNow = UiChild("pointNow", pointsGo->transform())->AddComponent<engine::Text>();
  points->pointFull = UiChild("pointFull", pointsGo->transform())->AddComponent<engine::Text>();
  if (gm->uI_WaveTip && !gm->uI_WaveTip->tx_waveInBattle)
    gm->uI_WaveTip->tx_waveInBattle = UiChild("tx_waveInBattle", hud)->AddComponent<engine::Text>();
  // Only the names are set here; the rest of each sprite stays as it was.
  gm->sp_goldInGround.name = "gold_inGround";
  gm->sp_goldInFly.name = "gold_inFly";
}

// The picture names are stored first, then the images they apply to, and the reset comes last so
// that it finds both. A bar without UI_HpSlider is left untouched.
void SetBarPictures(engine::Transform* barRoot) {
  auto* ui = barRoot ? barRoot->gameObject()->GetComponent<UI_HpSlider>() : nullptr;
  if (!ui) return;
  ui->normalBlood.name = kNormalBlood;
  ui->normalBG.name = kNormalBG;
  ui->redBlood.name = kRedBlood;
  ui->redBg.name = kRedBG;
  if (engine::Transform* bg = barRoot->Find("bg")) ui->bloodBG = bg->gameObject()->GetComponent<engine::Image>();
  if (engine::Transform* fill = barRoot->Find("whiteSlider")) {
    ui->blood = fill->gameObject()->GetComponent<engine::Image>();
    // An Image already on the fill is used with its own settings; only one added here has its
    // raycast switched off.
    if (!ui->blood) {
      ui->blood = fill->gameObject()->AddComponent<engine::Image>();
      ui->blood->raycastTarget = false;  // a bar over the field must not read as a touch on the interface
    }
  }
  ui->BloodChangeToReset();
}

// Without a main camera nothing is made, not even the ground.
void AttachToScene(const nlohmann::json& description) {
  engine::GameObject* camGo = engine::GameObject::Find("Main Camera");
  if (!camGo) return;
  auto* ground = engine::GameObject::Create("ground");
  ground->layer = BattleSceneBuilder::kLayerOther;
  // A slab 0.01 thick that reaches 1000 units from its centre along x and z.
  ground->AddComponent<engine::BoxCollider>()->size = {kGroundExtent, 0.01f, kGroundExtent};

  auto* control = camGo->AddComponent<BattleCameraControl>();
  auto* follower = engine::GameObject::Create("camera_follower");
  // The follower starts from the camera's own pose, so the two agree before the first move.
  follower->transform()->localPosition = camGo->transform()->localPosition;
  follower->transform()->localRotation = camGo->transform()->localRotation;
  control->otherCamera = follower->transform();
  auto* trend = engine::GameObject::Create("canvas_Trend");
  control->canvas_Trend = trend->AddComponent<engine::Canvas>();
  auto* plane = engine::GameObject::Create("scencePlan");
  auto* keeper = plane->AddComponent<ScencePlanManager>();
  keeper->targetPoint = engine::GameObject::Create("scencePlan_target", plane->transform())->transform();
  control->scencePlanManager = keeper;

  const auto zoom = description.is_object() ? description.find("cameraZoom") : description.end();
  // Only a real boolean true counts: 1 or the text "true" adds no zoom. The object test comes
  // first because a description of another kind has no key to read.
  if (description.is_object() && zoom != description.end() && zoom->is_boolean() && zoom->get<bool>())
    camGo->AddComponent<CameraZoomControl>();
  // The end of the camera's opening move (an animation event of the scene): the
  // zoom and map cameras take input from then on.
  control->Invoke("cameraStartAniOver", [] {
    // The manager is looked up when the delay ends, as it may have gone in the meantime.
    if (GameManager::gameManager) GameManager::gameManager->cameraStartAniOver = true;
  }, kOpeningSeconds);
}

}  // namespace HudControls
