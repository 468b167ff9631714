/*
 * Builds enemies and heroes by hand for tests of hits, colours, hp bars and damage texts, without
 * a table row or a pool. SetUp() starts a battle, names the tint textures and empties the static
 * text and damage records that would otherwise carry over between tests. Enemy() wires up the
 * parts that hit handling touches, and the small static readers below look at the resulting
 * material, bar and texts. Seconds() moves time forward in fixed frames.
 */
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/Dashboard.h"
#include "battle/hud/TextBloodManager.h"
#include "battle/hud/TexturesManager.h"
#include "battle/hud/UI_HpSlider.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"

namespace enemy_testing {

// A battle controller and spawner (a real attempt in the Normal mode) and
// enemies built by hand: a model with one material and an animator, and an
// hp bar with its white bar. Hp, rows and waypoints are the test's.
class EnemyHitTest : public battle_flow_testing::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Begin();
    // One frame of 0.02 then equals 0.02 scaled seconds, which Seconds() relies on.
    engine::Time::SetTimeScale(1);
    textures_ = engine::GameObject::Create("TexturesManager")->AddComponent<TexturesManager>();
    textures_->hit = engine::Color(1, 0, 0, 1);
    // The names are arbitrary, but Detail() returns them, so tests compare against these strings.
    textures_->buff_Bunring = engine::Asset<engine::Texture2D>::Make({"tint_burning"});
    textures_->buff_Ice = engine::Asset<engine::Texture2D>::Make({"tint_ice"});
    TextBloodManager::Clear();
    Dashboard::ClearData();
  }

  EnemyAI* Enemy(float hp) {
    auto* go = engine::GameObject::Create("enemy");
    auto* e = go->AddComponent<EnemyAI>();
    // Current and full hp start equal, so the unit begins unhurt and its bars are set to 1 to
    // match.
    e->_hp = e->_allhp = hp;
    e->b_iAmHide = false;
    auto* model = engine::GameObject::Create("model", go->transform());
    e->model = model;
    // myTransform points to the model child and not to the enemy's root object.
    e->myTransform = model->transform();
    auto* mesh = model->AddComponent<engine::MeshRenderer>();
    // Each enemy gets its own material, so tinting one does not colour another in the same test.
    mesh->SetSharedMaterial(std::make_shared<engine::Material>());
    e->meshRenderers.push_back(mesh);
    auto* animator = model->AddComponent<engine::Animator>();
    engine::RuntimeAnimatorController c;
    // A minimal controller: one looping idle state, plus the death triggers and the speed value as
    // parameters. It has no transitions, so setting a trigger does not change the state.
    c.data = nlohmann::json::parse(R"({"defaultState": "Idle", "parameters": [
        {"name": "Dead", "type": "Trigger"}, {"name": "DeadBoom", "type": "Trigger"},
        {"name": "CSpeed", "type": "Float", "default": 0}],
        "clips": [{"name": "idle", "length": 1, "loop": true}], "states": [{"name": "Idle", "clip": "idle"}],
        "transitions": []})");
    animator->SetController(c);
    e->animator = animator;
    auto* bar = engine::GameObject::Create("bar");
    bar->AddComponent<UI_HpSlider>();
    // The values are set without notifying, so no change listener runs during construction.
    e->hpSlider = bar->AddComponent<engine::Slider>();
    e->hpSlider->SetValueWithoutNotify(1);
    // The white bar is a child of the main bar and is therefore hidden and shown along with it.
    e->whiteSlider = engine::GameObject::Create("white", bar->transform())->AddComponent<engine::Slider>();
    e->whiteSlider->SetValueWithoutNotify(1);
    // The bar starts hidden, so BarShown() turning true means that something in the test showed
    // it.
    bar->SetActive(false);
    e->hpPosition = engine::GameObject::Create("hpPosition", go->transform())->transform();
    return e;
  }

  // Sets only the fields given here; the hero stands on no cell and is not read from the hero
  // table.
  TankAI* Hero(int chKey, Job job = Job::zhanDun, int breakBlock = 0) {
    auto* hero = engine::GameObject::Create("hero")->AddComponent<TankAI>();
    hero->chKey = chKey;
    hero->myjob = job;
    hero->_buff_breakBlock = breakBlock;
    return hero;
  }

  static engine::Color Albedo(const EnemyAI* e) {
    return e->meshRenderers[0]->materials()[0]->GetColor("_AlbedoColor");
  }
  static float Mix(const EnemyAI* e) { return e->meshRenderers[0]->materials()[0]->GetFloat("_DetailMix"); }
  static std::string Detail(const EnemyAI* e) {
    return e->meshRenderers[0]->materials()[0]->GetTexture("_DetailMap");
  }
  static bool BarShown(const EnemyAI* e) { return e->hpSlider && e->hpSlider->gameObject()->activeSelf(); }
  static std::size_t Texts() { return TextBloodManager::shown().size(); }
  // Needs at least one recorded text, so check Texts() first.
  static const TextBloodManager::Shown& LastText() { return TextBloodManager::shown().back(); }
  // Runs scaled seconds at time scale 1.
  static void Seconds(float s) { Frames(static_cast<int>(s * 50 + 0.5f), 0.02f); }

  TexturesManager* textures_ = nullptr;
};

}  // namespace enemy_testing
