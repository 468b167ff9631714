#pragma once
#include <string>
#include <vector>

#include "battle/enemies/EnemyAI.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/RobotAI.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/SkillButton.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace battle_hud_testing {

// A battle field seen from straight above (1000 x 2000 portrait screen, the
// screen centre over the origin), ground on "Other" under the whole view, the
// skill table's rows 0 (the gun) and 4 (ice, 90 game s), technology row 0 with
// a base damage of 30 and the gun's permanent bonus 5.
class SkillTest : public battle_flow_testing::FlowTest {
 protected:
  static constexpr float kFrame = 1.0f / 64;

  void SetUp() override {
    FlowTest::SetUp();
    engine::Screen::SetResolution(1000, 2000);
    GameManager::dic_sunmonPool["ROZH_Robot_UserSkill"] =
        engine::Templates::Make("rozh_robot_userskill", EnemyTemplates::kRobotBuilder);
    std::vector<SkillDataClass> skills(5);
    skills[0].skillName = "gun";
    skills[4].skillName = "ice";
    skills[4]._lockTime = 90;
    save_->dataSkillM = battle_flow_testing::Holder<SkillDataClassObject>(skills);
    std::vector<TechnologyDataClass> tech(1);
    tech[0]._firstAtt = 30;
    save_->dataTechnologyM = battle_flow_testing::Holder<TechnologyDataClassObject>(tech);
    SetWaves({{battle_flow_testing::Group("0", 1, 500)}});
    Begin();
    gm_->dic_foreverAtt_Float[GameManager::sk_Gun] = 5;
    save_->levelMode = LevelMode::XunHuan;
    IdleModeManager::b_inBattle = true;
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 50, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    cam->AddComponent<engine::Camera>();
    auto* ground = engine::GameObject::Create("ground");
    ground->layer = BattleSceneBuilder::kLayerOther;
    ground->AddComponent<engine::BoxCollider>()->size = {1000, 0.1f, 1000};
    engine::Time::clock().maximumDeltaTime = 1;
  }

  SkillButton* Button(int row) {
    auto* go = engine::GameObject::Create("SkillButton_" + std::to_string(row));
    auto* b = go->AddComponent<SkillButton>();
    b->_dataLine = row;
    Frames(1);
    return b;
  }
  // An enemy on the field at a position, with a body on the enemy layer.
  EnemyAI* Enemy(const engine::Vector3& at, const std::string& name = "enemy") {
    auto* go = engine::GameObject::Create(name);
    go->layer = BattleSceneBuilder::kLayerEnemy;
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    auto* e = go->AddComponent<EnemyAI>();
    e->_hp = 100;
    e->b_iAmHide = false;
    gm_->allEnemys.push_back(e);
    return e;
  }
  // The screen point over a world point on the ground.
  static engine::Vector2 Over(const engine::Vector3& world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Engine::Get().Step(kFrame);
  }
  // Frames between successive shots over a run of frames.
  std::vector<int> ShotFrames(SkillButton* b, int frames) {
    std::vector<int> at;
    for (int f = 0; f < frames; ++f) {
      const int before = b->shotsFired();
      Step(1);
      if (b->shotsFired() > before) at.push_back(f);
    }
    return at;
  }
  static std::vector<int> Gaps(const std::vector<int>& at) {
    std::vector<int> out;
    for (std::size_t i = 1; i < at.size(); ++i) out.push_back(at[i] - at[i - 1]);
    return out;
  }
};

}  // namespace battle_hud_testing
