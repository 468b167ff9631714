// The reads of the post-login load: heroes, opened levels, day, store and tasks.
#include <algorithm>
#include <optional>
#include <vector>

#include "data/StoreItemDataClass.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/Gacha.h"
#include "platform/backend_local/scripts/ChongTuRecords.h"
#include "platform/backend_local/scripts/ModePlays.h"
#include "platform/backend_local/scripts/AdScripts.h"
#include "platform/backend_local/scripts/GrowthRecords.h"
#include "platform/backend_local/scripts/HeroGrants.h"
#include "platform/backend_local/scripts/JinJiEvent.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/SeasonEnd.h"
#include "platform/backend_local/scripts/StoreRecords.h"
#include "platform/backend_local/scripts/TaskJudge.h"
#include "platform/backend_local/scripts/TimedRewards.h"
#include "platform/backend_local/scripts/XunHuanLevels.h"

namespace platform::local {

namespace {

// Parsing runs with exceptions off, so malformed text comes back as a discarded value and is
// swapped for the fallback instead of failing the whole load.
Json ParsedOr(const std::string& text, Json fallback) {
  Json v = Json::parse(text, nullptr, false);
  return v.is_discarded() ? fallback : v;
}

// ["1"] for an account without heroes, else ["0", {chKey: hero record}].
Json LoadHaveRole(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_getRole", {"get"});
  // Runs ahead of the SELECT, so anything it writes to the heroes table is already in the rows
  // read below.
  heroes::StoreMissingDefaultWeapons(ctx);
  auto s = ctx.db.Prepare("SELECT ch_key, data FROM heroes WHERE player_id = ?1 ORDER BY rowid");
  s.BindAll(ctx.playerId);
  Json heroes = Json::object();
  while (s.Step()) {
    Json hero = ParsedOr(s.Text(1), Json::object());
    // The key column overwrites whatever the stored data says, so the member and the object key
    // agree: a row with ch_key 3 answers {"3": {"tankLine": 3, ...}}.
    hero["tankLine"] = s.Int(0);
    heroes[std::to_string(s.Int(0))] = std::move(hero);
  }
  if (heroes.empty()) return answer::JsonText(Json::array({"1"}));
  return answer::JsonText(Json::array({"0", heroes}));
}

Json GetLevelOpenData(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_getLevelOpenData", {"get"});
  // The answer is an array, so the row order reaches the client; rowid gives a fixed one. An
  // account without levels gets an empty array, with no marker like the "1" of LoadHaveRole.
  auto s = ctx.db.Prepare("SELECT level_id, stars FROM levels WHERE player_id = ?1 ORDER BY rowid");
  s.BindAll(ctx.playerId);
  Json out = Json::array();
  while (s.Step()) out.push_back(Json{{"levelInfo", s.Text(0)}, {"starInfo", s.Int(1)}});
  return answer::JsonText(out);
}

// The stored line states joined with the package contents of the backend's
// daily-package file; the idle loop's choice and re-fights from their own records.
Json GetDay(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  const auto xunhuanState = xunhuan::DayState(ctx);
  const auto day = records::Get(ctx.db, ctx.playerId, "day");
  const Json lordData = {{"genius", growth::GeniusLines(ctx)}};
  Json saveTime = day && day->is_object() ? day->value("saveTime", Json::object()) : Json::object();
  // value() returns a stored member of whatever kind, and the steps below write by member name,
  // which throws on an array or a string.
  if (!saveTime.is_object()) saveTime = Json::object();
  const Json boxes = growth::TalentBoxDayMembers(ctx);
  // Box members are laid over the stored ones, so on an equal name the freshly computed value
  // wins. saveTime is a copy; these assignments do not touch the stored day record.
  for (auto it = boxes.begin(); it != boxes.end(); ++it) saveTime[it.key()] = it.value();
  if (xunhuanState) saveTime["xunhuan"] = *xunhuanState;
  // The contains() guard matters: operator[] on an absent name would add a null "gachaPoint" to
  // the answer.
  if (saveTime.contains("gachaPoint")) saveTime["gachaPoint"] = gacha::TodaysView(ctx, saveTime["gachaPoint"]);
  saveTime["chongTu"] = chongtu::DayState(ctx);
  timed::AutoBattleDay(ctx, saveTime);
  saveTime["ADBuildRemain"] = timed::TodaysSpeedUps(ctx);
  modeplays::AddTodaysRecords(ctx, saveTime);
  seasonend::AddDayState(ctx, saveTime);
  saveTime["jinjiMoWu"] = jinji::DayState(ctx);
  Json package = Json::object();
  // Without a stored record there are no lines to join, so the answer leaves here with an empty
  // package and the content file is not read.
  if (!day || !day->is_object())
    return answer::JsonText(
        Json{{"dailyPackage", {{"package", package}, {"saveTime", saveTime}}}, {"lordData", lordData}});
  // When the file cannot be read, no line finds its data below and the package stays empty.
  const auto contents = records::ReadContent(ctx.backend.settings(), "daily_package.json");
  if (auto lines = day->find("package"); lines != day->end() && lines->is_object()) {
    for (auto it = lines->begin(); it != lines->end(); ++it) {
      // Points into contents, which outlives the loop; the object is copied into the line further
      // down.
      const Json* data = nullptr;
      if (contents && contents->contains("lines") && (*contents)["lines"].contains(it.key()))
        data = &(*contents)["lines"][it.key()];
      if (!data) continue;  // a line the content no longer has is not offered
      Json line = {{"data", *data}};
      // Only these three members of the stored state are passed on, each only when present, so
      // other stored members stay out of the answer.
      for (const char* m : {"count", "canGet", "_huiguiMinutes"})
        if (it.value().contains(m)) line[m] = it.value()[m];
      package[it.key()] = std::move(line);
    }
  }
  // Has to run before daily is built, because daily takes copies of both objects and would miss
  // later changes.
  ads::AddDayState(ctx, saveTime, package);
  Json daily = {{"package", package}};
  if (!saveTime.empty()) daily["saveTime"] = saveTime;
  return answer::JsonText(Json{{"dailyPackage", daily}, {"lordData", lordData}});
}

// Remaining purchases of the limited lines of a store table: the row's limit
// minus what the player bought.
Json Limits(CloudContext& ctx, const std::string& table, const Json& bought) {
  // Keys are row indexes as text, so the order of the table's rows is part of the contract with
  // the stored purchases. A limit of 5 with 2 bought gives 3, and 7 bought gives 0 rather than -2.
  // Rows with a limit of 0 or less get no entry, and a table that cannot be read gives an empty
  // object.
  Json out = Json::object();
  const auto rows = ctx.tables.Rows<StoreItemDataClass>(table);
  if (!rows) return out;
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const int limit = (*rows)[i]._buyLimit;
    if (limit <= 0) continue;
    const std::string line = std::to_string(i);
    const std::int64_t used = bought.is_object() ? bought.value(line, std::int64_t{0}) : 0;
    out[line] = std::max<std::int64_t>(0, limit - used);
  }
  return out;
}

// The random store lines are drawn once and kept until a refresh replaces them.
Json RandomStore(CloudContext& ctx, Json& record) {
  // A stored draw is returned as it is. Otherwise the new draw is saved before it is answered, so
  // the next call shows the same lines.
  if (record.contains("random") && record["random"].is_object()) return record["random"];
  store::DrawRandom(ctx, record);
  store::Save(ctx, record);
  return record["random"];
}

Json GetStoreData(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  Json record = store::Load(ctx);
  // record goes in by reference and may come back with a new draw, so the purchases are read from
  // it afterwards.
  const Json random = RandomStore(ctx, record);
  const Json bought = record.value("bought", Json::object());
  const auto packs = records::ReadContent(ctx.backend.settings(), "gift_packs.json");

  // giftRows and packRows run in parallel: index n in both is pack n of the file. A pack lacking
  // "row" or "contents" still adds an empty object, which keeps later packs aligned.
  Json giftRows = Json::array(), packRows = Json::array(), packLimits = Json::object();
  if (packs && packs->contains("packs")) {
    int row = 0;
    for (const Json& p : (*packs)["packs"]) {
      Json r = p.value("row", Json::object());
      giftRows.push_back(r);
      packRows.push_back(p.value("contents", Json::object()));
      const int limit = r.value("_buyLimit", 0);
      if (limit > 0) {
        const std::string line = std::to_string(row);
        const std::string kind = p.value("limitKind", std::string("once"));
        // Limits are grouped by kind, then by row: pack 2 with limit 3, kind "once" and 1 bought
        // gives {"once": {"2": 2}}.
        packLimits[kind][line] = std::max<std::int64_t>(0, limit - store::PackBought(record, row, kind, ctx.now));
      }
      // Counts packs without a limit too, since the number is the pack's position and not a count
      // of limited ones.
      ++row;
    }
  }
  const nlohmann::json* vipRows = ctx.tables.Asset("DataStoreVIPCard");

  // random is const, and operator[] on a const object needs the key to exist, so every stored draw
  // must hold "lines" and "lastTime".
  Json out = {{"randomStoreItem", random["lines"]},
              {"lastTime", random["lastTime"]},
              {"limitDiamondStoreItem", Limits(ctx, "DataStoreDiamond(Cloud)", bought.value("diamond", Json::object()))},
              {"limitSeasonStoreItem", Limits(ctx, "DataStoreSeason(Cloud)", bought.value("season", Json::object()))},
              {"limitPackStoreItem", packLimits}};
  if (record.contains("vipCard")) out["vipCardData"] = record["vipCard"];
  out["DataStoreGiftPack"] = giftRows;
  // Called after the loop, so the gift packs keep their indexes, and before packRows is copied
  // into the answer.
  ads::AppendDailyPacks(ctx, packRows);
  out["DataPack"] = packRows;
  // The asset is carried over from nlohmann::json to Json through its text; a missing or non-array
  // asset becomes an empty array.
  out["DataStoreVIPCard"] = vipRows && vipRows->is_array() ? Json::parse(vipRows->dump()) : Json::array();
  out["SpecialHoliday"] = packs ? packs->value("SpecialHoliday", Json::object()) : Json::object();
  return answer::JsonText(out);
}

Json GetTaskData(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  return answer::JsonText(tasks::JudgedTaskData(ctx));
}

}  // namespace

// The handlers check their "get" argument before any other work, but its name differs:
// "rc_getRole", "rc_getLevelOpenData" and "rc_get" for the other three.
void RegisterLoadScripts(CloudScriptRegistry& registry) {
  registry.Register("LoadHaveRole", LoadHaveRole);
  registry.Register("GetLevelOpenData", GetLevelOpenData);
  registry.Register("GetDay", GetDay);
  registry.Register("GetStoreData", GetStoreData);
  registry.Register("GetTaskData", GetTaskData);
}

}  // namespace platform::local
