/*
 * Builds hero, weapon and battle interface objects in code from a template's name and data.
 * Register ties each builder to its key, and AttachToBattleUi makes the interface templates
 * through those keys and hands them to the game manager. Animation sets come from the animation
 * bundle through PackedSet; a hero whose set is not there gets the one AnimationSet generates,
 * while a weapon only logs a warning. Object names, parent levels and component fields set here
 * are relied on by other code: AnimationEvent expects its unit two levels up, and TankAI::Start
 * needs the model, a solid body box and maHandPoint.
 */
#include "battle/heroes/HeroTemplates.h"

#include <optional>

#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/AnimationEvent.h"
#include "battle/heroes/TankAI.h"
#include "battle/heroes/TankStatus.h"
#include "battle/heroes/WeaponAnimator.h"
#include "battle/hud/HudControls.h"
#include "battle/hud/UI_HpSlider.h"
#include "content/BundleManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace HeroTemplates {

namespace {

// One slot for each corner of the square around a hero; the sign rules in BuildRole's loop cover
// exactly four.
constexpr int kAttackSlots = 4;
// A voice line's length: the one-voice slot stays taken while it plays.
constexpr float kVoiceSeconds = 2.0f;

// Returns an empty string when the key is absent or holds something other than text, and callers
// read empty as "not given". The contains test must come before the [] because reading a missing
// key of a const json object is undefined.
std::string DataText(const engine::Template& t, const char* key) {
  const auto& d = t.data;
  return d.is_object() && d.contains(key) && d[key].is_string() ? d[key].get<std::string>() : std::string();
}

// Only a real JSON true counts: a missing key, the number 1 or the text "true" all give false.
bool DataFlag(const engine::Template& t, const char* key) {
  const auto& d = t.data;
  return d.is_object() && d.contains(key) && d[key].is_boolean() && d[key].get<bool>();
}

// The named set from the animation bundle, when it is loaded and holds it.
std::optional<engine::RuntimeAnimatorController> PackedSet(const std::string& name) {
  if (name.empty() || !BundleManager::me) return std::nullopt;
  // The bundle may be unknown or listed with an empty entry, so both the pointer and what it
  // points to are tested before loading.
  const BundleManager::Bundle* bundle = BundleManager::me->dic_bundle.Find(kAnimationBundle);
  if (!bundle || !*bundle) return std::nullopt;
  // Assets are stored under their file name, so a set called "ani_x" is asked for as
  // "ani_x.controller".
  auto set = (*bundle)->LoadAsset<engine::RuntimeAnimatorController>(name + ".controller");
  if (!set) return std::nullopt;
  return *set;
}

engine::GameObject* Child(const std::string& name, engine::Transform* parent, const engine::Vector3& local = {},
                          bool active = true) {
  auto* go = engine::GameObject::Create(name, parent, active);
  go->transform()->localPosition = local;
  return go;
}

// Makes a silent child with a voice clip named after its role, so role "hero" and name
// "waveOverTallk" give "hero_waveOverTallk". With playOnAwake off, building a hero does not start
// its lines.
engine::GameObject* Sound(const std::string& name, engine::Transform* parent, const std::string& role) {
  auto* go = Child(name, parent);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->clip = {role + "_" + name, kVoiceSeconds};
  return go;
}

// Assembles a hero from the root down and wires TankAI last, once the points it refers to exist.
// The colliders sit on the root, while the visible model hangs under modelNode so that it can move
// without them.
engine::GameObject* BuildRole(const engine::Template& tmpl, engine::Transform* parent) {
  const int layer = BattleSceneBuilder::kLayerTank;
  auto* root = engine::GameObject::Create(tmpl.name, parent);
  root->layer = layer;
  auto* range = root->AddComponent<engine::SphereCollider>();
  range->isTrigger = true;
  // Centre 1 and height 2 make the box reach from the hero's feet at 0 up to 2. It must not be a
  // trigger: TankAI::Start takes the first non-trigger box as the body and gives up mounting
  // without one.
  auto* body = root->AddComponent<engine::BoxCollider>();
  body->center = engine::Vector3(0, 1, 0);
  body->size = engine::Vector3(1, 2, 1);

  // The node sits at height 1 at rest; the jump-in drops it from above.
  auto* node = Child("modelNode", root->transform(), engine::Vector3(0, 1, 0));
  auto* model = Child("model", node->transform());
  model->layer = layer;
  // Each build creates its own Material, so changing one hero's material leaves separately built
  // heroes alone.
  model->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
  auto* animator = model->AddComponent<engine::Animator>();
  engine::RuntimeAnimatorController set;
  // An empty "animator" text, a missing bundle and a missing asset all end in the generated set,
  // so the animator always receives a controller.
  if (auto packed = PackedSet(DataText(tmpl, "animator"))) {
    set = *packed;
  } else {
    set.name = tmpl.name;
    set.data = AnimationSet();
  }
  animator->SetController(set);
  // The relay must stay on the model itself: from there modelNode is one level up and the root
  // with TankAI two. An extra node in between would leave it without a unit.
  model->AddComponent<AnimationEvent>();
  // Both hand points are children of the model and so follow its movement. TankAI::Start stops
  // mounting the hero when maHandPoint is null.
  auto* maHand = Child("maHandPoint", model->transform(), engine::Vector3(0.3f, 0.8f, 0.2f));
  auto* offHand = Child("offHandPoint", model->transform(), engine::Vector3(-0.3f, 0.8f, 0.2f));

  auto* enemyPoint = Child("enemyPoint", root->transform());
  for (int i = 0; i < kAttackSlots; ++i) {
    // Even slots go to the right and odd ones to the left, the first two in front and the others
    // behind: slots 0 to 3 land at (1.2, 1.2), (-1.2, 1.2), (1.2, -1.2) and (-1.2, -1.2) in x and
    // z.
    const float x = (i % 2 == 0 ? 1.0f : -1.0f) * 1.2f;
    const float z = (i < 2 ? 1.0f : -1.0f) * 1.2f;
    Child("slot" + std::to_string(i), enemyPoint->transform(), engine::Vector3(x, 0, z));
  }
  auto* hp = Child("hpPosition", root->transform(), engine::Vector3(0, 2.5f, 0));
  auto* muzzle = Child("bulletStartPositon", root->transform(), engine::Vector3(0, 1.2f, 0.5f));
  auto* ready = Child("readyEfPosition", root->transform(), engine::Vector3(0, 1, 0.5f));
  Child("shadow", root->transform())->AddComponent<engine::MeshRenderer>();

  // The fields can be filled after AddComponent because TankAI::Awake reads only the game manager;
  // model and maHandPoint have to be set before Start runs.
  auto* ai = root->AddComponent<TankAI>();
  ai->model = model;
  ai->enemyPoint = enemyPoint->transform();
  ai->hpPosition = hp->transform();
  ai->bulletStartPositon = muzzle->transform();
  ai->readyEfPosition = ready->transform();
  ai->maHandPoint = maHand->transform();
  ai->offHandPoint = offHand->transform();
  ai->b_useMyAnimator = DataFlag(tmpl, "useMyAnimator");
  ai->tankTalkAudio = Sound("tankTalkAudio", root->transform(), tmpl.name);
  ai->waveStartTallk = Sound("waveStartTallk", root->transform(), tmpl.name);
  ai->waveOverTallk = Sound("waveOverTallk", root->transform(), tmpl.name);
  return root;
}

engine::GameObject* BuildWeapon(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = engine::GameObject::Create(tmpl.name, parent);
  root->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
  auto* wa = root->AddComponent<WeaponAnimator>();
  const std::string setName = DataText(tmpl, "newAnimator");
  if (!setName.empty()) {
    if (auto packed = PackedSet(setName)) {
      wa->newAnimator = *packed;
    } else {
      // A named set that cannot be loaded is not fatal: the weapon is still built and newAnimator
      // keeps its default. A weapon that names no set gets no warning.
      engine::Debug::LogWarning("weapon " + tmpl.name + ": animation set " + setName + " is not loaded");
    }
  }
  wa->weaReadyEffectName = DataText(tmpl, "weaReadyEffectName");
  wa->haveReadyEffect = DataFlag(tmpl, "haveReadyEffect");
  wa->efNeedParent = DataFlag(tmpl, "efNeedParent");
  wa->weaEFPoint = Child("weaEFPoint", root->transform(), engine::Vector3(0, 0, 0.6f))->transform();
  return root;
}

// Starts the bar full, and sets the value without notifying so that no change listener runs during
// the build.
engine::Slider* SliderOn(engine::GameObject* go) {
  auto* s = go->AddComponent<engine::Slider>();
  s->SetValueWithoutNotify(1);
  return s;
}

engine::GameObject* BuildHpSlider(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = engine::GameObject::Create<engine::RectTransform>(tmpl.name, parent);
  SliderOn(root);
  auto* ui = root->AddComponent<UI_HpSlider>();
  engine::GameObject::Create<engine::RectTransform>("bg", root->transform())->AddComponent<engine::Image>();
  SliderOn(engine::GameObject::Create<engine::RectTransform>("whiteSlider", root->transform()));
  ui->zsSlider = SliderOn(engine::GameObject::Create<engine::RectTransform>("zsSlider", root->transform()));
  // Comes after the child bars are created, because it is given only the root and has to find them
  // beneath it.
  HudControls::SetBarPictures(root->transform());
  return root;
}

engine::GameObject* BuildLevelMark(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = engine::GameObject::Create<engine::RectTransform>(tmpl.name, parent);
  engine::GameObject::Create<engine::RectTransform>("bg", root->transform())->AddComponent<engine::Image>();
  engine::GameObject::Create<engine::RectTransform>("tx_count", root->transform())->AddComponent<engine::Text>();
  // The arrow starts hidden. No component here keeps references to these children, so their names
  // are the only handle on them.
  engine::GameObject::Create<engine::RectTransform>("arrow", root->transform(), false);
  return root;
}

engine::GameObject* BuildRelifeSlider(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = engine::GameObject::Create<engine::RectTransform>(tmpl.name, parent);
  // SliderOn leaves the value at 1, so it is set again to start this bar empty.
  SliderOn(root)->SetValueWithoutNotify(0);
  return root;
}

engine::GameObject* UiChild(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

// A head: images, texts, masks, five attribute rows with a text each, the
// button, and an animator whose "Awake" trigger plays when the lock ends.
engine::GameObject* BuildTankHead(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = UiChild(tmpl.name, parent);
  engine::Transform* ts = root->transform();
  auto* head = root->AddComponent<TankStatus>();
  auto* animator = root->AddComponent<engine::Animator>();
  engine::RuntimeAnimatorController set;
  set.name = tmpl.name;
  // The text is parsed at run time on each build, so a slip in it compiles and then throws a parse
  // error here.
  set.data = nlohmann::json::parse(R"({"defaultState": "Idle",
      "parameters": [{"name": "Awake", "type": "Trigger"}],
      "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "awake", "length": 0.4}],
      "states": [{"name": "Idle", "clip": "idle"}, {"name": "Awake", "clip": "awake"}],
      "transitions": [{"from": "Any", "to": "Awake", "trigger": "Awake"},
                      {"from": "Awake", "to": "Idle", "exitTime": 1.0}]})");
  animator->SetController(set);
  auto image = [&](const char* name, engine::Transform* under) {
    return UiChild(name, under)->AddComponent<engine::Image>();
  };
  head->im_quality_B = image("im_quality_B", ts);
  head->im_head = image("im_head", ts);
  head->im_quality_C = image("im_quality_C", ts);
  // The camp picture itself is active, but its parent campBox is not, so the box must be switched
  // on for it to show.
  head->im_camp = image("im_camp", UiChild("campBox", ts, false)->transform());
  head->starParent = UiChild("starParent", ts)->transform();
  // The temporary string behind c_str() lives until image() returns, and UiChild takes its own
  // std::string from it.
  for (int i = 0; i < 3; ++i) image(("star" + std::to_string(i)).c_str(), head->starParent.get());
  head->tx_level = UiChild("tx_level", UiChild("levelBox", ts)->transform())->AddComponent<engine::Text>();
  head->im_skill = image("im_skill", ts);
  engine::Transform* atts = UiChild("attRows", ts)->transform();
  // Pointers to the head's fields, in the same order as names below. The loop pairs them by index,
  // so a new row needs an entry in both arrays and a higher loop bound.
  engine::Ref<engine::GameObject>* rows[] = {&head->att_damageWL, &head->att_damageYS, &head->att_hp,
                                              &head->att_range, &head->att_rateTime};
  const char* names[] = {"att_damageWL", "att_damageYS", "att_hp", "att_range", "att_rateTime"};
  for (int i = 0; i < 5; ++i) {
    auto* row = UiChild(names[i], atts);
    UiChild("tx", row->transform())->AddComponent<engine::Text>();
    *rows[i] = row;
  }
  head->lockMask = image("lockMask", ts);
  head->lockMask->type = engine::ImageType::Filled;
  // The lock mask is built hidden; its Filled type is set beforehand so it can be uncovered by
  // fill amount.
  head->lockMask->gameObject()->SetActive(false);
  head->lockCount = UiChild("lockCount", ts)->AddComponent<engine::Text>();
  head->notUseMask = UiChild("notUseMask", ts, false);
  auto* button = UiChild("btnObj_upMeToTeam", ts);
  button->AddComponent<engine::Image>();
  button->AddComponent<engine::Button>();
  head->btnObj_upMeToTeam = button;
  return root;
}

}  // namespace

