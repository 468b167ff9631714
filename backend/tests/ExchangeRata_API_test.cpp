/*
 * Runs the exchange rate tool end to end: a button press reads a settings file, fetches rates over
 * real loopback HTTP, logs in with the device id and uploads the answer through a cloud script.
 * The recording transport wraps the embedded backend, so tests can inspect the calls sent or make
 * chosen ones fail. Progress is followed through log lines, because the transfer runs in wall time
 * while the engine advances by frames. Success is marked by a stored time and a green button, and
 * the failure cases check that neither the time nor the finished caption appears.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "backend/ExchangeRata_API.h"
#include "backend/OperatorScene.h"
#include "backend/tests/RecordingTransport.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/io/Files.h"
#include "engine/net/LoopbackServer.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend_local/EmbeddedTransport.h"
#include "platform/backend_local/tests/ScriptsFixture.h"
#include "platform/savestore/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using platform::backend::BackendClient;
using Json = platform::backend::Json;

constexpr const char* kKey = "0123456789abcdef01234567";
const std::string kAnswer =
    R"({"result":"success","time_last_update":"Fri","conversion_rates":{"HKD":1,"USD":0.128,"EUR":0.118,"MXN":2.1632,"BRL":0.6528}})";

// The tool against a rate service on loopback and the embedded backend, where
// this device's custom id is an operator's.
class ExchangeRateToolTest : public engine::testing::EngineTest {
 public:
  // The order matters: the base class provides the folder, the raw transport pointer is taken
  // before ownership moves to the client, and the settings need the running server's address. The
  // fixed clock makes the stored time predictable.
  void SetUp() override {
    EngineTest::SetUp();
    auto s = platform::local::testing::TestSettings(root_, platform::local::testing::SourceTables());
    s.contentFolder = platform::local::testing::OperatorContent(root_, engine::SystemInfo::deviceUniqueIdentifier());
    auto recording =
        std::make_unique<backend_testing::RecordingTransport>(std::make_unique<platform::local::EmbeddedTransport>(s));
    transport = recording.get();
    BackendClient::Get().SetTransport(std::move(recording));
    Serve(kAnswer);
    server = std::make_unique<engine::LoopbackServer>((root_ / "service").string());
    Settings(server->baseUrl(), kKey);
    engine::DeviceClock::SetManual(engine::DateTime::FromParts(2024, 5, 3, 12, 30, 15));
  }
  // The backend client is shared by the whole process, so its transport is removed here; the raw
  // pointer must not be used after that.
  void TearDown() override {
    server.reset();
    BackendClient::Get().SetTransport(nullptr);
    EngineTest::TearDown();
  }
  // The file's path mirrors the request's path, key included, so a request with another key finds
  // no file. Calling it again replaces the answer.
  void Serve(const std::string& answer) {
    const fs::path file = root_ / "service" / "v6" / kKey / "latest" / "HKD";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << answer;
  }
  void Settings(const std::string& endpoint, const std::string& key) {
    engine::Files::WriteAllBytes((root_ / "tool.json").string(),
                                 Json{{"endpoint", endpoint}, {"accessKey", key}}.dump());
  }
  // The "--" is set before the first frame, so a test can tell whether the start-up replaced it
  // with a stored time.
  ExchangeRata_API* Tool() {
    auto* go = engine::GameObject::Create("tool");
    auto* t = go->AddComponent<ExchangeRata_API>();
    t->tx_time = engine::GameObject::Create("tx_time", go->transform())->AddComponent<engine::Text>();
    t->tx_time->SetText("--");
    t->tx_btnName = engine::GameObject::Create("tx_btnName", go->transform())->AddComponent<engine::Text>();
    t->settingsFile = (root_ / "tool.json").string();
    Frames(1);
    return t;
  }
  // Frames in wall time, as the transfer needs, until done or 5 s passed.
  void Until(const std::function<bool()>& done, double seconds = 5) {
    // Running out of time is not reported here; the caller's next expectation has to catch it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Collects uploads that were sent, whether or not the backend accepted them.
  std::vector<Json> Uploads() const {
    std::vector<Json> out;
    for (const auto& [api, body] : transport->calls)
      if (api == "ExecuteCloudScript" && body.value("FunctionName", "") == "SetExchangeRate") out.push_back(body);
    return out;
  }
  static bool Logged(const std::string& text) { return engine::LogSink::Get().Contains(text); }
  static bool KeyLogged() { return Logged(kKey); }

  backend_testing::RecordingTransport* transport = nullptr;
  std::unique_ptr<engine::LoopbackServer> server;
};

// The whole path in order: fetch, device login, upload, stored time, button. The answer is written
// to the log while the access key must not be, although the key is part of the request address.
TEST_F(ExchangeRateToolTest, APressFetchesTheRatesAndUploadsThemUnchanged) {
  auto* tool = Tool();
  EXPECT_EQ(tool->tx_time->text(), "--") << "nothing stored yet";
  tool->RefreshRate();
  // Checked before any frame runs, so the caption must change within the press itself.
  EXPECT_EQ(tool->tx_btnName->text(), "正在更新...");
  Until([&] { return Logged("汇率上传成功！"); });
  EXPECT_EQ(server->Requests(), std::vector<std::string>{std::string("GET /v6/") + kKey + "/latest/HKD"});
  EXPECT_TRUE(Logged("获取URL：" + kAnswer));
  bool deviceLogin = false;
  for (const auto& [api, body] : transport->calls)
    deviceLogin = deviceLogin || (api == "LoginWithCustomID" &&
                                  body.value("CustomId", "") == engine::SystemInfo::deviceUniqueIdentifier());
  EXPECT_TRUE(deviceLogin);
  ASSERT_EQ(Uploads().size(), 1u);
  // Comparing the raw text catches an upload that was parsed and written out again, which could
  // change key order or number format.
  EXPECT_EQ(Uploads()[0]["FunctionParameter"]["rc_new"], kAnswer) << "byte-equal";
  EXPECT_EQ(platform::SaveStore::Load<std::string>("ExchangeRataSaveTime"), "2024-05-03 12:30:15");
  EXPECT_EQ(tool->tx_btnName->text(), "更新完成");
  EXPECT_EQ(tool->tx_btnName->color, engine::Color::green());
  EXPECT_FALSE(KeyLogged());
  // The stored time shows the next time the tool starts.
  EXPECT_EQ(Tool()->tx_time->text(), "2024-05-03 12:30:15");
}

// The operators' scene stands the tool with its button; a tap there updates the rates.
TEST_F(ExchangeRateToolTest, TheOperatorSceneButtonUpdatesTheRates) {
  OperatorScene::Register((root_ / "tool.json").string());
  engine::SceneManager::LoadScene(OperatorScene::kOperatorScene);
  Frames(3);
  engine::GameObject* panel = engine::GameObject::Find("ExchangeRata_API");
  ASSERT_NE(panel, nullptr);
  auto* tool = panel->GetComponent<ExchangeRata_API>();
  ASSERT_TRUE(tool && tool->tx_btnName && tool->tx_time);
  engine::Transform* button = panel->transform()->Find("btn_refreshRate");
  ASSERT_NE(button, nullptr);
  button->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(tool->tx_btnName->text(), "正在更新...");
  Until([&] { return Logged("汇率上传成功！"); });
  ASSERT_EQ(Uploads().size(), 1u);
  EXPECT_EQ(tool->tx_btnName->text(), "更新完成");
}

TEST_F(ExchangeRateToolTest, AFailedFetchSendsNothing) {
  struct Case {
    const char* what;
    // Runs after the tool has started, so rows that rewrite the settings file count on it being
    // read at the press.
    std::function<void(ExchangeRateToolTest&, ExchangeRata_API&)> arrange;
  };
  const Case cases[] = {
      {"the service is down", [](ExchangeRateToolTest& t, ExchangeRata_API&) { t.Settings("http://127.0.0.1:1", kKey); }},
      {"the service stays silent",
       [](ExchangeRateToolTest& t, ExchangeRata_API& tool) {
         // The answer takes 1.5 s against a limit of 0.3 s, so the tool must give up long before
         // the server replies.
         t.server->SetAnswerDelayMs(1500);
         tool.fetchSeconds = 0.3f;
       }},
      {"an error answer", [](ExchangeRateToolTest& t, ExchangeRata_API&) { t.Serve(R"({"result":"error","error-type":"invalid-key"})"); }},
      {"no rates", [](ExchangeRateToolTest& t, ExchangeRata_API&) { t.Serve(R"({"result":"success"})"); }},
      {"not JSON", [](ExchangeRateToolTest& t, ExchangeRata_API&) { t.Serve("<html>"); }},
      {"a key that is no key", [](ExchangeRateToolTest& t, ExchangeRata_API&) { t.Settings(t.server->baseUrl(), "xyz"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* tool = Tool();
    c.arrange(*this, *tool);
    tool->RefreshRate();
    // A malformed key is reported as an invalid settings file and the other rows as a failed
    // fetch, so either message ends the wait.
    Until([] { return engine::LogSink::Get().Contains("汇率获取失败") || engine::LogSink::Get().Contains("设置文件无效"); }, 4);
    // The extra frames give a wrongly started upload time to appear before its absence is checked.
    Frames(3);
    EXPECT_TRUE(Uploads().empty());
    EXPECT_EQ(tool->tx_btnName->text(), "正在更新...");
    EXPECT_FALSE(platform::SaveStore::KeyExists("ExchangeRataSaveTime"));
    EXPECT_FALSE(KeyLogged());
    // Without this the next row's wait would end at once on the old message. The lines after it
    // restore the server, answer and settings that the row may have changed.
    engine::LogSink::Get().Clear();
    server->SetAnswerDelayMs(0);
    Serve(kAnswer);
    Settings(server->baseUrl(), kKey);
  }
}

TEST_F(ExchangeRateToolTest, ARefusedLoginOrUploadStoresNoTime) {
  auto* tool = Tool();
  // Returning nothing lets a call through to the real backend, so the login alone is refused.
  transport->failWith = [](const std::string& api, const Json&) -> std::optional<platform::backend::BackendError> {
    if (api != "LoginWithCustomID") return std::nullopt;
    platform::backend::BackendError e;
    e.ErrorMessage = "The service is down";
    return e;
  };
  tool->RefreshRate();
  Until([] { return engine::LogSink::Get().Contains("登陆失败"); });
  EXPECT_TRUE(Logged("登陆失败"));
  EXPECT_TRUE(Uploads().empty());

  // Not an operator: the backend answers false.
  transport->failWith = nullptr;
  // The login works this time, but the device no longer counts as an operator, so the script
  // itself refuses the rates.
  fs::remove(root_ / "content" / "operators.json");
  tool->RefreshRate();
  Until([] { return engine::LogSink::Get().Contains("汇率上传失败"); });
  // The one upload belongs to the second press; the first stopped at the login.
  EXPECT_EQ(Uploads().size(), 1u);
  EXPECT_FALSE(platform::SaveStore::KeyExists("ExchangeRataSaveTime"));
  EXPECT_EQ(tool->tx_btnName->text(), "正在更新...");
}

// An answer needs both the text "success" as its result and an object of rates: an array of rates,
// a numeric result or an error that carries rates is turned down.
TEST(ExchangeRateAnswerTest, OnlyARatesAnswerIsForwarded) {
  EXPECT_TRUE(ExchangeRata_API::IsRatesAnswer(kAnswer));
  for (const char* bad : {"", "{", "[]", R"({"result":"success"})", R"({"result":"error","conversion_rates":{}})",
                          R"({"result":"success","conversion_rates":[]})", R"({"result":1,"conversion_rates":{}})"})
    EXPECT_FALSE(ExchangeRata_API::IsRatesAnswer(bad)) << bad;
}

}  // namespace
