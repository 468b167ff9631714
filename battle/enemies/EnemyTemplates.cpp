/*
 * Builds monsters, robots, mines and their bars in code: each builder creates a tree of game
 * objects, adds the components and links their fields to one another. Flags in the template's data
 * decide which optional parts a monster gets. Register files the builders under their keys in
 * engine::Templates, and AttachToBattleUi uses two of those keys to give the GameManager its bar
 * templates. AnimationSet describes the animator that monsters run on, while AddZone turns an
 * object made elsewhere into a damage zone.
 */
#include "battle/enemies/EnemyTemplates.h"

#include <memory>
#include <string>

#include "battle/enemies/EffectSetRangeDamage.h"
#include "battle/enemies/EnemyAI.h"
#include "battle/enemies/EnemyShield.h"
#include "battle/enemies/Mine.h"
#include "battle/enemies/RobotAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/AnimationEvent.h"
#include "battle/hud/HudControls.h"
#include "battle/hud/UI_HpSlider.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace EnemyTemplates {

namespace {

constexpr float kAtkLength = 0.8f;
constexpr float kSkillLength = 1.2f;
constexpr float kShieldRadius = 2.5f;
constexpr float kMineTouchRadius = 0.8f;

// True only for a JSON object whose key holds the boolean true; a missing key, the number 1 or the
// text "true" all count as false. The contains test must come first, because reading a missing key
// from a const json object is undefined.
bool DataFlagOf(const nlohmann::json& d, const char* key) {
  return d.is_object() && d.contains(key) && d[key].is_boolean() && d[key].get<bool>();
}

bool DataFlag(const engine::Template& t, const char* key) { return DataFlagOf(t.data, key); }

engine::GameObject* Child(const std::string& name, engine::Transform* parent, const engine::Vector3& local = {},
                          bool active = true) {
  auto* go = engine::GameObject::Create(name, parent, active);
  go->transform()->localPosition = local;
  return go;
}

engine::GameObject* Sound(const std::string& name, engine::Transform* parent, const std::string& unit) {
  auto* go = Child(name, parent);
  auto* source = go->AddComponent<engine::AudioSource>();
  // Stays silent until a script plays it; otherwise a new unit would sound its death, attack and
  // skill clips at once.
  source->playOnAwake = false;
  // The clip name joins unit and sound: a template called "wolf" gets "wolf_deadAudio" for its
  // deadAudio child.
  source->clip.name = unit + "_" + name;
  return go;
}

engine::GameObject* BuildMonster(const engine::Template& tmpl, engine::Transform* parent) {
  const int layer = BattleSceneBuilder::kLayerEnemy;
  auto* root = engine::GameObject::Create(tmpl.name, parent);
  root->layer = layer;
  root->tag = "Enemy";
  auto* body = root->AddComponent<engine::BoxCollider>();
  body->isTrigger = false;
  // With a height of 2 and its centre at 1, the box reaches from 0 to 2, so the root's origin lies
  // at the unit's feet.
  body->center = engine::Vector3(0, 1, 0);
  body->size = engine::Vector3(1, 2, 1);

  auto* model = Child("model", root->transform());
  model->layer = layer;
  model->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
  // The animated object sits two levels below the unit, where its relay looks for it.
  auto* animated = Child("animated", model->transform());
  animated->layer = layer;
  animated->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
  auto* animator = animated->AddComponent<engine::Animator>();
  engine::RuntimeAnimatorController set;
  set.name = tmpl.name;
  // The set's clips carry the AttackTime and SkillTime events, which is why the AnimationEvent
  // component is added to this same object, next to the animator.
  set.data = AnimationSet();
  animator->SetController(set);
  animated->AddComponent<AnimationEvent>();
  auto* bip = Child("Bip001", animated->transform());
  if (DataFlag(tmpl, "skeleton")) {
    Child("Bip001 Pelvis", bip->transform());
    Child("Bip001 Spine", bip->transform());
  }

  engine::GameObject* shield = nullptr;
  // This is a part of the model, chosen by "shieldBreak". The volume that stops shots depends on
  // the separate flag "shield", so a monster can have either, both or neither.
  if (DataFlag(tmpl, "shieldBreak")) shield = Child("shield", model->transform(), engine::Vector3(0, 1, 0.4f));

  auto* shadow = Child("shadow", root->transform());
  shadow->layer = layer;
  auto* hit = Child("hitPosition", root->transform(), engine::Vector3(0, 1, 0));
  auto* muzzle = Child("bulletStartPositon", root->transform(), engine::Vector3(0, 1.2f, 0.5f));
  auto* hp = Child("hpPosition", root->transform(), engine::Vector3(0, 2.5f, 0));
  // Created inactive, so the attack flash is hidden on a new unit.
  auto* flash = Child("atkEffect", root->transform(), engine::Vector3(0, 1, 0.5f), false);

  auto* ai = root->AddComponent<EnemyAI>();
  ai->model = model;
  ai->hitPosition = hit->transform();
  ai->bulletStartPositon = muzzle->transform();
  ai->hpPosition = hp->transform();
  ai->atkEffect = flash->transform();
  ai->animator = animator;
  if (shield) {
    ai->changeScaleZero = shield->transform();
    engine::RuntimeAnimatorController broken;
    broken.name = tmpl.name + "_shieldBroken";
    // The same clips, states and triggers under another name, so code that sets "Run" or "Atk"
    // works unchanged after the animator is swapped.
    broken.data = AnimationSet();
    ai->changeAnimator = broken;
  }
  ai->myBox = body;
  // Centre and size are also kept as plain values, so the box can be put back after the live
  // collider has been moved or resized.
  ai->myBoxCenter = body->center;
  ai->myBoxSize = body->size;
  ai->deadAudio = Sound("deadAudio", root->transform(), tmpl.name);
  ai->atkAudio = Sound("atkAudio", root->transform(), tmpl.name);
  ai->skillAudio = Sound("skillAudio", root->transform(), tmpl.name);
  ai->awakeAudio = Sound("awakeAudio", root->transform(), tmpl.name);
  // A shield bearer: the volume that stops Table heroes' shots.
  if (DataFlag(tmpl, "shield")) {
    auto* volume = Child("enemyShield", root->transform(), engine::Vector3(0, 1, 0));
    auto* sphere = volume->AddComponent<engine::SphereCollider>();
    // A trigger reports the contact without pushing anything away. Its radius of 2.5 reaches well
    // past the body's half width of 0.5, so a shot meets the shield first.
    sphere->isTrigger = true;
    sphere->radius = kShieldRadius;
    // EnemyShield ignores contacts while it has no owner, so without this link the volume would
    // stop nothing.
    volume->AddComponent<EnemyShield>()->myEnmeyAI = ai;
  }
  return root;
}

engine::GameObject* UiChild(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

engine::Slider* SliderOn(engine::GameObject* go) {
  auto* s = go->AddComponent<engine::Slider>();
  // Bars start full, and the value is set without notifying listeners, as nothing has really
  // changed yet. Callers that need an empty bar set 0 afterwards.
  s->SetValueWithoutNotify(1);
  return s;
}

// The bar: background 0, trailing white bar 1, skill-timer bar 2, name label 3.
engine::GameObject* BuildEnemyHpSlider(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = UiChild(tmpl.name, parent);
  SliderOn(root);
  auto* ui = root->AddComponent<UI_HpSlider>();
  // The order in which the four children are created fixes their indices, so a new child belongs
  // after nameMark. The skill-timer bar and the label start inactive but still hold their places.
  UiChild("bg", root->transform())->AddComponent<engine::Image>();
  SliderOn(UiChild("whiteSlider", root->transform()));
  ui->zsSlider = SliderOn(UiChild("zsSlider", root->transform(), false));
  UiChild("nameMark", root->transform(), false)->AddComponent<engine::Text>();
  // Comes last because it is given the finished tree, with the children already in place.
  HudControls::SetBarPictures(root->transform());
  return root;
}

// The skill-charge bar: a slider filled as the timed skill charges.
engine::GameObject* BuildEnemySkillSlider(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = UiChild(tmpl.name, parent);
  // Overrides the full value set by SliderOn, since a charge begins empty.
  SliderOn(root)->SetValueWithoutNotify(0);
  return root;
}

}  // namespace

// Returns a description in which triggers and states share their names, so SetTrigger("Run") leads
// to the state Run from whichever state is playing.
nlohmann::json AnimationSet() {
  nlohmann::json clips = nlohmann::json::array();
  clips.push_back({{"name", "idle"}, {"length", 1.0}, {"loop", true}});
  clips.push_back({{"name", "run"}, {"length", 0.6}, {"loop", true}});
  clips.push_back({{"name", "dead"}, {"length", 0.8}, {"loop", false}});
  clips.push_back({{"name", "deadboom"}, {"length", 0.8}, {"loop", false}});
  clips.push_back({{"name", "stun"}, {"length", 1.0}, {"loop", true}});
  // The AttackTime event sits at half the clip, 0.4 of 0.8 seconds. It is derived from the length,
  // so a change of kAtkLength moves it along.
  clips.push_back({{"name", "atk"},
                   {"length", kAtkLength},
                   {"loop", false},
                   {"events", {{{"function", "AttackTime"}, {"time", kAtkLength * 0.5f}}}}});
  // SkillTime comes at 0.6 seconds and SkillEnd at 1.2, the very end of the clip.
  clips.push_back({{"name", "skill"},
                   {"length", kSkillLength},
                   {"loop", false},
                   {"events",
                    {{{"function", "SkillTime"}, {"time", kSkillLength * 0.5f}},
                     {{"function", "SkillEnd"}, {"time", kSkillLength}}}}});
  nlohmann::json states = nlohmann::json::array();
  nlohmann::json params = nlohmann::json::array();
  nlohmann::json transitions = nlohmann::json::array();
  // One row supplies a state, its trigger and the transition from Any, so a new state needs just a
  // row here and a clip above. State and clip names may differ, as Skill1 plays "skill".
  for (const auto& [state, clip] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Idle", "idle"}, {"Run", "run"}, {"Dead", "dead"}, {"DeadBoom", "deadboom"}, {"Stun", "stun"},
           {"Atk", "atk"}, {"Skill1", "skill"}}) {
    nlohmann::json st = {{"name", state}, {"clip", clip}};
    // Attacks play faster as the attack interval shrinks.
    if (std::string(state) == "Atk" || std::string(state) == "Skill1") st["speedParameter"] = "CSpeed";
    states.push_back(st);
    params.push_back({{"name", state}, {"type", "Trigger"}});
    transitions.push_back({{"from", "Any"}, {"to", state}, {"trigger", state}});
  }
  // The default of 1 plays attacks at normal speed until a script sets CSpeed; with 0 they would
  // stand still and never reach their events.
  params.push_back({{"name", "CSpeed"}, {"type", "Float"}, {"default", 1.0}});
  // Only the two attack states go back to Idle by themselves, after one full play. Dead and
  // DeadBoom play once and stun loops, and these stay until another trigger is set.
  for (const char* once : {"Atk", "Skill1"}) transitions.push_back({{"from", once}, {"to", "Idle"}, {"exitTime", 1.0}});
  return {{"defaultState", "Run"},
          {"parameters", params},
          {"clips", clips},
          {"states", states},
          {"transitions", transitions}};
}

