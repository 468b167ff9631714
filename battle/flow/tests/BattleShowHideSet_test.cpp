/*
 * Puts one show object and one hide object on the lists of BattleShowHideSet and checks, one frame
 * later, what the level mode and level ID did to them.
 */
#include "battle/flow/BattleShowHideSet.h"
#include "battle/flow/tests/FlowFixture.h"

namespace battle_flow_testing {
namespace {

using BattleShowHideSetTest = FlowTest;

TEST_F(BattleShowHideSetTest, DressingFollowsTheModeAndTheTutorialLevel) {
  struct Case {
    LevelMode mode;
    const char* level;
    // These are expected end states: hidden is the activeSelf of hide, so true means it is still
    // active.
    bool shown, hidden, shrunk;
  };
  // show starts inactive and hide active, so {false, true, false} means nothing was applied, as
  // for "1|7". In XunHuan hide stays active but shrinks to zero scale.
  for (const Case c : {Case{LevelMode::XunHuan, "1|40000", true, true, true},
                       Case{LevelMode::ChongTu, "0|0", true, false, true}, Case{LevelMode::Normal, "1|2", true, false, false},
                       Case{LevelMode::Normal, "1|7", false, true, false}, Case{LevelMode::Season, "1|50001", false, true, false}}) {
    SCOPED_TRACE(c.level);
    save_->levelMode = c.mode;
    save_->_getLevelID = c.level;
    auto* show = engine::GameObject::Create("show", nullptr, false);
    auto* hide = engine::GameObject::Create("hide");
    auto* set = engine::GameObject::Create("BattleShowHideSet")->AddComponent<BattleShowHideSet>();
    set->shows_qumo = set->shows_chongtu = set->shows_1_3 = {show};
    set->hides_chongtu = set->hides_1_3 = {hide};
    set->hides_qumo = set->scaleZero_chongtu = {hide};
    Frames(1);
    EXPECT_EQ(show->activeSelf(), c.shown);
    EXPECT_EQ(hide->activeSelf(), c.hidden);
    EXPECT_EQ(hide->transform()->localScale == engine::Vector3::zero(), c.shrunk);
  }
}

}  // namespace
}  // namespace battle_flow_testing
