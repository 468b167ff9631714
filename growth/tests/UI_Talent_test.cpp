/*
 * Checks how the hero talent page turns a hero's level, slot map and trait bonuses into what its
 * three slots show. The main path is ResetTalentPannle, which refills the slots from the save
 * data; CheckTalentUnlock is tested as the step that triggers such a refill on a level-up. The
 * fixture wires by hand just the objects that these paths touch, so a test changes the save data,
 * refills and reads the slots.
 */
#include <gtest/gtest.h>

#include "backend/tests/ScriptedManagerTest.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentPoint.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace {

// Five quality-2 talent rows, the talent list (for tooltips) and the hero talent
// screen with its three slots; hero 0 owns the slot map under test.
class TalentSlotTest : public backend_testing::ScriptedManagerTest {
 protected:
  void SetUp() override {
    ScriptedManagerTest::SetUp();
    // This map is static and outlives a fixture, so it is cleared on both sides of a test; a bonus
    // left behind would raise the levels shown in the next one.
    SaveManager::dic_ChKey_TraitsAddTalentSlotID.clear();
    std::vector<TalentDataClass> rows(5);
    // The per-level attribute must not be zero, or the tooltips for levels 3 and 5 could come out
    // the same and the trait test could not tell them apart.
    for (TalentDataClass& r : rows) r.quality = Quality::Q2, r._oneLvAtt_3 = 0.01f, r.starAddAtts = r.starAddAtts_3 = "0|0|0|0|0";
    auto h = std::make_shared<TalentDataClassObject>();
    h->Table = std::make_shared<TalentDataClassObject::TableType>();
    h->Table->Rows = std::make_shared<std::vector<TalentDataClass>>(rows);
    s->dataTalent = h;
    home = engine::GameObject::Create<engine::RectTransform>("UI_TalentHome")->AddComponent<UI_TalentHome>();
    talent = engine::GameObject::Create<engine::RectTransform>("UI_Talent")->AddComponent<UI_Talent>();
    talent->redpoint_talentPage = engine::GameObject::Create("redpoint", talent->transform());
    talent->redpoint_talentPage->SetActive(false);
    talent->yellowPoint_canAdd = engine::GameObject::Create("yellow", talent->transform());
    engine::GameObject::Create<engine::RectTransform>("count", talent->yellowPoint_canAdd->transform())
        ->AddComponent<engine::Text>();
    // The slots are put in place before the first frame runs, and each array index equals the
    // slot's own id.
    for (int i = 0; i < 3; ++i) talent->allPoints[static_cast<std::size_t>(i)] = MakeSlot(i);
    Frames(1);
  }
  void TearDown() override {
    SaveManager::dic_ChKey_TraitsAddTalentSlotID.clear();
    ScriptedManagerTest::TearDown();
  }
  UI_TalentPoint* MakeSlot(int id) {
    auto* parent = engine::GameObject::Create<engine::RectTransform>("ID" + std::to_string(id), talent->transform());
    auto* go = engine::GameObject::Create<engine::RectTransform>("slot", parent->transform());
    go->AddComponent<engine::Image>();
    go->AddComponent<UI_Description>();
    auto* p = go->AddComponent<UI_TalentPoint>();
    // The id is also the key into the hero's slot map, where 0, 1 and 2 stand for the three slots
    // and -1 for an empty one.
    p->_thisSlotID = id;
    p->tx_Level = engine::GameObject::Create<engine::RectTransform>("level", go->transform())->AddComponent<engine::Text>();
    p->obj_lock = engine::GameObject::Create<engine::RectTransform>("lock", go->transform());
    engine::GameObject::Create<engine::RectTransform>("tx", p->obj_lock->transform())->AddComponent<engine::Text>();
    p->obj_empty = engine::GameObject::Create("empty", go->transform());
    p->starBox = engine::GameObject::Create("stars", go->transform());
    return p;
  }
  UI_TalentPoint* Slot(int i) { return talent->allPoints[static_cast<std::size_t>(i)].get(); }
  // Passing true finds the text even while the lock object is hidden.
  std::string LockText(int i) { return Slot(i)->obj_lock->GetComponentInChildren<engine::Text>(true)->text(); }
  std::string YellowText() { return talent->yellowPoint_canAdd->GetComponentInChildren<engine::Text>(true)->text(); }