// A robot: its body on the hero layer, an animated model and its mine as
// children; the mine's trigger is what enemies touch.
engine::GameObject* BuildRobot(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = engine::GameObject::Create(tmpl.name, parent);
  root->layer = BattleSceneBuilder::kLayerTank;
  auto* model = Child("model", root->transform());
  auto* animator = model->AddComponent<engine::Animator>();
  engine::RuntimeAnimatorController set;
  set.name = tmpl.name;
  // A robot gets a smaller set of its own: there is no attack state and no clip event, so its
  // animation calls nothing. Setting a trigger such as "Atk" has no state to lead to here.
  set.data = nlohmann::json::parse(R"({"defaultState": "Run",
      "parameters": [{"name": "Run", "type": "Trigger"}, {"name": "Idle", "type": "Trigger"},
                     {"name": "Dead", "type": "Trigger"}],
      "clips": [{"name": "run", "length": 0.6, "loop": true}, {"name": "idle", "length": 1, "loop": true},
                {"name": "dead", "length": 0.5, "loop": false}],
      "states": [{"name": "Run", "clip": "run"}, {"name": "Idle", "clip": "idle"}, {"name": "Dead", "clip": "dead"}],
      "transitions": [{"from": "Any", "to": "Idle", "trigger": "Idle"}, {"from": "Any", "to": "Dead", "trigger": "Dead"},
                      {"from": "Any", "to": "Run", "trigger": "Run"}]})");
  animator->SetController(set);
  // The trigger sits on a child, apart from the robot's body, so the mine has its own object and
  // collider.
  auto* mineObj = Child("myMine", root->transform());
  auto* trigger = mineObj->AddComponent<engine::SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = kMineTouchRadius;
  auto* mine = mineObj->AddComponent<Mine>();
  auto* robot = root->AddComponent<RobotAI>();
  // The link goes both ways: the mine knows which robot carries it, and the robot knows its mine.
  // Both components must exist before these lines.
  mine->iAmRobot = true;
  mine->robotGameObj = robot;
  robot->myMine = mine;
  robot->model = model;
  return root;
}

