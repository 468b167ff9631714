/*
 * Follows a season's end from the ranking to the payout. The tests put clears and rivals into the
 * database, run EndSeason on the backend, read the result the caller gets through GetDay and
 * settle it with a script call that grants diamonds and devices. Clears have to be in place before
 * End, and Settle finds something to pay only after it. A result waits in the database until it is
 * settled, and further ends in the meantime leave it as it is.
 */
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/SeasonEnd.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

// The Season's end over both transports: the caller "xh" and other players with
// Season clears, the result "GetDay" reports and its one settlement.
class SeasonEndScriptsTest : public TransportScriptsTest {
 protected:
  // Another account with Season layers 0..best cleared, on the board at `at`.
  void Rival(const std::string& id, int best, std::int64_t at) {
    // The rows are written directly, so a rival needs no login and the caller's ticket stays in
    // use.
    WithBackend([&](LocalBackend& b) {
      b.db().Prepare("INSERT INTO accounts(player_id, title_id, created) VALUES(?1, '', '')").BindAll(id).Run();
      for (int n = 0; n <= best; ++n)
        b.db().Prepare("INSERT INTO levels(player_id, level_id, stars) VALUES(?1, ?2, 3)")
            .BindAll(id, "1|" + std::to_string(50000 + n))
            .Run();
      // The score is the number of layers, one more than the best layer's number: best 4 clears
      // 1|50000 to 1|50004 and scores 5. Of equal scores the smaller "at" ranks first.
      records::Put(b.db(), id, "rank.Rank_Season", Json{{"score", best + 1}, {"at", at}});
    });
  }
  void OwnDevice(const std::string& key) {
    WithBackend([&](LocalBackend& b) {
      b.db().Prepare("INSERT INTO devices(player_id, dev_key, data) VALUES(?1, ?2, ?3)")
          .BindAll(player_, key, Json{{"_float1", 1}, {"level", 1}, {"location", "bag"}}.dump())
          .Run();
    });
  }
  // Ending a season is not a script call here: it runs on the backend itself and covers all
  // players at once, not just the caller.
  seasonend::Outcome End() {
    seasonend::Outcome o;
    WithBackend([&](LocalBackend& b) { o = seasonend::EndSeason(b); });
    return o;
  }
  Json Reported() {
    const Json day = Answer("GetDay", {{"rc_get", "get"}});
    // Without a result to report the key is absent, and the null given instead is what the tests
    // check with is_null.
    return day["dailyPackage"]["saveTime"]["season"].value("seasonOver", Json());
  }
  // A fixed request id makes a second call a resend of the first; without one, each call in these
  // tests counts as new.
  Json Settle(const std::string& requestId = {}) { return Answer("SeasonOverGetAndReturnItem", {{"rc_set", "get"}}, requestId); }
  std::vector<std::string> Devices() {
    std::vector<std::string> out;
    WithBackend([&](LocalBackend& b) {
      // Sorted by key, so the comparison with a fixed list does not depend on the order of the
      // grants.
      auto s = b.db().Prepare("SELECT dev_key FROM devices WHERE player_id = ?1 ORDER BY dev_key");
      s.BindAll(player_);
      while (s.Step()) out.push_back(s.Text(0));
    });
    return out;
  }
};

TEST_P(SeasonEndScriptsTest, ThirdPlaceGetsItsBandOnceAndGetDayStopsReportingIt) {
  EXPECT_TRUE(Reported().is_null()) << "no season ended yet";
  EXPECT_EQ(Settle(), 0);
  Clear("1", 50000, 50004);
  // Places count from 0: rival-a with layer 9 takes 0, rival-b 1 and the caller 2, which is the
  // third place.
  Rival("rival-a", 9, 100);
  Rival("rival-b", 4, 50);  // the same layer, earlier on the board
  OwnDevice("0|4|7");
  OwnDevice("1|3|8");
  const std::int64_t diamonds = Count(20);
  EXPECT_EQ(End().recorded, 3);
  const Json result = Reported();
  // The result only announces the reward: the device key is already chosen, but neither it nor the
  // 400 diamonds are granted yet.
  EXPECT_EQ(result, Json::parse(R"({"higherLayer":4,"myRank":2,"rankReward":400,"haveQ4Device":1,
                                   "deviceReward":["5|4|2000000"]})"));
  EXPECT_EQ(Count(20), diamonds) << "nothing granted before the settlement";
  const Json settled = Settle("season-1");
  ASSERT_TRUE(settled.contains("deviceHas")) << settled.dump();
  ASSERT_EQ(settled["deviceHas"].size(), 1u);
  const Json& att = settled["deviceHas"]["5|4|2000000"];
  EXPECT_EQ(att["level"], 1);
  EXPECT_TRUE(att.contains("_float1") && att.contains("_float2") && att.contains("_oneFloat1Att"));
  EXPECT_EQ(Count(20), diamonds + 400);
  // The two devices owned before stay, and the new one has exactly the key that was reported.
  EXPECT_EQ(Devices(), (std::vector<std::string>{"0|4|7", "1|3|8", "5|4|2000000"}));
  // A lost answer's resend gets its first answer; a new call gets "0"; nothing twice.
  EXPECT_EQ(Settle("season-1"), settled);
  EXPECT_EQ(Settle(), 0);
  EXPECT_TRUE(Reported().is_null());
  EXPECT_EQ(Count(20), diamonds + 400);
  EXPECT_EQ(Devices().size(), 3u);
}