  UI_TalentHome* home = nullptr;
  UI_Talent* talent = nullptr;
};

TEST_F(TalentSlotTest, SlotTwoUnlocksAtHeroLevel150) {
  struct Case {
    int level;
    bool locked;
  };
  // 149 and 150 sit on either side of the limit. Level 1 comes after 150 on purpose: a slot that
  // was open must lock again on the next refill.
  for (const Case& c : {Case{149, true}, Case{150, false}, Case{1, true}}) {
    SCOPED_TRACE(c.level);
    s->dic_ChKey_Level[0] = c.level;
    s->dic_ChKey_TalentIDs[0] = {{0, -1}, {1, -1}, {2, -1}};
    talent->ResetTalentPannle(0);
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Slot(i)->b_lock) << "slot " << i;
    EXPECT_EQ(Slot(2)->b_lock, c.locked);
    EXPECT_EQ(Slot(2)->obj_lock->activeSelf(), c.locked);
    EXPECT_EQ(Slot(2)->obj_empty->activeSelf(), !c.locked);
    // The tooltip is locked together with the slot, so a locked slot cannot show one.
    EXPECT_EQ(Slot(2)->gameObject()->GetComponent<UI_Description>()->b_lock, c.locked);
    EXPECT_EQ(Slot(2)->_talentLine, -1);
    if (c.locked) EXPECT_EQ(LockText(2), LG::St("L_level") + "150");
  }
}

TEST_F(TalentSlotTest, ReachingAnUnlockLevelLightsTheTabAndRefillsTheSlots) {
  struct Case {
    int level;
    bool red;
  };
  // 151 lies past the limit but is not an unlock level itself, so only the exact 150 lights the
  // tab.
  for (const Case& c : {Case{149, false}, Case{151, false}, Case{150, true}}) {
    SCOPED_TRACE(c.level);
    talent->redpoint_talentPage->SetActive(false);
    // Filling at 149 first gives each case a locked slot 2 to start from.
    s->dic_ChKey_Level[0] = 149;
    s->dic_ChKey_TalentIDs[0] = {{0, -1}, {1, -1}, {2, -1}};
    talent->ResetTalentPannle(0);
    // The level is stored before the check because the refill is told only the hero and reads the
    // level from the save data.
    s->dic_ChKey_Level[0] = c.level;
    talent->CheckTalentUnlock(c.level, 0);
    EXPECT_EQ(talent->redpoint_talentPage->activeSelf(), c.red);
    // Only an unlock level refills: otherwise slot 2 keeps its lock.
    EXPECT_EQ(Slot(2)->b_lock, !c.red);
  }
}

