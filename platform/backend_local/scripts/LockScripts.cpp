// The lock toggles of heroes, weapons and devices: a locked one is kept out of
// sales and breaks by the screens that offer them.
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/EntryText.h"

namespace platform::local {

namespace {

struct LockTable {
  long long kind;
  const char* table;
  const char* keyColumn;
};
constexpr LockTable kTables[] = {{0, "heroes", "ch_key"}, {1, "weapons", "wea_key"}, {3, "devices", "dev_key"}};

// "kind=key=status" entries (kind 0 hero, 1 weapon, 3 device; status 1 locked,
// 0 unlocked). Keys the player does not own are skipped; a malformed entry
// refuses the call and changes nothing.
Json SetLockStatus(CloudContext& ctx, const CloudArgs& args) {
  const std::vector<std::string> entries = args.List("rc_lockArray");
  struct Change {
    const LockTable* table;
    std::string key;
    std::string status;
  };
  std::vector<Change> changes;
  for (const std::string& entry : entries) {
    const std::size_t first = entry.find('='), last = entry.rfind('=');
    if (first == std::string::npos || first == last) throw ArgumentError("entry is not kind=key=status: " + entry);
    const auto kind = CanonicalInteger(entry.substr(0, first));
    const std::string key = entry.substr(first + 1, last - first - 1);
    const std::string status = entry.substr(last + 1);
    const LockTable* table = nullptr;
    for (const LockTable& t : kTables)
      if (kind && *kind == t.kind) table = &t;
    if (!table || key.empty() || (status != "0" && status != "1"))
      throw ArgumentError("entry is not kind=key=status: " + entry);
    if (table->kind == 0 && !CanonicalInteger(key)) throw ArgumentError("hero key is not a whole number: " + entry);
    changes.push_back({table, key, status});
  }
  for (const Change& c : changes) {
    const std::string where = std::string(" WHERE player_id = ?1 AND ") + c.table->keyColumn + " = ?2";
    auto s = ctx.db.Prepare(std::string("SELECT data FROM ") + c.table->table + where);
    if (c.table->kind == 0) s.BindAll(ctx.playerId, static_cast<std::int64_t>(*CanonicalInteger(c.key)));
    else s.BindAll(ctx.playerId, c.key);
    if (!s.Step()) continue;
    Json data = Json::parse(s.Text(0), nullptr, false);
    if (!data.is_object()) data = Json::object();
    data["lock"] = c.status;
    auto u = ctx.db.Prepare(std::string("UPDATE ") + c.table->table + " SET data = ?3" + where);
    if (c.table->kind == 0) u.BindAll(ctx.playerId, static_cast<std::int64_t>(*CanonicalInteger(c.key)), data.dump());
    else u.BindAll(ctx.playerId, c.key, data.dump());
    u.Run();
  }
  return answer::One();
}

}  // namespace

void RegisterLockScripts(CloudScriptRegistry& registry) { registry.Register("SetLockStatus", SetLockStatus); }

}  // namespace platform::local
