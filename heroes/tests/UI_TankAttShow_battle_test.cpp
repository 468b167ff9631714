/*
 * Builds an attribute panel and one battle unit by hand and checks what the panel displays from
 * them. SetUp fills the SaveManager tables first, then wires the panel's texts, slots and layouts,
 * then gives the unit its live values and the unbuffed ones to compare with. A fill goes through
 * SetShowTankAtt_Battle, which takes the hero row and the unit and uses selectChKey to tell a new
 * hero from a repeated one. The tests therefore set selectChKey themselves when they need a fresh
 * selection. Level mode, levels and talent IDs are read from the shared SaveManager, and a static
 * flag on SeasonBox says when the bars must be redrawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/heroes/TankAI.h"
#include "battle/hud/SeasonBar.h"
#include "battle/hud/SeasonBox.h"
#include "ui/UI_Description.h"
#include "data/SkillTriggerDataClass.h"
#include "data/TalentDataClass.h"
#include "data/TankDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "heroes/UI_TankAttShow.h"
#include "state/SaveManager.h"

namespace {

// kHero is the unit's key. kOther serves as an earlier selection, so that filling for kHero counts
// as a change of hero.
constexpr int kHero = 1, kOther = 0;

// The battle copy of the panel: value texts on rows, three talent slots, both
// layouts; one unit whose live values sit against its unbuffed ones.
class TankAttShowBattleTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s_ = SaveManager::EnsureHolder();
    auto heroes = std::make_shared<TankDataClassTable>();
    // Two rows give both keys, 0 and 1, a row of their own.
    heroes->Rows = std::make_shared<std::vector<TankDataClass>>(2);
    s_->dataTankM = std::make_shared<TankDataClassObject>();
    s_->dataTankM->Table = heroes;
    auto talents = std::make_shared<TalentDataClassTable>();
    talents->Rows = std::make_shared<std::vector<TalentDataClass>>(8);
    // The icon name carries the row index, so a talent ID of 5 must show up as "talent5".
    for (int i = 0; i < 8; ++i) (*talents->Rows)[i].icon.name = "talent" + std::to_string(i);
    s_->dataTalent = std::make_shared<TalentDataClassObject>();
    s_->dataTalent->Table = talents;
    auto triggers = std::make_shared<SkillTriggerDataClassTable>();
    // Trigger IDs 0 and 1 are inside this table and 2 is the first one past it; the last test
    // depends on that size.
    triggers->Rows = std::make_shared<std::vector<SkillTriggerDataClass>>(2);
    s_->dataSkillTriggerM = std::make_shared<SkillTriggerDataClassObject>();
    s_->dataSkillTriggerM->Table = triggers;
    s_->dic_ChKey_Level[kHero] = 7;

    panel_ = engine::GameObject::Create("AttPanel")->AddComponent<UI_TankAttShow>();
    engine::Transform* t = panel_->transform();
    for (auto* f : {&panel_->att_level, &panel_->att_hp, &panel_->att_damageWL, &panel_->att_damageYS,
                    &panel_->att_rateTime, &panel_->att_defenWL, &panel_->att_crit, &panel_->att_range,
                    &panel_->att_dodge}) {
      // Each value text needs a row of its own as parent: the panel shows or hides the row, and
      // RowShown looks at the text's parent.
      auto* row = engine::GameObject::Create("row", t);
      *f = engine::GameObject::Create("value", row->transform())->AddComponent<engine::Text>();
    }
    for (int k = 0; k < 3; ++k) {
      // The order of the two children matters. The icon must be child 1, after the background,
      // because the talent test reads it with GetChild(1).
      auto* slot = engine::GameObject::Create("slot", t);
      engine::GameObject::Create("bg", slot->transform());
      engine::GameObject::Create("icon", slot->transform())->AddComponent<engine::Image>();
      panel_->talent_heads.push_back(slot);
    }
    panel_->btnLevelUp = engine::GameObject::Create("btnLevelUp", t);
    engine::GameObject::Create("im_levelUp", panel_->btnLevelUp->transform(), false);
    panel_->ts_skillParent_1 = engine::GameObject::Create("p1", t)->transform();
    panel_->ts_skillParent_2 = engine::GameObject::Create("p2", t)->transform();
    // The skill box starts under the first layout's parent, so the move to the second one is
    // visible in the test.
    panel_->ts_battleSkillBox = engine::GameObject::Create("box", panel_->ts_skillParent_1.get())->transform();
    panel_->ts_bg_mode1 = engine::GameObject::Create("bg1", t);
    panel_->ts_bg_mode2 = engine::GameObject::Create("bg2", t);

    auto* go = engine::GameObject::Create("hero");
    unit_ = go->AddComponent<TankAI>();
    // The range text is this radius to one decimal: 3.26 shows as 3.3.
    go->AddComponent<engine::SphereCollider>()->radius = 3.26f;
    unit_->chKey = kHero;
    // Shown as 1000. The surplus of 0.4 over the unbuffed 1000 is too small to colour the text.
    unit_->_allhp = 1000.4f;
    // With the 10 % bonus on the next line the panel shows 50 x 1.1 = 55, which is green against
    // the unbuffed 50.
    unit_->_damageWL = 50;
    unit_->_upDamageP = 0.1f;
    unit_->_ratetime = 0.8f;
    unit_->_defenWL = 9;
    // The two crit parts are added: 0.1 + 0.05 = 0.15, shown as 15% and equal to the unbuffed
    // 0.15, so it stays uncoloured.
    unit_->_crit = 0.1f;
    unit_->_crit_Get = 0.05f;
    // Shown as a whole number of percent without the sign: 0.123 becomes 12.
    unit_->_dodge = 0.123f;
    // The unbuffed values, by attribute name. Range and dodge have no entry here, so their texts
    // keep the normal colour whatever the unit's value is.
    unit_->dicSaveRaw_attName_att = {{"_hp", 1000}, {"_damageWL", 50}, {"_damageYS", 1}, {"_ratetime", 1},
                                     {"_defenWL", 10}, {"_crit", 0.15f}};
  }
  std::string Text(const engine::Ref<engine::Text>& t) const { return t->text(); }
  // Reads the row's own active flag, so an inactive ancestor would not make a row count as hidden.
  bool RowShown(const engine::Ref<engine::Text>& t) const {
    return t->transform()->parent()->gameObject()->activeSelf();
  }

  SaveManager* s_ = nullptr;
  UI_TankAttShow* panel_ = nullptr;
  TankAI* unit_ = nullptr;
  TankDataClass row_{};
};

TEST_F(TankAttShowBattleTest, TheBattleFillReadsTheUnitAndColoursAgainstItsUnbuffedValues) {
  row_.place = Place::Table;
  panel_->SetShowTankAtt_Battle(row_, unit_);
  // The cases hold references to the panel's text fields, so the loop reads what the fill has just
  // written.
  struct {
    const engine::Ref<engine::Text>& text;
    const char* shown;
    engine::Color colour;
  } const cases[] = {
      {panel_->att_hp, "1000", UI_TankAttShow::color_normal},
      {panel_->att_damageWL, "55", UI_TankAttShow::color_green},
      {panel_->att_damageYS, "1", UI_TankAttShow::color_normal},  // at least 1
      {panel_->att_rateTime, "0.8", UI_TankAttShow::color_green},  // shorter is better
      {panel_->att_defenWL, "9", UI_TankAttShow::color_red},
      {panel_->att_crit, "15%", UI_TankAttShow::color_normal},
      {panel_->att_range, "3.3", UI_TankAttShow::color_normal},  // no unbuffed value
      {panel_->att_dodge, "12", UI_TankAttShow::color_normal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(Text(c.text), c.shown);
    EXPECT_EQ(c.text->color, c.colour);
  }
  EXPECT_EQ(Text(panel_->att_level), "7");
  EXPECT_TRUE(RowShown(panel_->att_damageWL));
  // Filling a text and showing its row are separate. This text reads 1 and the HP text reads 1000,
  // yet both rows are hidden.
  EXPECT_FALSE(RowShown(panel_->att_damageYS));
  EXPECT_TRUE(RowShown(panel_->att_range)) << "a table hero shows its range";
  EXPECT_FALSE(RowShown(panel_->att_hp));

  // The same hero again keeps the unbuffed values it took; a cleared selection retakes them.
  unit_->dicSaveRaw_attName_att["_defenWL"] = 9;
  s_->levelMode = LevelMode::Season;
  panel_->SetShowTankAtt_Battle(row_, unit_);
  // The 9 is still compared with the 10 taken at the first fill, although the unit's map now says
  // 9. The level, in contrast, is read again on this call.
  EXPECT_EQ(panel_->att_defenWL->color, UI_TankAttShow::color_red);
  EXPECT_EQ(Text(panel_->att_level), "1") << "Season battles play at level 1";
  // No hero has the key -1, so the next fill counts as a new selection and copies the unit's map
  // again. Then 9 meets 9 and the colour returns to normal.
  panel_->selectChKey = -1;
  panel_->SetShowTankAtt_Battle(row_, unit_);
  EXPECT_EQ(panel_->att_defenWL->color, UI_TankAttShow::color_normal);
  panel_->SetShowTankAtt_Battle(row_, nullptr);
  EXPECT_EQ(panel_->selectChKey, kHero) << "no unit, no change";
}

// An ID of -1 marks an empty talent slot. The filled ones are packed to the front: 5, -1, 7 puts
// talent5 in the first head and talent7 in the second, and the third is hidden.
TEST_F(TankAttShowBattleTest, TalentSlotsCloseUpAndHideTheRest) {
  struct {
    const char* what;
    SaveManager::Dic<int, int> slots;
    std::vector<std::string> icons;  // of the shown slots, in order
  } const cases[] = {
      {"none", {{0, -1}, {1, -1}, {2, -1}}, {}},
      {"slots 0 and 2", {{0, 5}, {1, -1}, {2, 7}}, {"talent5", "talent7"}},
      {"all three", {{0, 1}, {1, 2}, {2, 3}}, {"talent1", "talent2", "talent3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s_->dic_ChKey_TalentIDs[kHero] = c.slots;
    // ShowTalentHead takes no argument, so the hero whose talents it shows must be selected first.
    panel_->selectChKey = kHero;
    panel_->ShowTalentHead();
    for (std::size_t k = 0; k < 3; ++k) {
      engine::Transform* slot = panel_->talent_heads[k]->transform();
      // A head is hidden by a scale of 0 and stays active. Its icon is checked only while it is
      // shown.
      EXPECT_EQ(slot->localScale.x, k < c.icons.size() ? 1 : 0) << k;
      if (k < c.icons.size())
        EXPECT_EQ(slot->GetChild(1)->gameObject()->GetComponent<engine::Image>()->sprite.name, c.icons[k]);
    }
  }
}

TEST_F(TankAttShowBattleTest, TheLevelUpBadgeFollowsTheUnitsMarkInXunHuanOnly) {
  auto* mark = engine::GameObject::Create("mark");
  // The badge is looked up by its child name, so the name given in SetUp must match.
  engine::GameObject* badge = panel_->btnLevelUp->transform()->Find("im_levelUp")->gameObject();
  struct {
    LevelMode mode;
    bool markShown;
    bool badge;
  } const cases[] = {{LevelMode::XunHuan, true, true}, {LevelMode::XunHuan, false, false},
                     {LevelMode::Normal, true, false}};
  for (const auto& c : cases) {
    s_->levelMode = c.mode;
    mark->SetActive(c.markShown);
    UI_TankAttShow::ShowGreenPoint(panel_->btnLevelUp.get(), mark->transform());
    EXPECT_EQ(badge->activeSelf(), c.badge);
  }
  // A null mark is accepted and leaves the badge off.
  UI_TankAttShow::ShowGreenPoint(panel_->btnLevelUp.get(), nullptr);
  EXPECT_FALSE(badge->activeSelf());
  UI_TankAttShow::ShowGreenPoint(mark, mark->transform());  // no badge child: nothing
}

TEST_F(TankAttShowBattleTest, TheChosenLayoutMovesTheSkillBoxAndStaysForTheNextHero) {
  panel_->InBattle_ToMode2();
  EXPECT_EQ(panel_->ts_battleSkillBox->parent(), panel_->ts_skillParent_2.get());
  EXPECT_TRUE(panel_->ts_bg_mode2->activeSelf());
  EXPECT_FALSE(panel_->ts_bg_mode1->activeSelf());
  // Makes the next fill a change of hero. The layout must survive that, so the box has to remain
  // under the second parent.
  panel_->selectChKey = kOther;
  panel_->SetShowTankAtt_Battle(row_, unit_);
  EXPECT_TRUE(panel_->b_isMode2);
  EXPECT_EQ(panel_->ts_battleSkillBox->parent(), panel_->ts_skillParent_2.get());
  panel_->InBattle_ToMode1();
  EXPECT_EQ(panel_->ts_battleSkillBox->parent(), panel_->ts_skillParent_1.get());
  EXPECT_TRUE(panel_->ts_bg_mode1->activeSelf());
  EXPECT_FALSE(panel_->ts_bg_mode2->activeSelf());
}

TEST_F(TankAttShowBattleTest, SeasonBarSlotsShowTheUnitsBarsInSeasonAndXunHuanOnce) {
  // The panel gets three slots for a unit with two bars, so one slot has to be hidden after a
  // fill. The children are found by the names tx_attName and Bar.
  for (int k = 0; k < 3; ++k) {
    auto* slot = engine::GameObject::Create("seasonEquip", panel_->transform());
    engine::GameObject::Create("tx_attName", slot->transform())->AddComponent<engine::Text>();
    engine::GameObject::Create("Bar", slot->transform())->AddComponent<engine::Image>();
    panel_->seasonEquips.push_back(slot);
  }
  for (const char* name : {"bar_hp", "bar_crit"}) {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Image>()->sprite.name = name;
    // The bar's description text becomes the slot's label, and its image's sprite becomes the
    // slot's picture.
    go->AddComponent<UI_Description>()->des = std::string(name) + " tip";
    unit_->barList.push_back(go->AddComponent<SeasonBar>());
  }
  // Lists the active slots in order as "label/sprite", so one comparison covers count, order, text
  // and picture.
  auto shown = [&] {
    std::vector<std::string> out;
    for (const auto& slot : panel_->seasonEquips)
      if (slot->activeSelf())
        out.push_back(slot->transform()->Find("tx_attName")->gameObject()->GetComponent<engine::Text>()->text() + "/" +
                      slot->transform()->Find("Bar")->gameObject()->GetComponent<engine::Image>()->sprite.name);
    return out;
  };
  s_->levelMode = LevelMode::Normal;
  // Outside the two modes the slots are left as they were, so all three are still active although
  // the unit has only two bars.
  panel_->ShowSeasonEquips(unit_, true);
  EXPECT_EQ(shown().size(), 3u) << "no Season bars outside Season and XunHuan";
  s_->levelMode = LevelMode::Season;
  panel_->ShowSeasonEquips(unit_, true);
  const std::vector<std::string> two{"bar_hp tip/bar_hp", "bar_crit tip/bar_crit"};
  EXPECT_EQ(shown(), two);
  // With false as second argument the slots are redrawn only when the static flag is set. It is
  // not set here, so the removed bar still shows.
  unit_->barList.pop_back();
  panel_->ShowSeasonEquips(unit_, false);
  EXPECT_EQ(shown(), two) << "unchanged until a bar goes on or off";
  SeasonBox::b_equipOrUn = true;
  s_->levelMode = LevelMode::XunHuan;
  panel_->ShowSeasonEquips(unit_, false);
  EXPECT_EQ(shown(), std::vector<std::string>{"bar_hp tip/bar_hp"});
  // The redraw clears the flag. Being static, it would otherwise carry over to the next panel and
  // the next test.
  EXPECT_FALSE(SeasonBox::b_equipOrUn);
}

TEST_F(TankAttShowBattleTest, ATriggerIdPastTheTableHidesTheSkillIconInsteadOfThrowing) {
  panel_->IconSkill1 = engine::GameObject::Create("IconSkill1")->AddComponent<engine::Image>();
  // The IDs lie just past the two rows, far past them, and below zero.
  for (int trigger : {2, 40000, -3}) {
    SCOPED_TRACE(trigger);
    row_.trigger1_ID = trigger;
    // Each ID is tried as a fresh selection.
    panel_->selectChKey = -1;
    panel_->SetShowTankAtt_Battle(row_, unit_);
    EXPECT_FALSE(panel_->IconSkill1->gameObject()->activeSelf());
  }
  EXPECT_TRUE(Log().Contains("no skill trigger row"));
  // The selection is not cleared this time, so this also shows that a repeated fill for the same
  // hero updates the icon.
  row_.trigger1_ID = 1;
  panel_->SetShowTankAtt_Battle(row_, unit_);
  EXPECT_TRUE(panel_->IconSkill1->gameObject()->activeSelf());
}

}  // namespace
