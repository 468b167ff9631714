#pragma once
#include <string>

#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {

// The level results and ticket spends of the lobby modes, over both transports.
class LevelScriptsTest : public TransportScriptsTest {
 protected:
  // Everything a level result may change: clears, the counts it grants or
  // spends, attempts, day plays, the random source and the grant ledger.
  std::string State() {
    std::string out = Levels();
    for (int item : {1, 2, 4, 10, 13, 14, 15, 18, 19, 20, 46, 47}) out += std::to_string(Count(item)) + " ";
    WithBackend([&](LocalBackend& b) {
      for (const char* r : {"attempts.normal", "attempts.chongTu", "attempts.pata", "attempts.jinJi", "attempts.season",
                            "attempts.challenge", "attempts.bossFight", "day", "challengeAd", "random"})
        out += records::Get(b.db(), player_, r).value_or(Json()).dump() + " ";
      auto s = b.db().Prepare("SELECT COUNT(*) FROM grant_ledger WHERE player_id = ?1");
      s.BindAll(player_);
      s.Step();
      out += std::to_string(s.Int(0));
    });
    return out;
  }
  void PutRecord(const std::string& name, const Json& value) {
    WithBackend([&](LocalBackend& b) { records::Put(b.db(), player_, name, value); });
  }
  Json GetRecord(const std::string& name) {
    Json out;
    WithBackend([&](LocalBackend& b) { out = records::Get(b.db(), player_, name).value_or(Json()); });
    return out;
  }
  // A mode's record in the day state the client loads.
  Json DayRecord(const std::string& name) {
    const Json day = GetRecord("day");
    return day.is_object() && day.contains("saveTime") ? day["saveTime"].value(name, Json()) : Json();
  }
  void PutDayRecord(const std::string& name, const Json& value) {
    Json day = GetRecord("day");
    if (!day.is_object()) day = Json::object();
    day["saveTime"][name] = value;
    PutRecord("day", day);
  }
  Json Tickets(int mode, int diff, int line, const std::string& requestId = {}) {
    return Answer("CheckTickets", {{"rc_modeID", std::to_string(mode)}, {"rc_difficulty", std::to_string(diff)},
                                   {"rc_dataLine", std::to_string(line)}},
                  requestId);
  }
  // Moves the server clock and logs in again (the session may have expired).
  void SetClock(std::int64_t now) {
    WithBackend([&](LocalBackend& b) { b.clock = [now] { return now; }; });
    const auto login = Exchange("LoginWithCustomID", {{"CustomId", "xh"}});
    ASSERT_TRUE(login.ok) << login.error.ErrorMessage;
    ticket_ = login.data["SessionTicket"];
  }
};

}  // namespace platform::local::testing
