/*
 * Runs the signed identity check and turns its answer into two static values, a status and an age.
 * GoCheckUseWeb sets the status to -1, signs and sends the request, and the completion callback
 * writes 0 or 1 later, so a caller has to watch the status rather than wait for a return value.
 * ReadAnswer does the strict reading for both GoCheckUseWeb and SetAge, and AgeOn counts the
 * years. Settings must be filled before the call, since an empty one ends the check as failed.
 */
#include "backend/IDCardVerification.h"

#include <ctime>

#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/net/Http.h"
#include "platform/backend/BackendTypes.h"
#include "platform/crypto/Crypto.h"

namespace {

constexpr long kTimeoutSeconds = 15;
constexpr const char* kSource = "market";

// These values are static and outlive any one component, so the registered function puts back the
// same starting values that the header gives.
const bool kRegistered = engine::ProcessState::Register([] {
  IDCardVerification::me = nullptr;
  IDCardVerification::_statusCode = -1;
  IDCardVerification::_age = 18;
  IDCardVerification::utcNow = [] { return std::chrono::system_clock::now(); };
});

}  // namespace

void IDCardVerification::Awake() {
  (void)kRegistered;
  me = this;
}

// An unfinished request is aborted with its owner. The pointer is cleared only if it still names
// this instance, so a newer one that took over in Awake stays.
void IDCardVerification::OnDestroy() {
  if (request_) request_->Abort();
  if (me == this) me = nullptr;
}

std::string IDCardVerification::HMACSHA1Text(const std::string& EncryptText, const std::string& EncryptKey) {
  return platform::Crypto::Base64Encode(platform::Crypto::HmacSha1(EncryptKey, EncryptText));
}

std::string IDCardVerification::Rfc1123(std::chrono::system_clock::time_point t) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  // The trailing GMT is literal text; it is true because the fields come from gmtime_r, not from
  // local time.
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

// Encodes every byte, even letters and digits, so no character needs a special case: "A" becomes
// "%41", and a three-byte UTF-8 character becomes nine characters.
std::string IDCardVerification::PercentEncode(const std::string& utf8) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : utf8) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// The signed text holds the two headers in the order that the headers field lists them. Changing a
// name, the order or the line break in one place only breaks the signature.
std::string IDCardVerification::Authorization(const std::string& id, const std::string& key, const std::string& xDate) {
  const std::string signature = HMACSHA1Text("x-date: " + xDate + "\nx-source: " + kSource, key);
  return "hmac id=\"" + id + "\", algorithm=\"hmac-sha1\", headers=\"x-date x-source\", signature=\"" + signature +
         "\"";
}

void IDCardVerification::GoCheckUseWeb(const std::string& idCard, const std::string& name) {
  // A pass of an earlier check must not answer this one.
  _statusCode = -1;
  if (urlGet.empty() || signId.empty() || signKey.empty()) {
    engine::Debug::LogError("实名认证服务没有配置");
    _statusCode = 1;
    return;
  }
  const std::string xDate = Rfc1123(utcNow());
  auto request = std::make_shared<engine::HttpRequest>();
  // The number passed the local tests: digits and x only.
  request->url = urlGet + "?idcard=" + idCard + "&name=" + PercentEncode(name);
  // The same xDate goes into the header and the signature; reading the clock twice could give two
  // different seconds.
  request->headers = {{"X-Date", xDate}, {"X-Source", kSource}, {"Authorization", Authorization(signId, signKey, xDate)}};
  request->timeoutSeconds = kTimeoutSeconds;
  engine::Ref<IDCardVerification> self(this);
  request->completed = [self](engine::HttpRequest& r) {
    if (!self) return;
    self->request_.reset();
    if (!r.ok()) {
      // The address holds the player's identity: only the error goes to the log.
      engine::Debug::LogWarning("实名认证请求失败：" + r.error());
      _statusCode = 1;
      return;
    }
    const auto age = ReadAnswer(r.data(), Today());
    if (!age) {
      engine::Debug::LogWarning("实名认证未通过");
      _statusCode = 1;
      return;
    }
    // The age is written before the status, so whoever sees 0 also finds the matching age.
    _age = *age;
    _statusCode = 0;
  };
  request_ = engine::Http::Send(request);
}

void IDCardVerification::SetAge(const std::string& answer) {
  // An unreadable answer leaves the old age in place, and the status is not touched either way.
  if (const auto age = ReadAnswer(answer, Today())) _age = *age;
}

engine::DateTime IDCardVerification::Today() {
  // The server's clock of the last age read; the device's when there is none.
  if (PlayFabManager::me)
    if (auto t = engine::DateTime::Parse(PlayFabManager::me->ageLoginTime)) return *t;
  return engine::DeviceClock::Now();
}

std::optional<int> IDCardVerification::ReadAnswer(const std::string& answer, const engine::DateTime& today) {
  // With exceptions off, malformed text gives a discarded value, which is refused like any other
  // wrong shape.
  const auto json = platform::backend::Json::parse(answer, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const auto result = json.find("result");
  if (result == json.end() || !result->is_object()) return std::nullopt;
  const auto res = result->find("res");
  if (res == result->end() || !res->is_string() || res->get<std::string>() != "1") return std::nullopt;
  const auto birthday = result->find("birthday");
  if (birthday == result->end() || !birthday->is_string()) return std::nullopt;
  const std::string text = birthday->get<std::string>();
  // "yyyy-MM-dd" or "yyyyMMdd".
  std::string dashed = text;
  if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string::npos)
    dashed = text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
  if (dashed.size() != 10) return std::nullopt;
  const auto born = engine::DateTime::Parse(dashed);
  // Writing the date back must give the same text, which refuses anything the parser accepts in
  // another form.
  if (!born || born->ToDateText() != dashed || *born > today) return std::nullopt;
  return AgeOn(*born, today);
}

int IDCardVerification::AgeOn(const engine::DateTime& birthday, const engine::DateTime& today) {
  int years = today.Year() - birthday.Year();
  // One year comes off until the birthday is reached: born on day 15 of month 6, a person is 19 on
  // day 14 of that month twenty calendar years later, and 20 the next day.
  if (today.Month() < birthday.Month() || (today.Month() == birthday.Month() && today.Day() < birthday.Day()))
    years -= 1;
  return years;
}
