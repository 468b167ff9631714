/*
 * Tests the re-roll of a weapon entry, from the list of entries to the kept or discarded result.
 * Open shows a weapon in the detail and then opens the panel on it. Roll asks the backend for a
 * new entry, which is paid for on arrival but written to the weapon only when a second request
 * keeps it. The last two tests cover the pop-up that lists what an entry could become. Panel and
 * detail work on the same attribute dictionary in SaveManager, so the tests can read results
 * there.
 */
#include <gtest/gtest.h>

#include "data/SkillTriggerDataClass.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "heroes/UI_WeaponEdit.h"
#include "heroes/UI_WeaponEntryChange.h"
#include "heroes/UI_WeaponEntryChangeChild.h"
#include "heroes/UI_WeaponHead.h"
#include "heroes/tests/EquipmentFixture.h"

namespace {

using Json = platform::backend::Json;

// Weapon row 1 draws critP (entry 7) and damageWL (entry 0) normally, dodgeP (10) high.
class EntryChangeTest : public heroes_testing::EquipmentTest {
 protected:
  void SetUp() override {
    EquipmentTest::SetUp();
    auto rows = *s->dataWeaponM->Table->Rows;
    // An element is an entry number and, after the underscore, how many entries of that kind a
    // weapon may hold: entry 7 twice, entry 0 once.
    rows[1].entrys = "7_2|0_1";
    rows[1].entrysHigh = "10_1";
    s->dataWeaponM->Table->Rows = std::make_shared<std::vector<WeaponDataClass>>(rows);
    Build();
    panel = engine::GameObject::Find("UI_WeaponEntryChange")->GetComponent<UI_WeaponEntryChange>();
    // The list is addressed by entry number, so 23 rows are needed to reach entry 22, the skills.
    auto entries = std::make_shared<std::vector<WeaponEntryDataClass>>(23);
    for (int i = 0; i < 23; ++i) {
      auto& e = (*entries)[static_cast<std::size_t>(i)];
      e.type = static_cast<WeaponEntry>(i);
      // Lowest and highest value of an entry, the same for both qualities unless a test changes
      // it.
      e.quality3_area = e.quality4_area = "0.05|0.1";
    }
    auto table = std::make_shared<WeaponEntryDataClassTable>();
    table->Rows = entries;
    panel->DataEntry = std::make_shared<WeaponEntryDataClassObject>();
    panel->DataEntry->Table = table;
    // Exactly the price of one roll, 300 of item 1 and 10 of item 10, so a second charge would
    // show.
    s->dic_HaveItems[1] = 300;
    s->dic_HaveItems[10] = 10;
  }
  // The detail shows weapon "1|4|1" with these attributes, then the re-roll opens.
  void Open(const UI_WeaponEdit::AttDic& att) {
    s->dic_WeaKey_Att["1|4|1"] = att;
    cell_ = engine::GameObject::Create("cell")->AddComponent<UI_WeaponHead>();
    cell_->weaKey = "1|4|1";
    cell_->status = UI_WeaponHead::kInTeam;
    // The detail must show the weapon first, as the panel takes over the weapon from there.
    lobby->ui_WeaponEdit->CallAndResetWeaponEdit(cell_, false);
    panel->CallMe();
    Frames(1);
  }
  float GridHeight() const { return static_cast<engine::RectTransform*>(panel->grid.get())->sizeDelta().y; }
  void Roll(const Json& answer) {
    // The answer is queued before the click, since the request finds its answer in the script.
    net->Answer("WeaponEntryChange_GetOne", answer);
    panel->Btn_Cloud_GetNewEntry();
    Frames(2);
  }
  UI_WeaponEntryChange* panel = nullptr;
  UI_WeaponHead* cell_ = nullptr;
};

TEST_F(EntryChangeTest, RowsListTheEntriesWithTheirBarsAndPools) {
  Open({{"critP+", 0.06f}, {"damageWL+", 10}, {"hp+", 0.05f}, {"critP++", 0.1f}, {"dodgeP+", 0.05f}});
  EXPECT_FLOAT_EQ(GridHeight(), 580);
  EXPECT_EQ(panel->selectAttName, "critP+") << "the first row is chosen";
  // The bar shows where the value lies in its range: (0.06 - 0.05) / (0.1 - 0.05) = 0.2.
  EXPECT_FLOAT_EQ(panel->entryCagChilds[0]->sc_progress->size(), 0.2f);
  EXPECT_EQ(panel->CandidatesFor(0), (std::vector<std::string>{"critP|0.05|0.1", "damageWL|0.05|0.1"}));
  // Index 3 is the fourth row, which draws from entrysHigh and so can only become dodgeP, while
  // the first row draws from entrys.
  EXPECT_EQ(panel->CandidatesFor(3), std::vector<std::string>{"dodgeP|0.05|0.1"});
  Open({{"critP+", 0.06f}, {"damageWL+", 10}, {"hp+", 0.05f}});
  EXPECT_FLOAT_EQ(GridHeight(), 450);
}

TEST_F(EntryChangeTest, NoEntryOrAShortPriceOpensOrSendsNothing) {
  // The key has no plus, so the weapon has no entry to re-roll and the panel only prompts.
  Open({{"damageWL", 10}});
  EXPECT_EQ(Prompts(), std::vector<std::string>{"L_entry_nocanuse"});
  Open({{"critP+", 0.06f}});
  // One below the price of 300; the second item is still sufficient, so the first alone stops the
  // request.
  s->dic_HaveItems[1] = 299;
  panel->Btn_Cloud_GetNewEntry();
  Frames(2);
  EXPECT_TRUE(net->Of("WeaponEntryChange_GetOne").empty());
}

TEST_F(EntryChangeTest, ARollIsPaidShownAndKeptOverAKeyTheWeaponHolds) {
  // The number of plus signs tells apart several entries of one kind. Here the roll for critP+
  // returns the key critP++, which the weapon already has with 0.03.
  Open({{"critP+", 0.06f}, {"critP++", 0.03f}});
  Roll("critP++|0.08");
  EXPECT_EQ(net->Arg("WeaponEntryChange_GetOne", 0, "rc_selectAttName"), "critP+");
  EXPECT_EQ(panel->checkedEntryChild->tx_att->text(), "+8%L_att_crit");
  EXPECT_EQ(s->dic_HaveItems[1], 0);
  EXPECT_EQ(s->dic_HaveItems[10], 0);
  net->Answer("WeaponEntryChange_SetNewEntry", "1");
  panel->Btn_Cloud_ChangeNewEntry();
  Frames(2);
  const auto& att = s->dic_WeaKey_Att.at("1|4|1");
  // The chosen key is removed and the new one written, so two entries merge into one with the
  // value 0.08.
  EXPECT_FALSE(att.contains("critP+"));
  EXPECT_FLOAT_EQ(att.at("critP++"), 0.08f) << "the kept value overwrites the key the weapon held";
  EXPECT_EQ(att.size(), 1u);
  EXPECT_FALSE(UIManager::openWait);
}

TEST_F(EntryChangeTest, AnAnswerWithoutKeyAndNumberChangesNothingAndCancellingKeepsThePriceSpent) {
  Open({{"critP+", 0.06f}});
  // In turn: no separator, no key, a value that is no number, no result, and a result that is not
  // text. None is charged, so the 300 last for the valid roll after the loop.
  for (const Json& bad : {Json("critP++"), Json("|0.5"), Json("critP+|x"), Json(nullptr), Json(7)}) {
    SCOPED_TRACE(bad.dump());
    Roll(bad);
    EXPECT_EQ(s->dic_HaveItems[1], 300);
    EXPECT_TRUE(panel->newEntryAttName.empty());
  }
  Roll("damageWL+|12");
  // Cancelling drops the shown result and leaves the old entry at 0.06; the price was booked when
  // the roll arrived and does not come back.
  panel->CancleNewEntry();
  EXPECT_EQ(s->dic_HaveItems[1], 0);
  EXPECT_FLOAT_EQ(s->dic_WeaKey_Att.at("1|4|1").at("critP+"), 0.06f);
  EXPECT_TRUE(panel->checkedEntryChild->tx_att->text().empty());
}

TEST_F(EntryChangeTest, AFailedRollIsSentAgainUnderItsFirstRequest) {
  Open({{"critP+", 0.06f}});
  net->Fail("WeaponEntryChange_GetOne", 2);
  net->Answer("WeaponEntryChange_GetOne", "critP+|0.07");
  panel->Btn_Cloud_GetNewEntry();
  // 300 frames, time enough for two failures and the third request, which gets the answer.
  Frames(60 * 5);
  const auto sent = net->Of("WeaponEntryChange_GetOne");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2].value("RequestId", ""), sent[0].value("RequestId", "x"));
  // The result is waiting on the panel, not yet on the weapon.
  EXPECT_EQ(panel->newEntryAttName, "critP+");
  EXPECT_EQ(s->dic_HaveItems[1], 0) << "paid once";
}

}  // namespace

