#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "battle/flow/EnemyOpen.h"
#include "battle/heroes/tests/HeroFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace heroes_testing {

// A placed hero with plain numbers for buff, debuff and reaction tests:
// 1000 hp, no regeneration, no pity, one shot per attack.
class BuffTest : public HeroTest {
 protected:
  TankAI* Ready() {
    TankAI* hero = Hero(1);
    if (!hero) return nullptr;
    Frames(5);
    hero->_hp = hero->_allhp = 1000;
    hero->_hpRecover = 0;
    hero->_upDamageP = hero->_upRatetimeP = hero->_crit = hero->_crit_Get = 0;
    hero->_upDefenWLP = hero->_upDefenYSP = hero->_upBlockP = 0;
    hero->buff_healUp = hero->buff_talentPerUp = 0;
    hero->_onceAtkCount = 1;
    hero->dic_perBaoDi = {};
    return hero;
  }
  // A running battle: debuffs take hold.
  void Running() { EnemyOpen::me = engine::GameObject::Create("spawner")->AddComponent<EnemyOpen>(); }

  // Advances the scaled clock by about s seconds, in steps of 0.02 real seconds.
  static void Seconds(float s) {
    const double end = engine::Time::clock().time + s;
    while (engine::Time::clock().time < end - 1e-6) Frames(1, 0.02f);
  }
  static void RealSeconds(float s) {
    const double end = engine::Time::clock().unscaledTime + s;
    while (engine::Time::clock().unscaledTime < end - 1e-6) Frames(1, 0.02f);
  }

  // Raw words for scripted draws: a float draw reads (w & 0x7FFFFF) / 0x7FFFFF,
  // an int range [1, n) gives 1 + w % (n - 1).
  static std::uint32_t F(float v) { return static_cast<std::uint32_t>(v * 0x7FFFFF); }
  static float Drawn(std::uint32_t w) { return static_cast<float>(w & 0x7FFFFF) / static_cast<float>(0x7FFFFF); }
  static std::uint32_t R(int r) { return static_cast<std::uint32_t>(r - 1); }
  static void Script(std::vector<std::uint32_t> words) { engine::Random::source().ScriptDrawsForTesting(std::move(words)); }

  static bool Listed(const TankAI* hero, const std::string& name) {
    return std::find(hero->buffList.begin(), hero->buffList.end(), name) != hero->buffList.end();
  }
};

}  // namespace heroes_testing