// Events sit at fixed shares of the clip, so they move with its length: by default AttackTime
// falls at 0.4 s of 0.8, SkillTime at 0.6 s and SkillEnd at 1.14 s of 1.2. The function names must
// match those AnimationEvent::OnAnimationEvent compares.
nlohmann::json AnimationSet(float atkLength, float skillLength) {
  nlohmann::json clips = nlohmann::json::array();
  clips.push_back({{"name", "idle"}, {"length", 1.0}, {"loop", true}});
  clips.push_back({{"name", "move"}, {"length", 0.6}, {"loop", true}});
  clips.push_back({{"name", "ready"}, {"length", 1.0}, {"loop", true}});
  clips.push_back({{"name", "dead"}, {"length", 0.8}, {"loop", false}});
  clips.push_back({{"name", "jumpin"}, {"length", 0.5}, {"loop", false}});
  clips.push_back({{"name", "atk"},
                   {"length", atkLength},
                   {"loop", false},
                   {"events", {{{"function", "AttackTime"}, {"time", atkLength * 0.5f}}}}});
  clips.push_back({{"name", "skill"},
                   {"length", skillLength},
                   {"loop", false},
                   {"events",
                    {{{"function", "SkillTime"}, {"time", skillLength * 0.5f}},
                     {{"function", "SkillEnd"}, {"time", skillLength * 0.95f}}}}});
  nlohmann::json states = nlohmann::json::array();
  for (const auto& [state, clip] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Idle", "idle"}, {"Move", "move"}, {"Ready", "ready"}, {"Dead", "dead"}, {"JumpIn", "jumpin"},
           {"Atk", "atk"}, {"Skill1", "skill"}})
    states.push_back({{"name", state}, {"clip", clip}});
  // The attack clip runs at 1 / FixActionRate, set by the hero on every attack.
  for (auto& st : states)
    if (st["name"] == "Atk") st["speedParameter"] = "CSpeed";
  nlohmann::json params = nlohmann::json::array();
  // A default of 1 plays the attack clip at its own length until another speed is set.
  params.push_back({{"name", "CSpeed"}, {"type", "Float"}, {"default", 1.0}});
  nlohmann::json transitions = nlohmann::json::array();
  // Trigger and state share one name, and each trigger works from any state. JumpIn is absent, so
  // no trigger leads to it.
  for (const char* trigger : {"Idle", "Move", "Ready", "Dead", "Atk", "Skill1"}) {
    params.push_back({{"name", trigger}, {"type", "Trigger"}});
    transitions.push_back({{"from", "Any"}, {"to", trigger}, {"trigger", trigger}});
  }
  // These one-shot states fall back to Ready on their own. Dead has no such exit and is left only
  // through a trigger.
  for (const char* once : {"JumpIn", "Atk", "Skill1"})
    transitions.push_back({{"from", once}, {"to", "Ready"}, {"exitTime", 1.0}});
  return {{"defaultState", "Idle"},
          {"parameters", params},
          {"clips", clips},
          {"states", states},
          {"transitions", transitions}};
}

