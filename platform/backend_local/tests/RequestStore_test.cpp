#include <gtest/gtest.h>

#include <string>

#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local {
namespace {

using testing::kNow;

// The answers kept for resends under their request ids, over both transports,
// with small bounds so the tests can pass them.
class RequestStoreTest : public testing::TransportScriptsTest {
 protected:
  void Configure(LocalBackendSettings& s) override {
    s.keptAnswersPerPlayer = 5;
    s.keptAnswerBytesPerPlayer = 100000;
  }
  std::int64_t Kept(const std::string& player = {}) {
    std::int64_t n = 0;
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare("SELECT COUNT(*) FROM requests WHERE player_id = ?1");
      s.BindAll(player.empty() ? player_ : player);
      s.Step();
      n = s.Int(0);
    });
    return n;
  }
  std::int64_t DatabaseBytes() {
    std::int64_t n = 0;
    WithBackend([&](LocalBackend& b) {
      b.db().Run("PRAGMA wal_checkpoint(TRUNCATE)");
      auto pages = b.db().Prepare("PRAGMA page_count");
      pages.Step();
      auto size = b.db().Prepare("PRAGMA page_size");
      size.Step();
      n = pages.Int(0) * size.Int(0);
    });
    return n;
  }
  // A call that changes stored state: one of item 47 spent for Normal line 0.
  Json Spend(const std::string& requestId) {
    return Answer("CheckTickets", {{"rc_modeID", "0"}, {"rc_difficulty", "1"}, {"rc_dataLine", "0"}}, requestId);
  }
};

TEST_P(RequestStoreTest, ReadsAreAnsweredButNotKept) {
  const std::int64_t before = DatabaseBytes();
  const int reads = 10000;
  for (int i = 0; i < reads; ++i) {
    const auto r = Call("GetUserItems", {{"itemType", "all"}}, "read-" + std::to_string(i));
    ASSERT_TRUE(r.ok && r.data.contains("FunctionResult")) << i;
  }
  EXPECT_EQ(Kept(), 0);
  const std::int64_t after = DatabaseBytes();
  RecordProperty("database_bytes_after_reads", std::to_string(after));
  EXPECT_LE(after - before, 64 * 1024) << before << " -> " << after;
  // A read resent under its id is answered afresh, with what holds now.
  SetCount(47, 7);
  const Json items = Answer("GetUserItems", {{"itemType", "all"}}, "read-0");
  EXPECT_NE(items.dump().find(R"({"item":"47","count":7})"), std::string::npos) << items.dump();
}

TEST_P(RequestStoreTest, ChangesAreKeptWithinTheirBoundsAndAgeOut) {
  SetCount(47, 100);
  EXPECT_EQ(Spend("spend-0"), Json(1));
  EXPECT_EQ(Spend("spend-0"), Json(1));
  EXPECT_EQ(Count(47), 99) << "a resent change applies once";
  for (int i = 1; i < 8; ++i) Spend("spend-" + std::to_string(i));
  EXPECT_EQ(Count(47), 92);
  EXPECT_EQ(Kept(), 4) << "past the bound the oldest go, down to three quarters of it";
  // The newest still answer their resends; the oldest is gone.
  Spend("spend-7");
  EXPECT_EQ(Count(47), 92);
  // Past the resend window another player's change clears the aged ones too.
  Advance(7 * 24 * 3600 + 1);
  const auto other = Exchange("LoginWithCustomID", {{"CustomId", "other"}, {"CreateAccount", true}});
  ASSERT_TRUE(other.ok);
  const std::string mine = ticket_;
  ticket_ = other.data["SessionTicket"];
  WithBackend([&](LocalBackend& b) {
    items::AddCount(b.db(), other.data["PlayFabId"].get<std::string>(), 47, 1);
  });
  EXPECT_EQ(Spend("other-0"), Json(1));
  ticket_ = mine;
  EXPECT_EQ(Kept(), 0) << "aged out without a login of their player";
  EXPECT_EQ(Kept(other.data["PlayFabId"]), 1);
}

INSTANTIATE_TEST_SUITE_P(Transports, RequestStoreTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local
