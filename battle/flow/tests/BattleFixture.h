#pragma once
#include <gtest/gtest.h>

#include "battle/flow/testing/HeadlessBattle.h"
#include "content/PackedContent.h"
#include "engine/tests/EngineFixture.h"

namespace battle_flow_testing {

// The packed demo content with its tables loaded, ready for a battle.
class PackedBattleTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(PackedContent::UseCopy(root_.string())) << "build the varo-content target";
    ASSERT_TRUE(battle_testing::HeadlessBattle::BootTables());
  }
};

}  // namespace battle_flow_testing
