// The battle's readers of bundle data, one per first byte: a scene
// description (routes, points, groups, bases, camera) built into a scene, the
// data of the hero and weapon templates built into units, and an animation
// set compiled and played by an animator. None of them throws, and a few
// frames run on what they built.
#include "battle/flow/BattleSceneBuilder.h"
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

void BuildScene(const Json& description) {
  BattleSceneBuilder::RegisterScenes();
  BattleSceneBuilder::BuildFromDescription(description);
}

void BuildUnits(const std::string& text) {
  const auto data = nlohmann::ordered_json::parse(text, nullptr, false);
  if (data.is_discarded()) return;
  HeroTemplates::Register();
  for (const char* builder : {HeroTemplates::kRoleBuilder, HeroTemplates::kWeaponBuilder})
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
