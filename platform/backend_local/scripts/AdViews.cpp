// Rewarded-video views the backend itself recorded: each is one credit for one
// grant that a video pays for.
#include "platform/backend_local/scripts/AdViews.h"

#include "engine/core/Log.h"
#include "platform/ads/AdService.h"
#include "platform/ads/ViewReport.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/LocalBackend.h"

namespace platform::local::adviews {

namespace {

void EnsureTable(Database& db) {
  db.Exec("CREATE TABLE IF NOT EXISTS ad_views("
          "view_id TEXT PRIMARY KEY, player_id TEXT NOT NULL, watched INTEGER NOT NULL, "
          "recorded INTEGER NOT NULL, spent_by TEXT)");
}

Json Refused(const std::string& why) {
  engine::Debug::LogWarning("backend: ad view refused, " + why);
  return Json{{"Recorded", false}};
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
  auto seen = db.Prepare("SELECT 1 FROM ad_views WHERE view_id = ?1");
  seen.BindAll(report->viewId);
  if (seen.Step()) return Refused("view " + report->viewId + " reported before");
  db.Prepare("INSERT INTO ad_views(view_id, player_id, watched, recorded) VALUES(?1, ?2, ?3, ?4)")
      .BindAll(report->viewId, playerId, report->time, now)
      .Run();
  return Json{{"Recorded", true}};
}

std::int64_t Credits(Database& db, const std::string& playerId) {
  EnsureTable(db);
  auto s = db.Prepare("SELECT COUNT(*) FROM ad_views WHERE player_id = ?1 AND spent_by IS NULL");
  s.BindAll(playerId);
  return s.Step() ? s.Int(0) : 0;
}

std::int64_t ViewsSince(Database& db, const std::string& playerId, std::int64_t since) {
  EnsureTable(db);
  auto s = db.Prepare("SELECT COUNT(*) FROM ad_views WHERE player_id = ?1 AND recorded >= ?2");
  s.BindAll(playerId, since);
  return s.Step() ? s.Int(0) : 0;
}

bool TakeCredit(CloudContext& ctx, const std::string& script) {
  EnsureTable(ctx.db);
  auto s = ctx.db.Prepare("SELECT view_id FROM ad_views WHERE player_id = ?1 AND spent_by IS NULL "
                          "ORDER BY recorded, rowid LIMIT 1");
  s.BindAll(ctx.playerId);
  if (!s.Step()) {
    engine::Debug::LogWarning("backend: " + script + " needs a watched video, the player has none recorded");
    return false;
  }
  const std::string view = s.Text(0);
  ctx.db.Prepare("UPDATE ad_views SET spent_by = ?2 WHERE view_id = ?1").BindAll(view, script).Run();
  return true;
}

}  // namespace platform::local::adviews
