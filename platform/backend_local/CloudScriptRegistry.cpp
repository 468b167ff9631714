/*
 * Reads the arguments of a script call strictly and keeps the table from script name to handler.
 * Each typed reader goes through Need, directly or by way of Text, and reports a bad value by
 * throwing ArgumentError. RegisterBuiltInScripts fills the table by letting each module add its
 * own handlers, after which Find serves lookups. Two helpers at the end convert between epoch
 * seconds and time text.
 */
#include "platform/backend_local/CloudScriptRegistry.h"

#include "engine/core/DateTime.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/ListText.h"
#include "platform/backend_local/scripts/ModePlays.h"

namespace platform::local {

namespace read = backend::read;

// Tests presence only. Need also refuses JSON null and the readers check the type, so a true
// result does not promise that reading the argument will succeed.
bool CloudArgs::Has(const std::string& name) const { return read::Member(record_, name) != nullptr; }

// The record is held by reference, so it must outlive this object and any reference returned from
// here.
const Json& CloudArgs::Need(const std::string& name) const {
  if (!record_.is_object()) throw ArgumentError("the argument record is not an object");
  const Json* v = read::Member(record_, name);
  if (!v || v->is_null()) throw ArgumentError("missing argument " + name);
  return *v;
}

std::string CloudArgs::Text(const std::string& name) const {
  const Json& v = Need(name);
  if (!v.is_string()) throw ArgumentError("argument " + name + " is not a text");
  return v.get<std::string>();
}

// The comparison is exact and case-sensitive, and an empty set of allowed values refuses every
// text.
std::string CloudArgs::OneOf(const std::string& name, std::initializer_list<const char*> allowed) const {
  std::string t = Text(name);
  for (const char* a : allowed)
    if (t == a) return t;
  throw ArgumentError("argument " + name + " has an unknown value");
}

std::int64_t CloudArgs::Int(const std::string& name, std::int64_t min, std::int64_t max) const {
  auto n = read::Int64(Need(name));
  // Both bounds are inclusive: with min 1 and max 10, the values 1 and 10 pass while 0 and 11
  // throw.
  if (!n || *n < min || *n > max) throw ArgumentError("argument " + name + " is not a whole number in range");
  return *n;
}

bool CloudArgs::Bool(const std::string& name) const {
  auto b = read::Bool(Need(name));
  // This tests for a missing value, not for false; an argument of false is valid and is returned
  // below.
  if (!b) throw ArgumentError("argument " + name + " is not a boolean");
  return *b;
}

std::vector<std::string> CloudArgs::List(const std::string& name) const {
  // The list has to arrive as a text such as ['a','b']; a real JSON array already fails in Text.
  auto list = backend::ParseListText(Text(name));
  if (!list) throw ArgumentError("argument " + name + " is not a well-formed list");
  return *list;
}

// A second registration under the same name replaces the first without an error.
void CloudScriptRegistry::Register(const std::string& name, CloudHandler handler) {
  handlers_[name] = std::move(handler);
}

// Returns null for an unknown name, so callers must check. The pointer stays valid while other
// names are added, since map entries do not move, but registering the same name again changes the
// handler behind it.
const CloudHandler* CloudScriptRegistry::Find(const std::string& name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

// The names come out sorted, because the map orders its keys.
std::vector<std::string> CloudScriptRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, _] : handlers_) out.push_back(name);
  return out;
}

// The order matters only if two modules use the same name: the later call then wins.
void RegisterBuiltInScripts(CloudScriptRegistry& registry) {
  RegisterTimeScripts(registry);
  RegisterExchangeRateScripts(registry);
  RegisterItemScripts(registry);
  RegisterLoadScripts(registry);
  RegisterLoginScripts(registry);
  RegisterTaskScripts(registry);
  RegisterTeamScripts(registry);
  RegisterXunHuanScripts(registry);
  RegisterGoldBagScripts(registry);
  RegisterLevelScripts(registry);
  RegisterLevelTicketScripts(registry);
  RegisterChatScripts(registry);
  RegisterBoxScripts(registry);
  RegisterLordScripts(registry);
  RegisterLevelStageScripts(registry);
  RegisterModePlayScripts(registry);
  RegisterNameScripts(registry);
  RegisterHeroLevelScripts(registry);
  RegisterTalentScripts(registry);
  RegisterReadScripts(registry);
  RegisterLockScripts(registry);
  RegisterHeroRuneScripts(registry);
  RegisterWeaponPlaceScripts(registry);
  RegisterWeaponEntryScripts(registry);
  RegisterWeaponSlotScripts(registry);
  RegisterDeviceScripts(registry);
  RegisterGachaScripts(registry);
  RegisterChongTuScripts(registry);
  RegisterTimedRewardScripts(registry);
  RegisterGrowthScripts(registry);
  RegisterDevicePlaceScripts(registry);
  RegisterRankScripts(registry);
  RegisterSeasonEndScripts(registry);
  RegisterSocialScripts(registry);
  RegisterHeroTansferScripts(registry);
  RegisterHandBookScripts(registry);
  RegisterStoreScripts(registry);
  RegisterAdScripts(registry);
  RegisterJinJiScripts(registry);
}

// Backend times are seconds since 1970 in server (UTC) time, shown as "yyyy-MM-dd HH:mm:ss".
std::string FormatTime(std::int64_t epochSeconds) {
  // The date type counts milliseconds: 86400 becomes 86400000 and prints as "1970-01-02 00:00:00".
  return engine::DateTime::FromMilliseconds(epochSeconds * 1000).ToText();
}

std::optional<std::int64_t> ParseTime(const std::string& text) {
  auto t = engine::DateTime::Parse(text);
  if (!t) return std::nullopt;
  // Division drops any fraction of a second, so 1500 milliseconds gives 1.
  return t->milliseconds() / 1000;
}

}  // namespace platform::local