// The candidate pop-up of weapon row 1 whose normal pool is "12_2|0_1|5|22":
// penetWLP (entry 12) at most twice, damageWL, a one-value area, and skills 1 to 3.
class CandidatesTest : public EntryChangeTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because it creates the panel and the entry table changed
    // here.
    EntryChangeTest::SetUp();
    auto rows = *s->dataWeaponM->Table->Rows;
    rows[1].entrys = "12_2|0_1|5|22";
    s->dataWeaponM->Table->Rows = std::make_shared<std::vector<WeaponDataClass>>(rows);
    auto& entries = *panel->DataEntry->Table->Rows;
    entries[0].quality4_area = "5|20";
    // A single value is no range, and the pop-up lists no row for this entry in the tests below.
    entries[5].quality4_area = "7";
    entries[22].quality4_area = "1|2|3";
    auto skills = std::make_shared<std::vector<SkillTriggerDataClass>>(4);
    // Index and number in the text agree, so a shown L_weaSkill3 means skill 3; skill 0 is not in
    // the pool.
    for (int i = 0; i < 4; ++i) (*skills)[static_cast<std::size_t>(i)].description = "L_weaSkill" + std::to_string(i);
    auto table = std::make_shared<SkillTriggerDataClassTable>();
    table->Rows = skills;
    s->dataSkillTriggerWeaponM = std::make_shared<SkillTriggerDataClassObject>();
    s->dataSkillTriggerWeaponM->Table = table;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    // The text rows are reused between openings, so those switched off are skipped.
    for (const auto& row : panel->tx_canGetAtts)
      if (row->gameObject()->activeSelf()) out.push_back(row->text());
    return out;
  }
  static std::string Range(const std::string& low, const std::string& high, const std::string& name) {
    return "+ <#578fc7>" + low + "<#CBBC9A> - <#578fc7>" + high + "<#CBBC9A> " + name;
  }
};

