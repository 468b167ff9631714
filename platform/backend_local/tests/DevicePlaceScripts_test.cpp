/*
 * Moves and levels devices through one script and checks that a device's stored place and the
 * weapon's slot agree. Requests go out through Move, which brings the answer into a form that can
 * be compared, and Place and Slot then read both rows from the database. A request that would
 * leave the two out of step must come back as a list of refused entries with both rows unchanged,
 * while a malformed one must be an error. The tests run over both transports.
 */
#include <string>
#include <vector>

#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

// A new account's weapons "wea_<hero>" at level 30 with three empty shape-0
// slots, and two devices of line 1 (shape 0, any weapon) in the bag.
class DevicePlaceScriptsTest : public TransportScriptsTest {
 protected:
  void SetUp() override {
    TransportScriptsTest::SetUp();
    WithBackend([&](LocalBackend& b) {
      for (const char* dev : {"dev_1", "dev_2"})
        b.db().Prepare("INSERT INTO devices(player_id, dev_key, data) VALUES(?1, ?2, ?3)")
            .BindAll(player_, std::string(dev), Json{{"devLine", 1}, {"location", "bag"}, {"level", 1}}.dump())
            .Run();
      for (const char* wea : {"wea_16", "wea_26"}) {
        auto s = b.db().Prepare("SELECT data FROM weapons WHERE player_id = ?1 AND wea_key = ?2");
        s.BindAll(player_, std::string(wea));
        ASSERT_TRUE(s.Step());
        Json w = Json::parse(s.Text(0));
        // Level and slot shapes are overwritten, so the outcome does not depend on what the new
        // account's content gives these weapons.
        w.update(Json{{"level", 30}, {"slotShape0", 0}, {"slotShape1", 0}, {"slotShape2", 0}});
        b.db().Prepare("UPDATE weapons SET data = ?3 WHERE player_id = ?1 AND wea_key = ?2")
            .BindAll(player_, std::string(wea), w.dump())
            .Run();
      }
    });
  }
  Json Move(const std::string& places, const std::string& slots, const std::string& levels = "['']") {
    const auto r = Call("ChangeDeviceLvAndLocation",
                        {{"rc_locationArray", places}, {"rc_weaKeyZP", slots}, {"rc_levelArray", levels}});
    EXPECT_TRUE(r.ok) << r.error.ErrorMessage;
    const Json v = r.data.value("FunctionResult", Json());
    // A list of refused entries comes as an object's JSON text.
    if (!v.is_string()) return v;
    // Text that is no JSON object is returned as it came, so an unexpected answer shows in the
    // failure output.
    const Json parsed = Json::parse(v.get<std::string>(), nullptr, false);
    return parsed.is_object() ? parsed : v;
  }
  // JSON arrays compare in order, so the entries must stand in the order of the answer: slot
  // entries first, then places.
  static Json Refused(std::vector<std::string> entries) { return Json{{"refused", entries}}; }
  std::string Get(const char* table, const char* column, const std::string& key, const std::string& member) {
    std::string out = "<none>";
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare(std::string("SELECT data FROM ") + table + " WHERE player_id = ?1 AND " + column + " = ?2");
      s.BindAll(player_, key);
      if (s.Step()) out = Json::parse(s.Text(0)).value(member, "");
    });
    return out;
  }
  std::string Place(const std::string& dev) { return Get("devices", "dev_key", dev, "location"); }
  std::string Slot(const std::string& wea, int slot) {
    return Get("weapons", "wea_key", wea, "devSlot" + std::to_string(slot));
  }
};

TEST_P(DevicePlaceScriptsTest, MountingAndTakingOutKeepPlaceAndSlotTogether) {
  // Both sides go in one request, since either half alone is refused, as the next test shows.
  EXPECT_EQ(Move("['dev_1=team']", "['wea_16=1=dev_1']"), true);
  EXPECT_EQ(Place("dev_1"), "team");
  EXPECT_EQ(Slot("wea_16", 1), "dev_1");
  // Replaced in its slot: the old device goes back to the bag with it.
  EXPECT_EQ(Move("['dev_1=bag','dev_2=team']", "['wea_16=1=dev_2']"), true);
  EXPECT_EQ(Place("dev_1"), "bag");
  EXPECT_EQ(Slot("wea_16", 1), "dev_2");
  // The word null in place of a device empties the slot.
  EXPECT_EQ(Move("['dev_2=bag']", "['wea_16=1=null']"), true);
  EXPECT_EQ(Slot("wea_16", 1), "");
  EXPECT_EQ(Move("['']", "['']"), true);
}

