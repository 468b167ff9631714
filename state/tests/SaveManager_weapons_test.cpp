/*
 * Checks how SaveManager turns weapon and device data into attribute maps. Values come either from
 * a table row, whose columns are texts, or from backend JSON, where a number may also be written
 * as text. The fixture sets the weapon and hero tables and fills the name list before each test.
 * Weapons and devices are stored under keys of three numbers such as "1|0|0", and heroes refer to
 * a weapon by that key, so several can share one record.
 */
#include <gtest/gtest.h>

#include "state/tests/StateFixture.h"

namespace state_testing {
namespace {

using Json = nlohmann::ordered_json;

class SaveManagerWeaponsTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    MakeBundleManager(false);
    s_ = SaveManager::EnsureHolder();
    WeaponDataClass w;
    w.damageWL = "120";
    w.damageYS = "0";
    w.damageWL_Soul = "150";
    w.damageYS_Soul = "0";
    w.hp = "30";
    w.range = "2.5";
    w.ratetime = "1.2";
    w.critP = "0.1|0.2";
    w.penetWLP = "0.3";
    WeaponDataClass broken = w;
    // damageWL is read as a whole number, so "1.5" makes this row a data error, while range may
    // hold "2.5".
    broken.damageWL = "1.5";
    // weaponLine and GetNewWeaAttDic use the index in this table: 0 is a blank row, 1 the good one
    // and 2 the broken one.
    s_->dataWeaponM = Holder<WeaponDataClassObject>({WeaponDataClass{}, w, broken});
    TankDataClass heroA;
    heroA.weaponLine = 1;
    TankDataClass heroB = heroA;
    s_->dataTankM = Holder<TankDataClassObject>({heroA, heroB});
    s_->GetWeaponAttName();
  }
  SaveManager* s_ = nullptr;
};

TEST_F(SaveManagerWeaponsTest, AttributeNamesInBothOrders) {
  ASSERT_EQ(s_->list_weaAttName.size(), 26u);
  // Positions in the list and lookups through the enum are checked separately, so a name inserted
  // in one order must not shift the other.
  EXPECT_EQ(s_->list_weaAttName[15], "level");
  EXPECT_EQ(s_->list_weaAttName[16], "penetWLP");
  EXPECT_STREQ(SaveManager::WeaponAttributeName(SaveManager::WeaponAttribute::penetWLP), "penetWLP");
  EXPECT_STREQ(SaveManager::WeaponAttributeName(SaveManager::WeaponAttribute::level), "level");
}

TEST_F(SaveManagerWeaponsTest, GrowthTables) {
  s_->GetWeaLevelUpGet();
  s_->GetWeaGaiZao_1UpGet();
  s_->GetWeaGaiZao_2UpGet();
  s_->GetWeaGaiZao_3UpGet();
  struct Case {
    const SaveManager::AttDic* table;
    float damage, body, crit;
  } cases[] = {{&s_->dic_atName_weaLvGet, 0.02f, 0.01f, 0},
               {&s_->dic_atName_weaGaiZGet_1, 0.1f, 0.05f, 0.1f},
               {&s_->dic_atName_weaGaiZGet_2, 0.2f, 0.1f, 0.2f},
               {&s_->dic_atName_weaGaiZGet_3, 0.4f, 0.2f, 0.4f}};
  // Each table holds one rate per group of attributes, sampled here by one damage, one body and
  // one crit attribute. "level" does not grow and is left out, which makes 25 of the 26 names;
  // range is present with rate 0.
  for (const Case& c : cases) {
    EXPECT_EQ(c.table->size(), 25u);
    EXPECT_FALSE(c.table->contains("level"));
    EXPECT_FLOAT_EQ(c.table->at("damageYS"), c.damage);
    EXPECT_FLOAT_EQ(c.table->at("defenWL"), c.body);
    EXPECT_FLOAT_EQ(c.table->at("critDamageP"), c.crit);
    EXPECT_FLOAT_EQ(c.table->at("range"), 0);
  }
}

