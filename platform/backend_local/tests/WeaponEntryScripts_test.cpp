/*
 * Runs the weapon entry, weapon slot, device and device merge scripts by name, over both the
 * embedded backend and HTTP. Each fixture's Put writes a row straight into the weapons or devices
 * table, and SetCount sets what the player can pay where a script has a price. The tests then
 * compare the script's answer with the item counts and the rows read back through GetUserItems.
 * State carries over between the calls of one test, so the order of its steps matters.
 */
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {


class WeaponEntryScriptsTest : public TransportScriptsTest {
 protected:
  // Replaces a row that already has this key, so a test can reset a weapon by putting it again.
  void Put(const std::string& key, const Json& weapon) {
    WithBackend([&](LocalBackend& b) {
      b.db().Prepare("INSERT OR REPLACE INTO weapons(player_id, wea_key, data) VALUES(?1, ?2, ?3)")
          .BindAll(player_, key, weapon.dump())
          .Run();
    });
  }
  // Element 1 of the GetUserItems answer maps weapon keys to their data; a key that is not there
  // reads as null.
  Json Stored(const std::string& key) { return Answer("GetUserItems", {{"itemType", "all"}})[1][key]; }
  Json Roll(const std::string& key, const std::string& att, const std::string& id = {}) {
    return Answer("WeaponEntryChange_GetOne", {{"rc_weaKey", key}, {"rc_selectAttName", att}, {"rc_selectID", "0"}}, id);
  }
};

const Json kWeapon = Json::parse(R"({"level": 1, "critP+": 0.05, "hp+": 80, "location": "bag"})");

TEST_P(WeaponEntryScriptsTest, ARollIsPaidAndKeptOnlyWhenAsked) {
  Put("3|4|1", kWeapon);
  // Exactly the price of one roll, 300 of item 1 and 10 of item 10, so both counts must end at
  // zero.
  SetCount(1, 300);
  SetCount(10, 10);
  const Json rolled = Roll("3|4|1", "critP+", "roll-1");
  // A refusal answers null, so this must hold before the answer is converted to a string.
  ASSERT_TRUE(rolled.is_string()) << rolled;
  const std::string text = rolled;
  // The answer is the rolled entry's name, a bar and its value as JSON; the value is parsed
  // further down.
  const auto bar = text.find('|');
  ASSERT_NE(bar, std::string::npos);
  const std::string newKey = text.substr(0, bar);
  EXPECT_NE(newKey.find('+'), std::string::npos);
  EXPECT_EQ(Count(1), 0);
  EXPECT_EQ(Count(10), 0);
  EXPECT_EQ(Stored("3|4|1"), kWeapon) << "a roll alone changes no entry";
  // The waiting roll was made for "critP+", so it cannot replace "hp+". This refusal must also
  // leave the roll waiting, or the next call would fail.
  EXPECT_EQ(Answer("WeaponEntryChange_SetNewEntry", {{"rc_weaKey", "3|4|1"}, {"rc_selectAttName", "hp+"}}), nullptr);
  EXPECT_EQ(Answer("WeaponEntryChange_SetNewEntry", {{"rc_weaKey", "3|4|1"}, {"rc_selectAttName", "critP+"}}), 1);
  const Json kept = Stored("3|4|1");
  // The roll may land on "critP+" again, and then the name rightly stays. With a different name
  // the old entry must be gone.
  EXPECT_FALSE(kept.contains("critP+") && newKey != "critP+");
  ASSERT_FALSE(kept.empty());
  // back() is the last member in the object's order, so this check relies on Json keeping
  // insertion order.
  EXPECT_EQ(kept.back(), Json::parse(text.substr(bar + 1))) << "the kept entry moves last";
  EXPECT_TRUE(kept.contains("hp+"));
  EXPECT_EQ(Answer("WeaponEntryChange_SetNewEntry", {{"rc_weaKey", "3|4|1"}, {"rc_selectAttName", newKey}}), nullptr)
      << "a roll is kept once";
}

TEST_P(WeaponEntryScriptsTest, AShortPriceALowQualityOrAMissingEntryRollsNothing) {
  Put("3|4|1", kWeapon);
  Put("3|3|2", kWeapon);
  // A row breaks one condition and meets the others, so its refusal has one cause: 299 is one
  // short of the price, and the middle part of "3|3|2" is the quality.
  struct Case {
    const char* what;
    const char* key;
    const char* att;
    int gold;
  } cases[] = {{"299 gold", "3|4|1", "critP+", 299},
               {"quality 3", "3|3|2", "critP+", 300},
               {"no such entry", "3|4|1", "dodgeP+", 300},
               {"not an entry", "3|4|1", "level", 300},
               {"no such weapon", "3|4|9", "critP+", 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetCount(1, c.gold);
    SetCount(10, 10);
    EXPECT_EQ(Roll(c.key, c.att), nullptr);
    EXPECT_EQ(Count(1), c.gold);
    EXPECT_EQ(Count(10), 10);
  }
}

// The lambda names the runs after the transport, so a failure shows whether "embedded" or "http"
// broke.
INSTANTIATE_TEST_SUITE_P(Transports, WeaponEntryScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing

namespace platform::local::testing {
namespace {

class WeaponSlotScriptsTest : public TransportScriptsTest {
 protected:
  void Put(const std::string& key, const Json& weapon) {
    WithBackend([&](LocalBackend& b) {
      b.db().Prepare("INSERT OR REPLACE INTO weapons(player_id, wea_key, data) VALUES(?1, ?2, ?3)")
          .BindAll(player_, key, weapon.dump())
          .Run();
    });
  }
  Json Wash(const char* slot, const char* shape) {
    return Answer("WeaponDevWash", {{"rc_weaKey", "3|4|1"}, {"rc_slotID", slot}, {"rc_shapeID", shape}});
  }
};

TEST_P(WeaponSlotScriptsTest, AnOpenedEmptySlotOfThatShapeGetsAnotherForOneItem) {
  // No slotShape key is stored, so slot 1 still has its starting shape, which the calls below show
  // to be 1.
  Put("3|4|1", Json::parse(R"({"level": 20, "devSlot0": "d1", "devSlot1": "", "devSlot2": ""})"));
  SetCount(15, 1);
  EXPECT_EQ(Wash("0", "0"), nullptr) << "a mounted slot";
  EXPECT_EQ(Wash("2", "2"), nullptr) << "slot 2 opens at level 30";
  EXPECT_EQ(Wash("1", "0"), nullptr) << "not the slot's shape";
  // The three refusals above must not have used up the only item.
  EXPECT_EQ(Count(15), 1);
  const Json shape = Wash("1", "1");
  ASSERT_TRUE(shape.is_number_integer()) << shape;
  EXPECT_NE(shape, 1);
  EXPECT_GE(shape.get<int>(), 0);
  EXPECT_LE(shape.get<int>(), 2);
  EXPECT_EQ(Count(15), 0);
  EXPECT_EQ(Answer("GetUserItems", {{"itemType", "all"}})[1]["3|4|1"]["slotShape1"], shape);
  // Passes the shape the slot has now, so the missing item is the one reason left to refuse.
  EXPECT_EQ(Wash("1", std::to_string(shape.get<int>()).c_str()), nullptr) << "no item left";
}

INSTANTIATE_TEST_SUITE_P(Transports, WeaponSlotScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing

namespace platform::local::testing {
namespace {

class DeviceScriptsTest : public TransportScriptsTest {
 protected:
  void Put(const std::string& key, const Json& device) {
    WithBackend([&](LocalBackend& b) {
      b.db().Prepare("INSERT OR REPLACE INTO devices(player_id, dev_key, data) VALUES(?1, ?2, ?3)")
          .BindAll(player_, key, device.dump())
          .Run();
    });
  }
  Json Do(const char* key, const char* isBreak) {
    return Answer("DeviceBreakOrReset", {{"rc_devKey", key}, {"rc_isBreak", isBreak}});
  }
  // Devices are element 7 of the same answer that holds the weapons at element 1.
  Json Stored(const char* key) { return Answer("GetUserItems", {{"itemType", "all"}})[7][key]; }
};

TEST_P(DeviceScriptsTest, AResetRefundsItsLevelsAndABreakTakesAFreeUnlockedDevice) {
  // Level 8 is seven steps above level 1, and 0.05 + 7 x 0.002 = 0.064, so a reset must bring
  // _float1 back to 0.05.
  Put("0|3|9", Json::parse(R"({"level": 8, "_float1": 0.064, "_oneFloat1Att": 0.002, "location": "team"})"));
  Put("0|2|8", Json::parse(R"({"level": 1, "_float1": 0.05, "location": "bag", "lock": "1"})"));
  SetCount(46, 0);
  EXPECT_EQ(Do("0|3|9", "true"), nullptr) << "a mounted device is not broken";
  const Json reset = Do("0|3|9", "false");
  ASSERT_TRUE(reset.is_array()) << reset;
  // One term for each step from level 1 to 8, rising by 94 each time; together 2534 of item 46.
  const long long spent = 80 + 174 + 268 + 362 + 456 + 550 + 644;
  EXPECT_EQ(Count(46), spent);
  EXPECT_EQ(Stored("0|3|9")["level"], 1);
  // Compared with a tolerance because taking the steps off again in floating point need not give
  // exactly 0.05.
  EXPECT_NEAR(Stored("0|3|9")["_float1"].get<double>(), 0.05, 1e-9);
  EXPECT_EQ(Do("0|3|9", "false"), nullptr) << "level 1 has nothing to reset";
  EXPECT_EQ(Do("0|2|8", "true"), nullptr) << "locked";
  // The same device without its lock, so the lock alone explains the refusal above.
  Put("0|2|8", Json::parse(R"({"level": 1, "_float1": 0.05, "location": "bag"})"));
  EXPECT_EQ(Do("0|2|8", "true"), Json::parse(R"([{"item": "46", "count": 40}])"));
  EXPECT_TRUE(Stored("0|2|8").is_null());
  EXPECT_EQ(Count(46), spent + 40);
}

INSTANTIATE_TEST_SUITE_P(Transports, DeviceScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing

namespace platform::local::testing {
namespace {

class SyntheticScriptsTest : public TransportScriptsTest {
 protected:
  void Put(const std::string& key, const Json& device) {
    WithBackend([&](LocalBackend& b) {
      b.db().Prepare("INSERT OR REPLACE INTO devices(player_id, dev_key, data) VALUES(?1, ?2, ?3)")
          .BindAll(player_, key, device.dump())
          .Run();
    });
  }
  // Names the same five keys on each call, "0|2|1" to "0|2|5", so a test changes the outcome
  // through the stored rows alone.
  Json Merge() {
    Json args = Json::object();
    for (int i = 1; i <= 5; ++i) args["rc_dKey" + std::to_string(i)] = "0|2|" + std::to_string(i);
    return Answer("DeviceSynthetic", args);
  }
};

TEST_P(SyntheticScriptsTest, FiveLevelOneDevicesOfOneQualityMakeOneOfTheNext) {
  // The fifth device starts at level 2, which must spoil the whole merge.
  for (int i = 1; i <= 5; ++i) Put("0|2|" + std::to_string(i), Json{{"level", i == 5 ? 2 : 1}, {"location", "bag"}});
  EXPECT_EQ(Merge(), nullptr) << "a level-2 input";
  // Had the refused merge used up the other four inputs, this one replaced row would not be enough
  // for the next merge.
  Put("0|2|5", Json{{"level", 1}, {"location", "bag"}});
  const Json made = Merge();
  ASSERT_TRUE(made.is_object()) << made;
  const std::string key = made["devKey"];
  // The middle part of the key is the quality: five devices of quality 2 give one of quality 3.
  // The other parts are left open.
  EXPECT_EQ(key.substr(key.find('|'), 3), "|3|");
  EXPECT_EQ(made["devAtt"]["level"], 1);
  const Json devices = Answer("GetUserItems", {{"itemType", "all"}})[7];
  EXPECT_TRUE(devices.contains(key));
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(devices.contains("0|2|" + std::to_string(i)));
  EXPECT_EQ(Merge(), nullptr) << "the inputs are gone";
}

INSTANTIATE_TEST_SUITE_P(Transports, SyntheticScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
