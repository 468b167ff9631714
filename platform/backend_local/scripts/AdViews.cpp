// Rewarded-video views the backend itself recorded: each is one credit for one
// grant that a video pays for.
#include "platform/backend_local/scripts/AdViews.h"

#include "engine/core/Log.h"
#include "platform/ads/AdService.h"
#include "platform/ads/ViewReport.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local::adviews {

namespace {

// Each public function here runs this first, so none depends on another having created the table.
// A row starts with spent_by NULL and counts as a credit until TakeCredit writes a script name
// there.
void EnsureTable(Database& db) {
  db.Exec("CREATE TABLE IF NOT EXISTS ad_views("
          "view_id TEXT PRIMARY KEY, player_id TEXT NOT NULL, watched INTEGER NOT NULL, "
          "recorded INTEGER NOT NULL, spent_by TEXT)");
}

Json Refused(const std::string& why) {
  engine::Debug::LogWarning("backend: ad view refused, " + why);
  return Json{{"Recorded", false}};
}

constexpr const char* kSpentRecord = "adViewsSpent";

// The server day of a time, by the one day number of the scripts.
std::int64_t DayAt(CloudContext& ctx, std::int64_t t) {
  // The same context under another clock reading, so a stored time gets its day number by the same
  // rule as now and the two can be compared.
  CloudContext at{ctx.db, ctx.backend, ctx.tables, ctx.playerId, t};
  return levels::Today(at);
}

// Today's views spent per script: {"day": n, "spent": {script: count}}.
Json SpentToday(CloudContext& ctx) {
  auto r = records::Get(ctx.db, ctx.playerId, kSpentRecord);
  const std::int64_t today = levels::Today(ctx);
  // A count from another day is not reset in place: it is ignored here and overwritten when
  // TakeCredit next stores one. The -1 keeps a record without a day from passing as today's.
  if (!r || !r->is_object() || levels::Member(*r, "day", -1) != today) return Json{{"day", today}, {"spent", Json::object()}};
  // TakeCredit indexes this member by script name, which the JSON library rejects on a value such
  // as a number or an array.
  if (!(*r)["spent"].is_object()) (*r)["spent"] = Json::object();
  return *r;
}

}  // namespace

Json Report(LocalBackend& backend, Database& db, const std::string& playerId, const Json& body, std::int64_t now) {
  EnsureTable(db);
  const auto it = body.is_object() ? body.find("View") : body.end();
  if (!body.is_object() || it == body.end() || !it->is_string()) return Refused("no report");
  std::string publicKey = backend.settings().adsPublicKey;
  if (publicKey.empty()) publicKey = ads::AdService::Get().PublicKey().value_or("");
  const auto report = ads::ViewReport::Verify(it->get<std::string>(), publicKey);
  if (!report) return Refused("not signed by the ads service");
  if (report->playerId != playerId) return Refused("a report of another player");
  // The lookup is by view id alone, whichever player recorded it, matching the primary key that
  // the insert below would otherwise violate.
  auto seen = db.Prepare("SELECT 1 FROM ad_views WHERE view_id = ?1");
  seen.BindAll(report->viewId);
  if (seen.Step()) return Refused("view " + report->viewId + " reported before");
  // A video takes its length: views closer together than that were not watched.
  auto last = db.Prepare("SELECT MAX(recorded) FROM ad_views WHERE player_id = ?1");
  last.BindAll(playerId);
  // MAX over no rows still yields one row, holding NULL, so a player's first view has to be let
  // through by IsNull. With a limit of 30 and a view recorded at 1000, a report at 1029 is refused
  // and one at 1030 is recorded.
  if (last.Step() && !last.IsNull(0) && now - last.Int(0) < backend.settings().limits.adViewSeconds)
    return Refused(std::to_string(now - last.Int(0)) + " s after the player's previous view");
  // The report's own time is kept as watched, while recorded takes the server's now. Spacing, day
  // and ViewsSince all go by recorded.
  db.Prepare("INSERT INTO ad_views(view_id, player_id, watched, recorded) VALUES(?1, ?2, ?3, ?4)")
      .BindAll(report->viewId, playerId, report->time, now)
      .Run();
  return Json{{"Recorded", true}};
}

std::int64_t ViewsSince(Database& db, const std::string& playerId, std::int64_t since) {
  EnsureTable(db);
  auto s = db.Prepare("SELECT COUNT(*) FROM ad_views WHERE player_id = ?1 AND recorded >= ?2");
  s.BindAll(playerId, since);
  return s.Step() ? s.Int(0) : 0;
}

// The daily limit is checked before a view is looked for, so a script over its limit leaves the
// view for another script. Limits are per script but views are shared: any script may spend any of
// the player's views. A script without a configured limit is refused.
bool TakeCredit(CloudContext& ctx, const std::string& script) {
  EnsureTable(ctx.db);
  const auto& perDay = ctx.backend.settings().limits.adViewsPerDay;
  const auto limit = perDay.find(script);
  Json spent = SpentToday(ctx);
  const std::int64_t used = levels::Member(spent["spent"], script, 0);
  if (limit == perDay.end() || used >= limit->second) {
    engine::Debug::LogWarning("backend: " + script + " has spent its videos of the day (" + std::to_string(used) + ")");
    return false;
  }
  // A view not spent on the server day it was recorded has ended with that day.
  const std::int64_t today = levels::Today(ctx);
  // Newest first, with rowid settling views recorded in the same second. The loop stops at the
  // first view of today, and walks through all unspent ones when there is none.
  auto s = ctx.db.Prepare("SELECT view_id, recorded FROM ad_views WHERE player_id = ?1 AND spent_by IS NULL "
                          "ORDER BY recorded DESC, rowid DESC");
  s.BindAll(ctx.playerId);
  std::string view;
  while (view.empty() && s.Step())
    if (DayAt(ctx, s.Int(1)) == today) view = s.Text(0);
  if (view.empty()) {
    engine::Debug::LogWarning("backend: " + script + " needs a watched video, the player has none recorded today");
    return false;
  }
  ctx.db.Prepare("UPDATE ad_views SET spent_by = ?2 WHERE view_id = ?1").BindAll(view, script).Run();
  // With a limit of 3 and 2 used, this stores 3 and the next call that day is refused.
  spent["spent"][script] = used + 1;
  records::Put(ctx.db, ctx.playerId, kSpentRecord, spent);
  return true;
}

}  // namespace platform::local::adviews
