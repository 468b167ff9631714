#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/flow/MapCube.h"
#include "battle/heroes/tests/BuffFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <nlohmann/json.hpp>

// The demo tables' support heroes and reaction talents, read as a player gets
// them: a wrong passive row, slot, key or recommendation shows up here as a
// buff or reaction that never happens.
namespace {

using heroes_testing::BuffTest;

constexpr int kGuardian = 0, kBlade = 1, kBard = 7, kGunslinger = 15, kMonk = 19, kDrummer = 22;

class DemoContentTest : public BuffTest {
 protected:
  // Releases slot n of a support hero now and watches the partner for the
  // shot's life, keeping every buff name it carried meanwhile.
  void Release(TankAI* support, int n, TankAI* partner, std::set<std::string>& seen) {
    support->SettingtriggerID(n);
    support->ForcedCallSkill();
    for (int frame = 0; frame < 400; ++frame) {
      Frames(1);
      seen.insert(partner->buffList.begin(), partner->buffList.end());
    }
  }
};

TEST_F(DemoContentTest, TheSupportHeroesHandEverySupportBuffToAPartner) {
  Running();
  TankAI* partner = Hero(kGuardian);
  TankAI* bard = Hero(kBard);
  TankAI* drummer = Hero(kDrummer);
  ASSERT_TRUE(partner && bard && drummer);
  // Listed as placed heroes: the ones a shot at all partners goes to.
  for (TankAI* hero : {partner, bard, drummer}) hero->myMapCube->AddToDic();
  Frames(5);
  // A mine layer beside a ground cell: the mine order has somewhere to go.
  partner->b_serchGound = true;
  partner->groundBoxList = {engine::GameObject::Create("G=road")->AddComponent<engine::BoxCollider>()};
  const int minesBefore = partner->mineCount;
  std::set<std::string> seen;
  for (TankAI* support : {bard, drummer})
    for (int n = 1; n <= 3; ++n) Release(support, n, partner, seen);

  struct Expect {
    int passiveType;
    std::string name;
  };
  const Expect expected[] = {
      {14, "buff_defenUP"},   {15, "buff_UpDamage7"},  {16, "buff_UpRate7"},   {16, "buff_UpRate22"},
      {17, "buff_critUP"},    {18, "buff_rangeUp38"},  {19, "Buff_WuDi39"},    {20, "Buff_UpDodge40"},
      {21, "Buff_UpHp_39"},   {22, "shield"},          {29, "Buff_Block40"},   {39, "Buff_WeakHalo"},
      {40, "yiHeal"},         {70, "buff_critDmgUP"},
  };
  std::string all;
  for (const auto& name : seen) all += name + " ";
  for (const Expect& e : expected)
    EXPECT_TRUE(seen.contains(e.name)) << "passive type " << e.passiveType << ": " << e.name << " not among " << all;
  EXPECT_GT(partner->mineCount, minesBefore) << "passive type 37: no mine laid";
}

// Each case equips one demo talent on a hero it is recommended for and
// provokes its reaction; the same provocation without the talent does nothing.
struct TalentCase {
  const char* what;
  int hero;
  int talentLine;
  std::function<void(TankAI*)> provoke;
  std::function<bool(TankAI*)> reacted;
};

TEST_F(DemoContentTest, EveryReactionGroupHasATalentRowThatDrivesIt) {
  Running();
  // The enemy dies far off, out of every hero's range: nothing else kills it again.
  auto kill = [](TankAI* h) { EnemyAt(engine::Vector3(-500, 0, 0), 100)->DeadSetTankSkill(h); };
  const TalentCase cases[] = {
      {"attack start: BaoLieBenN raises the crit chance", kBlade, 31,
       [](TankAI* h) {
         h->_crit = 0;
         h->TalentBuffAtk_BLBenNeng(true);
       },
       [](TankAI* h) { return h->_crit > 0; }},
      {"attack start: YiXue heals", kBlade, 12,
       [](TankAI* h) {
         h->_hp = h->AllHp() / 2;
         Script({F(0)});
         h->TalentBuffAtk_YiXue();
       },
       [](TankAI* h) { return h->_hp > h->AllHp() / 2; }},
      {"plain hit: Leidian calls an extra attack", kGunslinger, 36,
       [](TankAI* h) {
         h->_heapLeidianInt = 0;
         Script({R(999)});
         h->DevBuffAtk_LeiDian();
       },
       [](TankAI* h) { return h->IsInvoking("AgainAtk"); }},
      {"plain hit: JuFeng rolls on the sixth hit", kGunslinger, 37,
       [](TankAI* h) {
         h->_heapJufengAtkCount = 5;
         Script({R(999)});
         h->DevBuffAtk_JuFeng();
       },
       [](TankAI* h) { return h->IsInvoking("AgainAtk_JuFeng"); }},
      {"skill end: ErCiChuFa replays the skill", kDrummer, 38,
       [](TankAI* h) {
         Script({F(0)});
         h->SkillEndActiveTalentSkill();
       },
       [](TankAI* h) { return h->b_skillTime; }},
      {"skill end: AtkThree starts the burst", kDrummer, 39,
       [](TankAI* h) {
         Script({F(0)});
         h->DevBuff_AtkThree();
       },
       [](TankAI* h) { return Listed(h, "Buff_AtkMoreCount"); }},
      {"block: FenLifyPer raises the hp", kGuardian, 18,
       [](TankAI* h) {
         h->_block = 1;
         h->dic_perBaoDi = {};
         Script({F(0.5f)});
         EXPECT_TRUE(h->Block());
       },
       [](TankAI* h) { return Listed(h, "Buff_UpHp_1010"); }},
      {"kill: JiFZT counts a layer", kMonk, 40, kill, [](TankAI* h) { return h->_jiFZTLayer == 1; }},
      {"kill: HuiMZT counts a layer", kMonk, 41, kill, [](TankAI* h) { return h->_huiMZTLayer == 1; }},
      {"kill: ErLianZJ counts a layer", kMonk, 42, kill, [](TankAI* h) { return h->_erLianZLayer == 1; }},
  };
  for (const TalentCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool equipped : {false, true}) {
      if (equipped)
        save_->dic_ChKey_TalentIDs[c.hero] = {{0, c.talentLine}};
      else
        save_->dic_ChKey_TalentIDs.erase(c.hero);
      TankAI* hero = Hero(c.hero);
      ASSERT_NE(hero, nullptr);
      Frames(5);
      c.provoke(hero);
      EXPECT_EQ(c.reacted(hero), equipped) << (equipped ? "no reaction with the talent" : "a reaction without it");
    }
  }
}

