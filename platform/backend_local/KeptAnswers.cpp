/*
 * Keeps call answers in the requests table and caches each player's count and bytes in memory, to
 * tell when a trim is due. Keep inserts a row, updates the cached totals and trims past a bound;
 * SweepAged later removes expired rows of any player. Whatever the caller rolls back must be
 * reported through UndoCall or UndoAll, or the cached totals no longer match the table.
 */
#include "platform/backend_local/KeptAnswers.h"

#include <algorithm>

namespace platform::local {

namespace {
constexpr std::size_t kCountedPlayers = 1 << 16;
constexpr int kAgedAnswersPerKeep = 16;
}  // namespace

std::optional<KeptAnswers::Stored> KeptAnswers::Find(const std::string& player, const std::string& requestId) {
  auto s = db_.Prepare("SELECT function_name, answer FROM requests WHERE player_id = ?1 AND request_id = ?2");
  s.BindAll(player, requestId);
  if (!s.Step()) return std::nullopt;
  return Stored{s.Text(0), s.Text(1)};
}

KeptAnswers::Totals& KeptAnswers::TotalsOf(const std::string& player) {
  auto it = totals_.find(player);
  if (it != totals_.end()) return it->second;
  Totals t;
  auto s = db_.Prepare("SELECT COUNT(*), COALESCE(SUM(size), 0) FROM requests WHERE player_id = ?1");
  s.BindAll(player);
  if (s.Step()) t = {s.Int(0), s.Int(1)};
  // Only a cache of the table: past its size it starts anew rather than grow.
  if (totals_.size() >= kCountedPlayers) totals_.clear();
  return totals_.emplace(player, t).first->second;
}

void KeptAnswers::Keep(const std::string& player, const std::string& requestId, const std::string& functionName,
                       const std::string& answer, std::int64_t now) {
  const auto size = static_cast<std::int64_t>(answer.size());
  // Fetched before the insert: a first count read from the table then lacks the new row, which is
  // added by hand below.
  Totals& t = TotalsOf(player);
  db_.Prepare("INSERT INTO requests(player_id, request_id, function_name, answer, created, size) "
              "VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
      .BindAll(player, requestId, functionName, answer, now, size)
      .Run();
  touched_.push_back(player);
  ++keptSinceSweep_;
  ++t.count;
  t.bytes += size;
  // With a bound of 100 answers, the 101st trims the player to 100 - 25 = 75.
  if (t.count > mostCount_ || t.bytes > mostBytes_)
    Trim(player, std::max<std::int64_t>(1, mostCount_ - mostCount_ / 4), mostBytes_ - mostBytes_ / 4, now);
}

void KeptAnswers::Trim(const std::string& player, std::int64_t keepCount, std::int64_t keepBytes, std::int64_t now) {
  struct Row {
    std::int64_t rowid, size, created;
  };
  std::vector<Row> rows;
  {
    auto s = db_.Prepare("SELECT rowid, size, created FROM requests WHERE player_id = ?1");
    s.BindAll(player);
    while (s.Step()) rows.push_back({s.Int(0), s.Int(1), s.Int(2)});
  }
  // Rowids grow with each kept answer: the highest is the newest, and always stays.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.rowid > b.rowid; });
  Totals kept;
  std::size_t i = 0;
  // Walks from the newest row and stops at the first that does not fit; everything older goes too,
  // even if it is small enough.
  for (; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const bool within = kept.count < keepCount && kept.bytes + r.size <= keepBytes && r.created >= now - windowSeconds_;
    if (i > 0 && !within) break;
    ++kept.count;
    kept.bytes += r.size;
  }
  for (; i < rows.size(); ++i) db_.Prepare("DELETE FROM requests WHERE rowid = ?1").BindAll(rows[i].rowid).Run();
  totals_[player] = kept;
}

void KeptAnswers::SweepAged(std::int64_t now) {
  // Three answers kept since the last sweep allow up to 48 removals.
  const int most = kAgedAnswersPerKeep * keptSinceSweep_;
  keptSinceSweep_ = 0;
  // The table's rowid order is the answers' age: the walk stops at the first
  // answer still inside the window, so a sweep with nothing to do reads one row.
  struct Aged {
    std::int64_t rowid;
    std::string player;
    std::int64_t size;
  };
  std::vector<Aged> aged;
  {
    auto s = db_.Prepare("SELECT rowid, player_id, size, created FROM requests ORDER BY rowid");
    while (static_cast<int>(aged.size()) < most && s.Step() && s.Int(3) < now - windowSeconds_)
      aged.push_back({s.Int(0), s.Text(1), s.Int(2)});
  }
  for (const Aged& a : aged) {
    db_.Prepare("DELETE FROM requests WHERE rowid = ?1").BindAll(a.rowid).Run();
    // Players without cached totals need no correction, as their next count reads the table.
    if (auto it = totals_.find(a.player); it != totals_.end()) {
      --it->second.count;
      it->second.bytes -= a.size;
    }
  }
}

void KeptAnswers::UndoCall() {
  for (const std::string& p : touched_) totals_.erase(p);
  touched_.clear();
}

}  // namespace platform::local