// A laid mine: its model, its touch trigger and the mine component.
engine::GameObject* BuildMine(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = engine::GameObject::Create(tmpl.name, parent);
  Child("model", root->transform());
  // Unlike the robot's mine, the trigger and the Mine component sit on the root itself, and
  // iAmRobot keeps its default.
  auto* trigger = root->AddComponent<engine::SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = kMineTouchRadius;
  root->AddComponent<Mine>();
  return root;
}

void AddZone(engine::GameObject* root, const nlohmann::json& zone) {
  if (!root) return;
  auto* volume = root->AddComponent<engine::BoxCollider>();
  volume->isTrigger = true;
  // The size used unless the data gives a full "volume" of three numbers. [8, 4, 10] replaces it,
  // while [8, 4] or a list with a text in it leaves 6 by 4 by 6.
  volume->size = engine::Vector3(6, 4, 6);
  const auto size = zone.is_object() ? zone.find("volume") : zone.end();
  if (zone.is_object() && size != zone.end() && size->is_array() && size->size() == 3) {
    const auto x = engine::json_number::Float((*size)[0]), y = engine::json_number::Float((*size)[1]),
               z = engine::json_number::Float((*size)[2]);
    // Tests whether each number could be read, not whether it is above zero, so a size of 0 is
    // accepted as given.
    if (x && y && z) volume->size = engine::Vector3(*x, *y, *z);
  }
  auto* area = root->AddComponent<EffectSetRangeDamage>();
  area->b_move = DataFlagOf(zone, "move");
  area->b_lookAtTank = DataFlagOf(zone, "lookAtTank");
  if (zone.is_object() && zone.contains("moveTime"))
    area->_moveTime = engine::json_number::Float(zone["moveTime"]).value_or(area->_moveTime);
  root->layer = EffectSetRangeDamage::kZoneLayer;
}