TEST_F(SaveManagerWeaponsTest, NewWeaponMapFromItsRow) {
  auto att = s_->GetNewWeaAttDic(1, 0);
  EXPECT_EQ(att.size(), 26u);
  EXPECT_EQ(att.begin()->first, "damageWL");
  EXPECT_FLOAT_EQ(att.at("damageWL"), 120);
  EXPECT_FLOAT_EQ(att.at("hp"), 30);
  EXPECT_FLOAT_EQ(att.at("range"), 2.5f);
  EXPECT_FLOAT_EQ(att.at("critP"), 0);  // several values: not a number
  EXPECT_FLOAT_EQ(att.at("penetWLP"), 0.3f);
  // The row leaves this text empty, which reads as 0; level is 1 on a new weapon.
  EXPECT_FLOAT_EQ(att.at("rangeP"), 0);
  EXPECT_FLOAT_EQ(att.at("level"), 1);
  // The second argument is the soul level: with 1 the value comes from damageWL_Soul, 150 instead
  // of 120.
  EXPECT_FLOAT_EQ(s_->GetNewWeaAttDic(1, 1).at("damageWL"), 150);

  // Cleared so that the count below covers only the errors of the broken row.
  engine::LogSink::Get().Clear();
  EXPECT_FLOAT_EQ(s_->GetNewWeaAttDic(2, 0).at("damageWL"), 0);  // "1.5" is a data error
  EXPECT_EQ(engine::LogSink::Get().Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(SaveManagerWeaponsTest, RawAttributeTexts) {
  const WeaponDataClass w = (*s_->dataWeaponM)[1];
  // The text comes back unparsed, so both values of critP survive here, whereas the attribute map
  // has 0 for it.
  EXPECT_EQ(s_->GetWeaponDataAttString("critP", w), "0.1|0.2");
  EXPECT_EQ(s_->GetWeaponDataAttString("penetWLP", w), "0");
  EXPECT_EQ(s_->GetWeaponDataAttString("dianciUp", w), "0");
  EXPECT_FLOAT_EQ(SaveManager::ParseFloat("x"), 0);
  EXPECT_EQ(SaveManager::ParseInt("12"), 12);
}

TEST_F(SaveManagerWeaponsTest, HeroesWithTheSameWeaponRowShareTheDefaultWeapon) {
  s_->SavedHeroStoreWeaponData(0);
  // 999 marks the shared record. If the second hero built the weapon again from the row, the value
  // would go back to 120, or to 150 at soul level 1.
  s_->dic_WeaKey_Att["1|0|0"]["damageWL"] = 999;
  s_->dic_ChKey_SoulLevel[1] = 1;
  s_->SavedHeroStoreWeaponData(1);
  EXPECT_EQ(s_->dic_chKey_WeaKey.at(0), "1|0|0");
  EXPECT_EQ(s_->dic_chKey_WeaKey.at(1), "1|0|0");
  EXPECT_FLOAT_EQ(s_->dic_WeaKey_Att.at("1|0|0").at("damageWL"), 999);
  // A hero that already has a key keeps it, so the call must not put "1|0|0" back.
  s_->dic_chKey_WeaKey[0] = "1|4|7";
  s_->SavedHeroStoreWeaponData(0);  // carries a weapon already
  EXPECT_EQ(s_->dic_chKey_WeaKey.at(0), "1|4|7");
}

TEST_F(SaveManagerWeaponsTest, WeaponAndDeviceRecordsFromTheBackend) {
  const Json weapon = Json::parse(R"({"damageWL": "88", "hp": 12.5, "location": "bag", "lock": "1",
    "devSlot0": "2=3|1|5", "devSlot1": "1=null", "devSlot2": "0=null", "extraPower": 4, "note": "text"})");
  // Known attributes take numbers or numeric texts. Those missing from the record get a default,
  // 3.5 for ratetime and 0 for critP. An unknown name such as extraPower is kept when it is
  // numeric, but lock is left out although "1" is a number.
  ASSERT_TRUE(s_->SaveWeaponData("5|2|9", weapon));
  const auto& att = s_->dic_WeaKey_Att.at("5|2|9");
  EXPECT_FLOAT_EQ(att.at("damageWL"), 88);
  EXPECT_FLOAT_EQ(att.at("hp"), 12.5f);
  EXPECT_FLOAT_EQ(att.at("ratetime"), 3.5f);
  EXPECT_FLOAT_EQ(att.at("critP"), 0);
  EXPECT_FLOAT_EQ(att.at("extraPower"), 4);
  EXPECT_FALSE(att.contains("lock"));
  EXPECT_FALSE(att.contains("location"));
  EXPECT_FALSE(att.contains("devSlot0"));
  EXPECT_FALSE(att.contains("note"));
  EXPECT_EQ(s_->list_BagHaveWeapons, std::vector<std::string>{"5|2|9"});
  // The empty object would reset every attribute if it were accepted; false tells the caller that
  // nothing was stored.
  EXPECT_FALSE(s_->SaveWeaponData("5|2|9", Json::object()));  // key taken: the record stays
  EXPECT_FLOAT_EQ(s_->dic_WeaKey_Att.at("5|2|9").at("damageWL"), 88);

  ASSERT_TRUE(s_->SaveDeviceDataToLocal("3|1|5", Json::parse(R"({"_float1": "0.2", "level": 3})")));
  const auto& dev = s_->dic_DevKey_Att.at("3|1|5");
  EXPECT_FLOAT_EQ(dev.at("_float1"), 0.2f);
  EXPECT_FLOAT_EQ(dev.at("_float2"), 0);
  // A missing _float2 reads as 0, but a missing _oneFloat1Att gets no entry, so look it up with
  // contains before at.
  EXPECT_FALSE(dev.contains("_oneFloat1Att"));
  EXPECT_FLOAT_EQ(dev.at("level"), 3);
  EXPECT_EQ(s_->list_HaveDevice, std::vector<std::string>{"3|1|5"});

  // The map goes from the number in devSlotN to the raw text. The part after "=" is the device
  // key, or null for an empty slot.
  const auto slots = s_->GetSlotIDSlotKey(weapon);
  EXPECT_EQ(slots.at(0), "2=3|1|5");
  EXPECT_EQ(slots.at(2), "0=null");

  const Json devices = Json::parse(R"({"2=3|1|5": {"_float1": 1, "_float2": 2, "_oneFloat1Att": 5, "level": 1},
                                       "9=8|8|8": {"_float1": 7, "level": 2}})");
  // Devices are looked up by the full slot text "2=3|1|5", but the result is keyed by "3|1|5"
  // alone. "9=8|8|8" is in no slot of this weapon and drops out.
  const auto mounted = s_->GetDevDic(weapon, devices);
  ASSERT_EQ(mounted.size(), 1u);
  EXPECT_FLOAT_EQ(mounted.at("3|1|5").at("_oneFloat1Att"), 5);
}

