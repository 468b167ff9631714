/*
 * Tests the battle cannon's damage formula, its loading and firing, and the scene description that
 * builds it together with the ship. The cases run on the shared SkillTest fixture: they place
 * units or build the scene, advance time with Steps and then read public fields. Random seeds vary
 * the loading start.
 */
#include <gtest/gtest.h>

#include "battle/enemies/BattleCanon.h"
#include "battle/enemies/BattleDevices.h"
#include "battle/enemies/Ship_EnemyBoom.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "battle/enemies/tests/SkillFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

using enemy_skill_testing::SkillTest;

class CanonTest : public SkillTest {
 protected:
  BattleCanon* Canon() {
    auto* go = engine::GameObject::Create("Canon");
    auto* volume = go->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    // The trigger box spans 5 units each way in x and z, so units placed at x = 1 and x = -1 stand
    // inside it.
    volume->size = engine::Vector3(10, 4, 10);
    auto* c = go->AddComponent<BattleCanon>();
    auto* ready = engine::GameObject::Create<engine::RectTransform>("ready");
    c->im_coolTime = engine::GameObject::Create<engine::RectTransform>("cool", ready->transform())->AddComponent<engine::Image>();
    c->btn_fire = engine::GameObject::Create<engine::RectTransform>("fire")->AddComponent<engine::Button>();
    return c;
  }
};

TEST_F(CanonTest, TheShotGrowsWithTheTeamLevelUpToAQuarterOfMaxHp) {
  struct Case {
    int level;
    float want;
  };
  // The cases fit a share of 5% plus 1% per level, capped at 25%, and a flat part of 300 plus 20
  // per level: level 10 gives 1500 + 500, level 30 gives 2500 + 900.
  for (const Case c : {Case{10, 0.15f * 10000 + 500}, Case{20, 0.25f * 10000 + 700}, Case{30, 0.25f * 10000 + 900},
                       Case{0, 0.05f * 10000 + 300}})
    EXPECT_FLOAT_EQ(BattleCanon::ShotDamage(10000, c.level), c.want) << c.level;
}

TEST_F(CanonTest, ItLoadsAfterTwentyOneToFortyFiveScaledSecondsAndFiresAtTheLiveEnemiesInside) {
  save_->_teamLevel = 10;
  float earliest = 100, latest = 0;
  for (int seed = 0; seed < 8; ++seed) {
    engine::Random::InitState(seed);
    BattleCanon* c = Canon();
    Steps(1);
    EXPECT_FALSE(c->btn_fire->interactable());
    const float start = c->nowTime;
    earliest = std::min(earliest, BattleCanon::coolTime - start);
    latest = std::max(latest, BattleCanon::coolTime - start);
    EXPECT_GE(start, 0);
    EXPECT_LE(start, 25);
    engine::Object::Destroy(c->gameObject());
  }
  // nowTime is read after one step, so the time left is slightly below the full wait; 20.95 allows
  // for that under 21.
  EXPECT_GE(earliest, 20.95f) << "one frame counted";
  EXPECT_LE(latest, 45);

  BattleCanon* c = Canon();
  EnemyAI* live = Unit(0, {1, 0, 0});
  EnemyAI* dying = Unit(1, {-1, 0, 0});
  live->_hp = live->_allhp = 10000;
  Steps(2);
  ASSERT_EQ(c->enemylist.size(), 2u);
  // Only the hp anchor's object goes off while _hp stays, so the check below shows that the shot
  // left this unit alone.
  dying->hpPosition->gameObject()->SetActive(false);
  // 45 seconds is the longest wait, so the cannon is loaded whatever start was drawn.
  Steps(static_cast<int>(45 / engine::Time::fixedDeltaTime()));
  ASSERT_TRUE(c->btn_fire->interactable());
  const float dyingHp = dying->_hp;
  c->btn_fire->onClick.Invoke();
  EXPECT_FLOAT_EQ(live->_hp, 10000 - 2000);
  EXPECT_FLOAT_EQ(dying->_hp, dyingHp);
  EXPECT_EQ(c->enemylist.size(), 1u) << "the dead entry is dropped";
  EXPECT_FALSE(c->btn_fire->interactable());
  EXPECT_FALSE(c->b_isCoolTime);
}

TEST_F(CanonTest, TheSceneDescriptionBuildsTheCannonAndAMouseClickTurnsItsModelOnce) {
  BattleDevices::Build(nlohmann::json::parse(R"({"cannon": {"position": [0, 0, 10], "volume": [30, 6, 24]},
      "ship": {"position": [0, 0, 30], "points": [[-8, 0, 10], [8, 0, 10], "x", [10, 0, -14]]}})"));
  auto* ship = engine::GameObject::Find("Ship_EnemyBoom")->GetComponent<Ship_EnemyBoom>();
  ASSERT_EQ(ship->points.size(), 3u) << "a point that is not a position is left out";
  // Points are relative to the ship: 30 + (-14) = 16. Index 2 is the fourth entry, since "x" was
  // dropped.
  EXPECT_FLOAT_EQ(ship->points[2]->position().z, 16);
  BattleCanon* canon = engine::GameObject::Find("BattleCanon")->GetComponent<BattleCanon>();
  ASSERT_TRUE(canon->btn_fire);
  engine::Transform* model = canon->transform()->Find("model");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->gameObject()->layer, BattleSceneBuilder::kLayerCannon);

  auto* cam = engine::GameObject::Create("Main Camera");
  // The camera sits 40 above the cannon's origin and looks straight down; projecting the model's
  // position gives a pixel whose ray meets the model.
  cam->transform()->SetPosition({0, 40, 10});
  cam->transform()->SetEulerAngles({90, 0, 0});
  gm_->mainCamera = cam->AddComponent<engine::Camera>();
  Steps(1);
  const engine::Vector3 screen = gm_->mainCamera->WorldToScreenPoint(model->position());
  engine::InputFeed::MouseDown(0, engine::Vector2(screen.x, screen.y));
  Steps(1);
  EXPECT_NEAR(model->localEulerAngles().y, 4, 1e-3f);
  Steps(3);
  EXPECT_NEAR(model->localEulerAngles().y, 4, 1e-3f) << "a held button turns it once";
}

}  // namespace
