/*
 * Checks static GameManager helpers against values worked out by hand. The interval formula needs
 * no fixture, while the season sums read rows put into the fixture's save_ and bars built as real
 * components. The turning test places a child under a parent, because the helper changes the
 * child's local position as well as its facing.
 */
#include <gtest/gtest.h>

#include "battle/flow/tests/FlowFixture.h"
#include "battle/hud/SeasonBar.h"
#include "engine/core/Transform.h"

namespace {

using battle_flow_testing::FlowTest;
using battle_flow_testing::Holder;

TEST(GameManagerHeroes, RateTimeFormula) {
  struct Case {
    float rate, up, interval;
  };
  // The expected intervals fit rate / (1 + up): 1 / 1.25 = 0.8 and 2 / 2 = 1. A zero rate, a
  // negative rate, or a sum 1 + up of zero or less gives 0.1 instead.
  for (const Case& c : {Case{1, 0.25f, 0.8f}, Case{0, 0, 0.1f}, Case{2, 1, 1}, Case{1, -1, 0.1f}, Case{1, -2, 0.1f},
                        Case{-3, 0, 0.1f}})
    EXPECT_FLOAT_EQ(GameManager::RateTimeFormula(c.rate, c.up), c.interval) << c.rate << " " << c.up;
}

TEST_F(FlowTest, SeasonBarSumsTakeTheAttributesCampOnly) {
  auto row = [](int camp, float star, int type2, float value) {
    GroupSkillDataClass r{};
    r._typeID = camp;
    r._float = star;
    r._type2ID = type2;
    r._float2 = value;
    return r;
  };
  // Two rows share camp 1 and star 2, so a lookup that took the later one would show up as a 9.
  save_->dataSeasonAtt_Equip =
      Holder<GroupSkillDataClassObject>({row(1, 1, 1, 0.1f), row(1, 2, 2, 0.15f), row(1, 2, 9, 9), row(0, 1, 0, 0.3f)});
  std::vector<engine::Ref<SeasonBar>> bars;
  for (auto [camp, star] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{0, 1}}) {
    auto* bar = engine::GameObject::Create("bar")->AddComponent<SeasonBar>();
    bar->_campID = camp, bar->_star = star;
    bars.push_back(bar);
  }
  // The last argument scales the sum by 1 + 0.5.
  EXPECT_FLOAT_EQ(GameManager::GetSeasonBarEquipAtt("atkMeCount", bars, 0.5f), 1.5f * (1 + 2));
  EXPECT_FLOAT_EQ(GameManager::GetSeasonBarEquipAtt("hpUP", bars, 0.5f), 1.5f * (0.1f + 0.15f));
  EXPECT_FLOAT_EQ(GameManager::GetSeasonBarEquipAtt("damage", bars, 0), 0.3f);
  EXPECT_FLOAT_EQ(GameManager::GetSeasonBarEquipAtt("rateTimeP", bars, 0), 0);
  EXPECT_FLOAT_EQ(GameManager::GetSeasonBarEquipAtt("unknown", bars, 0), 0);
  EXPECT_FLOAT_EQ(GameManager::GetEquipAtt(3, 1), 0);
  EXPECT_FLOAT_EQ(GameManager::GetEquipAttF2(1, 2), 2);  // the first matching row
}

TEST_F(FlowTest, LookAtTargetTurnsOnTheFlatPlaneOnly) {
  auto* obj = engine::GameObject::Create("obj");
  auto* child = engine::GameObject::Create("child", obj->transform());
  child->transform()->localPosition = engine::Vector3(1, 2, 3);
  auto* target = engine::GameObject::Create("target");
  target->transform()->SetPosition(engine::Vector3(1, 9, 3));
  GameManager::LookAtTarget(child->transform(), target->transform(), true);  // straight above: no turn
  EXPECT_FLOAT_EQ(child->transform()->localPosition.x, 1);
  target->transform()->SetPosition(engine::Vector3(11, 7, 3));
  GameManager::LookAtTarget(child->transform(), target->transform(), true);
  // The target is 10 along x and 5 higher, yet forward stays level; the turn also zeroes the local
  // x.
  const engine::Vector3 f = child->transform()->forward();
  EXPECT_NEAR(f.x, 1, 1e-4f);
  EXPECT_NEAR(f.y, 0, 1e-4f);
  EXPECT_FLOAT_EQ(child->transform()->localPosition.x, 0);
  GameManager::LookAtTarget(nullptr, target->transform(), true);
}

}  // namespace
