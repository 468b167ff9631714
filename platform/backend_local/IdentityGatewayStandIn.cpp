/*
 * Answers signed identity queries over HTTP on the loopback interface. Start launches an
 * HttpServer whose handler decodes the query and passes each GET to Judge, which checks the path,
 * the signature and the date before it looks up the identity. Judge only reads the settings, so
 * the server's workers can run it at the same time without a lock. ReadIdentities builds the
 * lookup map with the same "number|name" keys that Judge searches for, and url is meaningful only
 * after Start has succeeded.
 */
#include "platform/backend_local/IdentityGatewayStandIn.h"

#include <cctype>
#include <ctime>
#include <vector>

#include "platform/backend/BackendTypes.h"
#include "platform/backend_local/HttpServer.h"
#include "platform/crypto/Crypto.h"

namespace platform::local {

namespace {

// The quoted parameters of an "hmac a="x", b="y"" header; nullopt when malformed.
std::optional<std::map<std::string, std::string>> HmacParameters(const std::string& header) {
  // The scheme is matched with its case and its trailing space. A header with nothing after it
  // gives an empty map, not nullopt.
  const std::string scheme = "hmac ";
  if (header.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
  std::map<std::string, std::string> out;
  std::size_t at = scheme.size();
  while (at < header.size()) {
    while (at < header.size() && (header[at] == ' ' || header[at] == ',')) ++at;
    if (at >= header.size()) break;
    // For hmac id="a" the name starts at 5, eq is 7 and the closing quote is at 10, so the name is
    // the 2 characters from 5 and the value the 1 character from 9. Quotes cannot be escaped
    // inside a value, and a repeated name keeps its last value.
    const auto eq = header.find("=\"", at);
    if (eq == std::string::npos) return std::nullopt;
    const auto close = header.find('"', eq + 2);
    if (close == std::string::npos) return std::nullopt;
    out[header.substr(at, eq - at)] = header.substr(eq + 2, close - eq - 2);
    at = close + 1;
  }
  return out;
}

// The server keeps the query as sent; nullopt for a broken escape.
std::optional<std::string> PercentDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i] == '+' ? ' ' : text[i];
      continue;
    }
    // Both digits must exist: in "%4" the index i + 2 equals the size, so the text is refused.
    // Checking the digits first also means std::stoi cannot throw below. "%4A" becomes "J".
    if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
      return std::nullopt;
    out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  return out;
}

// Goes through the whole text even after a difference, so the time taken does not show how many
// leading characters matched. Only a difference in length returns early.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

IdentityGatewayStandIn::IdentityGatewayStandIn(Settings settings) : settings_(std::move(settings)) {}

IdentityGatewayStandIn::~IdentityGatewayStandIn() {
  // The handler captures this, so the server's threads must end before the members are destroyed.
  if (server_) server_->Stop();
}

bool IdentityGatewayStandIn::Start() {
  HttpServerSettings s;
  s.workers = 2;
  s.pollers = 1;
  server_ = std::make_unique<HttpServer>(
      s,
      [this](const HttpRequest& r) {
        std::map<std::string, std::string> query;
        // A value with a broken escape is left out, so Judge treats that parameter as absent. A
        // repeated name keeps its last decodable value.
        for (const auto& [key, value] : r.query)
          if (auto decoded = PercentDecode(value)) query[key] = *decoded;
        const Answer a = r.method == "GET" ? Judge(r.path, query, r.Header("x-date"), r.Header("x-source"),
                                                   r.Header("authorization"))
                                           : Answer{405, R"({"error":"method"})"};
        return HttpResponse{a.status, a.body, "application/json"};
      },
      [](int status, const std::string&, const std::string&) { return HttpResponse{status, "{}", "application/json"}; });
  port_ = server_->Start("127.0.0.1", 0);
  // HttpServer::Start returns -1 on failure, so a positive port means it is serving.
  return port_ > 0;
}

