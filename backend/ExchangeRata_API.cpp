#include "backend/ExchangeRata_API.h"

#include <cctype>

#include "backend/PlayFabManager.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "platform/backend/BackendClient.h"
#include "platform/savestore/SaveStore.h"

namespace {
using Json = platform::backend::Json;
constexpr std::size_t kKeyDigits = 24;
constexpr const char* kUpdating = "正在更新...";

struct ToolSettings {
  std::string endpoint;
  std::string accessKey;
};

bool IsAccessKey(const std::string& key) {
  if (key.size() != kKeyDigits) return false;
  for (char c : key)
    if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
  return true;
}

// Nothing of the file's content reaches the log: it holds the key.
std::optional<ToolSettings> ReadSettings(const std::string& file) {
  const auto bytes = file.empty() ? std::nullopt : engine::Files::ReadAllBytes(file);
  const Json j = bytes ? Json::parse(*bytes, nullptr, false) : Json();
  ToolSettings s;
  if (j.is_object() && j.value("endpoint", Json()).is_string() && j.value("accessKey", Json()).is_string()) {
    s.endpoint = j["endpoint"].get<std::string>();
    s.accessKey = j["accessKey"].get<std::string>();
  }
  while (!s.endpoint.empty() && s.endpoint.back() == '/') s.endpoint.pop_back();
  const bool web = s.endpoint.rfind("https://", 0) == 0 || s.endpoint.rfind("http://", 0) == 0;
  if (!web || !IsAccessKey(s.accessKey)) {
    engine::Debug::LogError("汇率工具：设置文件无效");
    return std::nullopt;
  }
  return s;
}
}  // namespace

void ExchangeRata_API::Start() {
  std::string time;
  if (platform::SaveStore::TryLoad(ExchangeRataSaveTime, time) && tx_time) tx_time->SetText(time);
}

void ExchangeRata_API::OnDestroy() {
  if (fetch_) fetch_->Abort();
  fetch_.reset();
}

void ExchangeRata_API::RefreshRate() {
  if (tx_btnName) tx_btnName->SetText(kUpdating);
  Import();
}

bool ExchangeRata_API::IsRatesAnswer(const std::string& text) {
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  auto result = j.find("result");
  auto rates = j.find("conversion_rates");
  return result != j.end() && *result == Json("success") && rates != j.end() && rates->is_object();
}

bool ExchangeRata_API::Import() {
  if (fetch_) return true;  // a press while fetching joins it
  const auto settings = ReadSettings(settingsFile);
  if (!settings) return false;
  auto request = std::make_shared<engine::HttpRequest>();
  request->url = settings->endpoint + "/v6/" + settings->accessKey + "/latest/HKD";
  request->timeoutSeconds = fetchSeconds;
  engine::Ref<ExchangeRata_API> self(this);
  request->completed = [self](engine::HttpRequest& r) {
    if (self) self->Fetched(r);
  };
  fetch_ = engine::Http::Send(request);
  return true;
}

void ExchangeRata_API::Fetched(engine::HttpRequest& request) {
  fetch_.reset();
  if (!request.ok()) {
    // The error text may carry the address, and with it the key.
    engine::Debug::LogError("汇率获取失败");
    return;
  }
  const std::string text = request.data();
  if (!IsRatesAnswer(text)) {
    engine::Debug::LogError("汇率获取失败：不是汇率回答");
    return;
  }
  engine::Debug::Log("获取URL：" + text);
  LoadServer_upDataToSerVer(text);
}

void ExchangeRata_API::LoadServer_upDataToSerVer(const std::string& json) {
  platform::backend::LoginWithCustomIDRequest login;
  login.CustomId = engine::SystemInfo::deviceUniqueIdentifier();
  login.CreateAccount = true;
  engine::Ref<ExchangeRata_API> self(this);
  platform::backend::BackendClient::Get().LoginWithCustomID(
      login,
      [self, json](const platform::backend::LoginResult&) {
        if (self) self->UpData(json);
      },
      [](const platform::backend::BackendError&) { engine::Debug::LogError("登陆失败"); });
}

void ExchangeRata_API::UpData(const std::string& json) {
  engine::Ref<ExchangeRata_API> self(this);
  PlayFabManager::ExecuteCloudScript(
      "SetExchangeRate", Json{{"rc_new", json}},
      [self](const PlayFabManager::CloudResult& answer) {
        if (!answer || *answer != Json(true)) {
          engine::Debug::LogError("汇率上传失败");
          return;
        }
        if (!self) return;
        platform::SaveStore::Save(self->ExchangeRataSaveTime, engine::DeviceClock::Now().ToText());
        engine::Debug::Log("汇率上传成功！");
        if (self->tx_btnName) {
          self->tx_btnName->SetText("更新完成");
          self->tx_btnName->color = engine::Color::green();
        }
      },
      [](const PlayFabManager::BackendError&) { engine::Debug::LogError("汇率上传失败"); });
}
