/*
 * Stores a player's named JSON records, one row per player and name, and builds the per-player
 * random source on top of them. Get and Put create the table themselves, so callers need no setup
 * unless they run their own SQL on it. The random source keeps its state as one more record, so it
 * lasts as long as the stored player. The content functions locate and parse the backend's JSON
 * files.
 */
#include "platform/backend_local/scripts/PlayerRecords.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/LocalBackend.h"

namespace platform::local::records {

void EnsureTables(Database& db) {
  db.Exec("CREATE TABLE IF NOT EXISTS player_records("
          "player_id TEXT NOT NULL, name TEXT NOT NULL, data TEXT NOT NULL, "
          "PRIMARY KEY(player_id, name))");
}

std::optional<Json> Get(Database& db, const std::string& playerId, const std::string& name) {
  EnsureTables(db);
  auto s = db.Prepare("SELECT data FROM player_records WHERE player_id = ?1 AND name = ?2");
  s.BindAll(playerId, name);
  if (!s.Step()) return std::nullopt;
  // Parsing without exceptions makes a damaged record look like a missing one. Valid JSON of
  // another type is still returned, so callers that expect an object must check for it.
  Json v = Json::parse(s.Text(0), nullptr, false);
  if (v.is_discarded()) return std::nullopt;
  return v;
}

void Put(Database& db, const std::string& playerId, const std::string& name, const Json& value) {
  EnsureTables(db);
  db.Prepare("INSERT INTO player_records(player_id, name, data) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(player_id, name) DO UPDATE SET data = excluded.data")
      .BindAll(playerId, name, value.dump())
      .Run();
}

std::optional<std::int64_t> AccountCreated(Database& db, const std::string& playerId) {
  auto s = db.Prepare("SELECT created FROM accounts WHERE player_id = ?1");
  s.BindAll(playerId);
  return s.Step() ? ParseTime(s.Text(0)) : std::nullopt;
}

namespace {
constexpr const char* kRandomRecord = "random";

std::uint64_t SeedOf(const std::string& playerId) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  // The unsigned char matters: a signed one would extend bytes above 127 with ones and give other
  // seeds on other platforms.
  for (unsigned char c : playerId) h = (h ^ c) * 1099511628211ull;
  return h;
}
}  // namespace

void SeedRandom(Database& db, const std::string& playerId, const std::string& from) {
  Put(db, playerId, kRandomRecord, std::to_string(SeedOf(from)));
}

std::uint64_t NextRandom(Database& db, const std::string& playerId, std::uint64_t bound) {
  // A player who was never seeded starts from the hash of the player id.
  std::uint64_t state = SeedOf(playerId);
  if (auto kept = Get(db, playerId, kRandomRecord); kept && kept->is_string())
    state = std::stoull(kept->get<std::string>());
  // splitmix64
  state += 0x9E3779B97F4A7C15ull;
  // Only z is scrambled into the answer. The plain counter in state is what gets stored, so each
  // call moves it on by the same step.
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  Put(db, playerId, kRandomRecord, std::to_string(state));
  // A bound of 0 would divide by zero, so it gives 0, though the state has moved on by then.
  return bound == 0 ? 0 : z % bound;
}

std::string ContentPath(const LocalBackendSettings& settings, const std::string& fileName) {
  namespace fs = std::filesystem;
  fs::path folder = settings.contentFolder;
  if (folder.empty()) {
    if (settings.tablesFolder.empty()) return std::string();
    // The default folder is "backend" beside the tables folder: "data/tables/" normalizes with no
    // file name, becomes "data/tables", and leads to "data/backend". Without the has_filename step
    // a trailing slash would give "data/tables/backend".
    folder = fs::path(settings.tablesFolder).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    folder = folder.parent_path() / "backend";
  }
  return (folder / fileName).string();
}

std::optional<Json> ReadContent(const LocalBackendSettings& settings, const std::string& fileName) {
  const std::string path = ContentPath(settings, fileName);
  // Having no content folder at all is accepted silently; a missing or unreadable file is logged.
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Debug::LogWarning("backend: content file missing: " + path);
    return std::nullopt;
  }
  Json v = Json::parse(in, nullptr, false);
  if (v.is_discarded()) {
    engine::Debug::LogError("backend: content file is not JSON: " + path);
    return std::nullopt;
  }
  return v;
}

}  // namespace platform::local::records