TEST_P(DevicePlaceScriptsTest, InconsistentPlacesAreRefusedAndChangeNothing) {
  // The state that each refused case must leave as it was: dev_1 mounted in slot 0 of wea_16,
  // dev_2 in the bag.
  ASSERT_EQ(Move("['dev_1=team']", "['wea_16=0=dev_1']"), true);
  struct Case {
    const char* places;
    const char* slots;
    Json answer;
  };
  const Case cases[] = {
      {"['']", "['wea_26=0=dev_1']", Refused({"wea_26=0=dev_1"})},                // one device in two slots
      {"['dev_2=team']", "['']", Refused({"dev_2=team"})},                        // "team" without a slot
      {"['']", "['wea_26=2=dev_2']", Refused({"wea_26=2=dev_2"})},                // in a slot while in the bag
      {"['dev_9=team']", "['wea_26=0=dev_9']", Refused({"wea_26=0=dev_9", "dev_9=team"})},  // a device not owned
      {"['dev_2=team']", "['nope=0=dev_2']", Refused({"nope=0=dev_2", "dev_2=team"})},      // a weapon not owned
  };
  // The cases share one account, so a change that slipped through would also fail the cases after
  // it.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.places) + " " + c.slots);
    EXPECT_EQ(Move(c.places, c.slots), c.answer);
    EXPECT_EQ(Place("dev_1"), "team");
    EXPECT_EQ(Place("dev_2"), "bag");
    EXPECT_EQ(Slot("wea_16", 0), "dev_1");
    EXPECT_EQ(Slot("wea_26", 0), "");
  }
  EXPECT_EQ(Move("['']", "['']", "['dev_1=16']"), Refused({"dev_1=16"})) << "levels end at 15";
  // A slot number beyond 2, a slot that is no number and an entry with a part missing are argument
  // errors, not refusals. They go through Call because Move expects the call to succeed.
  for (const char* bad : {"['wea_16=3=dev_2']", "['wea_16=x=dev_2']", "['wea_16=dev_2']"}) {
    SCOPED_TRACE(bad);
    const auto r = Call("ChangeDeviceLvAndLocation",
                        {{"rc_locationArray", "['']"}, {"rc_weaKeyZP", bad}, {"rc_levelArray", "['']"}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
  }
}

TEST_P(DevicePlaceScriptsTest, LevelsArePaidWithItem46UpToFifteen) {
  WithBackend([&](LocalBackend& b) {
    b.db().Prepare("INSERT INTO devices(player_id, dev_key, data) VALUES(?1, ?2, ?3)")
        .BindAll(player_, std::string("3|3|9"),
                 Json{{"location", "bag"}, {"level", 7}, {"_float1", 0.05}, {"_oneFloat1Att", 0.002}}.dump())
        .Run();
  });
  // One item short of the price; the same request passes with 644.
  SetCount(46, 643);
  EXPECT_EQ(Move("['']", "['']", "['3|3|9=8']"), Refused({"3|3|9=8"})) << "a quality-3 device at level 7 costs 644";
  // Asks the server anew at each use, so it shows the level after the latest change.
  auto level = [&] { return Answer("GetUserItems", {{"itemType", "all"}})[7]["3|3|9"]["level"]; };
  EXPECT_EQ(level(), 7);
  SetCount(46, 644);
  EXPECT_EQ(Move("['']", "['']", "['3|3|9=8']"), true);
  EXPECT_EQ(Count(46), 0);
  EXPECT_EQ(level(), 8);
  // The level the device already has, a level past 15 and a device that is not owned.
  for (const char* bad : {"3|3|9=8", "3|3|9=16", "nope=2"})
    EXPECT_EQ(Move("['']", "['']", "['" + std::string(bad) + "']"), Refused({bad})) << bad;
}

INSTANTIATE_TEST_SUITE_P(Transports, DevicePlaceScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
