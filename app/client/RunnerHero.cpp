/*
 * Builds one hero on a single map cell and prints its numbers, with no battle being played. Frame
 * does all the work in one call, and later calls return at once. finished_ and failed_ carry the
 * outcome to Finish: finished_ alone is success, both together mean the build failed, and neither
 * means Frame never got as far as trying.
 */
#include "app/client/RunnerHero.h"

#include <cstdio>

#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/testing/HeroOnCell.h"
#include "battle/heroes/TankAI.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "growth/UI_TalentHome.h"

namespace app {

void RunnerHero::Frame() {
  if (!requested() || finished_) return;
  // Set before the work, so that a failed build also counts as done and is not tried again on the
  // next frame.
  finished_ = true;
  BattleSceneBuilder::RegisterScenes();
  // The interface and the talent page are made only when absent, and before the hero is built.
  if (!GameManager::gameManager) engine::Templates::Instantiate(engine::Templates::Make("BattleUI", "ui.battleui"));
  if (!UI_TalentHome::me) engine::GameObject::Create("UI_TalentHome")->AddComponent<UI_TalentHome>();
  MapCube* cell = battle_testing::MakeCell("G=0", engine::Vector3::zero());
  TankAI* hero = battle_testing::BuildHeroOnCell(cell, options_.heroLine);
  if (!hero) {
    std::fprintf(stderr, "varo: hero line %d could not be built (see the log)\n", options_.heroLine);
    failed_ = true;
    return;
  }
  std::printf("hero %d %s: level %d star %d weapon %d\n", options_.heroLine, hero->receivedTankData.name.c_str(),
              hero->_level, hero->_star, hero->_weaLine);
  std::printf("hero %d attributes: hp %.3f damageWL %.3f damageYS %.3f defenWL %.3f defenYS %.3f ratetime %.3f "
              "range %.3f crit %.3f critDamageP %.3f dodge %.3f block %.3f attackMeCount %d onceAtkCount %d "
              "zhuDamage %.3f\n",
              options_.heroLine, hero->_allhp, hero->_damageWL, hero->_damageYS, hero->_defenWL, hero->_defenYS,
              hero->_ratetime, hero->_radiusSave, hero->_crit_Get, hero->_critDamageP + hero->_critDamageP_Get,
              hero->_dodge, hero->_block, hero->_attackMeCount, hero->_onceAtkCount, hero->_zhuDamage);
  std::printf("hero %d raw:", options_.heroLine);
  for (const auto& [name, value] : hero->dicSaveRaw_attName_att) std::printf(" %s=%g", name.c_str(), value);
  std::printf("\n");
}

bool RunnerHero::Finish() const {
  // Comes first because a failed build has set finished_ too; Frame has already printed the
  // reason.
  if (failed_) return false;
  if (!finished_) {
    std::fprintf(stderr, "varo: the hero was not built (tables not loaded)\n");
    return false;
  }
  return true;
}

}  // namespace app
