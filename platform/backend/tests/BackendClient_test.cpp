/*
 * Drives the client end to end, through a transport into a local backend, and checks the results
 * that callers see. The parameterised fixture runs its cases over the embedded transport and over
 * HTTP to a loopback server, while Admin reaches the backend behind either one to prepare or
 * inspect it. Answers arrive in later frames, so a test makes its calls, lets Settle step the
 * engine, and only then reads the Outcome its callbacks filled. The second fixture covers the
 * default transport, raw wire errors and a fake server with misshapen answers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tests/EngineFixture.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/HttpTransport.h"
#include "platform/backend_local/EmbeddedTransport.h"
#include "platform/backend_local/LocalBackendServer.h"

namespace platform::backend {
namespace {

using local::CloudArgs;
using local::CloudContext;
using local::LocalBackend;

// The same cases against the embedded backend and the loopback server.
class BackendClientTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    local::LocalBackendSettings s;
    s.dataFolder = (root_ / "backend").string();
    s.passwordIterations = 1000;
    // Backend and client get the same title id, because most requests below leave theirs empty and
    // so use the client's. The "other title" case sends "T2" to see it refused.
    s.titleId = "T1";
    client().SetTitleId("T1");
    if (http()) {
      server_ = std::make_unique<local::LocalBackendServer>(s);
      // Port 0 asks the system for any free port; the transport then connects to the one Start
      // returned.
      int port = server_->Start("127.0.0.1", 0);
      ASSERT_GT(port, 0);
      client().SetTransport(std::make_unique<HttpTransport>("127.0.0.1", port, 5.0f));
    } else {
      auto t = std::make_unique<local::EmbeddedTransport>(s);
      // The raw pointer is taken before ownership moves to the client. It is good only while that
      // transport stays installed.
      embedded_ = t.get();
      client().SetTransport(std::move(t));
    }
    Admin([](LocalBackend& b) {
      // With a fixed clock, ban expiries and minute differences can be compared exactly. A test
      // moves time by replacing this function.
      b.clock = [] { return std::int64_t{1714737600}; };  // 2024-05-03 12:00:00
      b.scripts().Register("TestOne", [](CloudContext&, const CloudArgs&) { return local::answer::One(); });
      // Echoes its flag, so a test can tell an answer of false from no answer at all.
      b.scripts().Register("TestBool", [](CloudContext&, const CloudArgs& a) {
        return local::answer::Boolean(a.Bool("rc_flag"));
      });
      // Adds one of an item, then refuses when asked: the write must not stay.
      b.scripts().Register("TestAddItem", [](CloudContext& c, const CloudArgs& a) {
        const auto item = a.Int("rc_item", 1, 100000);
        c.db.Prepare("INSERT INTO items(player_id, item_id, count) VALUES(?1, ?2, 1) "
                     "ON CONFLICT(player_id, item_id) DO UPDATE SET count = count + 1")
            .BindAll(c.playerId, item)
            .Run();
        // "never" is the only accepted value, so "always" makes the script fail after its insert
        // has already run.
        if (a.Has("rc_refuse")) a.OneOf("rc_refuse", {"never"});
        // Reads the row back after the insert or update, so the answer is the new total: 1 on the
        // first call, 2 on the second.
        auto s = c.db.Prepare("SELECT count FROM items WHERE player_id = ?1 AND item_id = ?2");
        s.BindAll(c.playerId, item);
        s.Step();
        return local::answer::Number(s.Int(0));
      });
    });
  }
  void TearDown() override {
    // The transport goes before the server it talks to: destroying an HttpTransport joins its
    // worker, so no request is under way when the server is destroyed.
    client().SetTransport(nullptr);
    server_.reset();
    EngineTest::TearDown();
  }

  bool http() const { return std::string(GetParam()) == "http"; }
  static BackendClient& client() { return BackendClient::Get(); }

  // Runs fn on the backend behind the current transport. With a server it goes through
  // WithBackend, whose lambda returns a 0 that nobody reads. Whatever fn finds out must leave
  // through its captures, as in GoogleCode and ItemCount.
  template <class F>
  void Admin(F&& fn) {
    if (server_) server_->WithBackend([&](LocalBackend& b) { fn(b); return 0; });
    else fn(embedded_->backend());
  }
  // A server auth code from the Google sign-in stand-in, as after a sign-in with that account.
  std::string GoogleCode(const std::string& googleId) {
    std::string code;
    // The code is issued at the backend's own clock, which the fixture has fixed, not at wall
    // time.
    Admin([&](LocalBackend& b) { code = b.google().IssueCode(googleId, b.clock()); });
    return code;
  }
  std::int64_t ItemCount(int item) {
    std::int64_t n = 0;
    Admin([&](LocalBackend& b) {
      // Adds up the item over all players. SUM over no rows is NULL, which COALESCE turns into 0,
      // so an item nobody holds counts as 0.
      auto s = b.db().Prepare("SELECT COALESCE(SUM(count), 0) FROM items WHERE item_id = ?1");
      s.Bind(1, item);
      s.Step();
      n = s.Int(0);
    });
    return n;
  }

  // Steps frames until every call has been answered; over http each frame first
  // waits for an answer in flight (the loopback answers in wall time).
  void Settle() {
    // The limit is about 167 seconds of engine time at 60 steps a second; a 2-second delay takes
    // some 120 steps. The step comes before the check, so callbacks run even when the answer is
    // already waiting.
    for (int i = 0; i < 10000; ++i) {
      engine::Engine::Get().Step(1.0f / 60.0f);
      if (client().InFlight() == 0) return;
      if (http()) client().WaitForAnswer(std::chrono::seconds(10));
    }
    FAIL() << "calls still in flight";
  }

  // Outcome of one call: its error message, or "" on success.
  struct Outcome {
    // Needed besides the error text, which is empty both after a success and before any answer.
    bool done = false;
    std::string error;
    // The whole error, for tests that look at the ban reasons.
    BackendError detail;
  };
  // The callback keeps a reference to the outcome, so the outcome must live until the call is
  // answered: settle before it leaves scope.
  ErrorCallback Into(Outcome& o) {
    return [&o](const BackendError& e) {
      o.done = true;
      o.error = e.ErrorMessage;
      o.detail = e;
    };
  }
  // Leaves the error text alone, so it stays empty on success. Without an out pointer R cannot be
  // deduced, hence calls such as Ok<LoginResult>(o).
  template <class R>
  ResultCallback<R> Ok(Outcome& o, R* out = nullptr) {
    return [&o, out](const R& r) {
      o.done = true;
      if (out) *out = r;
    };
  }

  // Logs in with this custom id, creating the account when it is new. The client then acts as this
  // player, so a second Guest call switches the session.
  LoginResult Guest(const std::string& id) {
    Outcome o;
    LoginResult r;
    client().LoginWithCustomID({id, true, ""}, Ok(o, &r), Into(o));
    Settle();
    EXPECT_EQ(o.error, "");
    return r;
  }
  // Makes one script call and settles it. On success result is overwritten, with nullopt if the
  // function answered nothing; on an error it keeps its earlier value.
  Outcome Cloud(const std::string& name, Json args, std::optional<Json>* result = nullptr,
                const std::string& requestId = "") {
    Outcome o;
    ExecuteCloudScriptRequest req{name, std::move(args), true, requestId};
    client().ExecuteCloudScript(
        req,
        [&o, result](const ExecuteCloudScriptResult& r) {
          o.done = true;
          if (result) *result = r.FunctionResult;
        },
        Into(o));
    Settle();
    EXPECT_TRUE(o.done);
    return o;
  }

  // Only one of these two is set, according to the test parameter. Admin chooses by whether the
  // server exists.
  std::unique_ptr<local::LocalBackendServer> server_;
  local::EmbeddedTransport* embedded_ = nullptr;
};

TEST_P(BackendClientTest, RegistrationAndLoginsAnswerTheirExactMessages) {
  Outcome reg;
  RegisterPlayFabUserResult made;
  client().RegisterPlayFabUser({"ann@example.com", "secret1", "QPann0000001", ""}, Ok(reg, &made), Into(reg));
  Settle();
  // The cases below build on this account, so there is no point in going on without it.
  ASSERT_EQ(reg.error, "");
  EXPECT_FALSE(made.PlayFabId.empty());
  EXPECT_TRUE(client().IsClientLoggedIn());

  struct Case {
    const char* what;
    std::function<void(Outcome&)> call;
    const char* message;
  };
  // The calls are stored and run one by one in the loop, in this order and against the same
  // backend. The Google code is therefore issued just before the login that spends it.
  const Case cases[] = {
      {"register taken e-mail",
       [&](Outcome& o) {
         // The address differs from the registered one only in letter case and is still refused as
         // taken.
         client().RegisterPlayFabUser({"ANN@example.com", "secret2", "QPann0000002", ""},
                                      Ok<RegisterPlayFabUserResult>(o), Into(o));
       },
       errors::kEmailNotAvailable},
      {"register short password",
       [&](Outcome& o) {
         client().RegisterPlayFabUser({"bob@example.com", "12345", "", ""}, Ok<RegisterPlayFabUserResult>(o), Into(o));
       },
       errors::kInvalidParams},
      {"e-mail login", [&](Outcome& o) { client().LoginWithEmailAddress({"ann@example.com", "secret1", ""}, Ok<LoginResult>(o), Into(o)); }, ""},
      {"wrong password",
       [&](Outcome& o) { client().LoginWithEmailAddress({"ann@example.com", "secret9", ""}, Ok<LoginResult>(o), Into(o)); },
       errors::kInvalidEmailOrPassword},
      {"unknown e-mail",
       [&](Outcome& o) { client().LoginWithEmailAddress({"nobody@example.com", "secret1", ""}, Ok<LoginResult>(o), Into(o)); },
       errors::kUserNotFound},
      {"guest without creating",
       [&](Outcome& o) { client().LoginWithCustomID({"device-1", false, ""}, Ok<LoginResult>(o), Into(o)); },
       errors::kUserNotFound},
      {"other title",
       [&](Outcome& o) { client().LoginWithCustomID({"device-1", true, "T2"}, Ok<LoginResult>(o), Into(o)); },
       errors::kInvalidTitle},
      {"google creating", [&](Outcome& o) { client().LoginWithGoogleAccount({"", GoogleCode("g-42"), true}, Ok<LoginResult>(o), Into(o)); }, ""},
      {"google without code",
       [&](Outcome& o) { client().LoginWithGoogleAccount({"", "", true}, Ok<LoginResult>(o), Into(o)); },
       errors::kInvalidGoogleCode},
      {"recovery mail", [&](Outcome& o) { client().SendAccountRecoveryEmail({"ann@example.com", ""}, Ok<SendAccountRecoveryEmailResult>(o), Into(o)); }, ""},
      {"recovery mail unknown",
       [&](Outcome& o) { client().SendAccountRecoveryEmail({"x@example.com", ""}, Ok<SendAccountRecoveryEmailResult>(o), Into(o)); },
       errors::kUserNotFound},
  };
  for (const auto& c : cases) {
    Outcome o;
    c.call(o);
    Settle();
    EXPECT_TRUE(o.done) << c.what;
    EXPECT_EQ(o.error, c.message) << c.what;
  }
  // One mail is counted for the registered address: the refused request for the unknown address
  // adds nothing to it.
  Admin([](LocalBackend& b) { EXPECT_EQ(b.RecoveryMailsSent("ann@example.com"), 1); });
}

// Two guests in turn: the first claims an e-mail, a Google account and a display name, then the
// second tries to take the same ones.
TEST_P(BackendClientTest, GuestLoginsBindingLinksAndNames) {
  LoginResult first = Guest("device-A");
  EXPECT_TRUE(first.NewlyCreated);
  LoginResult again = Guest("device-A");
  EXPECT_FALSE(again.NewlyCreated);
  EXPECT_EQ(again.PlayFabId, first.PlayFabId);

  Outcome o1, o2, o3, o4, o5;
  client().AddUsernamePassword({"a@example.com", "secret1", "QPaaaaaaaaaa"}, Ok<AddUsernamePasswordResult>(o1), Into(o1));
  client().LinkGoogleAccount({GoogleCode("g-A"), false}, Ok<EmptyResult>(o2), Into(o2));
  client().UpdateUserTitleDisplayName({"Alice"}, Ok<UpdateUserTitleDisplayNameResult>(o3), Into(o3));
  Settle();
  // The joined text is empty only if none of the three calls reported an error.
  EXPECT_EQ(o1.error + o2.error + o3.error, "");
  // The address is a free one, so the refusal comes from the account already having an e-mail
  // bound.
  client().AddUsernamePassword({"a2@example.com", "secret1", ""}, Ok<AddUsernamePasswordResult>(o4), Into(o4));
  Settle();
  EXPECT_EQ(o4.error, errors::kAlreadyLinked);

  GetAccountInfoResult info;
  // An empty request asks about the logged-in player, here still the first guest.
  client().GetAccountInfo({}, Ok(o5, &info), Into(o5));
  Settle();
  EXPECT_EQ(info.AccountInfo.PlayFabId, first.PlayFabId);
  EXPECT_EQ(info.AccountInfo.Email, "a@example.com");
  EXPECT_EQ(info.AccountInfo.GoogleId, "g-A");
  EXPECT_FALSE(info.AccountInfo.FacebookId);
  // The display-name call only reserves the name; "SetUserName" puts it in effect.
  EXPECT_EQ(info.AccountInfo.DisplayName, "");

  // From here on the client acts as a second player, for whom the first one's e-mail, Google
  // account and name are taken.
  Guest("device-B");
  struct Case {
    std::function<void(Outcome&)> call;
    const char* message;
  };
  // The lower-case name collides with the first guest's, so a name that is merely reserved already
  // blocks others, whatever its letter case. Two characters are refused as invalid input, while a
  // space inside a name is accepted.
  const Case cases[] = {
      {[&](Outcome& o) { client().AddUsernamePassword({"a@example.com", "secret1", ""}, Ok<AddUsernamePasswordResult>(o), Into(o)); },
       errors::kEmailNotAvailable},
      {[&](Outcome& o) { client().LinkGoogleAccount({GoogleCode("g-A"), false}, Ok<EmptyResult>(o), Into(o)); }, errors::kLinkedToOther},
      {[&](Outcome& o) { client().UpdateUserTitleDisplayName({"alice"}, Ok<UpdateUserTitleDisplayNameResult>(o), Into(o)); },
       errors::kNameNotAvailable},
      {[&](Outcome& o) { client().UpdateUserTitleDisplayName({"Al"}, Ok<UpdateUserTitleDisplayNameResult>(o), Into(o)); },
       errors::kInvalidParams},
      {[&](Outcome& o) { client().UnlinkFacebookAccount(Ok<EmptyResult>(o), Into(o)); }, errors::kNotLinked},
      {[&](Outcome& o) { client().UpdateUserTitleDisplayName({"Bo b"}, Ok<UpdateUserTitleDisplayNameResult>(o), Into(o)); }, ""},
  };
  for (const auto& c : cases) {
    Outcome o;
    c.call(o);
    Settle();
    EXPECT_EQ(o.error, c.message);
  }
}

TEST_P(BackendClientTest, BannedAccountGetsReasonsAndExpiry) {
  LoginResult a = Guest("banned-1");
  LoginResult b = Guest("banned-2");
  Admin([&](LocalBackend& be) {
    // The expiry is one day, 86400 seconds, after the fixed clock, which the error must show as
    // 2024-05-04 12:00:00.
    be.BanPlayer(a.PlayFabId, "cheating", std::int64_t{1714737600 + 86400});
    // No expiry at all, so the reason should arrive with an empty list of texts.
    be.BanPlayer(b.PlayFabId, "abuse", std::nullopt);
    // Second 1000 lies far before the fixed clock, so this ban has lapsed.
    be.BanPlayer(b.PlayFabId, "expired", std::int64_t{1000});
  });
  Outcome o;
  client().LoginWithCustomID({"banned-1", false, ""}, Ok<LoginResult>(o), Into(o));
  Settle();
  EXPECT_EQ(o.error, errors::kBanned);
  ASSERT_EQ(o.detail.ErrorDetails.size(), 1u);
  EXPECT_EQ(o.detail.ErrorDetails[0].first, "cheating");
  EXPECT_EQ(o.detail.ErrorDetails[0].second, std::vector<std::string>{"2024-05-04 12:00:00"});

  // The session opened before the ban is refused too; a lapsed ban is not listed.
  Outcome s;
  // The client still holds the second guest's session: that login came last, and the refused login
  // above did not replace it. The reason checked below is therefore "abuse".
  client().GetTitleNews({}, Ok<GetTitleNewsResult>(s), Into(s));
  Settle();
  EXPECT_EQ(s.error, errors::kBanned);
  ASSERT_EQ(s.detail.ErrorDetails.size(), 1u);
  EXPECT_EQ(s.detail.ErrorDetails[0].first, "abuse");
  EXPECT_TRUE(s.detail.ErrorDetails[0].second.empty());
}

TEST_P(BackendClientTest, CloudScriptsAnswerEachKind) {
  Outcome none;
  // Sent before any login, so it must fail for lack of a session although the script and its
  // argument are good.
  client().ExecuteCloudScript({"GetSetTime", {{"rc_getSetTimeData", "getdiffer"}}, true, ""},
                              Ok<ExecuteCloudScriptResult>(none), Into(none));
  Settle();
  EXPECT_EQ(none.error, errors::kNotAuthenticated);

  Guest("scripts");
  Admin([](LocalBackend& b) { b.SetTitleData("exchangeRate", R"({"USD":1,"CNY":7.1})"); });
  std::optional<Json> r;
  EXPECT_EQ(Cloud("GetSetTime", {{"rc_getSetTimeData", "getdiffer"}}, &r).error, "");
  // Nothing has been saved for this player yet, and the difference then reads as 0.
  EXPECT_EQ(read::Object(r)["_differMinutes"], 0);
  EXPECT_EQ(Cloud("GetSetTime", {{"rc_getSetTimeData", "saveNow"}}, &r).error, "");
  // Saving answers nothing, which reaches the caller as a missing result and not as a JSON null.
  EXPECT_FALSE(r);
  // Moves the clock on by 125 minutes and 59 seconds. The expected answer is 125, so the spare
  // seconds are cut off and not rounded up.
  Admin([](LocalBackend& b) { b.clock = [] { return std::int64_t{1714737600 + 125 * 60 + 59}; }; });
  Cloud("GetSetTime", {{"rc_getSetTimeData", "getdiffer"}}, &r);
  EXPECT_EQ(read::Object(r)["_differMinutes"], 125);
  Cloud("GetExchangeRate", {{"rc_get", "get"}}, &r);
  // This script answers a text that itself holds JSON; read::Object below still gets an object out
  // of it.
  ASSERT_TRUE(r && r->is_string());
  EXPECT_EQ(read::Object(r)["CNY"], 7.1);
  Cloud("TestOne", Json::object(), &r);
  // The answer is the text "1", not the number.
  EXPECT_EQ(r, Json("1"));
  Cloud("TestBool", {{"rc_flag", false}}, &r);
  EXPECT_EQ(r, Json(false));
  Cloud("TestAddItem", {{"rc_item", 5}}, &r);
  EXPECT_EQ(r, Json(1));
}

TEST_P(BackendClientTest, MalformedOrUnknownCallsChangeNothing) {
  Guest("malformed");
  struct Case {
    const char* name;
    Json args;
    const char* message;
  };
  // Covers an unknown script, then an unknown, a missing and a wrongly typed argument, a number
  // with a letter after it, a refusal that follows a write, and an array where the arguments
  // object belongs.
  const Case cases[] = {
      {"NoSuchScript", Json::object(), errors::kNoFunction},
      {"GetSetTime", {{"rc_getSetTimeData", "later"}}, errors::kBadArguments},
      {"GetSetTime", Json::object(), errors::kBadArguments},
      {"GetExchangeRate", {{"rc_get", 1}}, errors::kBadArguments},
      {"TestAddItem", {{"rc_item", "5x"}}, errors::kBadArguments},
      {"TestAddItem", {{"rc_item", 5}, {"rc_refuse", "always"}}, errors::kBadArguments},
      {"TestAddItem", Json::array(), errors::kBadArguments},
  };
  // The request id comes from the script name, so the three TestAddItem cases share
  // "req-TestAddItem".
  for (const auto& c : cases) EXPECT_EQ(Cloud(c.name, c.args, nullptr, "req-" + std::string(c.name)).error, c.message);
  // One of the refused calls had already inserted its row, so a count of 0 shows that the write
  // was rolled back.
  EXPECT_EQ(ItemCount(5), 0);
  // The refused request id was not kept: a well-formed call with it is applied.
  std::optional<Json> r;
  EXPECT_EQ(Cloud("TestAddItem", {{"rc_item", 5}}, &r, "req-TestAddItem").error, "");
  EXPECT_EQ(ItemCount(5), 1);
}

TEST_P(BackendClientTest, RepeatedRequestIsAppliedOnce) {
  Guest("repeat");
  std::optional<Json> first, second, other;
  // Loses the answer of one TestAddItem call and reports the failure half a second of engine time
  // later. The service still handles the call.
  client().faults().Add({FaultKind::DropAnswer, "TestAddItem", 1, 0.5f});
  EXPECT_EQ(Cloud("TestAddItem", {{"rc_item", 9}}, &first, "r-1").error, errors::kFailedToReceive);
  EXPECT_EQ(ItemCount(9), 1);  // the lost answer's change was made
  // A resend with the same id gets the stored first result, so the answer stays 1 and the item is
  // not added again.
  EXPECT_EQ(Cloud("TestAddItem", {{"rc_item", 9}}, &first, "r-1").error, "");
  EXPECT_EQ(Cloud("TestAddItem", {{"rc_item", 9}}, &second, "r-1").error, "");
  EXPECT_EQ(first, Json(1));
  EXPECT_EQ(second, Json(1));
  EXPECT_EQ(ItemCount(9), 1);
  // A new id makes it a new call although the arguments are the same, so the count goes to 2.
  Cloud("TestAddItem", {{"rc_item", 9}}, &other, "r-2");
  EXPECT_EQ(other, Json(2));
  // The same id for another function is refused.
  EXPECT_EQ(Cloud("TestOne", Json::object(), nullptr, "r-2").error, errors::kInvalidParams);
}

// Calls each frame's answer count: an answer never runs in the call or the call's frame.
class Caller : public engine::Component {
 public:
  // Frame numbers, -1 until the event has happened. Update also uses sentFrame to send just once.
  int sentFrame = -1, answeredFrame = -1;
  bool answeredInCall = false;

 protected:
  void Update() override {
    if (sentFrame >= 0) return;
    sentFrame = engine::Time::frameCount();
    // Shared, not a reference to a local: the answer comes after Update returned.
    auto inCall = std::make_shared<bool>(true);
    BackendClient::Get().ExecuteCloudScript(
        {"TestOne", Json::object(), true, ""},
        [this, inCall](const ExecuteCloudScriptResult&) {
          // The flag is still true only if this callback runs inside ExecuteCloudScript itself.
          // The callback also uses the component, which must live until the answer comes.
          answeredInCall = *inCall;
          answeredFrame = engine::Time::frameCount();
        },
        [](const BackendError&) {});
    *inCall = false;
  }
};

TEST_P(BackendClientTest, AnswersArriveInALaterFrame) {
  Guest("frames");
  bool inCall = true;
  int answered = -1;
  const int before = engine::Time::frameCount();
  client().ExecuteCloudScript({"TestOne", Json::object(), true, ""},
                              [&](const ExecuteCloudScriptResult&) { answered = engine::Time::frameCount(); },
                              [](const BackendError&) {});
  inCall = false;
  // Checked before any frame is stepped: an answer delivered inside the call would already have
  // set a frame number.
  EXPECT_EQ(answered, -1);
  Settle();
  EXPECT_GT(answered, before);
  (void)inCall;

  auto* go = engine::GameObject::Create("caller");
  auto* c = go->AddComponent<Caller>();
  // Gives the new component a chance to run Update and send its call. Settling straight away could
  // find nothing in flight and return too early.
  Frames(2);
  Settle();
  EXPECT_FALSE(c->answeredInCall);
  // This fails as well if the call ended in an error, since answeredFrame would still be -1.
  EXPECT_GT(c->answeredFrame, c->sentFrame);
}

TEST_P(BackendClientTest, InjectedFaults) {
  Guest("faults");
  // The fault applies once, so the first call fails with the given message and the next one gets
  // through.
  client().faults().Add({FaultKind::Error, "TestOne", 1, 0, errors::kCannotConnect});
  EXPECT_EQ(Cloud("TestOne", Json::object()).error, errors::kCannotConnect);
  EXPECT_EQ(Cloud("TestOne", Json::object()).error, "");

  // A delayed answer waits its unscaled seconds, even at time scale 0.
  engine::Time::SetTimeScale(0);
  // The empty match takes whichever call comes next, here the TestOne call below.
  client().faults().Add({FaultKind::Delay, "", 1, 2.0f});
  Outcome o;
  client().ExecuteCloudScript({"TestOne", Json::object(), true, ""}, Ok<ExecuteCloudScriptResult>(o), Into(o));
  // Read before the first frame is stepped, so the whole wait falls inside the measured time.
  const double start = engine::Time::clock().unscaledTime;
  Settle();
  EXPECT_TRUE(o.done);
  // The small tolerance allows for rounding in the sum of many frame steps.
  EXPECT_GE(engine::Time::clock().unscaledTime - start, 2.0 - 1e-6);

  // A dropped request never reaches the service.
  client().faults().Add({FaultKind::DropRequest, "TestAddItem", 1, 0});
  EXPECT_EQ(Cloud("TestAddItem", {{"rc_item", 3}}).error, errors::kFailedToReceive);
  // This is what sets it apart from a dropped answer: the caller sees the same receive failure,
  // but here no item was added.
  EXPECT_EQ(ItemCount(3), 0);
}

class DefaultTransportTest : public engine::testing::EngineTest {};

TEST_F(DefaultTransportTest, EmbeddedBackendUnderThePersistentFolderAndResetForgetsTheSession) {
  // No transport is installed in this test, so the client falls back to the embedded one. The
  // settings are changed before the first call, ahead of their use.
  local::DefaultEmbeddedSettings().passwordIterations = 1000;
  auto& client = BackendClient::Get();
  bool done = false;
  client.LoginWithCustomID({"dev", true, ""}, [&](const LoginResult&) { done = true; }, [](const BackendError&) {});
  EXPECT_STREQ(client.transport().Name(), "embedded");
  // A single frame is enough for the embedded backend's answer to arrive.
  Frames(1);
  EXPECT_TRUE(done && client.IsClientLoggedIn());
  EXPECT_TRUE(std::filesystem::exists(engine::Application::persistentDataPath() + "/backend/backend.sqlite"));

  // An answer still in flight at a reset is dropped with the old client state.
  client.GetTitleNews({}, [](const GetTitleNewsResult&) { FAIL(); }, [](const BackendError&) { FAIL(); });
  engine::ProcessState::ResetAll();
  EXPECT_FALSE(client.IsClientLoggedIn());
  EXPECT_EQ(client.InFlight(), 0u);
  // Gives a leftover answer two frames in which to show itself.
  Frames(2);
}

TEST_F(DefaultTransportTest, LoopbackWireFailures) {
  local::LocalBackendSettings s;
  s.dataFolder = (root_ / "wire").string();
  local::LocalBackendServer server(s);
  const int port = server.Start("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  // Talks to the server without the client, so that the HTTP status and a body that is not JSON
  // can be tested directly.
  httplib::Client raw("127.0.0.1", port);
  struct Case {
    const char* path;
    const char* body;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"/Client/LoginWithCustomID", "not json", 400, errors::kInvalidParams},
      {"/Client/GetTitleNews", "{}", 401, errors::kNotAuthenticated},
      {"/Client/NoSuchApi", "{}", 404, errors::kUnknownApi},
  };
  for (const auto& c : cases) {
    auto res = raw.Post(c.path, c.body, "application/json");
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, c.status) << c.path;
    // Reads the body with the same function HttpTransport uses for failed calls.
    EXPECT_EQ(BackendError::FromJson(Json::parse(res->body)).ErrorMessage, c.message) << c.path;
  }
  // The port number is kept after the stop, so the connection attempt below meets a closed port.
  server.Stop();

  // Nothing listening any more: the client reports the connection failure.
  BackendClient::Get().SetTransport(std::make_unique<HttpTransport>("127.0.0.1", port, 1.0f));
  std::string message;
  BackendClient::Get().LoginWithCustomID({"dev", true, ""}, [](const LoginResult&) {},
                                         [&](const BackendError& e) { message = e.ErrorMessage; });
  // The wait lets the worker finish its attempt and the frame then runs the callback. The bound
  // keeps the test from hanging if no error ever comes.
  for (int i = 0; i < 5000 && message.empty(); ++i) {
    BackendClient::Get().WaitForAnswer(std::chrono::seconds(10));
    Frames(1);
  }
  EXPECT_EQ(message, errors::kCannotConnect);
  BackendClient::Get().SetTransport(nullptr);
}

// A server whose answers have the wrong shape: each call ends in its error
// callback, and the transport's worker thread lives on.
TEST_F(DefaultTransportTest, MalformedAnswersOverTheWireReachTheErrorCallback) {
  struct Case {
    int status;
    const char* body;
    const char* message;
  };
  // The first three have no usable message text and get the fixed one. In the fourth the code is
  // too large for an integer, yet the message survives. The last two are successes by status, but
  // the login reader cannot use their data.
  const Case cases[] = {
      {500, R"({"code":"500"})", "Malformed error answer"},
      {500, R"({"error":[]})", "Malformed error answer"},
      {400, R"({"errorMessage":7})", "Malformed error answer"},
      {400, R"({"code":1e300,"errorMessage":"m"})", "m"},
      {200, R"({"data":0})", "Malformed answer to LoginWithCustomID"},
      {200, R"({"data":{"SessionTicket":"t","PlayFabId":5}})", "Malformed answer to LoginWithCustomID"},
  };
  // Guards the current case: the handler reads it on a server thread while the test thread
  // replaces it.
  std::mutex mutex;
  Case current = cases[0];
  httplib::Server fake;
  fake.Post(R"(/Client/.*)", [&](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(mutex);
    res.status = current.status;
    res.set_content(current.body, "application/json");
  });
  const int port = fake.bind_to_any_port("127.0.0.1");
  // Checked before the serving thread starts, because leaving the test with a joinable std::thread
  // would end the process.
  ASSERT_GT(port, 0);
  std::thread serving([&] { fake.listen_after_bind(); });
  // One transport serves all the cases, so each later case also shows that its worker outlived the
  // earlier answers.
  BackendClient::Get().SetTransport(std::make_unique<HttpTransport>("127.0.0.1", port, 2.0f));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    {
      std::lock_guard<std::mutex> lock(mutex);
      current = c;
    }
    bool succeeded = false;
    std::string message;
    BackendClient::Get().LoginWithCustomID({"dev", true, ""}, [&](const LoginResult&) { succeeded = true; },
                                           [&](const BackendError& e) { message = e.ErrorMessage; });
    // Stops on either outcome, so a wrongly accepted answer fails the checks below at once and
    // does not run out the loop.
    for (int i = 0; i < 5000 && message.empty() && !succeeded; ++i) {
      BackendClient::Get().WaitForAnswer(std::chrono::seconds(10));
      Frames(1);
    }
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(message, c.message);
    EXPECT_FALSE(BackendClient::Get().IsClientLoggedIn());
  }
  // The order matters: the client lets go of its transport, stopping the server makes the listen
  // call return, and only then can the thread be joined.
  BackendClient::Get().SetTransport(nullptr);
  fake.stop();
  serving.join();
}

// The values select the transport through http(), which compares with "http", and also end the
// test names, as in "InjectedFaults/http". GoogleTest allows only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(Transports, BackendClientTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::backend
