#pragma once
#include <vector>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/heroes/tests/HeroFixture.h"
#include "data/PassiveSkillDataClass.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace heroes_testing {

// Heroes with hand-set skill slots, enemies put straight into their lists, and
// a passive table whose row t has effect type t.
class SkillTest : public HeroTest {
 protected:
  static constexpr int kGround = 1;  // the blade, a ground hero

  TankAI* Started(int line = kGround) {
    TankAI* hero = Hero(line);
    if (hero) Frames(5);
    return hero;
  }

  // Passive row t (0..118) has type t and the given values; returns the table's rows.
  void PassiveTypes(float f, int i, bool levelAdd = false, bool skillDmg = false, bool skillZY = false) {
    auto rows = std::make_shared<std::vector<PassiveSkillDataClass>>();
    for (int t = 0; t <= 118; ++t) {
      PassiveSkillDataClass row{};
      row._index = t;
      row._typeID = t;
      row._float = f;
      row._int = i;
      row.levelAdd = levelAdd;
      row.b_getSkillDmg = skillDmg;
      row.b_getSkillZY = skillZY;
      rows->push_back(row);
    }
    auto table = std::make_shared<PassiveSkillDataClassTable>();
    table->Rows = rows;
    save_->dataPassiveSkillM->Table = table;
  }

  // An enemy listed as the hero's first target.
  EnemyAI* EnemyFor(TankAI* hero) {
    EnemyAI* e = EnemyAt(hero->transform()->position() + engine::Vector3(100, 0, 0), 100);
    hero->enemylist.emplace_back(e->myBox.get());
    hero->targetlist = hero->enemylist;
    hero->b_targetListIsEnemyList = true;
    return e;
  }

  // Slot n of a kind with a parameter and up to three passive rows.
  static void SetSlot(TankAI* hero, int n, TriggerIs kind, float tiFloat, int trigger, std::vector<int> passives = {},
                      float duration = 5, bool noAni = false) {
    passives.resize(3, 0);
    int* ids[3][4] = {{&hero->_triggerID1, &hero->t1_pID1, &hero->t1_pID2, &hero->t1_pID3},
                      {&hero->_triggerID2, &hero->t2_pID1, &hero->t2_pID2, &hero->t2_pID3},
                      {&hero->_triggerID3, &hero->t3_pID1, &hero->t3_pID2, &hero->t3_pID3}};
    float* durations[3][3] = {{&hero->t1_pID1_duration, &hero->t1_pID2_duration, &hero->t1_pID3_duration},
                              {&hero->t2_pID1_duration, &hero->t2_pID2_duration, &hero->t2_pID3_duration},
                              {&hero->t3_pID1_duration, &hero->t3_pID2_duration, &hero->t3_pID3_duration}};
    TriggerIs* kinds[3] = {&hero->t1TriggerIs, &hero->t2TriggerIs, &hero->t3TriggerIs};
    float* ti[3] = {&hero->_t1_tiFloat, &hero->_t2_tiFloat, &hero->_t3_tiFloat};
    float* prob[3] = {&hero->_id1Prob, &hero->_id2Prob, &hero->_id3Prob};
    int* cmax[3] = {&hero->t1_atkCMax, &hero->t2_atkCMax, &hero->t3_atkCMax};
    float* tmax[3] = {&hero->t1_MaxTime, &hero->t2_MaxTime, &hero->t3_MaxTime};
    bool* ani[3] = {&hero->b_t1_noAni, &hero->b_t2_noAni, &hero->b_t3_noAni};
    const int k = n - 1;
    *ids[k][0] = trigger;
    for (int p = 0; p < 3; ++p) {
      *ids[k][p + 1] = passives[static_cast<std::size_t>(p)];
      *durations[k][p] = duration;
    }
    *kinds[k] = kind;
    *ti[k] = tiFloat;
    *prob[k] = kind == TriggerIs::attacking ? tiFloat : 0;
    SkillTriggerDataClass row{};
    row.triggerIs = kind;
    row._tiFloat = tiFloat;
    *cmax[k] = TankAI::GetMaxAtkCount(kind, row);
    *tmax[k] = TankAI::GetEveryTime(kind, row);
    *ani[k] = noAni;
    hero->callSkillIDList.clear();
    for (int s = 0; s < 3; ++s)
      if (*kinds[s] == TriggerIs::attacking) hero->callSkillIDList.push_back(s + 1);
  }

  // Every slot empty and of a kind no rule reads.
  static void ClearSlots(TankAI* hero) {
    for (int n = 1; n <= 3; ++n) SetSlot(hero, n, TriggerIs::heroHp_1P, 0, 0);
  }

  static void Script(std::vector<std::uint32_t> words) {
    engine::Random::source().ScriptDrawsForTesting(std::move(words));
  }

};

}  // namespace heroes_testing