std::string IdentityGatewayStandIn::url() const { return "http://127.0.0.1:" + std::to_string(port_) + kPath; }

std::optional<std::chrono::system_clock::time_point> IdentityGatewayStandIn::ParseRfc1123(const std::string& text) {
  std::tm t{};
  // strptime returns where it stopped reading; requiring the end of the text there refuses
  // anything after "GMT".
  const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &t);
  if (!end || *end != '\0') return std::nullopt;
  // timegm reads the fields as UTC, whereas mktime would shift them by the machine's time zone.
  const std::time_t seconds = timegm(&t);
  // -1 is timegm's error value, so the last second before 1970 is refused along with real
  // failures.
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

// A wrong path gives 404, and each failed check of the credentials gives the same 401 body, so the
// caller does not learn which one failed. An unknown identity is still a 200.
IdentityGatewayStandIn::Answer IdentityGatewayStandIn::Judge(const std::string& path,
                                                             const std::map<std::string, std::string>& query,
                                                             const std::string& xDate, const std::string& xSource,
                                                             const std::string& authorization) const {
  if (path != kPath) return {404, R"({"error":"not found"})"};
  const auto params = HmacParameters(authorization);
  const auto sent = ParseRfc1123(xDate);
  if (!params || !sent) return {401, R"({"error":"unauthorized"})"};
  // An absent parameter reads as empty text.
  const auto get = [&](const char* name) {
    auto it = params->find(name);
    return it == params->end() ? std::string() : it->second;
  };
  // The signature covers the header values exactly as received, in this order and joined by a
  // newline. A client that formats the date differently in the signed text and in the header gets
  // a 401.
  const std::string expected = Crypto::Base64Encode(
      Crypto::HmacSha1(settings_.signKey, "x-date: " + xDate + "\nx-source: " + xSource));
  // An empty signing key refuses every request, even one signed with that empty key.
  if (settings_.signKey.empty() || !SameText(get("id"), settings_.signId) || get("algorithm") != "hmac-sha1" ||
      get("headers") != "x-date x-source" || !SameText(get("signature"), expected))
    return {401, R"({"error":"unauthorized"})"};
  // Fractions of a second are dropped, so 900.5 seconds still counts as 900 and passes, while 901
  // is refused. The limit applies to dates in the past and in the future alike.
  const auto skew = std::chrono::duration_cast<std::chrono::seconds>(settings_.now() - *sent).count();
  if (skew > kMostSkewSeconds || skew < -kMostSkewSeconds) return {401, R"({"error":"unauthorized"})"};
  const auto idcard = query.find("idcard");
  const auto name = query.find("name");
  // This answer stands unless both parameters are present and their pair is known.
  backend::Json out = {{"result", {{"res", "2"}}}};
  if (idcard != query.end() && name != query.end()) {
    const auto known = settings_.identities.find(idcard->second + "|" + name->second);
    if (known != settings_.identities.end()) out = {{"result", {{"res", "1"}, {"birthday", known->second}}}};
  }
  return {200, out.dump()};
}

std::map<std::string, std::string> IdentityGatewayStandIn::ReadIdentities(const std::string& jsonText) {
  std::map<std::string, std::string> out;
  // With false as the last argument, malformed text gives a discarded value instead of an
  // exception, and the result is then an empty map.
  const auto json = backend::Json::parse(jsonText, nullptr, false);
  if (json.is_discarded() || !json.is_array()) return out;
  for (const auto& entry : json) {
    if (!entry.is_object()) continue;
    // A missing member and one that is not a string both read as empty, which makes the check
    // below skip the entry.
    const auto text = [&](const char* key) {
      auto it = entry.find(key);
      return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string idcard = text("idcard"), name = text("name"), birthday = text("birthday");
    // When the same number and name appear twice, the later birthday wins.
    if (!idcard.empty() && !name.empty() && !birthday.empty()) out[idcard + "|" + name] = birthday;
  }
  return out;
}

}  // namespace platform::local
