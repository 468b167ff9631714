/*
 * Drives the lock upload SetLockStatus and checks its effect in the database instead of in another
 * script's answer. Locks sends a list and returns the script's result, while Lock reads the lock
 * member from the stored JSON of a hero or weapon row. Each case runs once per transport named at
 * the bottom.
 */
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

// A new account owns heroes 16, 26, 0, 2 and the weapons "wea_<hero>".
class LockScriptsTest : public TransportScriptsTest {
 protected:
  Json Locks(const std::string& list) {
    const auto r = Call("SetLockStatus", {{"rc_lockArray", list}});
    EXPECT_TRUE(r.ok) << r.error.ErrorMessage;
    return r.data.value("FunctionResult", Json());
  }
  std::string Lock(const char* table, const char* column, const std::string& key, bool numeric) {
    std::string out = "<none>";
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare(std::string("SELECT data FROM ") + table + " WHERE player_id = ?1 AND " + column + " = ?2");
      if (numeric) s.BindAll(player_, static_cast<std::int64_t>(std::stoll(key)));
      else s.BindAll(player_, key);
      if (s.Step()) out = Json::parse(s.Text(0)).value("lock", "<unset>");
    });
    return out;
  }
};

TEST_P(LockScriptsTest, LocksAreStoredAndUnownedKeysSkipped) {
  // An entry reads kind=key=lock, with kind 0 for a hero and 1 for a weapon, so '0=16=1' locks
  // hero 16.
  EXPECT_EQ(Locks("['0=16=1','1=wea_26=1','0=5=1','1=nobody=1']"), "1");
  EXPECT_EQ(Lock("heroes", "ch_key", "16", true), "1");
  EXPECT_EQ(Lock("weapons", "wea_key", "wea_26", false), "1");
  EXPECT_EQ(Lock("heroes", "ch_key", "5", true), "<none>");
  EXPECT_EQ(Locks("['0=16=0']"), "1");
  EXPECT_EQ(Lock("heroes", "ch_key", "16", true), "0");
  EXPECT_EQ(Locks("['']"), "1");
}

TEST_P(LockScriptsTest, AMalformedEntryRefusesTheListAndChangesNothing) {
  // Two of these lists put a good entry for hero 16 after a bad one, so a lock that stays
  // "<unset>" shows that the whole list was dropped.
  for (const char* list : {"['2=16=1','0=16=1']", "['0=16=2']", "['0=x=1','0=16=1']", "['0=16']", "['1==1']"}) {
    SCOPED_TRACE(list);
    const auto r = Call("SetLockStatus", {{"rc_lockArray", list}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
    EXPECT_EQ(Lock("heroes", "ch_key", "16", true), "<unset>");
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, LockScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