TEST_P(SeasonEndScriptsTest, MalformedCallsAreRefusedAndAnUnsettledResultIsKept) {
  Clear("1", 50000, 50000);
  EXPECT_EQ(End().recorded, 1);
  const Json first = Reported();
  EXPECT_EQ(first["myRank"], 0);
  EXPECT_EQ(first["rankReward"], 1000);
  EXPECT_EQ(first["deviceReward"], Json::parse(R"(["0|4|2000000","2|4|2000000","4|4|2000000"])"));
  const std::int64_t diamonds = Count(20);
  // The argument is missing, has another text, or is a number instead of a text. All three must
  // fail before anything is settled, which the comparison with the first result further down
  // confirms.
  for (const Json& args : {Json::object(), Json{{"rc_set", "set"}}, Json{{"rc_set", 1}}}) {
    SCOPED_TRACE(args.dump());
    const auto r = Call("SeasonOverGetAndReturnItem", args);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
  }
  // A better layer since: the next end keeps the unsettled result.
  Clear("1", 50001, 50003);
  const auto again = End();
  // The player counts as kept and not as recorded, so the result still shows layer 0 although
  // layer 3 is reached by now.
  EXPECT_EQ(again.recorded, 0);
  EXPECT_EQ(again.kept, 1);
  EXPECT_EQ(Reported(), first);
  EXPECT_EQ(Count(20), diamonds);
  // A planned key owned meanwhile: the device comes under a fresh serial.
  OwnDevice("2|4|2000000");
  const Json settled = Settle();
  EXPECT_EQ(settled["deviceHas"].size(), 3u);
  // Serial 2000000 of this kind is taken, so the grant moves on to 2000001 and the owned device is
  // not overwritten.
  EXPECT_TRUE(settled["deviceHas"].contains("2|4|2000001")) << settled.dump();
  EXPECT_EQ(Count(20), diamonds + 1000);
  // Settled: the next end gives a new result from the layer now reached.
  End();
  // The end that kept the old result also left the clears made since, or layer 3 could not appear
  // here.
  EXPECT_EQ(Reported()["higherLayer"], 3);
}

TEST_P(SeasonEndScriptsTest, PlacesFromTheThousandthOnAreUnranked) {
  WithBackend([&](LocalBackend& b) {
    // One transaction for the 2000 inserts; SQLite would otherwise commit each of them on its own.
    b.db().Transaction([&] {
      for (int i = 0; i < 1000; ++i) {
        const std::string id = "r" + std::to_string(i);
        b.db().Prepare("INSERT INTO accounts(player_id, title_id, created) VALUES(?1, '', '')").BindAll(id).Run();
        b.db().Prepare("INSERT INTO levels(player_id, level_id, stars) VALUES(?1, '1|50001', 3)").BindAll(id).Run();
      }
      return 0;
    });
  });
  // The caller has layer 0 and the thousand others layer 1, so all of them stand ahead and the
  // caller's place, counted from 0, is 1000.
  Clear("1", 50000, 50000);
  EXPECT_EQ(End().recorded, 1001);
  const Json result = Reported();
  EXPECT_EQ(result["myRank"], -1);
  EXPECT_EQ(result["higherLayer"], 0);
  EXPECT_EQ(result["rankReward"], 0) << "the 201+ band gives no diamonds";
  EXPECT_EQ(result["deviceReward"], Json::array());
  // An empty reward is still a settlement: it answers an empty "deviceHas", while a call with
  // nothing to settle answers 0.
  EXPECT_EQ(Settle(), Json::parse(R"({"deviceHas":{}})"));
}

TEST_P(SeasonEndScriptsTest, AnEndSettlesTheSeasonOnceAndTheNextStartsFromNone) {
  Clear("1", 50000, 50000);
  // Clear is paired with a board entry, so the test can see that the end removes both the clears
  // and the entry.
  WithBackend([&](LocalBackend& b) { records::Put(b.db(), player_, "rank.Rank_Season", Json{{"score", 1}, {"at", 1}}); });
  const std::int64_t diamonds = Count(20);
  EXPECT_EQ(End().recorded, 1);
  EXPECT_EQ(Settle()["deviceHas"].size(), 3u);
  EXPECT_EQ(Count(20), diamonds + 1000);
  EXPECT_EQ(Levels().find("1|50000"), std::string::npos) << "the season's clears went with it";
  EXPECT_TRUE(Answer("GetPlayFabRankData", {{"rc_rankName", "Rank_Season"}})["data"]["Leaderboard"].empty());
  // Two more ends without a new clear pay nothing more.
  for (int i = 0; i < 2; ++i) {
    // The clears were removed by the first end, so there is nobody left to record and nothing to
    // settle.
    EXPECT_EQ(End().recorded, 0);
    EXPECT_EQ(Settle(), 0);
  }
  EXPECT_EQ(Count(20), diamonds + 1000);
  EXPECT_EQ(Devices().size(), 3u);
  // The next season's first layer is layer 0 again.
  Clear("1", 50000, 50000);
  EXPECT_EQ(End().recorded, 1);
  EXPECT_EQ(Reported()["higherLayer"], 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, SeasonEndScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