TEST_F(CandidatesTest, AKindTheWeaponHoldsInFullIsLeftOutUnlessItIsTheChosenOnesAndCarriedSkillsToo) {
  // penetWLP is held twice, its most, so it is missing from the list for critP+. Skill 2 is
  // carried, which leaves skills 1 and 3 of the pool.
  Open({{"critP+", 0.06f}, {"penetWLP+", 0.05f}, {"penetWLP++", 0.05f}, {"skill+", 2.0f}});
  // The first row's candidate button: its row lit, chosen, the pop-up on top.
  panel->entryCagChilds[0]->btn_showCanGet->onClick.Invoke();
  EXPECT_EQ(panel->selectAttName, "critP+");
  // The pop-up is shown by moving it to x = 0 and hidden by moving it away, so its position tells
  // whether it is open.
  EXPECT_EQ(static_cast<engine::RectTransform*>(panel->canGetShowPannel->transform())->anchoredPosition().x, 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{Range("5", "20", "L_att_damagewl"), "L_weaSkill1", "L_weaSkill3"}));
  // The chosen entry's own kind is never full; percentages show times 100.
  panel->entryCagChilds[1]->btn_showCanGet->onClick.Invoke();
  EXPECT_EQ(panel->selectAttName, "penetWLP+");
  EXPECT_EQ(Shown(), (std::vector<std::string>{Range("5%", "10%", "L_att_penetWLP"), Range("5", "20", "L_att_damagewl"),
                                               "L_weaSkill1", "L_weaSkill3"}));
  panel->BtnCloseCanGetShowSet();
  EXPECT_NE(static_cast<engine::RectTransform*>(panel->canGetShowPannel->transform())->anchoredPosition().x, 0);
}

TEST_F(CandidatesTest, FullnessCountsTheKindsKeysAndAnElementWithoutAMostIsNeverFull) {
  Open({{"critP+", 0.06f}, {"penetWLP+", 0.05f}});
  EXPECT_FALSE(panel->B_EntryIsEnough("12_2")) << "one of two";
  // The same single entry reaches a most of one, so the kind counts as full.
  EXPECT_TRUE(panel->B_EntryIsEnough("12_1"));
  EXPECT_FALSE(panel->B_EntryIsEnough("12"));
  // critP+ fills a most of one, but it is the entry about to be replaced, so its kind stays
  // available.
  EXPECT_FALSE(panel->B_EntryIsEnough("7_1")) << "the chosen entry's kind";
  EXPECT_EQ(panel->CheckSkillEntryIsEnouth({1, 2, 3}), (std::vector<int>{1, 2, 3}));
  // Written straight to the save data after the panel was opened; the check reads the attributes
  // anew, and 3.7 counts as skill 3.
  s->dic_WeaKey_Att["1|4|1"]["skill++"] = 3.7f;
  EXPECT_EQ(panel->CheckSkillEntryIsEnouth({1, 2, 3}), (std::vector<int>{1, 2})) << "a carried skill, truncated";
}