// A server number beyond the float range reads as absent, never as an infinite attribute.
TEST_F(SaveManagerWeaponsTest, NumbersBeyondTheFloatRangeReadAsAbsent) {
  ASSERT_TRUE(s_->SaveDeviceDataToLocal("4|1|1", Json::parse(R"({"_float1": "1e200", "_float2": -1e300, "level": 2})")));
  const auto& dev = s_->dic_DevKey_Att.at("4|1|1");
  EXPECT_FLOAT_EQ(dev.at("_float1"), 0);
  EXPECT_FLOAT_EQ(dev.at("_float2"), 0);
  EXPECT_FLOAT_EQ(dev.at("level"), 2);
  // The largest float is about 3.40e38, so 3.4e38 still fits and 1e39 does not. The known hp falls
  // back to 0, while the unknown extraPower gets no entry at all.
  ASSERT_TRUE(s_->SaveWeaponData("6|1|1", Json::parse(R"({"hp": 1e300, "extraPower": "1e39", "damageWL": 3.4e38})")));
  const auto& att = s_->dic_WeaKey_Att.at("6|1|1");
  EXPECT_FLOAT_EQ(att.at("hp"), 0);
  EXPECT_FALSE(att.contains("extraPower"));
  EXPECT_FLOAT_EQ(att.at("damageWL"), 3.4e38f);
}

TEST_F(SaveManagerWeaponsTest, HandbookEntriesAreCreatedEmpty) {
  s_->SaveHandBookActive_OnlyData("weapon", 4);
  s_->dicHandBook_Type_Line_QIDOrStatus["weapon"][4][2] = 1;
  s_->SaveHandBookActive_OnlyData("weapon", 4);
  s_->SaveHandBookActive_OnlyData("weapon", 5);
  EXPECT_EQ(s_->dicHandBook_Type_Line_QIDOrStatus.at("weapon").at(4).at(2), 1);
  EXPECT_TRUE(s_->dicHandBook_Type_Line_QIDOrStatus.at("weapon").at(5).empty());
}

}  // namespace
}  // namespace state_testing
