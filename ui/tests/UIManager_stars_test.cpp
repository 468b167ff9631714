/*
 * Checks how the hub draws hero stars and fills the markers in skill texts. Star tests use a row
 * of three images and read back how many are active and which sprite they carry. Text tests pass a
 * trigger to GetFixedSkillDes, which fills [f3] from the trigger itself, or [f1] and [f2] from the
 * passive rows that the trigger names in the save's table.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/heroes/TankAI.h"
#include "battle/heroes/TankStatus.h"
#include "data/TankDataClass.h"
#include "data/PassiveSkillDataClass.h"
#include "data/SkillTriggerDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

class StarsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    // Distinct names let Shown tell which tier's sprite was set.
    hub->sp_star0.name = "s0";
    hub->sp_star1.name = "s1";
    hub->sp_star2.name = "s2";
    row = engine::GameObject::Create("stars")->transform();
    for (int i = 0; i < 3; ++i) {
      auto* go = engine::GameObject::Create("star" + std::to_string(i));
      go->AddComponent<engine::Image>();
      go->transform()->SetParent(row);
    }
  }

  // Passive rows 1..n as given; row 0 is a blank.
  void Passives(std::vector<PassiveSkillDataClass> rows) {
    SaveManager* save = SaveManager::EnsureHolder();
    // The blank shifts the given rows by one, so pID1 = 1 names the first of them.
    rows.insert(rows.begin(), PassiveSkillDataClass{});
    auto table = std::make_shared<PassiveSkillDataClassTable>();
    table->Rows = std::make_shared<std::vector<PassiveSkillDataClass>>(std::move(rows));
    save->dataPassiveSkillM = std::make_shared<PassiveSkillDataClassObject>();
    save->dataPassiveSkillM->Table = table;
  }

  std::pair<int, std::string> Shown() const {
    int on = 0;
    std::string sprite;
    for (int i = 0; i < 3; ++i) {
      auto* go = row->GetChild(i)->gameObject();
      if (!go->activeSelf()) continue;
      ++on;
      sprite = go->GetComponent<engine::Image>()->sprite.name;
    }
    return {on, sprite};
  }

  UIManager* hub = nullptr;
  engine::Transform* row = nullptr;
};

TEST_F(StarsTest, StarRowShowsTierAndCount) {
  struct Case {
    int chips;
    int count;
    const char* sprite;
  } cases[] = {{289, 3, "s2"}, {48, 1, "s1"}, {24, 3, "s0"}, {0, 1, "s0"}, {224, 2, "s2"}};
  // The row is reused from case to case, so stars left from a larger count must be hidden again:
  // 289 chips light three, then 48 light one. Zero chips still show one s0.
  for (const Case& c : cases) {
    hub->ShowRoleStar(c.chips, 0, row);
    EXPECT_EQ(Shown(), std::make_pair(c.count, std::string(c.sprite))) << c.chips;
  }
  hub->ShowTargetStar(2, 1, row);
  EXPECT_EQ(Shown(), std::make_pair(2, std::string("s1")));
}

TEST_F(StarsTest, TheBattleHeadDrawsItsHerosStars) {
  SaveManager* save = SaveManager::EnsureHolder();
  auto rows = std::make_shared<std::vector<TankDataClass>>(3);
  (*rows)[2].quality = Quality::Q3;
  auto table = std::make_shared<TankDataClassTable>();
  table->Rows = rows;
  save->dataTankM = std::make_shared<TankDataClassObject>();
  save->dataTankM->Table = table;
  // Key 2 matches _tankLine, which also picks the quality row. Star 6 is drawn as three s1 stars.
  save->dic_ChKey_StarChips[2] = 15;  // Q3: star 6
  auto* head = engine::GameObject::Create("head")->AddComponent<TankStatus>();
  head->_tankLine = 2;
  head->starParent = row;
  head->ShowStar();
  EXPECT_EQ(Shown(), std::make_pair(3, std::string("s1")));
}

TEST_F(StarsTest, TriggerValueFillsF3) {
  Passives({});
  SkillTriggerDataClass attack{};
  attack.triggerIs = TriggerIs::attacking;
  attack._tiFloat = 0.15f;
  EXPECT_EQ(UIManager::GetFixedSkillDes("chance [f3]", attack, 1, nullptr, 0, 0, nullptr, 0), "chance 15%");
  // With an empty talent map and a last argument of 1, the same 0.15 is shown doubled, as 30%.
  const std::map<int, int> talents;
  EXPECT_EQ(UIManager::GetFixedSkillDes("[f3]", attack, 1, &talents, 0, 0, nullptr, 1), "30%");

  auto* unit = engine::GameObject::Create("tank")->AddComponent<TankAI>();
  // With these three factors set, the 8 s interval reads as 4. A timed trigger prints a plain
  // number and no percentage.
  unit->_upSkillEFP = 0.3f;
  unit->_upSkillEFPXiaoLv = 0.2f;
  unit->_upSkillEFPJianHua = 0.2f;
  SkillTriggerDataClass timed{};
  timed.triggerIs = TriggerIs::timeEvery;
  timed._tiFloat = 8;
  EXPECT_EQ(UIManager::GetFixedSkillDes("every [f3] s", timed, 1, nullptr, 0, 0, unit, 0), "every 4 s");
  EXPECT_EQ(UIManager::GetFixedSkillDes("no markers", timed, 1, nullptr, 0, 0, unit, 0), "no markers");
}

TEST_F(StarsTest, PassiveValuesFillF1AndF2) {
  // _float feeds [f1] and _int feeds [f2]. This row has both, but its _float is used and the 50 is
  // left alone.
  PassiveSkillDataClass grows{};
  grows._float = 0.1f;
  grows._int = 50;
  grows.levelAdd = true;
  grows.b_getSkillDmg = true;
  PassiveSkillDataClass plain{};
  plain._int = 7;
  PassiveSkillDataClass special{};
  special._int = 100;
  special.levelAdd = true;
  special._special = 1;
  Passives({grows, plain, special});
  SkillTriggerDataClass tr{};
  tr.triggerIs = TriggerIs::always;
  tr.pID1 = 1;
  tr.pID2 = 2;
  // Star 9 doubles 0.1; the damage bonus 0.5 scales it: 30 %. The filling stops there.
  EXPECT_EQ(UIManager::GetFixedSkillDes("[f1] [f2]", tr, 9, nullptr, 0.5f, 0, nullptr, 0), "30% [f2]");
  // The row named here has no _float, so [f1] stays and its 7 goes to [f2]. The second passive is
  // not used once the first has supplied a value.
  tr.pID1 = 2;
  tr.pID2 = 3;
  EXPECT_EQ(UIManager::GetFixedSkillDes("[f1] [f2]", tr, 1, nullptr, 0, 0, nullptr, 0), "[f1] 7");
  // This row has _special 1, which prints the grown value divided by ten as a percentage.
  tr.pID1 = 3;
  tr.pID2 = 0;
  // Star 3 grows 100 to 120: 12 %.
  EXPECT_EQ(UIManager::GetFixedSkillDes("[f2]", tr, 3, nullptr, 0, 0, nullptr, 0), "12%");
}

}  // namespace