// Lower-casing gives "Tank01" and "tank01" the same asset name, "ani_tank01".
std::string AnimationSetName(const std::string& modelName) { return "ani_" + engine::text::Lower(modelName); }

// The Has checks make repeated calls harmless and keep a builder that is already registered under
// a key.
void Register() {
  if (!engine::Templates::Has(kRoleBuilder)) engine::Templates::Register(kRoleBuilder, BuildRole);
  if (!engine::Templates::Has(kWeaponBuilder)) engine::Templates::Register(kWeaponBuilder, BuildWeapon);
  if (!engine::Templates::Has(kHpSliderBuilder)) engine::Templates::Register(kHpSliderBuilder, BuildHpSlider);
  if (!engine::Templates::Has(kLevelMarkBuilder)) engine::Templates::Register(kLevelMarkBuilder, BuildLevelMark);
  if (!engine::Templates::Has(kRelifeSliderBuilder)) engine::Templates::Register(kRelifeSliderBuilder, BuildRelifeSlider);
  if (!engine::Templates::Has(kTankHeadBuilder)) engine::Templates::Register(kTankHeadBuilder, BuildTankHead);
}

// Does nothing if either pointer is null. The first four objects are templates and are not placed
// under hud; the last three are empty boxes under it, and each call adds new ones.
void AttachToBattleUi(GameManager* gm, engine::Transform* hud) {
  if (!gm || !hud) return;
  gm->hpSlider_My = engine::Templates::Make("hpSlider_My", kHpSliderBuilder);
  gm->ts_myLevelMark = engine::Templates::Make("ts_myLevelMark", kLevelMarkBuilder);
  gm->relifeSlider = engine::Templates::Make("relifeSlider", kRelifeSliderBuilder);
  gm->tankHeadButton = engine::Templates::Make("tankHeadButton", kTankHeadBuilder);
  gm->bloodBox = engine::GameObject::Create<engine::RectTransform>("bloodBox", hud)->transform();
  gm->bloodBoxEnemy = engine::GameObject::Create<engine::RectTransform>("bloodBoxEnemy", hud)->transform();
  gm->box_tankLevelMark = engine::GameObject::Create<engine::RectTransform>("box_tankLevelMark", hud)->transform();
}

}  // namespace HeroTemplates
