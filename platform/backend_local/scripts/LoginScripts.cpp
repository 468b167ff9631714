// The calls of the way in: device registration and poll, server state and
// notice, the player's age, the version report and the registration quota.
#include <algorithm>
#include <cstdint>

#include "engine/core/DateTime.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/TitleSettings.h"

namespace platform::local {

// A title setting: the operators' title data, else the default of the
// backend's own content file "title_data.json".
std::optional<Json> TitleSetting(CloudContext& ctx, const std::string& key) {
  auto s = ctx.db.Prepare("SELECT value FROM title_data WHERE key = ?1");
  s.BindAll(key);
  if (s.Step()) {
    const std::string text = s.Text(0);
    Json v = Json::parse(text, nullptr, false);
    return v.is_discarded() ? Json(text) : v;
  }
  static const char* const kDefaults = "title_data.json";
  if (auto defaults = records::ReadContent(ctx.backend.settings(), kDefaults); defaults && defaults->is_object())
    if (auto it = defaults->find(key); it != defaults->end()) return *it;
  return std::nullopt;
}

namespace {

constexpr std::size_t kLongestDeviceId = 200;
constexpr std::size_t kLongestVersionText = 2000;
constexpr std::int64_t kServerOpen = 1;
constexpr std::int64_t kBannedAccount = -1;
constexpr std::int64_t kNoAge = -1;
constexpr const char* kQuotaKey = "limitRegisterRemain";

std::string SettingText(CloudContext& ctx, const std::string& key, const std::string& fallback) {
  auto v = TitleSetting(ctx, key);
  if (!v) return fallback;
  return backend::read::Text(*v).value_or(fallback);
}

std::int64_t SettingInt(CloudContext& ctx, const std::string& key, std::int64_t fallback) {
  auto v = TitleSetting(ctx, key);
  if (!v) return fallback;
  return backend::read::Int64(*v).value_or(fallback);
}

// A language-to-text object of the title data; texts only.
Json ByLanguage(CloudContext& ctx, const std::string& key) {
  Json out = Json::object();
  auto v = TitleSetting(ctx, key);
  if (!v || !v->is_object()) return out;
  for (auto it = v->begin(); it != v->end(); ++it)
    if (it.value().is_string()) out[it.key()] = it.value();
  return out;
}

// Whole calendar years from one server time to a later one.
std::int64_t WholeYearsBetween(std::int64_t from, std::int64_t to) {
  const auto a = engine::DateTime::Parse(FormatTime(from));
  const auto b = engine::DateTime::Parse(FormatTime(to));
  if (!a || !b || *b < *a) return 0;
  std::int64_t years = b->Year() - a->Year();
  const auto md = [](const engine::DateTime& t) { return t.Month() * 100 + t.Day(); };
  if (md(*b) < md(*a)) years -= 1;
  return years;
}

bool Banned(CloudContext& ctx) {
  auto s = ctx.db.Prepare("SELECT 1 FROM bans WHERE player_id = ?1 AND (expires IS NULL OR expires > ?2)");
  s.BindAll(ctx.playerId, ctx.now);
  return s.Step();
}

std::int64_t ServerType(CloudContext& ctx) {
  return Banned(ctx) ? kBannedAccount : SettingInt(ctx, "severType", kServerOpen);
}

std::string BoundedText(const CloudArgs& args, const std::string& name, std::size_t least, std::size_t most) {
  std::string t = args.Text(name);
  if (t.size() < least || t.size() > most) throw ArgumentError("argument " + name + " has a bad length");
  return t;
}

// Registers the device now holding the account; answers the code-patch version,
// and with "rc_digest" "1" the patch's SHA-256 after it ("<version>|<hex>"),
// so a client can check the bytes before it loads them.
Json SetLocalDeviceID(CloudContext& ctx, const CloudArgs& args) {
  const std::string id = BoundedText(args, "rc_deviceID", 1, kLongestDeviceId);
  const bool withDigest = args.Has("rc_digest") && args.OneOf("rc_digest", {"1"}) == "1";
  records::Put(ctx.db, ctx.playerId, "device", Json{{"id", id}, {"time", FormatTime(ctx.now)}});
  const std::string version = SettingText(ctx, "codeFixVersion", "0");
  if (!withDigest) return version;
  const std::string digest = SettingText(ctx, "codeFixDigest", "");
  return digest.empty() ? version : version + "|" + digest;
}

Json GetLocalDeviceID(CloudContext& ctx, const CloudArgs& args) {
  args.Int("rc_deviceID", 0, 0);
  const auto device = records::Get(ctx.db, ctx.playerId, "device");
  std::string id;
  if (device && device->is_object()) id = backend::read::Text(device->value("id", Json())).value_or("");
  return answer::JsonText(Json{{"cloudDeviceID", id}, {"nowTime", FormatTime(ctx.now)}, {"severType", ServerType(ctx)}});
}

Json GetPost(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  Json out = {{"severType", ServerType(ctx)}, {"postContent", ByLanguage(ctx, "postContent")}};
  Json odds = ByLanguage(ctx, "pub_talentBoxPer");
  if (!odds.empty()) out["pub_talentBoxPer"] = std::move(odds);
  return answer::JsonText(out);
}

// The A/B group is drawn once per account by the server and kept.
Json GetUserAge(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  Json record = records::Get(ctx.db, ctx.playerId, "age").value_or(Json::object());
  if (!record.is_object()) record = Json::object();
  if (!record.contains("ABTestID")) {
    record["ABTestID"] = static_cast<std::int64_t>(records::NextRandom(ctx.db, ctx.playerId, 2));
    records::Put(ctx.db, ctx.playerId, "age", record);
  }
  // The recorded age grows with the years since it was recorded.
  std::int64_t age = record.value("age", kNoAge);
  if (age > 0 && record.contains("ageSince") && record["ageSince"].is_number_integer())
    age += WholeYearsBetween(record["ageSince"].get<std::int64_t>(), ctx.now);
  return answer::JsonText(Json{{"loginTime", FormatTime(ctx.now)}, {"age", age}, {"ABTestID", record["ABTestID"]}});
}

// The client reports its group too; the server keeps its own draw.
Json SetUserAge(CloudContext& ctx, const CloudArgs& args) {
  const std::int64_t age = args.Int("rc_age", 1, 150);
  args.Int("rc_abTestID", INT32_MIN, INT32_MAX);
  Json record = records::Get(ctx.db, ctx.playerId, "age").value_or(Json::object());
  if (!record.is_object()) record = Json::object();
  // An age is recorded once: a repeat (or a later claim) gets the first answer.
  if (record.value("age", kNoAge) > 0) return answer::One();
  record["age"] = age;
  record["ageSince"] = ctx.now;
  records::Put(ctx.db, ctx.playerId, "age", record);
  return answer::One();
}

Json SetLocalVersion(CloudContext& ctx, const CloudArgs& args) {
  Json record = Json::object();
  for (const char* name : {"rc_version", "rc_checklog", "rc_updatelog", "rc_fixtime"})
    record[name] = BoundedText(args, name, 0, kLongestVersionText);
  record["time"] = FormatTime(ctx.now);
  records::Put(ctx.db, ctx.playerId, "version", record);
  return answer::None();
}

// The title's remaining registrations; an account uses at most one.
Json GetSetLimitRegisterRemain(CloudContext& ctx, const CloudArgs& args) {
  const std::string type = args.OneOf("rc_type", {"get", "minus"});
  std::int64_t remain = std::max<std::int64_t>(0, SettingInt(ctx, kQuotaKey, 0));
  if (type == "minus" && remain > 0 && !records::Get(ctx.db, ctx.playerId, "registerCounted")) {
    remain -= 1;
    ctx.db.Prepare("INSERT INTO title_data(key, value) VALUES(?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        .BindAll(kQuotaKey, std::to_string(remain))
        .Run();
    records::Put(ctx.db, ctx.playerId, "registerCounted", Json(true));
  }
  return answer::Number(remain);
}

}  // namespace

void RegisterLoginScripts(CloudScriptRegistry& registry) {
  registry.Register("SetLocalDeviceID", SetLocalDeviceID);
  registry.Register("GetLocalDeviceID", GetLocalDeviceID);
  registry.Register("GetPost", GetPost);
  registry.Register("GetUserAge", GetUserAge);
  registry.Register("SetUserAge", SetUserAge);
  registry.Register("SetLocalVersion", SetLocalVersion);
  registry.Register("GetSetLimitRegisterRemain", GetSetLimitRegisterRemain);
}

}  // namespace platform::local
