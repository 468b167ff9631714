/*
 * Tests the weapon detail: its attribute rows, the marks against the hero's current weapon, the
 * device rows and which buttons appear. ShowWeapon records the attributes under a key and hands
 * the detail a cell with that key and a status; the status says where the weapon was opened and
 * decides on the buttons. The tests then read the visible rows as text. A few show a second weapon
 * afterwards, since the one panel is reused and must drop what the previous weapon left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/UI_WeaponBag.h"
#include "heroes/UI_WeaponEdit.h"
#include "heroes/UI_WeaponHead.h"
#include "heroes/tests/EquipmentFixture.h"

namespace {

class WeaponEditTest : public heroes_testing::EquipmentTest {
 protected:
  UI_WeaponEdit* detail() const { return lobby->ui_WeaponEdit.get(); }
  // Shows a weapon with these attributes from a cell of that status.
  void ShowWeapon(const std::string& key, const UI_WeaponEdit::AttDic& att, const char* status, int typeID = 0) {
    // Recorded before the call, because the cell passes on only the key and the detail looks the
    // attributes up by it.
    s->dic_WeaKey_Att[key] = att;
    auto* go = engine::GameObject::Create("cell");
    cell_ = go->AddComponent<UI_WeaponHead>();
    cell_->weaKey = key;
    cell_->status = status;
    cell_->_typeID = typeID;
    detail()->CallAndResetWeaponEdit(cell_, false);
  }
  // The shown rows in their order on screen.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    // Rows that are switched off stay in the grid, so only active ones count as shown.
    for (engine::Transform* t : detail()->attGrid->children())
      if (t->gameObject()->activeSelf()) out.push_back(t->gameObject()->GetComponent<engine::TextBase>()->text());
    return out;
  }
  float GridHeight() const { return static_cast<engine::RectTransform*>(detail()->attGrid.get())->sizeDelta().y; }
  UI_WeaponHead* cell_ = nullptr;
};

TEST_F(WeaponEditTest, ABagWeaponIsMarkedAgainstTheHerosCurrentOne) {
  Build();
  // The values of the weapon the hero carries, against which ContrastDamageReMark compares.
  lobby->ui_WeaponEditContrast->attName_attSave = {{"damageWL", 100}, {"ratetime", 1.5f}};
  struct Case {
    const char* key;
    float value;
    // For damage the higher value is better, for ratetime the lower one, so 1.2 against 1.5 gets
    // the upward mark. Equal values get no mark, and an attribute the other weapon lacks, like
    // critP+, counts as better.
    const char* mark;
  } cases[] = {{"damageWL", 120, " <#5BFFA3>▲"}, {"damageWL", 80, " <#D75446>▼"}, {"damageWL", 100, ""},
               {"ratetime", 1.2f, " <#5BFFA3>▲"}, {"ratetime", 1.8f, " <#D75446>▼"}, {"critP+", 0.05f, " <#5BFFA3>▲"}};
  for (const Case& c : cases) EXPECT_EQ(detail()->ContrastDamageReMark(c.key, c.value), c.mark) << c.key << c.value;
}

TEST_F(WeaponEditTest, RowsShowMainValuesIntervalsAndRecordedEntries) {
  Build();
  // Three rows come from five attributes: a value of 0 and the level give none. 36.5 is cut to 36,
  // and the type 1 weapon shows half its interval, 3.5 / 2 = 1.75, while the type 2 weapon below
  // keeps 3.5.
  ShowWeapon("1|4|1", {{"damageWL", 36.5f}, {"ratetime", 3.5f}, {"critP", 0}, {"critP+", 0.05f}, {"level", 3}},
             UI_WeaponHead::kInTeam, 1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"L_att_damagewl   <#FFFFFF>36", "L_att_ratetime   <#FFFFFF>1.75",
                                              "+5%L_att_crit"}));
  // A plus at the end of a key marks an entry. Such rows are also recorded by key, and the record
  // must be emptied when the next weapon has none.
  EXPECT_EQ(detail()->dicEntry_attName_attText.size(), 1u);
  EXPECT_EQ(detail()->dicEntry_attName_attText.at("critP+"), "+5%L_att_crit");
  ASSERT_EQ(detail()->list_isEntrysTextMesh.size(), 1u);
  EXPECT_EQ(engine::Color32(detail()->list_isEntrysTextMesh[0]->color), detail()->greenAttCO);
  ShowWeapon("2|1|1", {{"ratetime", 3.5f}}, UI_WeaponHead::kInTeam, 2);
  EXPECT_EQ(Rows(), std::vector<std::string>{"L_att_ratetime   <#FFFFFF>3.5"});
  EXPECT_TRUE(detail()->dicEntry_attName_attText.empty());
}

TEST_F(WeaponEditTest, MountedDevicesAddRowsAfterTheEntriesAndAWeaponWithoutSlotsNone) {
  Device("0|3|5", 1, false);
  Device("1|2|6", 1, false);
  // Two of the three slots hold a device, so two device rows are due; the third slot is empty.
  s->dic_WeaKey_SlotID_DevKey["1|2|1"] = {{0, "0=0|3|5"}, {1, "1=1|2|6"}, {2, "2=null"}};
  Build();
  // The entry critP+ is given first but shown fourth, after damage, hp and defence. With dodgeP+
  // and the two devices that makes seven rows, as the level has none.
  ShowWeapon("1|2|1", {{"critP+", 0.05f}, {"damageWL", 30}, {"hp", 10}, {"defenWL", 2}, {"dodgeP+", 0.02f}, {"level", 20}},
             UI_WeaponHead::kInTeam);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[2], "+2L_att_defenwl");
  EXPECT_EQ(rows[3], "+5%L_att_crit") << "entries after the other attributes";
  EXPECT_EQ(rows[4], "+2%L_att_dodgeP");
  EXPECT_EQ(rows[5], "<#D29BF5>dev5%");
  EXPECT_EQ(rows[6], "<#5AB4ED>dev5%");
  EXPECT_FLOAT_EQ(GridHeight(), 425);
  EXPECT_EQ(detail()->devSlot2->status, UI_DeviceHead::kIsSlot) << "slot 2 opens at level 30";
  // This weapon has no slot record. It is shown right after one with devices, so an empty key in
  // slot 0 proves that the old device was cleared, even at level 30.
  ShowWeapon("2|1|2", {{"damageWL", 30}, {"level", 30}}, UI_WeaponHead::kInBag);
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_TRUE(detail()->devSlot0->devKey.empty());
}

TEST_F(WeaponEditTest, TheButtonsFitWhereTheWeaponWasOpened) {
  Build();
  struct Case {
    const char* status;
    // Refining ends at a level that depends on the quality: a quality 3 weapon still has the
    // button at 2 and loses it at 3.
    int quality, refine;
    // Level 30 is the top, so the level-up goes there. The entry button needs quality 4, and a
    // weapon opened from the hero's bag offers just equipping and the lock.
    float level;
    bool change, changeGo, levelUp, lock, refineBtn, entry;
  } cases[] = {
      {UI_WeaponHead::kInTeam, 3, 2, 1, true, false, true, true, true, false},
      {UI_WeaponHead::kInTeam, 3, 3, 1, true, false, true, true, false, false},
      {UI_WeaponHead::kInTeam, 4, 0, 30, true, false, false, true, true, true},
      {UI_WeaponHead::kInAllBag, 4, 0, 1, false, false, true, true, true, true},
      {UI_WeaponHead::kInBag, 4, 0, 1, false, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " q" + std::to_string(c.quality) + " refine " + std::to_string(c.refine));
    const std::string key = "1|" + std::to_string(c.quality) + "|" + std::to_string(c.refine);
    s->dic_weaKey_JingLianLevel[key] = c.refine;
    ShowWeapon(key, {{"damageWL", 1}, {"level", c.level}}, c.status);
    UI_WeaponEdit* d = detail();
    EXPECT_EQ(d->btn_change->gameObject()->activeSelf(), c.change);
    EXPECT_EQ(d->btn_changeGo->gameObject()->activeSelf(), c.changeGo);
    // The level-up is hidden through the button's parent, so the parent is what has to be checked.
    EXPECT_EQ(d->btn_levelup->transform()->parent()->gameObject()->activeSelf(), c.levelUp);
    EXPECT_EQ(d->btn_lockMe->gameObject()->activeSelf(), c.lock);
    EXPECT_EQ(d->btn_jingLian->gameObject()->activeSelf(), c.refineBtn);
    EXPECT_EQ(d->btn_entryChange->gameObject()->activeSelf(), c.entry);
  }
}

TEST_F(WeaponEditTest, AStorePreviewShowsTheRowsValuesAndUnrevealedEntries) {
  auto rows = *s->dataWeaponM->Table->Rows;
  // Damage has one value for each quality from 0 to 4, so quality 4 reads the fifth, 50. The critP
  // text joins a lowest and a highest value, which the preview shows as a span.
  rows[2].damageWL = "10|20|30|40|50";
  rows[2].critP = "0.05_0.1";
  s->dataWeaponM->Table->Rows = std::make_shared<std::vector<WeaponDataClass>>(rows);
  // The preview has no recorded weapon to read, so the attributes it lists are taken from these
  // names.
  s->list_weaAttName = {"damageWL", "critP"};
  Build();
  detail()->CallAndResetWeaponEdit_NotDataNotKey(2, 4);
  // The three rows of question marks stand for entries that are drawn only when a real weapon
  // exists.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"L_att_damagewl   <#FFFFFF>50", "+5%L_att_crit   -   10%L_att_crit",
                                              "?????", "?????", "?????"}));
  EXPECT_FALSE(detail()->btn_lockMe->gameObject()->activeSelf());
}

}  // namespace