void Register() {
  // The Has checks let Register run again without replacing anything: a builder already filed
  // under a key stays in use.
  if (!engine::Templates::Has(kRobotBuilder)) engine::Templates::Register(kRobotBuilder, BuildRobot);
  if (!engine::Templates::Has(kMineBuilder)) engine::Templates::Register(kMineBuilder, BuildMine);
  if (!engine::Templates::Has(kMonsterBuilder)) engine::Templates::Register(kMonsterBuilder, BuildMonster);
  if (!engine::Templates::Has(kEnemyHpSliderBuilder))
    engine::Templates::Register(kEnemyHpSliderBuilder, BuildEnemyHpSlider);
  if (!engine::Templates::Has(kEnemySkillSliderBuilder))
    engine::Templates::Register(kEnemySkillSliderBuilder, BuildEnemySkillSlider);
}

void AttachToBattleUi(GameManager* gm) {
  if (!gm) return;
  // Both keys are among those Register files. The GameManager receives templates here, from which
  // bars can be made later, not the bar of one particular enemy.
  gm->hpSlider = engine::Templates::Make("hpSlider", kEnemyHpSliderBuilder);
  gm->hpSliderEnemySkill = engine::Templates::Make("hpSliderEnemySkill", kEnemySkillSliderBuilder);
}

}  // namespace EnemyTemplates
