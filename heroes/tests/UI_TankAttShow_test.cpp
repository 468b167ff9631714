/*
 * Checks the numbers the attribute panel works out in the lobby, where there is no unit and the
 * values come from the hero row, the default weapon row and the saved levels. Load writes one case
 * into the SaveManager tables, then SetShowTankAtt_Lobby fills the panel and the texts are
 * compared. The SaveManager holder outlives a single case, so levels set by one case have to be
 * overwritten or removed before the next. Two further tests cover the colour rule used in battle
 * and the refresh after a level-up in the team editor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/SkillTriggerDataClass.h"
#include "data/TankDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_TankAttShow.h"
#include "heroes/UI_TeamEdit.h"
#include "state/SaveManager.h"

namespace {

constexpr int kHero = 0;

// The fields up to trigger are inputs, the remaining ones are the expected display. Weapon values
// are strings because the weapon table keeps them that way.
struct LobbyCase {
  const char* name;
  float heroHp;
  const char* weaponHp;
  int weaponType;
  const char* ratetime;
  const char* critDamage;
  LevelMode mode;
  // A trigger ID of 0 hides the skill icon, and 1 shows it.
  int trigger;
  const char* hpText;
  float hpBar;  // HP over the largest hero hp x 6
  const char* rateText;
  const char* critDamageText;
  bool iconShown;
};

// One hero with a star-1 bonus of 50 %, a soul-1 bonus of 100 % and level growth; one default weapon.
class TankAttShowTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s_ = SaveManager::EnsureHolder();
    panel_ = engine::GameObject::Create("AttPanel")->AddComponent<UI_TankAttShow>();
    // Makes a text under a row of its own, so that hiding one row cannot affect another value.
    auto text = [&](const char* n) {
      auto row = engine::GameObject::Create(std::string(n) + "Row");
      auto t = engine::GameObject::Create(n);
      t->transform()->SetParent(row->transform());
      return t->AddComponent<engine::Text>();
    };
    panel_->att_hp = text("att_hp");
    // A second HP text, which must show the same number as the first.
    panel_->c_att_hp = text("c_att_hp");
    panel_->att_rateTime = text("att_rateTime");
    panel_->att_critDamageP = text("att_critDamageP");
    panel_->sl_hp = engine::GameObject::Create("sl_hp")->AddComponent<engine::Slider>();
    panel_->IconSkill1 = engine::GameObject::Create("IconSkill1")->AddComponent<engine::Image>();
    auto triggers = std::make_shared<SkillTriggerDataClassTable>();
    triggers->Rows = std::make_shared<std::vector<SkillTriggerDataClass>>(2);
    s_->dataSkillTriggerM = std::make_shared<SkillTriggerDataClassObject>();
    s_->dataSkillTriggerM->Table = triggers;
  }

  // Replaces the hero and weapon tables as a whole, so nothing of the previous case's rows
  // remains. It must run before the panel is filled.
  void Load(const LobbyCase& c) {
    auto heroes = std::make_shared<TankDataClassTable>();
    // With a single hero its own hp is also the largest one, so the bar's full length is six times
    // that: 600 for a hero with 100.
    heroes->Rows = std::make_shared<std::vector<TankDataClass>>(1);
    TankDataClass& h = heroes->Rows->front();
    h.hp = c.heroHp;
    h.place = Place::Ground;
    h.trigger1_ID = c.trigger;
    // Growth of 1 in all five parts, so level 1 adds exactly 1 HP before the star bonus is
    // applied.
    h.growing_Hp_Q4 = h.growing_Dmg_Q4 = h.growing_defenWL_Q4 = h.growing_defenYS_Q4 = "1|1|1|1|1";
    h.growing_Hp_Tech = h.growing_Dmg_Tech = "0";
    h.starUp_Hp = "0.5";
    h.soulLvUp_Hp = "1";
    s_->dataTankM = std::make_shared<TankDataClassObject>();
    s_->dataTankM->Table = heroes;
    auto weapons = std::make_shared<WeaponDataClassTable>();
    weapons->Rows = std::make_shared<std::vector<WeaponDataClass>>(1);
    WeaponDataClass& w = weapons->Rows->front();
    w.hp = c.weaponHp;
    w.typeID = c.weaponType;
    w.ratetime = c.ratetime;
    w.critDamageP = c.critDamage;
    s_->dataWeaponM = std::make_shared<WeaponDataClassObject>();
    s_->dataWeaponM->Table = weapons;
    s_->levelMode = c.mode;
  }

  SaveManager* s_ = nullptr;
  UI_TankAttShow* panel_ = nullptr;
};

TEST_F(TankAttShowTest, LobbyValuesFollowTheHeroGrowthAndTheDefaultWeapon) {
  // HP is the hero's plus the weapon's. Critical damage starts at 150 % and the weapon's share is
  // added, so 0.257 gives 175.7. An interval of 1.2 is halved to 0.6 for the weapon types that
  // fire twice.
  const LobbyCase cases[] = {
      // 5 + 2 = 7 shows the floor of 10; the bar keeps 7 (of 5 x 6).
      {"hp floor", 5, "2", 0, "1", "0", LevelMode::Season, 0, "10", 7.0f / 30, "1", "150%", false},
      // Types 1 and 3 fire twice per cycle.
      {"type-1 interval", 100, "0", 1, "1.2", "0", LevelMode::Season, 0, "100", 100.0f / 600, "0.6", "150%", false},
      {"type-3 interval", 100, "0", 3, "1.2", "0", LevelMode::Season, 0, "100", 100.0f / 600, "0.6", "150%", false},
      // 175.7 is truncated.
      {"crit damage", 100, "0", 0, "1", "0.257", LevelMode::Season, 0, "100", 100.0f / 600, "1", "175%", false},
      // Level 1 adds 1, star +50 %: (100 + 6 + 1) x 1.5 = 160.5, to even; no soul level.
      {"star bonus", 100, "6", 0, "1", "0", LevelMode::Normal, 0, "160", 160.0f / 600, "1", "150%", false},
      // Level, star and soul are all dropped in Season.
      {"season", 100, "7", 0, "1", "0", LevelMode::Season, 1, "107", 107.0f / 600, "1", "150%", true},
  };
  for (const LobbyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c);
    s_->dic_ChKey_Level[kHero] = 1;
    if (c.mode == LevelMode::Season) {
      // Level 50 and soul level 1 would raise the HP clearly if they counted. The season case
      // still expects 100 + 7 = 107.
      s_->dic_ChKey_Level[kHero] = 50;
      s_->dic_ChKey_SoulLevel[kHero] = 1;
    } else {
      // The Season cases before this one left a soul level in the shared save, which would double
      // the HP part it applies to.
      s_->dic_ChKey_SoulLevel.Remove(kHero);
    }
    // Switched on before the fill, so a hidden icon can only be the fill's doing.
    panel_->IconSkill1->gameObject()->SetActive(true);
    panel_->SetShowTankAtt_Lobby(kHero);
    EXPECT_EQ(panel_->att_hp->text(), c.hpText);
    EXPECT_EQ(panel_->c_att_hp->text(), c.hpText);
    EXPECT_FLOAT_EQ(panel_->sl_hp->value(), c.hpBar);
    EXPECT_EQ(panel_->att_rateTime->text(), c.rateText);
    EXPECT_EQ(panel_->att_critDamageP->text(), c.critDamageText);
    EXPECT_EQ(panel_->IconSkill1->gameObject()->activeSelf(), c.iconShown);
  }
}

// The band is 0.2 % of the unbuffed value to either side. For 1000 that is 2, so 998 and 1002 are
// still normal while 997 and 1003 are coloured. For _ratetime the colours are swapped.
TEST_F(TankAttShowTest, BattleColoursLeaveATwoPerMilleBandAndFavourAShorterInterval) {
  // Sets the panel's own copy of the unbuffed values directly, so no unit is needed.
  panel_->dicRawData_attName_att = {{"_hp", 1000}, {"_ratetime", 1}};
  struct {
    const char* key;
    float now;
    engine::Color want;
  } const cases[] = {
      {"_hp", 998, UI_TankAttShow::color_normal},     {"_hp", 1002, UI_TankAttShow::color_normal},
      {"_hp", 997, UI_TankAttShow::color_red},        {"_hp", 1003, UI_TankAttShow::color_green},
      {"_ratetime", 0.9f, UI_TankAttShow::color_green}, {"_ratetime", 1.1f, UI_TankAttShow::color_red},
      {"_crit", 5, UI_TankAttShow::color_normal},  // no unbuffed value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.now));
    // One text serves all keys, since the colour depends on the key and not on the text. The last
    // case follows a red one, so a missing unbuffed value must put the normal colour back.
    panel_->SetBattleAttColor(c.key, panel_->att_hp.get(), c.now);
    EXPECT_EQ(panel_->att_hp->color, c.want);
  }
}

TEST_F(TankAttShowTest, ALevelUpRefreshesTheHubsPane) {
  // Only the inputs matter here; the expected fields are left empty because this test does not
  // read them.
  Load({"level", 100, "0", 0, "1", "0", LevelMode::Normal, 0, "", 0, "", "", false});
  s_->dic_ChKey_Level[kHero] = 1;
  panel_->att_level = engine::GameObject::Create("att_level")->AddComponent<engine::Text>();
  auto* edit = engine::GameObject::Create("TeamEdit")->AddComponent<UI_TeamEdit>();
  // The editor is given the panel's object and its own selected hero. LevelUp must raise the saved
  // level from 1 to 2 and also refill this panel, as the test never calls the panel itself.
  edit->attPannel = panel_->gameObject();
  edit->selectChKey = kHero;
  edit->LevelUp(true);
  EXPECT_EQ(panel_->att_level->text(), "2");
}

}  // namespace
