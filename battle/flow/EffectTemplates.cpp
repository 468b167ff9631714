/*
 * Registers the battle.effect builder, which turns a template into a root object with a particle
 * child and, when the template data asks for them, a sound and a ground zone.
 */
#include "battle/flow/EffectTemplates.h"

#include "battle/enemies/BulletAI.h"
#include "battle/enemies/EffectAudio.h"
#include "battle/enemies/EnemyTemplates.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace {

constexpr const char* kEffectBuilder = "battle.effect";

engine::GameObject* BuildEffect(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = engine::GameObject::Create(tmpl.name, parent);
  engine::GameObject::Create("particle", root->transform())->AddComponent<engine::ParticleSystem>();
  const auto& data = tmpl.data;
  // An audio entry that is not a string is ignored, and the effect is built without sound.
  if (data.is_object() && data.contains("audio") && data["audio"].is_string()) {
    auto* source = root->AddComponent<engine::AudioSource>();
    // Keeps the clip from starting by itself when the object wakes.
    source->playOnAwake = false;
    source->clip.name = data["audio"].get<std::string>();
    root->AddComponent<EffectAudio>();
  }
  // A hero's hit effect that can stay on the ground as a zone.
  if (data.is_object() && data.contains("zone")) EnemyTemplates::AddZone(root, data["zone"]);
  return root;
}

}  // namespace

namespace EffectTemplates {

void Register() {
  // The Has test lets Register be called again without registering the builder twice.
  if (!engine::Templates::Has(kEffectBuilder)) engine::Templates::Register(kEffectBuilder, BuildEffect);
  BulletAI::RegisterTemplate();
}

}  // namespace EffectTemplates
