#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"
#include "platform/backend_local/Database.h"

namespace platform::local {

using Json = backend::Json;
class LocalBackend;
class GameTables;

// A malformed argument record: the call is answered with an error and changes nothing.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The rc_ argument record of one call, read strictly.
class CloudArgs {
 public:
  explicit CloudArgs(const Json& record) : record_(record) {}
  const Json& record() const { return record_; }
  bool Has(const std::string& name) const;

  // A JSON text member.
  std::string Text(const std::string& name) const;
  // A text member that must be one of the given values.
  std::string OneOf(const std::string& name, std::initializer_list<const char*> allowed) const;
  // A whole number (JSON number, or decimal text) within [min, max].
  std::int64_t Int(const std::string& name, std::int64_t min, std::int64_t max) const;
  // A JSON boolean, or the texts "true"/"false".
  bool Bool(const std::string& name) const;
  // A list text ("['a','b']"), parsed strictly.
  std::vector<std::string> List(const std::string& name) const;

 private:
  const Json& Need(const std::string& name) const;
  const Json& record_;
};

// What a handler sees of the service: the database inside the call's
// transaction, the game tables, the calling player and the server clock.
struct CloudContext {
  Database& db;
  LocalBackend& backend;
  GameTables& tables;
  const std::string& playerId;
  std::int64_t now;  // seconds since the epoch, UTC
  std::string requestId = {};  // the call's request id; empty when it came without one
};

// The answer kinds the client reads.
namespace answer {
inline Json None() { return nullptr; }
inline Json One() { return "1"; }
inline Json Zero() { return "0"; }
inline Json Boolean(bool b) { return b; }
inline Json Number(std::int64_t n) { return n; }
// An object or array sent as JSON text, as the client decodes it.
inline Json JsonText(const Json& value) { return value.dump(); }
// A change queue's answer: `whole` when no entry was refused, else the JSON
// text of {"refused": [entry, ...]} merged into `applied` (an object, or empty).
inline Json Refusing(const Json& whole, const std::vector<std::string>& refused, Json applied = Json::object()) {
  if (refused.empty()) return whole;
  applied["refused"] = refused;
  return applied.dump();
}
}  // namespace answer

// A handler answers one of the kinds above; it throws ArgumentError for a
// malformed record. Everything it writes commits with the answer, or not at all.
using CloudHandler = std::function<Json(CloudContext&, const CloudArgs&)>;

class CloudScriptRegistry {
 public:
  void Register(const std::string& name, CloudHandler handler);
  const CloudHandler* Find(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, CloudHandler> handlers_;
};

// Every built-in script, by module. A new module adds its Register… function
// here and one line in RegisterBuiltInScripts.
void RegisterBuiltInScripts(CloudScriptRegistry& registry);
void RegisterTimeScripts(CloudScriptRegistry& registry);
void RegisterExchangeRateScripts(CloudScriptRegistry& registry);
void RegisterItemScripts(CloudScriptRegistry& registry);
void RegisterLoadScripts(CloudScriptRegistry& registry);
void RegisterLoginScripts(CloudScriptRegistry& registry);
void RegisterTaskScripts(CloudScriptRegistry& registry);
void RegisterTeamScripts(CloudScriptRegistry& registry);
void RegisterXunHuanScripts(CloudScriptRegistry& registry);
void RegisterGoldBagScripts(CloudScriptRegistry& registry);
void RegisterLevelScripts(CloudScriptRegistry& registry);
void RegisterLevelTicketScripts(CloudScriptRegistry& registry);
void RegisterChatScripts(CloudScriptRegistry& registry);
void RegisterBoxScripts(CloudScriptRegistry& registry);
void RegisterLordScripts(CloudScriptRegistry& registry);
void RegisterLevelStageScripts(CloudScriptRegistry& registry);
void RegisterNameScripts(CloudScriptRegistry& registry);
void RegisterHeroLevelScripts(CloudScriptRegistry& registry);
void RegisterTalentScripts(CloudScriptRegistry& registry);
void RegisterReadScripts(CloudScriptRegistry& registry);
void RegisterLockScripts(CloudScriptRegistry& registry);
void RegisterHeroRuneScripts(CloudScriptRegistry& registry);
void RegisterWeaponPlaceScripts(CloudScriptRegistry& registry);
void RegisterDevicePlaceScripts(CloudScriptRegistry& registry);
void RegisterRankScripts(CloudScriptRegistry& registry);
void RegisterSeasonEndScripts(CloudScriptRegistry& registry);
void RegisterSocialScripts(CloudScriptRegistry& registry);
void RegisterHeroTansferScripts(CloudScriptRegistry& registry);
void RegisterHandBookScripts(CloudScriptRegistry& registry);
void RegisterStoreScripts(CloudScriptRegistry& registry);
void RegisterWeaponEntryScripts(CloudScriptRegistry& registry);
void RegisterWeaponSlotScripts(CloudScriptRegistry& registry);
void RegisterDeviceScripts(CloudScriptRegistry& registry);
void RegisterGachaScripts(CloudScriptRegistry& registry);
void RegisterChongTuScripts(CloudScriptRegistry& registry);
void RegisterTimedRewardScripts(CloudScriptRegistry& registry);
void RegisterAdScripts(CloudScriptRegistry& registry);
void RegisterGrowthScripts(CloudScriptRegistry& registry);
void RegisterJinJiScripts(CloudScriptRegistry& registry);

// "yyyy-MM-dd HH:mm:ss" of an epoch time, UTC; and back (nullopt when malformed).
std::string FormatTime(std::int64_t epochSeconds);
std::optional<std::int64_t> ParseTime(const std::string& text);

}  // namespace platform::local
