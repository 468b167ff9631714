#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>

#include "engine/tests/EngineFixture.h"
#include "platform/ads/AdService.h"
#include "platform/ads/ViewReport.h"
#include "platform/backend/HttpTransport.h"
#include "platform/crypto/OwnerKeyFile.h"
#include "platform/backend_local/EmbeddedTransport.h"
#include "platform/backend_local/LocalBackendServer.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/tests/ScriptsFixture.h"

namespace platform::local::testing {

// The cloud scripts for a new account (item 1: 2000, item 20: 200, item 47: 5),
// over the embedded backend or the HTTP server: the parameter names the transport.
class TransportScriptsTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LocalBackendSettings s = TestSettings(root_, TablesFolder());
    s.fastClients = FastClients();
    Configure(s);
    auto clock = [this](LocalBackend& b) { return b.clock = [this] { return now_.load(); }, 0; };
    if (std::string(GetParam()) == "http") {
      server_ = std::make_unique<LocalBackendServer>(s);
      const int port = server_->Start("127.0.0.1", 0);
      ASSERT_GT(port, 0);
      server_->WithBackend(clock);
      transport_ = std::make_unique<backend::HttpTransport>("127.0.0.1", port, 10.0f);
    } else {
      auto e = std::make_unique<EmbeddedTransport>(s);
      embedded_ = &e->backend();
      clock(*embedded_);
      transport_ = std::move(e);
    }
    const auto login = Exchange("LoginWithCustomID", {{"CustomId", "xh"}, {"CreateAccount", true}});
    ASSERT_TRUE(login.ok) << login.error.ErrorMessage;
    ticket_ = login.data["SessionTicket"];
    player_ = login.data["PlayFabId"];
  }
  void TearDown() override {
    transport_.reset();
    server_.reset();
    EngineTest::TearDown();
  }
  // The tables the backend reads; the game's own unless a test changes them.
  virtual std::string TablesFolder() { return SourceTables(); }
  // Results are not held to their battles' length unless a test says so.
  virtual bool FastClients() { return true; }
  // Settings a test changes before the backend starts.
  virtual void Configure(LocalBackendSettings&) {}
  // Moves the server clock (it stands at kNow unless a test moves it).
  void SetNow(std::int64_t t) { now_ = t; }
  void Advance(std::int64_t seconds) { now_ += seconds; }
  std::int64_t Now() const { return now_; }
  // The clock moved on, with a fresh session for the player (one lasts a day).
  void Later(std::int64_t seconds) {
    Advance(seconds);
    const auto login = Exchange("LoginWithCustomID", {{"CustomId", "xh"}});
    ASSERT_TRUE(login.ok) << login.error.ErrorMessage;
    ticket_ = login.data["SessionTicket"];
  }

  backend::Reply Exchange(const std::string& api, const Json& body) {
    std::promise<backend::Reply> reply;
    transport_->Exchange(api, ticket_, body, [&](backend::Reply r) { reply.set_value(std::move(r)); });
    return reply.get_future().get();
  }
  backend::Reply Call(const std::string& name, const Json& args, const std::string& requestId = {}) {
    Json body = {{"FunctionName", name}, {"FunctionParameter", args}};
    if (!requestId.empty()) body["RequestId"] = requestId;
    return Exchange("ExecuteCloudScript", body);
  }
  // The decoded result of a call that must succeed; null when it has none.
  Json Answer(const std::string& name, const Json& args, const std::string& requestId = {}) {
    const auto r = Call(name, args, requestId);
    EXPECT_TRUE(r.ok) << name << ": " << r.error.ErrorMessage;
    if (!r.data.contains("FunctionResult")) return nullptr;
    const Json& v = r.data["FunctionResult"];
    if (!v.is_string()) return v;
    const Json parsed = Json::parse(v.get<std::string>(), nullptr, false);
    return parsed.is_discarded() ? v : parsed;
  }
  template <class F>
  void WithBackend(F&& f) {
    if (server_) server_->WithBackend([&](LocalBackend& b) { return f(b), 0; });
    else f(*embedded_);
  }
  // A stored record of the player, read and written past the scripts.
  Json Record(const std::string& name) {
    Json out;
    WithBackend([&](LocalBackend& b) { out = records::Get(b.db(), player_, name).value_or(Json()); });
    return out;
  }
  void PutRecord(const std::string& name, const Json& v) {
    WithBackend([&](LocalBackend& b) { records::Put(b.db(), player_, name, v); });
  }
  std::int64_t Count(int item) {
    std::int64_t n = 0;
    WithBackend([&](LocalBackend& b) { n = items::Count(b.db(), player_, item); });
    return n;
  }
  void SetCount(int item, std::int64_t n) {
    WithBackend([&](LocalBackend& b) { items::AddCount(b.db(), player_, item, n - items::Count(b.db(), player_, item)); });
  }
  // Levels "diff|from" to "diff|to" recorded as cleared, bypassing the scripts.
  void Clear(const std::string& diff, int from, int to) {
    WithBackend([&](LocalBackend& b) {
      for (int n = from; n <= to; ++n)
        b.db().Prepare("INSERT OR IGNORE INTO levels(player_id, level_id, stars) VALUES(?1, ?2, 0)")
            .BindAll(player_, diff + "|" + std::to_string(n))
            .Run();
    });
  }
  // The cleared levels in the order they were recorded, each followed by " ".
  std::string Levels() {
    std::string out;
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare("SELECT level_id FROM levels WHERE player_id = ?1 ORDER BY rowid");
      s.BindAll(player_);
      while (s.Step()) out += s.Text(0) + " ";
    });
    return out;
  }
  // The stored record of a hero; null when the player does not own it.
  Json StoredHero(int chKey) {
    Json hero;
    WithBackend([&](LocalBackend& b) {
      auto s = b.db().Prepare("SELECT data FROM heroes WHERE player_id = ?1 AND ch_key = ?2");
      s.BindAll(player_, chKey);
      if (s.Step()) hero = Json::parse(s.Text(0));
    });
    return hero;
  }
  // Overwrites members of a stored hero record, bypassing the scripts.
  void PatchHero(int chKey, const Json& members) {
    Json hero = StoredHero(chKey);
    hero.update(members);
    WithBackend([&](LocalBackend& b) {
      b.db().Prepare("UPDATE heroes SET data = ?3 WHERE player_id = ?1 AND ch_key = ?2")
          .BindAll(player_, chKey, hero.dump())
          .Run();
    });
  }
  // A weapon of row 18 in the player's bag, bypassing the scripts.
  void PutBagWeapon(const std::string& weaKey) {
    const Json data = {{"weaLine", 18}, {"level", 1}, {"location", "bag"}, {"lock", "0"}};
    WithBackend([&](LocalBackend& b) {
      b.db().Prepare("INSERT INTO weapons(player_id, wea_key, data) VALUES(?1, ?2, ?3)")
          .BindAll(player_, weaKey, data.dump())
          .Run();
    });
  }
  Json Report(const std::string& list) { return Answer("UpLoadCoins", {{"rc_coinArr", list}}); }
  // A rewarded video watched to its end, reported as the ads stand-in does; true once recorded.
  bool RecordAdView(const std::string& viewId, const std::string& player = {}, std::int64_t time = kNow) {
    ads::AdService::Get().SetKeyPath((root_ / "ads.key").string());
    const auto seed = OwnerKeyFile::Key(ads::AdService::Get().keyPath());
    const auto view = ads::ViewReport{player.empty() ? player_ : player, viewId, time}.Sign(*seed);
    const auto r = Exchange("ReportAdView", {{"View", *view}});
    return r.ok && r.data.value("Recorded", false);
  }

  std::atomic<std::int64_t> now_{kNow};
  std::unique_ptr<backend::Transport> transport_;
  std::unique_ptr<LocalBackendServer> server_;
  LocalBackend* embedded_ = nullptr;
  std::string ticket_, player_;
};

// The answer list of item records [{"item": "id", "count": n}, ...].
inline Json Records(std::initializer_list<std::pair<int, int>> items) {
  Json out = Json::array();
  for (const auto& [item, count] : items) out.push_back(Json{{"item", std::to_string(item)}, {"count", count}});
  return out;
}

}  // namespace platform::local::testing
