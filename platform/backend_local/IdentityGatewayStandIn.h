#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform::local {

class HttpServer;

// Stands in for the identity-check web service on a loopback port: a GET of
// "/release/eid/check?idcard=…&name=…" signed with HMAC-SHA1 over its X-Date
// and X-Source headers. A bad signature or an X-Date more than 15 minutes off
// gets 401; a known identity {"result":{"res":"1","birthday":…}}, any other
// {"result":{"res":"2"}}. Identities and answers are never logged.
class IdentityGatewayStandIn {
 public:
  struct Settings {
    std::string signId;
    std::string signKey;
    // "number|name" to "yyyy-MM-dd".
    std::map<std::string, std::string> identities;
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
  };
  static constexpr const char* kPath = "/release/eid/check";
  static constexpr std::int64_t kMostSkewSeconds = 15 * 60;

  explicit IdentityGatewayStandIn(Settings settings);
  ~IdentityGatewayStandIn();
  IdentityGatewayStandIn(const IdentityGatewayStandIn&) = delete;
  IdentityGatewayStandIn& operator=(const IdentityGatewayStandIn&) = delete;

  // Binds 127.0.0.1 on a free port; false when it cannot.
  bool Start();
  // "http://127.0.0.1:<port>/release/eid/check".
  std::string url() const;

  struct Answer {
    int status = 200;
    std::string body;
  };
  // One request, as the server judges it (also for the fuzz target).
  Answer Judge(const std::string& path, const std::map<std::string, std::string>& query, const std::string& xDate,
               const std::string& xSource, const std::string& authorization) const;
  // Reads identities from a JSON list [{"idcard", "name", "birthday"}]; bad entries are skipped.
  static std::map<std::string, std::string> ReadIdentities(const std::string& jsonText);
  // An RFC 1123 date ("Mon, 21 Dec 2026 04:41:50 GMT"), or nullopt.
  static std::optional<std::chrono::system_clock::time_point> ParseRfc1123(const std::string& text);

 private:
  Settings settings_;
  std::unique_ptr<HttpServer> server_;
  int port_ = -1;
};

}  // namespace platform::local
