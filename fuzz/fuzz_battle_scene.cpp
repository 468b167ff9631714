// The battle's readers of bundle data, one per first byte: a scene
// description (routes, points, groups, bases, camera, map cells) built into a
// scene, each object cell with a position in the world (or none) one map cell
// under its kind's group with its name, tag and enemy-base mark, the template
// cell inactive and no map cell; the
// data of the hero and weapon templates built into units, and an animation
// set compiled and played by an animator. None of them throws, and a few
// frames run on what they built.
#include <map>

#include "battle/enemies/BulletAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/MapCubeParent.h"
#include "battle/heroes/HeroTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Json = nlohmann::json;

std::string TextOr(const Json& c, const char* name, const std::string& fallback) {
  auto it = c.find(name);
  return it != c.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A cell whose position is given but is not one within the world is skipped.
bool Skipped(const Json& cell) {
  const auto p = cell.find("position");
  return p != cell.end() && !p->is_null() && !BattleSceneBuilder::IsPoint(*p);
}

void CheckCells(const Json& description) {
  auto* go = engine::GameObject::Find("MapCubeParent");
  fuzz::Check(go && go->GetComponent<MapCubeParent>(), "no cell parent was built");
  const auto* parent = go->GetComponent<MapCubeParent>();
  std::map<std::string, int> next;  // the next child of each group
  const auto cells = description.find("cells");
  int index = 0;
  if (cells != description.end() && cells->is_array())
    for (const Json& c : *cells) {
      const int i = index++;
      if (!c.is_object() || Skipped(c)) continue;
      const std::string kind = TextOr(c, "kind", "table");
      const engine::Ref<engine::Transform>& group = kind == "ground" ? parent->groundMapCubeParent
                                                    : kind == "npc"  ? parent->npcMapCubeParent
                                                                     : parent->tableMapCubeParent;
      const std::string groupName = kind == "ground" || kind == "npc" ? kind : "table";
      const int at = next[groupName]++;
      fuzz::Check(group && at < group->childCount(), "cell " + std::to_string(i) + " was not built");
      const MapCube* cell = group->GetChild(at)->gameObject()->GetComponent<MapCube>();
      fuzz::Check(cell != nullptr, "cell " + std::to_string(i) + " has no map cell");
      fuzz::Check(cell->mapeCubeName == TextOr(c, "name", "cell" + std::to_string(i)),
                  "cell " + std::to_string(i) + " is named " + cell->mapeCubeName);
      const auto ebase = c.find("iAmEbase");
      fuzz::Check(cell->iAmEbase == (ebase != c.end() && *ebase == Json(true)),
                  "cell " + std::to_string(i) + " has another enemy-base mark");
    }
  for (const auto& [name, group] : {std::pair{"table", &parent->tableMapCubeParent},
                                    std::pair{"ground", &parent->groundMapCubeParent},
                                    std::pair{"npc", &parent->npcMapCubeParent}})
    fuzz::Check(*group && (*group)->childCount() == next[name],
                std::string("the ") + name + " group holds " + std::to_string(*group ? (*group)->childCount() : -1) +
                    " cells for " + std::to_string(next[name]));
  const auto tmpl = description.find("templateCell");
  if (tmpl != description.end() && tmpl->is_object() && !Skipped(*tmpl))
    fuzz::Check(parent->mapcube_firstUse && !parent->mapcube_firstUse->gameObject()->activeSelf(),
                "the template cell is missing or active");
}

void BuildScene(const Json& description) {
  BattleSceneBuilder::RegisterScenes();
  BattleSceneBuilder::BuildFromDescription(description);
  if (description.is_object()) CheckCells(description);
}

void BuildUnits(const std::string& text) {
  const auto data = nlohmann::ordered_json::parse(text, nullptr, false);
  if (data.is_discarded()) return;
  HeroTemplates::Register();
  BulletAI::RegisterTemplate();
  for (const char* builder : {HeroTemplates::kRoleBuilder, HeroTemplates::kWeaponBuilder, BulletAI::kBuilder})
    (void)engine::Templates::Instantiate(engine::Templates::Make("unit", builder, data));
}

void PlaySet(const Json& set) {
  const engine::RuntimeAnimatorController source{"set", set};
  const auto compiled = engine::AnimatorController::Compile(source);
  fuzz::Check(compiled != nullptr, "Compile gave no controller");
  auto* go = engine::GameObject::Create("animated");
  auto* animator = go->AddComponent<engine::Animator>();
  animator->SetController(source);
  if (set.is_object())
    for (const char* name : {"Run", "Attack", "atk", "skill", "Die"}) animator->SetTrigger(name);
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  for (const auto& file : fuzz::FilesUnder(fuzz::SourceDir() / "assets" / "scenes", ".json"))
    if (auto text = fuzz::ReadFile(file)) fuzz::WriteSeed(dir, std::string(1, '\0') + *text);
  // Found by this target: a layout far beyond the world reached the physics grid.
  fuzz::WriteSeed(dir, std::string(1, '\0') + R"({"battleController":true,"cells":[{"layouts":{"40000":[5,1,3e26]}},{}]})");
  // The first battles' script with names of the wrong kind and no such cells.
  fuzz::WriteSeed(dir, std::string(1, '\0') + R"({"cells":[{"name":"P=1","position":[0,0,0]}],)"
                                               R"("firstBattle":{"targetCell":3,"tableCells":"P=1","groundCells":["G=9",null],)"
                                               R"("sounds":[1,"a"],"dialogueBox":true,"creatBattleUIOver":"yes"}})");
  for (const char* data :
       {R"({"animator":"ta_1","useMyAnimator":true,"haveReadyEffect":true,"weaReadyEffectName":"ef_ready"})",
        R"({"newAnimator":"we_2","efNeedParent":true})", R"({})", R"([])", R"({"animator":7})"})
    fuzz::WriteSeed(dir, std::string(1, '\1') + data);
  fuzz::WriteSeed(dir, std::string(1, '\2') + HeroTemplates::AnimationSet().dump());
  fuzz::WriteSeed(dir, std::string(1, '\2') + HeroTemplates::AnimationSet(0, -1).dump());
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  fuzz::Input in(data, size);
  const std::uint8_t mode = in.Byte() % 3;
  const std::string text = in.Rest();
  if (mode == 1) {
    BuildUnits(text);
  } else {
    const Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return 0;
    if (mode == 0)
      BuildScene(value);
    else
      PlaySet(value);
  }
  engine::Engine::Get().StepFrames(5);
  // Nothing of an input may outlive it: the engine's objects dying at exit, after
  // the layout registry, read freed memory.
  engine::ProcessState::ResetAll();
  return 0;
}
