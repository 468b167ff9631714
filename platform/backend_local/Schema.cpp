/*
 * Holds the database layout as an ordered list of SQL steps and brings a database up to the newest
 * of them. The database's own user version records how far it has come: one at 0 runs the whole
 * list, one at 5 runs 6, 7 and 8. Later steps alter or drop what earlier ones made, so their order
 * is part of their meaning.
 */
#include "platform/backend_local/Schema.h"

#include <string>

namespace platform::local {

// The list is built on the first call and handed out by reference afterwards. MigrateSchema takes
// the last entry for the newest version and runs the entries front to back, so a new step belongs
// at the end with the highest number.
const std::vector<Migration>& SchemaMigrations() {
  // In step 1 the UNIQUE sign-in columns may be NULL, and SQLite lets many rows share NULL, so
  // accounts lacking an e-mail or an outside id do not collide. Display names are unique within a
  // title, and the partial index leaves unnamed accounts out. Step 6 casts answers to BLOB because
  // length() of text counts characters, not bytes. Its new columns carry defaults since SQLite
  // refuses to add a NOT NULL column without one. Step 8 removes the totals and indexes of steps 6
  // and 7 again but leaves the size and period columns.
  static const std::vector<Migration> steps = {
      {1, "accounts",
       R"sql(
CREATE TABLE accounts(
  player_id TEXT PRIMARY KEY,
  title_id TEXT NOT NULL,
  custom_id TEXT UNIQUE,
  email TEXT UNIQUE COLLATE NOCASE,
  username TEXT UNIQUE COLLATE NOCASE,
  password_salt BLOB,
  password_hash BLOB,
  password_iterations INTEGER,
  google_id TEXT UNIQUE,
  facebook_id TEXT UNIQUE,
  display_name TEXT,
  created TEXT NOT NULL,
  last_login TEXT);
CREATE UNIQUE INDEX accounts_display_name ON accounts(title_id, display_name COLLATE NOCASE)
  WHERE display_name IS NOT NULL;
CREATE TABLE sessions(
  ticket_hash BLOB PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES accounts(player_id),
  expires INTEGER NOT NULL);
CREATE TABLE bans(
  ban_id INTEGER PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES accounts(player_id),
  reason TEXT NOT NULL,
  expires INTEGER,
  created INTEGER NOT NULL);
CREATE TABLE recovery_mails(
  mail_id INTEGER PRIMARY KEY,
  email TEXT NOT NULL,
  title_id TEXT NOT NULL,
  sent INTEGER NOT NULL);
CREATE TABLE title_news(
  news_id INTEGER PRIMARY KEY,
  timestamp TEXT NOT NULL,
  title TEXT NOT NULL,
  body TEXT NOT NULL);
CREATE TABLE title_data(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE requests(
  player_id TEXT NOT NULL,
  request_id TEXT NOT NULL,
  function_name TEXT NOT NULL,
  answer TEXT NOT NULL,
  created INTEGER NOT NULL,
  PRIMARY KEY(player_id, request_id));
)sql"},
      {2, "player data",
       R"sql(
CREATE TABLE items(
  player_id TEXT NOT NULL REFERENCES accounts(player_id),
  item_id INTEGER NOT NULL,
  count INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(player_id, item_id));
CREATE TABLE heroes(
  player_id TEXT NOT NULL REFERENCES accounts(player_id),
  ch_key INTEGER NOT NULL,
  data TEXT NOT NULL,
  PRIMARY KEY(player_id, ch_key));
CREATE TABLE weapons(
  player_id TEXT NOT NULL REFERENCES accounts(player_id),
  wea_key TEXT NOT NULL,
  data TEXT NOT NULL,
  PRIMARY KEY(player_id, wea_key));
CREATE TABLE devices(
  player_id TEXT NOT NULL REFERENCES accounts(player_id),
  dev_key TEXT NOT NULL,
  data TEXT NOT NULL,
  PRIMARY KEY(player_id, dev_key));
CREATE TABLE levels(
  player_id TEXT NOT NULL REFERENCES accounts(player_id),
  level_id TEXT NOT NULL,
  stars INTEGER NOT NULL,
  PRIMARY KEY(player_id, level_id));
CREATE TABLE tasks(
  player_id TEXT NOT NULL REFERENCES accounts(player_id),
  task_type TEXT NOT NULL,
  line INTEGER NOT NULL,
  over_count INTEGER NOT NULL DEFAULT 0,
  status TEXT,
  PRIMARY KEY(player_id, task_type, line));
CREATE TABLE store_state(
  player_id TEXT NOT NULL REFERENCES accounts(player_id),
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY(player_id, key));
CREATE TABLE timers(
  player_id TEXT NOT NULL REFERENCES accounts(player_id),
  name TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY(player_id, name));
)sql"},
      // Older files made this table on first use.
      {3, "item client gains",
       R"sql(
CREATE TABLE IF NOT EXISTS item_client_gains(
  player_id TEXT NOT NULL,
  item_id INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  PRIMARY KEY(player_id, item_id));
)sql"},
      {4, "grant ledger and client gain allowances",
       R"sql(
CREATE TABLE grant_ledger(
  grant_id INTEGER PRIMARY KEY,
  player_id TEXT NOT NULL,
  script TEXT NOT NULL,
  request_id TEXT NOT NULL,
  items TEXT NOT NULL,
  created INTEGER NOT NULL);
CREATE INDEX grant_ledger_request ON grant_ledger(player_id, request_id);
CREATE TABLE client_allowances(
  allowance_id INTEGER PRIMARY KEY,
  player_id TEXT NOT NULL,
  source TEXT NOT NULL,
  caps TEXT NOT NULL,
  total INTEGER NOT NULL,
  opened_by TEXT NOT NULL,
  used TEXT NOT NULL,
  created INTEGER NOT NULL,
  UNIQUE(player_id, source));
)sql"},
      {5, "first clears, hero comments and their feedback",
       R"sql(
CREATE TABLE first_clears(
  level_id TEXT NOT NULL,
  player_id TEXT NOT NULL,
  at INTEGER NOT NULL,
  record TEXT NOT NULL,
  PRIMARY KEY(level_id, player_id));
CREATE TABLE score_talks(
  ch_key INTEGER NOT NULL,
  author_id TEXT NOT NULL,
  at INTEGER NOT NULL,
  record TEXT NOT NULL,
  up INTEGER NOT NULL DEFAULT 0,
  down INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(ch_key, author_id));
CREATE TABLE score_talk_sends(
  player_id TEXT NOT NULL,
  ch_key INTEGER NOT NULL,
  at INTEGER NOT NULL);
CREATE TABLE score_feedback(
  ch_key INTEGER NOT NULL,
  author_id TEXT NOT NULL,
  player_id TEXT NOT NULL,
  kind INTEGER NOT NULL,
  PRIMARY KEY(ch_key, author_id, player_id));
)sql"},
      {6, "kept answers by size and age; task lines by period",
       R"sql(
ALTER TABLE requests ADD COLUMN size INTEGER NOT NULL DEFAULT 0;
UPDATE requests SET size = length(CAST(answer AS BLOB));
CREATE INDEX requests_by_age ON requests(created);
CREATE INDEX requests_of_player ON requests(player_id, created, size);
ALTER TABLE tasks ADD COLUMN period INTEGER NOT NULL DEFAULT 0;
)sql"},
      {7, "kept answers counted per player",
       R"sql(
DROP INDEX requests_of_player;
CREATE INDEX requests_of_player ON requests(player_id, created);
CREATE TABLE request_totals(
  player_id TEXT PRIMARY KEY,
  count INTEGER NOT NULL,
  bytes INTEGER NOT NULL);
INSERT INTO request_totals(player_id, count, bytes) SELECT player_id, COUNT(*), SUM(size) FROM requests GROUP BY player_id;
)sql"},
      // Kept answers are aged by rowid order and counted by the server in
      // memory: a kept answer writes its row and its one index entry only.
      // Every call looks up its player's bans.
      {8, "kept answers in rowid order",
       R"sql(
DROP INDEX requests_by_age;
DROP INDEX requests_of_player;
DROP TABLE request_totals;
CREATE INDEX bans_of_player ON bans(player_id);
)sql"},
  };
  return steps;
}

// A database already at the newest version passes through without a write. When a step throws, the
// steps finished before it keep their version number, so the next call takes up the work at the
// step that failed.
void MigrateSchema(Database& db) {
  const auto& steps = SchemaMigrations();
  const int have = db.UserVersion();
  // Versions rise along the list, so the last one is the highest; an empty list counts as version
  // 0.
  const int newest = steps.empty() ? 0 : steps.back().version;
  // Tested before the loop, so a file with a layout unknown here is refused without being changed.
  if (have > newest)
    throw DatabaseError("database schema version " + std::to_string(have) + " is newer than this program (" +
                        std::to_string(newest) + ")");
  for (const Migration& m : steps) {
    // Equal means already applied: at version 5, step 5 is skipped and step 6 is the first to run.
    if (m.version <= have) continue;
    // The step and its version number go into one transaction. If the number were stored apart, a
    // stop between the two would make the next start repeat the step, and its CREATE TABLE would
    // fail on a table that is already there.
    db.Transaction([&] {
      db.Exec(m.sql);
      db.SetUserVersion(m.version);
    });
  }
}

}  // namespace platform::local