TEST_F(TalentSlotTest, FillableMarkCountsOpenEmptySlotsWhileABookIsUnworn) {
  struct Case {
    const char* name;
    std::vector<int> owned;
    bool otherHeroWears1;
    bool shown;
  };
  // Slot 1 is open and empty in all three cases, so what decides is whether a book is left that no
  // hero wears. In the last case book 1 is owned but sits on hero 1, and the mark stays off.
  const Case cases[] = {
      {"one unworn book", {4, 1}, false, true},
      {"only the worn book", {4}, false, false},
      {"every book worn by some hero", {4, 1}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s->dic_TalentLine_Level = {};
    for (int line : c.owned) s->dic_TalentLine_Level[line] = 1;
    s->dic_ChKey_TalentIDs = {};
    s->dic_ChKey_TalentIDs[0] = {{0, 4}, {1, -1}, {2, -1}};
    if (c.otherHeroWears1) s->dic_ChKey_TalentIDs[1] = {{0, 1}, {1, -1}, {2, -1}};
    // Level 10 keeps slot 2 locked. With book 4 in slot 0, slot 1 is the only one to count, hence
    // the "1".
    s->dic_ChKey_Level[0] = 10;
    talent->ResetTalentPannle(0);
    EXPECT_EQ(Slot(0)->_talentLine, 4);
    EXPECT_TRUE(Slot(1)->obj_empty->activeSelf());
    EXPECT_TRUE(Slot(2)->b_lock);
    EXPECT_EQ(talent->yellowPoint_canAdd->activeSelf(), c.shown);
    if (c.shown) EXPECT_EQ(YellowText(), "1");
  }
}

TEST_F(TalentSlotTest, TraitBonusRaisesTheShownLevelAndTheTooltip) {
  struct Case {
    const char* name;
    // No value means the hero has no entry at all, while an empty list is an entry too short for
    // slot 0. Both must leave the level as it is.
    std::optional<std::vector<int>> bonus;
    std::string text;
    bool green;
  };
  const Case cases[] = {
      {"two extra levels", std::vector<int>{2, 0, 0}, "5", true},
      {"no trait entry", std::nullopt, "3", false},
      {"a list missing the slot", std::vector<int>{}, "3", false},
      {"a negative entry", std::vector<int>{-1, 0, 0}, "3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, since the bonus of the case before would otherwise still apply to
    // hero 0.
    SaveManager::dic_ChKey_TraitsAddTalentSlotID.clear();
    if (c.bonus) SaveManager::dic_ChKey_TraitsAddTalentSlotID[0] = *c.bonus;
    s->dic_TalentLine_Level[2] = 3;
    s->dic_ChKey_TalentIDs[0] = {{0, 2}, {1, -1}, {2, -1}};
    talent->ResetTalentPannle(0);
    UI_TalentPoint* p = Slot(0);
    // The bonus changes only what is shown: with 2 extra levels the slot reads 5 while its own
    // level stays 3. The negative entry is ignored and does not lower the text to 2.
    EXPECT_EQ(p->_talentLevel, 3);
    EXPECT_EQ(p->tx_Level->text(), c.text);
    EXPECT_EQ(engine::Color32(p->tx_Level->color), c.green ? UIManager::color_green : engine::Color32(engine::Color::white()));
    // The tooltip must be built for the level shown, 5 in the first case and 3 in the others.
    const int shown = std::stoi(c.text);
    auto* d = p->gameObject()->GetComponent<UI_Description>();
    EXPECT_EQ(d->type, "talent");
    EXPECT_EQ(d->des, home->GetTalentDes((*s->dataTalent)[2], 2, shown, s->_TalentStar(2)));
    if (c.green) EXPECT_NE(d->des, home->GetTalentDes((*s->dataTalent)[2], 2, 3, s->_TalentStar(2)));
    EXPECT_TRUE(p->starBox->activeSelf());
  }
}

TEST_F(TalentSlotTest, AHeroWithoutASlotMapLeavesTheSlotsAndAnUnownedBookShowsLevelOne) {
  s->dic_ChKey_Level[0] = 149;
  s->dic_ChKey_TalentIDs[0] = {{0, 3}, {1, -1}, {2, -1}};
  talent->ResetTalentPannle(0);
  // Book 3 sits in the slot map but has no owned level, and the slot then shows 1, not 0 or an
  // empty text.
  EXPECT_EQ(Slot(0)->tx_Level->text(), "1");
  // Hero 7 has no slot map, so this call leaves the slots as hero 0 filled them.
  talent->ResetTalentPannle(7);
  EXPECT_EQ(Slot(0)->_talentLine, 3);
  EXPECT_TRUE(Slot(2)->b_lock);
}

}  // namespace
