#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "platform/backend_local/JinJiEventServer.h"
#include "platform/backend_local/scripts/JinJiEvent.h"
#include "platform/backend_local/scripts/PlayerData.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/tests/LevelScriptsFixture.h"

namespace platform::local {
namespace {

using testing::kNow;
using testing::Records;
constexpr std::int64_t kMinute = 60;

// The demo event (assets/backend/jinji_event.json), started by the first call
// at kNow: point 3 at home, 7 a day away, 25 dead, 30 (big) 10081 minutes away.
class JinJiScriptsTest : public testing::LevelScriptsTest {
 protected:
  void TearDown() override {
    events_.reset();
    LevelScriptsTest::TearDown();
  }
  // The event state by GET, without a ticket: from varo-backend's own server,
  // or from the embedded backend's loopback server.
  engine::HttpRequest& Get(const std::string& path = jinji::kEventPath) {
    std::string base;
    if (server_) {
      base = "http://127.0.0.1:" + std::to_string(server_->port());
    } else {
      if (!events_) {
        events_ = std::make_unique<JinJiEventServer>(*embedded_);
        EXPECT_GT(events_->Start(), 0);
      }
      base = events_->baseUrl();
    }
    request_ = engine::Http::Get(base + path);
    for (int i = 0; i < 5000 && !request_->isDone(); ++i) {
      engine::Engine::Get().Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(request_->isDone());
    return *request_;
  }
  Json Event() {
    const auto& r = Get();
    EXPECT_EQ(r.responseCode(), 200) << r.data();
    return Json::parse(r.data(), nullptr, false);
  }
  static const Json& Point(const Json& event, int point) {
    for (const Json& m : event["mowu"])
      if (m["_point"] == point) return m;
    static const Json none;
    return none;
  }
  Json Win(int point, int line, int stars = 1, const std::string& requestId = {}) {
    SetCount(18, 10);
    EXPECT_EQ(Tickets(6, 1, line), Json(1));
    return Answer("SaveLevelJinJi", {{"rc_saveLevel", "1|" + std::to_string(60000 + line)},
                                     {"rc_saveLevelStar", stars},
                                     {"rc_monsterLevel", "1"},
                                     {"rc_enemyPoint", point}},
                  requestId);
  }
  Json JinJiDay() { return Answer("GetDay", {{"rc_get", "get"}})["dailyPackage"]["saveTime"]["jinjiMoWu"]; }

  std::unique_ptr<JinJiEventServer> events_;
  std::shared_ptr<engine::HttpRequest> request_;
};

TEST_P(JinJiScriptsTest, TheEventIsServedAsTheClientReadsItAndAdvancesAtTheServerClock) {
  Json event = Event();
  ASSERT_TRUE(event.is_object());
  // Point 3 arrived at the start: its damage came off the home once.
  EXPECT_EQ(event["home"], Json::parse(R"([{"_remainHp":9200,"_allHp":10000,"nextStartDate":"2024-05-17 12:00:00"}])"));
  ASSERT_EQ(event["mowu"].size(), 4u);
  EXPECT_EQ(Point(event, 3)["_remainMinutes"], 0);
  EXPECT_EQ(Point(event, 7)["_remainMinutes"], 1440);
  EXPECT_EQ(Point(event, 30)["_remainMinutes"], 10081);
  EXPECT_EQ(Point(event, 25)["_remainHp"], 0);
  EXPECT_EQ(Json::parse(Point(event, 25)["deadbox"].get<std::string>()), Json::parse(R"({"57":1,"1":4000})"));
  EXPECT_EQ(Json::parse(Point(event, 25)["rank"].get<std::string>())["DEMO-RIVAL-1"],
            Json::parse(R"({"allDamage":16000,"username":"Ironclad"})"));
  EXPECT_FALSE(Point(event, 7).contains("rank"));
  ASSERT_FALSE(event["rizhi"].empty());
  const Json arrival = event["rizhi"].back();
  EXPECT_EQ(arrival, Json::parse(R"({"_typeID":3,"username":"","_pointID":3,"_hit":300,"date":"2024-05-03 12:00:00"})"));
  EXPECT_EQ(event["rizhi"].size(), 5u);

  // A minute and a second later the far one still has 10080 minutes to walk, rounded up.
  SetClock(kNow + 61);
  EXPECT_EQ(Point(Event(), 30)["_remainMinutes"], 10080);
  // Point 7 arrives after a day: once, however often the state is read.
  SetClock(kNow + 1440 * kMinute);
  EXPECT_EQ(Event()["home"][0]["_remainHp"], 8800);
  event = Event();
  EXPECT_EQ(event["home"][0]["_remainHp"], 8800);
  EXPECT_EQ(Point(event, 7)["_remainMinutes"], 0);
  // The big one's arrival is logged as such; later a monster at home reads below 0.
  SetClock(kNow + 10082 * kMinute);
  event = Event();
  EXPECT_EQ(event["home"][0]["_remainHp"], 7800);
  ASSERT_FALSE(event["rizhi"].empty());
  EXPECT_EQ(event["rizhi"].back()["_typeID"], 4);
  EXPECT_EQ(Point(event, 3)["_remainMinutes"], -10082);

  // Only the event's path, by GET.
  EXPECT_EQ(Get("/release/JJ-GetData-165").responseCode(), 404);
}

TEST_P(JinJiScriptsTest, AWinStrikesTheLivingPointAwayFromHomeForThePlayer) {
  Event();
  WithBackend([&](LocalBackend& b) {
    b.db().Prepare("UPDATE accounts SET display_name = 'Hero' WHERE player_id = ?1").BindAll(player_).Run();
  });
  // Three stars claimed, one kept: a tenth of the point's hit points.
  Win(7, 1, 3);
  Json event = Event();
  EXPECT_EQ(Point(event, 7)["_remainHp"], 5400);
  EXPECT_EQ(Json::parse(Point(event, 7)["rank"].get<std::string>())[player_],
            Json::parse(R"({"allDamage":600,"username":"Hero"})"));
  ASSERT_FALSE(event["rizhi"].empty());
  EXPECT_EQ(event["rizhi"].back(),
            Json::parse(R"({"_typeID":0,"username":"Hero","_pointID":7,"_hit":600,"date":"2024-05-03 12:00:00"})"));

  // Not the point's line, a point at home, a dead one, none: the win is granted, no point struck.
  const std::string before = Event().dump();
  for (const auto& [point, line] : {std::pair{7, 0}, {3, 0}, {25, 3}, {4, 0}}) {
    SCOPED_TRACE(point);
    Win(point, line);
    EXPECT_NE(Levels().find("1|6000" + std::to_string(line)), std::string::npos);
  }
  EXPECT_EQ(Event().dump(), before);

  // No star still takes 1; the tenth win kills it, logged as its death.
  Win(7, 1, 0);
  EXPECT_EQ(Point(Event(), 7)["_remainHp"], 5399);
  for (int i = 0; i < 9; ++i) Win(7, 1);
  event = Event();
  EXPECT_EQ(Point(event, 7)["_remainHp"], 0);
  EXPECT_EQ(Json::parse(Point(event, 7)["rank"].get<std::string>())[player_]["allDamage"], 6000);
  ASSERT_FALSE(event["rizhi"].empty());
  EXPECT_EQ(event["rizhi"].back()["_typeID"], 1);
  EXPECT_EQ(event["rizhi"].back()["_hit"], 599);
}

TEST_P(JinJiScriptsTest, TicketsCostTwentyDiamondsThenFiftyTimesTheDaysPurchases) {
  SetCount(20, 200);
  SetCount(18, 0);
  EXPECT_EQ(Answer("BuyJinJiCount", {{"rc_buy", "buy"}}, "b1"), Json(true));
  EXPECT_EQ(Answer("BuyJinJiCount", {{"rc_buy", "buy"}}, "b1"), Json(true));  // one purchase
  EXPECT_EQ(Count(20), 180);
  EXPECT_EQ(Count(18), 10);
  EXPECT_EQ(Answer("BuyJinJiCount", {{"rc_buy", "buy"}}), Json(true));  // 50
  EXPECT_EQ(Answer("BuyJinJiCount", {{"rc_buy", "buy"}}), Json(true));  // 100
  EXPECT_EQ(Count(20), 30);
  EXPECT_EQ(Count(18), 30);
  EXPECT_EQ(JinJiDay()["buyCount"], 3);

  // 150 due, 30 held: refused, nothing changed; so is a malformed record.
  const std::string before = State();
  EXPECT_EQ(Answer("BuyJinJiCount", {{"rc_buy", "buy"}}), Json(false));
  EXPECT_FALSE(Call("BuyJinJiCount", {{"rc_buy", "sell"}}).ok);
  EXPECT_FALSE(Call("BuyJinJiCount", Json::object()).ok);
  EXPECT_EQ(State(), before);

  // A new server day starts the prices again.
  SetClock(kNow + 86400);
  EXPECT_EQ(JinJiDay()["buyCount"], 0);
  EXPECT_EQ(Answer("BuyJinJiCount", {{"rc_buy", "buy"}}), Json(true));
  EXPECT_EQ(Count(20), 10);
}

TEST_P(JinJiScriptsTest, TheEndRewardIsGrantedOnceByTheBandsOfThePlayersPlaces) {
  Win(7, 1);  // band 30 to 59, the only player there
  EXPECT_EQ(Answer("GetJinJiEndReward", {{"rc_get", "get"}}), Json(0));  // "0": the event goes on
  // Points 7 and 30 reach home: no monster lives away from it.
  SetClock(kNow + 10081 * kMinute);
  const std::int64_t diamonds = Count(20), gold = Count(1);
  const Json got = Answer("GetJinJiEndReward", {{"rc_get", "get"}}, "e1");
  EXPECT_EQ(got, (Json{{"rank1_position", -1}, {"rank2_position", 0}, {"rank3_position", -1},
                       {"itemArr", Records({{20, 1000}, {1, 5000}})}}));
  EXPECT_EQ(Answer("GetJinJiEndReward", {{"rc_get", "get"}}, "e1"), got);  // its first answer
  EXPECT_EQ(Count(20), diamonds + 1000);
  EXPECT_EQ(Count(1), gold + 5000);
  EXPECT_EQ(JinJiDay()["rewardStatus"], -1);
  const std::string before = State();
  EXPECT_EQ(Answer("GetJinJiEndReward", {{"rc_get", "get"}}), Json(0));  // "0"
  EXPECT_FALSE(Call("GetJinJiEndReward", {{"rc_get", 1}}).ok);
  EXPECT_FALSE(Call("JinJiGetMonsterDeadBoxReward", {{"rc_got", "get"}}).ok);
  EXPECT_EQ(State(), before);
}

TEST_P(JinJiScriptsTest, ADeadPointsBoxGoesOnceToThePlayersItRanks) {
  EXPECT_EQ(Answer("JinJiGetMonsterDeadBoxReward", {{"rc_get", "get"}}), Json(0));  // "0": not ranked
  // The seasoned player helped to kill point 25; its boxes of 3 and 7 were claimed before.
  WithBackend([&](LocalBackend& b) { ASSERT_TRUE(playerdata::SeedPlayer(b, "xh")); });
  EXPECT_EQ(JinJiDay()["deadBoxRewardOverPoints"], Json::parse(R"({"3":1,"7":1})"));
  const std::int64_t gold = Count(1), items57 = Count(57);
  const Json got = Answer("JinJiGetMonsterDeadBoxReward", {{"rc_get", "get"}}, "d1");
  EXPECT_EQ(got, (Json{{"pointJs", {{"25", 1}}}, {"itemArr", Records({{57, 1}, {1, 4000}})}}));
  EXPECT_EQ(Answer("JinJiGetMonsterDeadBoxReward", {{"rc_get", "get"}}, "d1"), got);
  EXPECT_EQ(Count(1), gold + 4000);
  EXPECT_EQ(Count(57), items57 + 1);
  EXPECT_EQ(JinJiDay()["deadBoxRewardOverPoints"], Json::parse(R"({"3":1,"7":1,"25":1})"));
  const std::string before = State();
  EXPECT_EQ(Answer("JinJiGetMonsterDeadBoxReward", {{"rc_get", "get"}}), Json(0));  // "0"
  EXPECT_EQ(State(), before);
}

TEST_P(JinJiScriptsTest, WinsWriteTheBoardOfTheMonstersLevelBand) {
  Event();
  Win(3, 0);   // level 10, but at home: no damage
  Win(7, 1);   // level 35: a tenth of 6000
  Win(7, 1);
  Win(30, 4);  // level 70: a tenth of 30000
  const auto board = [&](const char* name) {
    return Answer("GetPlayFabRankData", {{"rc_rankName", name}})["data"]["Leaderboard"];
  };
  EXPECT_TRUE(board("Rank_JinJi_L").empty());
  ASSERT_EQ(board("Rank_JinJi_M").size(), 1u);
  EXPECT_EQ(board("Rank_JinJi_M")[0]["StatValue"], 1200) << "the band's damage adds up";
  EXPECT_EQ(board("Rank_JinJi_M")[0]["Profile"]["PlayerId"], player_);
  ASSERT_EQ(board("Rank_JinJi_H").size(), 1u);
  EXPECT_EQ(board("Rank_JinJi_H")[0]["StatValue"], 3000);
}

INSTANTIATE_TEST_SUITE_P(Transports, JinJiScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

// The event file: a changed one starts a new event with fresh claims; a bad
// one is logged and the stored event goes on.
class JinJiEventFileTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    file_ = root_ / "event.json";
    LocalBackendSettings s = testing::TestSettings(root_, testing::SourceTables());
    s.jinjiEventFile = file_.string();
    backend_ = std::make_unique<LocalBackend>(s);
    backend_->clock = [this] { return now_; };
  }
  void TearDown() override {
    backend_.reset();
    EngineTest::TearDown();
  }
  void Write(const std::string& text) { std::ofstream(file_, std::ios::trunc) << text; }
  Json Body() {
    const auto body = jinji::EventBody(*backend_);
    return body ? Json::parse(*body) : Json();
  }
  static std::string File(int homeHp) {
    return R"({"home":{"_allHp":100,"_remainHp":)" + std::to_string(homeHp) +
           R"(},"mowu":[{"_point":3,"_level":1,"_allHp":50,"_headID":1,"_dataLine":0,"_arriveMinutes":10,"_damage":7}]})";
  }
  std::unique_ptr<LocalBackend> backend_;
  std::filesystem::path file_;
  std::int64_t now_ = kNow;
};

TEST_F(JinJiEventFileTest, AChangedFileStartsANewEventAndABadOneKeepsTheStoredEvent) {
  EXPECT_EQ(Body(), Json());  // no file: no event, logged
  EXPECT_TRUE(engine::LogSink::Get().Contains("is missing"));
  Write(File(100));
  EXPECT_EQ(Body()["home"][0]["_remainHp"], 100);
  now_ += 10 * kMinute;
  EXPECT_EQ(Body()["home"][0]["_remainHp"], 93);
  for (const char* bad : {"", "[]", R"({"home":{"_allHp":0},"mowu":[]})", R"({"home":{"_allHp":5},"mowu":{}})"}) {
    SCOPED_TRACE(bad);
    Write(bad);
    EXPECT_EQ(Body()["home"][0]["_remainHp"], 93);
  }
  EXPECT_TRUE(engine::LogSink::Get().Contains("the stored event goes on"));
  // A player's claims belong to their event.
  const std::string player = "P1";
  const auto dayState = [&] {
    return backend_->db().Transaction([&] {
      CloudContext ctx{backend_->db(), *backend_, backend_->tables(), player, now_};
      return jinji::DayState(ctx);
    });
  };
  records::Put(backend_->db(), player, "day",
               Json{{"saveTime", {{"jinjiMoWu", {{"buyCount", 2}, {"playDay", now_ / 86400}, {"event", 1},
                                                 {"rewardStatus", -1}, {"deadBoxRewardOverPoints", {{"3", 1}}}}}}}});
  EXPECT_EQ(dayState(), Json::parse(R"({"buyCount":2,"rewardStatus":-1,"deadBoxRewardOverPoints":{"3":1}})"));
  // A new file: a new event, started now, with nothing claimed yet.
  Write(File(60));
  const Json fresh = Body();
  EXPECT_EQ(fresh["home"][0]["_remainHp"], 60);
  EXPECT_EQ(fresh["mowu"][0]["_remainMinutes"], 10);
  EXPECT_EQ(dayState(), Json::parse(R"({"buyCount":2,"rewardStatus":0,"deadBoxRewardOverPoints":{}})"));
}

TEST_F(JinJiEventFileTest, ARequestNoFrameAnswersFailsInsteadOfHanging) {
  Write(File(100));
  JinJiEventServer server(*backend_, 200);
  ASSERT_GT(server.Start(), 0);
  EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(server.port()));
  // The transfer advances, but no frame runs to answer it.
  auto request = engine::Http::Get(server.baseUrl() + jinji::kEventPath);
  for (int i = 0; i < 500 && request->responseCode() == 0; ++i) engine::Http::Pump(10);
  EXPECT_EQ(request->responseCode(), 503);
}

TEST(JinJiEventFile, AMalformedFileIsNamedAndGivesNoEvent) {
  const std::string monster = R"("_point":3,"_level":1,"_allHp":50,"_headID":1,"_dataLine":0,"_arriveMinutes":1,"_damage":7)";
  const struct {
    std::string text, why;
  } cases[] = {
      {"{", "not a JSON object"},
      {R"({"mowu":[]})", "home is not an object"},
      {R"({"home":{"_allHp":10,"_remainHp":11},"mowu":[]})", "home._remainHp is out of range"},
      {R"({"home":{"_allHp":10},"mowu":[{)" + monster + "},{" + monster + "}]}", "point taken before"},
      {R"({"home":{"_allHp":10},"mowu":[{)" + monster + R"(,"rank":{"a":{"allDamage":-1,"username":"x"}}}]})",
       "mowu[0].rank.a.allDamage is out of range"},
      {R"({"home":{"_allHp":10},"mowu":[],"rizhi":[{"_typeID":0,"_pointID":1}]})", "rizhi[0]._atMinute"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_FALSE(jinji::ReadEventFile(c.text, kNow, why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace platform::local