// The block talent's hp buff: a tenth more maximum hp for 11.5 seconds, the
// current hp untouched.
TEST_F(DemoContentTest, TheBlockTalentRaisesMaximumHpForItsTime) {
  Running();
  save_->dic_ChKey_TalentIDs[kGuardian] = {{0, 18}};
  TankAI* hero = Hero(kGuardian);
  ASSERT_NE(hero, nullptr);
  Frames(5);
  ASSERT_FLOAT_EQ(hero->_talentBuff_FenLifyPer, 0.1f);
  const float full = hero->_allhp, hp = hero->_hp;
  hero->_block = 1;
  Script({F(0.5f)});
  ASSERT_TRUE(hero->Block());
  EXPECT_FLOAT_EQ(hero->_allhp, full * 1.1f);
  EXPECT_FLOAT_EQ(hero->_hp, hp);
  Seconds(11);
  EXPECT_TRUE(Listed(hero, "Buff_UpHp_1010"));
  Seconds(1);
  EXPECT_FALSE(Listed(hero, "Buff_UpHp_1010"));
  EXPECT_FLOAT_EQ(hero->_allhp, full);
}

// The seasoned player carries the reaction talents on heroes they are
// recommended for: each one arrives in battle with its strength.
TEST_F(DemoContentTest, TheSeasonedPlayersReactionTalentsReachTheirHeroes) {
  const std::map<int, std::function<float(const TankAI*)>> strength = {
      {36, [](const TankAI* h) { return h->_devBuff_Leidian; }},
      {37, [](const TankAI* h) { return h->_talentBuff_JuFeng; }},
      {38, [](const TankAI* h) { return h->_talentBuff_ErCiChuFa; }},
      {39, [](const TankAI* h) { return h->_devBuff_AtkThreePer; }},
      {40, [](const TankAI* h) { return h->_talentBuff_JiFZT; }},
      {41, [](const TankAI* h) { return h->_talentBuff_HuiMZT; }},
      {42, [](const TankAI* h) { return h->_talentBuff_erLianZJ; }},
  };
  std::ifstream in(std::string(VARO_SOURCE_DIR) + "/assets/backend/seasoned_player.json");
  const nlohmann::json player = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(player.is_object());
  std::set<int> carried;
  for (const auto& record : player["heroes"]) {
    const int line = record["tankLine"];
    auto& slots = save_->dic_ChKey_TalentIDs[line];
    slots = {};
    std::vector<int> talents;
    for (const auto& entry : record["talent"]) {
      const std::string text = entry;
      talents.push_back(std::stoi(text.substr(0, text.find('|'))));
      slots[static_cast<int>(talents.size()) - 1] = talents.back();
    }
    if (std::none_of(talents.begin(), talents.end(), [&](int t) { return strength.contains(t); })) continue;
    TankAI* hero = Hero(line);
    ASSERT_NE(hero, nullptr);
    for (int t : talents) {
      if (!strength.contains(t)) continue;
      carried.insert(t);
      EXPECT_GT(strength.at(t)(hero), 0) << "hero " << line << " talent line " << t;
    }
  }
  EXPECT_EQ(carried.size(), strength.size()) << "every reaction talent is on some seasoned hero";
}

}  // namespace
