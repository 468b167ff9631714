#include <map>
#include <string>

#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

// A new account: heroes 16, 26, 0 and 2, each holding its weapon "wea_<hero>",
// and a bag weapon where a test puts one.
class WeaponPlaceScriptsTest : public TransportScriptsTest {
 protected:
  Json Place(const std::string& places, const std::string& levels = "['']", const std::string& requestId = {}) {
    const auto r = Call("ChangeWeaponLvAndLocation", {{"rc_locationArray", places}, {"rc_levelArray", levels}},
                        requestId);
    EXPECT_TRUE(r.ok) << r.error.ErrorMessage;
    const Json& v = r.data.value("FunctionResult", Json());
    // The weapon answers come as an object's JSON text, a refusal as "0".
    if (!v.is_string() || v.get<std::string>().rfind('{', 0) != 0) return v;
    const Json parsed = Json::parse(v.get<std::string>(), nullptr, false);
    return parsed.is_discarded() ? v : parsed;
  }
  // Weapon key to location, and hero key to weapon key ("" for none).
  std::map<std::string, std::string> Locations() {
    std::map<std::string, std::string> out;
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare("SELECT wea_key, data FROM weapons WHERE player_id = ?1");
      s.BindAll(player_);
      while (s.Step()) out[s.Text(0)] = Json::parse(s.Text(1)).value("location", "");
      auto h = b.db().Prepare("SELECT ch_key, data FROM heroes WHERE player_id = ?1");
      h.BindAll(player_);
      while (h.Step()) out["hero " + std::to_string(h.Int(0))] = Json::parse(h.Text(1)).value("weaponKey", "");
    });
    return out;
  }
};

TEST_P(WeaponPlaceScriptsTest, ASwapMovesBothWeaponsAndTheHeroesFollow) {
  PutBagWeapon("18|2|77");
  EXPECT_EQ(Place("['wea_16=-1','18|2|77=16']", "['']", "swap-1"), (Json{{"wea_16", "1"}, {"18|2|77", "1"}}));
  auto l = Locations();
  EXPECT_EQ(l["wea_16"], "bag");
  EXPECT_EQ(l["18|2|77"], "16");
  EXPECT_EQ(l["hero 16"], "18|2|77");
  EXPECT_EQ(Place("['wea_16=-1','18|2|77=16']", "['']", "swap-1"), (Json{{"wea_16", "1"}, {"18|2|77", "1"}}));
  EXPECT_EQ(Locations(), l) << "a repeated request changes nothing again";
  // Two heroes trading weapons: each holds one all along.
  EXPECT_EQ(Place("['wea_26=16','18|2|77=26']"), (Json{{"wea_26", "1"}, {"18|2|77", "1"}}));
  l = Locations();
  EXPECT_EQ(l["hero 16"], "wea_26");
  EXPECT_EQ(l["hero 26"], "18|2|77");
}

TEST_P(WeaponPlaceScriptsTest, APlaceThePlayerCouldNotMakeIsRefusedAndTheOthersApply) {
  PutBagWeapon("18|2|77");
  const auto before = Locations();
  struct Case {
    const char* list;
    Json answer;
  } cases[] = {
      {"['wea_26=16']", {{"refused", {"wea_26=16"}}}},                // hero 16 would hold two weapons
      {"['wea_16=5']", {{"refused", {"wea_16=5"}}}},                  // a hero not owned
      {"['wea_16=-1']", {{"refused", {"wea_16=-1"}}}},                // hero 16 would hold none
      // The swap's new weapon is not owned: its old one stays on the hero.
      {"['wea_16=-1','nope=16']", {{"refused", {"wea_16=-1", "nope=16"}}}},
      // Hero 26's weapon may not leave it unarmed, so hero 16 keeps its own.
      {"['wea_16=-1','wea_26=16']", {{"refused", {"wea_16=-1", "wea_26=16"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(Place(c.list), c.answer);
    EXPECT_EQ(Locations(), before) << "nothing changed";
  }
  EXPECT_EQ(Place("['nope=16','wea_16=-1','18|2|77=16']"),
            (Json{{"wea_16", "1"}, {"18|2|77", "1"}, {"refused", {"nope=16"}}}))
      << "a weapon not owned beside a good swap";
  auto after = Locations();
  EXPECT_EQ(after["wea_16"], "bag") << "the good entries applied";
  EXPECT_EQ(after["hero 16"], "18|2|77");
  after["wea_16"] = before.at("wea_16");
  after["18|2|77"] = before.at("18|2|77");
  after["hero 16"] = before.at("hero 16");
  EXPECT_EQ(after, before) << "nothing else changed";
  const auto swapped = Locations();
  EXPECT_EQ(Place("['18|2|77=16']", "['18|2|77=2']"), (Json{{"18|2|77", "1"}, {"refused", {"18|2|77=2"}}}))
      << "levels are not raised here";
  EXPECT_EQ(Locations(), swapped);
  for (const char* bad : {"['wea_16']", "['wea_16=x']", "['=16']", "['wea_16=-2']"}) {
    SCOPED_TRACE(bad);
    const auto r = Call("ChangeWeaponLvAndLocation", {{"rc_locationArray", bad}, {"rc_levelArray", "['']"}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, WeaponPlaceScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
