/*
 * Opens weapon boxes through the OpenBox script, over the embedded backend and over HTTP, and
 * follows each one from the price taken to the weapon stored. The weapon's key carries its row and
 * quality, so the key is split and compared with the weapon data. A repeated request id must
 * neither charge nor grant again.
 */
#include <set>

#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

constexpr int kDiamond = 20;

using WeaponBoxTest = TransportScriptsTest;

// Keeps empty fields: "a||b" gives three, and a key without a bar gives one.
std::vector<std::string> Split(const std::string& key) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t bar; (bar = key.find('|', from)) != std::string::npos; from = bar + 1)
    out.push_back(key.substr(from, bar - from));
  out.push_back(key.substr(from));
  return out;
}

TEST_P(WeaponBoxTest, ABoxTakesItsPriceAndGivesOneStoredWeaponOnce) {
  struct Case {
    const char* line;
    int price;
  } cases[] = {{"999", 70}, {"998", 190}};
  std::set<std::string> keys;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Exactly the price is held, so a correct charge leaves 0.
    SetCount(kDiamond, c.price);
    const std::string request = std::string("wb-") + c.line;
    const Json reward = Answer("OpenBox", {{"rc_boxLine", c.line}}, request);
    ASSERT_TRUE(reward.is_object()) << reward;
    EXPECT_EQ(reward["item"], Json::array());
    ASSERT_EQ(reward["weapon"].size(), 1u);
    const std::string key = reward["weapon"][0]["weaKey"];
    const Json& weapon = reward["weapon"][0]["weaData"];
    const auto fields = Split(key);
    ASSERT_EQ(fields.size(), 3u) << key;
    const int quality = std::stoi(fields[1]);
    EXPECT_GE(quality, std::string(c.line) == "999" ? 2 : 3);
    EXPECT_LE(quality, 4);
    EXPECT_EQ(weapon["weaLine"], std::stoi(fields[0]));
    EXPECT_EQ(weapon["level"], 1);
    EXPECT_EQ(weapon["location"], "bag");
    int entries = 0;
    // Members with a '+' in their name number one less than the quality: a quality 3 weapon has
    // two.
    for (auto it = weapon.begin(); it != weapon.end(); ++it) entries += it.key().find('+') != std::string::npos;
    EXPECT_EQ(entries, quality - 1) << weapon;
    EXPECT_EQ(Count(kDiamond), 0);
    EXPECT_TRUE(keys.insert(key).second) << "every weapon gets a key of its own";
    // The same request again: its first answer; nothing taken or given twice.
    SetCount(kDiamond, c.price);
    // The price is held again, so a second charge would be affordable and would show in the count.
    EXPECT_EQ(Answer("OpenBox", {{"rc_boxLine", c.line}}, request), reward);
    EXPECT_EQ(Count(kDiamond), c.price);
    // Element 1 of the answer holds the weapons by key.
    const Json stored = Answer("GetUserItems", {{"itemType", "all"}})[1];
    EXPECT_EQ(stored[key], weapon);
    WithBackend([&](LocalBackend& b) { EXPECT_EQ(grants::Recorded(b.db(), player_, request).size(), 1u); });
  }
}

TEST_P(WeaponBoxTest, AShortPriceAnswersZeroAndChangesNothing) {
  // One diamond short of the price of 70.
  SetCount(kDiamond, 69);
  EXPECT_EQ(Answer("OpenBox", {{"rc_boxLine", "999"}}), Json(0));
  EXPECT_EQ(Count(kDiamond), 69);
  EXPECT_EQ(Answer("GetUserItems", {{"itemType", "all"}})[1].size(), 4u) << "the new player's four weapons only";
}

INSTANTIATE_TEST_SUITE_P(Transports, WeaponBoxTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
