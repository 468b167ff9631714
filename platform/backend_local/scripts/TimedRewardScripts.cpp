// Rewards counted in time: auto-battle cards, the offline income, the device
// build lines and the enemy random boxes. Every spend and grant comes from the
// player's own rows and records; a refusal answers the script's empty answer and
// changes nothing.
#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "data/AutoIncomeDataClass.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/AdViews.h"
#include "platform/backend_local/scripts/DeviceRecords.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/TimedRewards.h"

namespace platform::local {

namespace timed {

namespace {

namespace read = backend::read;

// ---------------------------------------------------------------- auto-battle cards

constexpr const char* kAutoBattleRecord = "autoBattle";
constexpr int kCardItems[3] = {5, 6, 8};
constexpr std::int64_t kCardSeconds[3] = {600, 1200, 1800};
constexpr std::int64_t kReportSeconds = 300;

struct AutoBattleState {
  std::int64_t quality = 0, remain = 0, lastReport = 0;
};

// The player's record; before the first card, the day data's entry.
AutoBattleState LoadAutoBattle(CloudContext& ctx) {
  AutoBattleState s;
  if (const auto r = records::Get(ctx.db, ctx.playerId, kAutoBattleRecord); r && r->is_object()) {
    s.quality = levels::Member(*r, "usingQuality", 0);
    s.remain = levels::Member(*r, "remainSecond", 0);
    s.lastReport = levels::Member(*r, "lastReport", 0);
  } else if (const auto day = records::Get(ctx.db, ctx.playerId, "day"); day && day->is_object()) {
    const Json* saveTime = read::Member(*day, "saveTime");
    const Json* entry = saveTime && saveTime->is_object() ? read::Member(*saveTime, kAutoBattleRecord) : nullptr;
    if (entry) {
      s.quality = levels::Member(*entry, "usingQuality", 0);
      s.remain = levels::Member(*entry, "remainSecond", 0);
    }
  }
  if (s.quality < 0 || s.quality > 2) s.quality = 0;
  s.remain = std::max<std::int64_t>(s.remain, 0);
  return s;
}

void SaveAutoBattle(CloudContext& ctx, const AutoBattleState& s) {
  records::Put(ctx.db, ctx.playerId, kAutoBattleRecord,
               Json{{"usingQuality", s.quality}, {"remainSecond", s.remain}, {"lastReport", s.lastReport}});
}

Json AutoBattleAnswer(bool error, const AutoBattleState& s) {
  return answer::JsonText(Json{{"error", error}, {"usingQuality", s.quality}, {"remainSecond", s.remain}});
}

// "AutoBattleAddTime" {rc_selectQuality, rc_selectUseCount}: the used cards of a
// quality spent from the stored counts; the same quality (or none running) adds
// their time, another replaces it.
Json AutoBattleAddTime(CloudContext& ctx, const CloudArgs& args) {
  const auto quality = static_cast<int>(args.Int("rc_selectQuality", 0, 2));
  const std::int64_t count = args.Int("rc_selectUseCount", 0, 1000);
  AutoBattleState s = LoadAutoBattle(ctx);
  const int item = kCardItems[quality];
  if (items::Count(ctx.db, ctx.playerId, item) < count) {
    engine::Debug::LogWarning("backend: auto-battle cards of item " + std::to_string(item) + " asked beyond the held");
    return AutoBattleAnswer(true, s);
  }
  if (count == 0) return AutoBattleAnswer(false, s);
  items::AddCount(ctx.db, ctx.playerId, item, -count);
  const std::int64_t added = count * kCardSeconds[quality];
  s.remain = s.quality == quality || s.remain <= 0 ? s.remain + added : added;
  s.quality = quality;
  SaveAutoBattle(ctx, s);
  return AutoBattleAnswer(false, s);
}

// "AutoBattleTimeUpdate" {rc_set "go"}: 300 counted seconds consumed, at most once
// per 300 seconds of the server clock.
Json AutoBattleTimeUpdate(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_set", {"go"});
  AutoBattleState s = LoadAutoBattle(ctx);
  if (s.lastReport != 0 && ctx.now - s.lastReport < kReportSeconds) return answer::Zero();
  s.remain = std::max<std::int64_t>(0, s.remain - kReportSeconds);
  s.lastReport = ctx.now;
  SaveAutoBattle(ctx, s);
  return answer::One();
}

// ---------------------------------------------------------------- offline income

constexpr const char* kIncomeRecord = "autoIncome";
constexpr const char* kIncomeTable = "DataAutoIncome(onlyCloud)";
constexpr std::int64_t kMostIncomeMinutes = 480;
constexpr std::int64_t kIncomeStepMinutes = 3;
constexpr int kGold = 1;

std::optional<std::int64_t> LastCollect(CloudContext& ctx) {
  if (const auto r = records::Get(ctx.db, ctx.playerId, kIncomeRecord); r && r->is_object())
    if (const Json* t = read::Member(*r, "lastCollect"); t && t->is_string())
      if (const auto at = ParseTime(t->get<std::string>())) return at;
  return records::AccountCreated(ctx.db, ctx.playerId);
}

// Per item, the income of 3 minutes: the idle-income rows of the levels cleared.
engine::OrderedMap<int, std::int64_t> IncomeRates(CloudContext& ctx) {
  engine::OrderedMap<int, std::int64_t> rates;
  const auto rows = ctx.tables.Rows<AutoIncomeDataClass>(kIncomeTable);
  if (!rows) {
    engine::Debug::LogError(std::string("backend: no idle-income table ") + kIncomeTable);
    return rates;
  }
  std::set<std::string> cleared;
  auto s = ctx.db.Prepare("SELECT level_id FROM levels WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  while (s.Step()) cleared.insert(s.Text(0));
  for (const AutoIncomeDataClass& r : *rows) {
    if (!cleared.contains(r.levelID)) continue;
    const int gold = static_cast<int>(CanonicalInteger(r.item).value_or(kGold));
    if (r._count > 0) rates[gold] += static_cast<std::int64_t>(r._count);
    if (r.item2 > 0 && r._count2 > 0) rates[r.item2] += r._count2;
    if (r.item3 > 0 && r._count3 > 0) rates[r.item3] += r._count3;
  }
  return rates;
}

struct Income {
  std::int64_t minutes = 0;
  // Where the next count starts: the collected steps' end, or now once capped
  // (time beyond the cap is not kept).
  std::int64_t countedUpTo = 0;
  grants::ItemCounts items;
  Json rates = Json::object();
};

std::optional<Income> CountIncome(CloudContext& ctx) {
  const auto last = LastCollect(ctx);
  if (!last) return std::nullopt;
  Income out;
  out.minutes = std::clamp<std::int64_t>((ctx.now - *last) / 60, 0, kMostIncomeMinutes);
  const std::int64_t steps = out.minutes / kIncomeStepMinutes;
  out.countedUpTo = out.minutes >= kMostIncomeMinutes ? ctx.now : *last + steps * kIncomeStepMinutes * 60;
  for (const auto& [item, rate] : IncomeRates(ctx)) {
    out.rates[std::to_string(item)] = rate;
    if (steps > 0) out.items.emplace_back(item, std::min<std::int64_t>(rate * steps, INT_MAX));
  }
  return out;
}

// "GetAllAutoItem" {rc_getAllItem "get"}: grants what the minutes since the last
// collect yield and starts the count again from the collected steps' end, so a
// part-step is not lost; "0" when they yield nothing.
Json GetAllAutoItem(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_getAllItem", {"get"});
  const auto income = CountIncome(ctx);
  if (!income || income->items.empty()) return answer::Zero();
  grants::Apply(ctx, "GetAllAutoItem", income->items);
  records::Put(ctx.db, ctx.playerId, kIncomeRecord, Json{{"lastCollect", FormatTime(income->countedUpTo)}});
  return answer::JsonText(grants::ItemRecords(income->items));
}

// ---------------------------------------------------------------- device build lines

constexpr const char* kForgeRecord = "forge";
constexpr const char* kBuildContent = "builds.json";
constexpr const char* kKind = "device";
constexpr int kDiamond = 20;
constexpr int kLines = 2;
constexpr std::int64_t kSpeedUpWaitSeconds = 300;
constexpr std::int64_t kBuiltSerials = 1000000;
constexpr const char* kSerialRecord = "buildSerial";

int BoxItem(int line) { return line == 0 ? 13 : 14; }

std::optional<Json> BuildContent(CloudContext& ctx) {
  auto c = records::ReadContent(ctx.backend.settings(), kBuildContent);
  if (!c || !c->is_object()) {
    engine::Debug::LogError(std::string("backend: no build content ") + kBuildContent);
    return std::nullopt;
  }
  return c;
}

Json LoadForge(CloudContext& ctx) {
  auto r = records::Get(ctx.db, ctx.playerId, kForgeRecord);
  Json forge = r && r->is_object() ? *r : Json::object();
  if (!forge.contains("weapon") || !forge["weapon"].is_object()) forge["weapon"] = Json::object();
  if (!forge.contains(kKind) || !forge[kKind].is_object()) forge[kKind] = Json::object();
  Json& lines = forge[kKind];
  for (int l = 0; l < kLines; ++l) {
    const std::string k = std::to_string(l);
    if (!lines.contains(k) || !lines[k].is_object()) lines[k] = Json{{"status", "open"}};
    if (!lines[k].contains("status")) lines[k]["status"] = "open";
  }
  return forge;
}

std::string Member(const Json& line, const char* name) {
  const Json* v = read::Member(line, name);
  return v ? read::Text(*v).value_or(std::string()) : std::string();
}

// Seconds of a making line still to go (0 once due); nullopt when not making.
std::optional<std::int64_t> Remaining(CloudContext& ctx, const Json& line) {
  if (Member(line, "status") != "making") return std::nullopt;
  const auto start = ParseTime(Member(line, "startTime"));
  const auto minutes = CanonicalInteger(Member(line, "makeMinutes"));
  if (!start || !minutes) return std::nullopt;
  return std::max<std::int64_t>(0, *start + *minutes * 60 - ctx.now);
}

int LineArg(const CloudArgs& args, const char* name) {
  args.OneOf("rc_type", {kKind});
  return static_cast<int>(args.Int(name, 0, kLines - 1));
}

// A weighted draw among {"quality", "weight"} rows; the pity build draws among those of at least `least`.
std::optional<int> DrawQuality(CloudContext& ctx, const Json& rows, int least) {
  std::vector<std::pair<int, std::int64_t>> pool;
  std::int64_t total = 0;
  if (rows.is_array())
    for (const Json& r : rows) {
      const std::int64_t q = levels::Member(r, "quality", 0), w = levels::Member(r, "weight", 0);
      if (q >= least && q <= 5 && w > 0) pool.emplace_back(static_cast<int>(q), w), total += w;
    }
  if (pool.empty()) return std::nullopt;
  auto roll = static_cast<std::int64_t>(records::NextRandom(ctx.db, ctx.playerId, static_cast<std::uint64_t>(total)));
  for (const auto& [q, w] : pool) {
    if (roll < w) return q;
    roll -= w;
  }
  return pool.back().first;
}

// "Build" {rc_type, rc_buildKey, rc_inputCHJ}: an open line with its box held
// starts; the box goes into the line. The length and quality come from the build
// content, every tenth build of at least the pity quality.
Json Build(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_type", {kKind});
  args.OneOf("rc_inputCHJ", {"0"});
  const auto parts = SplitEntry(args.Text("rc_buildKey"), '|');
  const auto lineNo = parts.empty() ? std::nullopt : CanonicalInteger(parts[0]);
  if (!lineNo || *lineNo < 0 || *lineNo >= kLines) throw ArgumentError("rc_buildKey names no build line");
  const int l = static_cast<int>(*lineNo);
  Json forge = LoadForge(ctx);
  Json& line = forge[kKind][std::to_string(l)];
  const std::string status = Member(line, "status");
  if ((status != "open" && status != "idle") || items::Count(ctx.db, ctx.playerId, BoxItem(l)) <= 0) return answer::None();
  const auto content = BuildContent(ctx);
  const Json* row = content ? read::Member(*content, std::to_string(l)) : nullptr;
  const std::int64_t minutes = row ? levels::Member(*row, "makeMinutes", 0) : 0;
  const std::int64_t pityEvery = content ? levels::Member(*content, "pityEvery", 0) : 0;
  const std::int64_t pityQuality = content ? levels::Member(*content, "pityQuality", 0) : 0;
  if (!row || minutes <= 0) return answer::None();
  const std::int64_t baodi = levels::Member(forge[kKind], "baodi", 0) + 1;
  const bool pity = pityEvery > 0 && baodi % pityEvery == 0;
  const auto quality = DrawQuality(ctx, row->value("qualities", Json::array()), pity ? static_cast<int>(pityQuality) : 0);
  if (!quality) return answer::None();
  const auto stored = records::Get(ctx.db, ctx.playerId, kSerialRecord);
  const std::int64_t serial = (stored ? read::Int64(*stored).value_or(0) : 0) + 1;
  const std::string overKey = std::to_string(l) + "|" + std::to_string(*quality) + "|" + std::to_string(serial);
  items::AddCount(ctx.db, ctx.playerId, BoxItem(l), -1);
  line = Json{{"status", "making"},
              {"startTime", FormatTime(ctx.now)},
              {"makeMinutes", std::to_string(minutes)},
              {"overKey", overKey}};
  // The client reads the pity count as 16 bits: it is kept as builds since the last pity one.
  forge[kKind]["baodi"] = pityEvery > 0 ? baodi % pityEvery : std::min<std::int64_t>(baodi, SHRT_MAX);
  records::Put(ctx.db, ctx.playerId, kForgeRecord, forge);
  records::Put(ctx.db, ctx.playerId, kSerialRecord, serial);
  return answer::JsonText(Json{{"makeMinutes", minutes},
                               {"baodi", baodi},
                               {"overKey", overKey},
                               {"buildBoxJson", forge.dump()},
                               {"quality", *quality}});
}

constexpr const char* kSpeedUpRecord = "ADBuildRemain";

// The speed-ups a line has left in today's record.
std::int64_t VideosLeft(const Json& remain, int l) {
  const Json* n = remain.is_object() ? read::Member(remain, std::to_string(l)) : nullptr;
  return n ? read::Int64(*n).value_or(0) : 0;
}

// "BuildTimeUp" {rc_type, rc_buildLine}: a making line with a video left, 5 minutes
// after its last speed-up, starts 30 minutes earlier; each speed-up spends one
// recorded ad view.
Json BuildTimeUp(CloudContext& ctx, const CloudArgs& args) {
  const int l = LineArg(args, "rc_buildLine");
  Json forge = LoadForge(ctx);
  Json& line = forge[kKind][std::to_string(l)];
  Json remain = timed::TodaysSpeedUps(ctx);
  const auto content = BuildContent(ctx);
  const std::int64_t minutes = content ? levels::Member(*content, "speedUpMinutes", 0) : 0;
  const std::int64_t left = VideosLeft(remain, l);
  const std::int64_t last = levels::Member(line, "lastSpeedUp", 0);
  if (!Remaining(ctx, line) || left <= 0 || minutes <= 0 || (last != 0 && ctx.now - last < kSpeedUpWaitSeconds))
    return answer::None();
  if (!adviews::TakeCredit(ctx, "BuildTimeUp")) return answer::None();
  const std::int64_t start = ParseTime(Member(line, "startTime")).value_or(ctx.now) - minutes * 60;
  line["startTime"] = FormatTime(start);
  line["lastSpeedUp"] = ctx.now;
  remain[std::to_string(l)] = std::to_string(left - 1);
  levels::PutDayRecord(ctx, kSpeedUpRecord, remain);
  records::Put(ctx.db, ctx.playerId, kForgeRecord, forge);
  return answer::JsonText(
      Json{{"newStartTime", line["startTime"]}, {"makeMinutes", line["makeMinutes"]}, {"buildBoxJson", forge.dump()}});
}

// Diamonds a build still needs: the remaining minutes, halves to the even one.
std::int64_t FinishPrice(std::int64_t remainingSeconds) {
  const std::int64_t whole = remainingSeconds / 60, rest = remainingSeconds % 60;
  if (rest > 30 || (rest == 30 && whole % 2 == 1)) return whole + 1;
  return whole;
}

// "BuildFinish" {rc_type, rc_buiLineID, rc_btnOver, rc_useDimaond}: a due build is
// over for free; a diamond finish pays the server's own price. The build data, or null.
Json BuildFinish(CloudContext& ctx, const CloudArgs& args) {
  const int l = LineArg(args, "rc_buiLineID");
  const bool withDiamonds = args.OneOf("rc_btnOver", {"true", "false"}) == "true";
  args.Int("rc_useDimaond", 0, INT_MAX);
  Json forge = LoadForge(ctx);
  Json& line = forge[kKind][std::to_string(l)];
  const auto remaining = Remaining(ctx, line);
  if (!remaining) return answer::None();
  if (*remaining > 0) {
    const std::int64_t price = FinishPrice(*remaining);
    if (!withDiamonds || items::Count(ctx.db, ctx.playerId, kDiamond) < price) return answer::None();
    items::AddCount(ctx.db, ctx.playerId, kDiamond, -price);
  }
  line["status"] = "over";
  records::Put(ctx.db, ctx.playerId, kForgeRecord, forge);
  return answer::JsonText(forge);
}

// The built device of a quality, from the content's pool, into the bag.
std::optional<Json> MakeDevice(CloudContext& ctx, const Json& content, int quality, std::int64_t serial) {
  const Json* pools = read::Member(content, "devices");
  const Json* pool = pools && pools->is_object() ? read::Member(*pools, std::to_string(quality)) : nullptr;
  if (!pool || !pool->is_array() || pool->empty()) return std::nullopt;
  const Json& pick = (*pool)[records::NextRandom(ctx.db, ctx.playerId, pool->size())];
  const std::int64_t devLine = levels::Member(pick, "devLine", 0);
  const Json* f1 = read::Member(pick, "_float1");
  const Json* f2 = read::Member(pick, "_float2");
  if (!f1 || !f2 || !read::Number(*f1) || !read::Number(*f2) || devLine < 0) return std::nullopt;
  Json att = {{"_float1", *read::Number(*f1)}, {"_float2", *read::Number(*f2)}, {"level", 1}};
  // Built devices take serials from their own range, clear of the merged ones.
  std::string devKey;
  for (std::int64_t n = kBuiltSerials + serial;; ++n) {
    devKey = std::to_string(devLine) + "|" + std::to_string(quality) + "|" + std::to_string(n);
    if (!devices::Owned(ctx, devKey)) break;
  }
  devices::Insert(ctx, devKey, devLine, att);
  return Json{{"devKey", devKey}, {"devAtt", att}};
}

// "TakeBuildItem" {rc_type, rc_buiLineID}: the finished box of an "over" line is
// taken off it: its items and built device granted; the reward answer, or null.
Json TakeBuildItem(CloudContext& ctx, const CloudArgs& args) {
  const int l = LineArg(args, "rc_buiLineID");
  Json forge = LoadForge(ctx);
  Json& line = forge[kKind][std::to_string(l)];
  const std::string overKey = Member(line, "overKey");
  const auto content = BuildContent(ctx);
  if (Member(line, "status") != "over" || overKey.empty() || !content) return answer::None();
  const auto keyParts = SplitEntry(overKey, '|');
  const int quality = keyParts.size() >= 2 ? static_cast<int>(CanonicalInteger(keyParts[1]).value_or(0)) : 0;
  grants::ItemCounts granted;
  if (const Json* row = read::Member(*content, std::to_string(l)); row && row->is_object())
    if (const Json* list = read::Member(*row, "items"); list && list->is_array())
      for (const Json& e : *list) {
        const std::int64_t item = levels::Member(e, "item", 0), count = levels::Member(e, "count", 0);
        if (item > 0 && item <= 255 && count > 0) granted.emplace_back(static_cast<int>(item), count);
      }
  // The common reward answer: each item as "id|count".
  Json itemTexts = Json::array();
  for (const auto& [item, count] : granted) itemTexts.push_back(std::to_string(item) + "|" + std::to_string(count));
  Json out = {{"item", itemTexts}};
  const std::int64_t serial = keyParts.size() >= 3 ? CanonicalInteger(keyParts[2]).value_or(0) : 0;
  if (auto device = MakeDevice(ctx, *content, quality, serial)) out["device"] = Json::array({*device});
  grants::Apply(ctx, "TakeBuildItem", granted);
  line = Json{{"status", "open"}, {"overKey", ""}};
  records::Put(ctx.db, ctx.playerId, kForgeRecord, forge);
  return answer::JsonText(out);
}

// ---------------------------------------------------------------- enemy random boxes

constexpr const char* kBoxRecord = "enemyRandomBox";
constexpr int kBoxItems[3] = {55, 56, 57};
constexpr std::int64_t kBoxPoints[3] = {5, 10, 30};
constexpr std::int64_t kSliderNeed[3] = {50, 100, 300};
constexpr int kCycle[10] = {0, 1, 0, 0, 1, 0, 0, 0, 1, 2};

int QualityIndex(const std::string& q) { return q == "A" ? 0 : q == "S" ? 1 : q == "SS" ? 2 : -1; }

// One box's content as an object of item id -> count, drawn from its row of boxes.json.
Json RollBox(CloudContext& ctx, const Json& row) {
  Json out = Json::object();
  const std::int64_t draws = std::clamp<std::int64_t>(levels::Member(row, "draws", 0), 0, 100);
  const Json weights = row.value("weights", Json::array());
  std::int64_t total = 0;
  for (const Json& w : weights) total += std::max<std::int64_t>(0, levels::Member(w, "weight", 0));
  if (total <= 0) return out;
  for (std::int64_t d = 0; d < draws; ++d) {
    auto roll = static_cast<std::int64_t>(records::NextRandom(ctx.db, ctx.playerId, static_cast<std::uint64_t>(total)));
    for (const Json& w : weights) {
      const std::int64_t weight = std::max<std::int64_t>(0, levels::Member(w, "weight", 0));
      if (roll >= weight) {
        roll -= weight;
        continue;
      }
      const std::string item = std::to_string(levels::Member(w, "item", 0));
      out[item] = out.value(item, std::int64_t{0}) + levels::Member(w, "count", 0);
      break;
    }
  }
  return out;
}

// The box record: the points on the bar and the cycle position of the next
// slider box. Contents are rolled when a box is opened, never sent ahead.
Json LoadBoxes(CloudContext& ctx) {
  auto r = records::Get(ctx.db, ctx.playerId, kBoxRecord);
  const Json stored = r && r->is_object() ? *r : Json::object();
  return Json{{"havePoint", levels::Member(stored, "havePoint", 0)},
              {"_canGetChildID", levels::Member(stored, "_canGetChildID", 0)}};
}

// The answer: the contents of the boxes this call opened, per quality in the
// order opened, with the bar's points and the cycle position.
Json BoxAnswer(const Json& rec, const Json (&opened)[3]) {
  return answer::JsonText(Json{{"A_Data", opened[0]},
                               {"S_Data", opened[1]},
                               {"SS_Data", opened[2]},
                               {"havePoint", rec["havePoint"]},
                               {"_canGetChildID", rec["_canGetChildID"]}});
}

// "EnemyRandomBox_GetData" {rc_isAwakeSet}: the points and cycle position; no box is opened.
Json EnemyRandomBox_GetData(CloudContext& ctx, const CloudArgs& args) {
  args.Bool("rc_isAwakeSet");
  const Json rec = LoadBoxes(ctx);
  records::Put(ctx.db, ctx.playerId, kBoxRecord, rec);
  const Json none[3] = {Json::array(), Json::array(), Json::array()};
  return BoxAnswer(rec, none);
}

// The boxes of a quality the client opens: one for each entry of its list text
// (the positions it names are not read); blanks are nothing opened.
std::int64_t OpenCount(const CloudArgs& args, const char* name) {
  std::int64_t n = 0;
  for (const std::string& p : args.List(name)) {
    if (p.empty()) continue;
    if (!CanonicalInteger(p)) throw ArgumentError(std::string(name) + " holds no position");
    ++n;
  }
  return n;
}

// "EnemyRandomBox_UpAndGetNew": the slider claims first, each the cycle's next box
// within the stored points and those of this call's opened boxes; then the
// boxes each quality's list asks to open, up to those held, opened in the
// server's order: each rolled now, granted and answered.
Json EnemyRandomBox_UpAndGetNew(CloudContext& ctx, const CloudArgs& args) {
  const std::int64_t asked[3] = {OpenCount(args, "rc_upA"), OpenCount(args, "rc_upS"), OpenCount(args, "rc_upSS")};
  args.Int("rc_addedPoint", 0, INT_MAX);
  args.Int("rc_usePoint", 0, INT_MAX);
  args.Int("rc_canGetChildID", 0, 9);
  std::vector<int> claims;
  for (const std::string& q : args.List("rc_getSliderBoxes")) {
    if (q.empty()) continue;
    const int i = QualityIndex(q);
    if (i < 0) throw ArgumentError("rc_getSliderBoxes names no box quality");
    claims.push_back(i);
  }
  Json rec = LoadBoxes(ctx);
  std::int64_t held[3];
  for (int q = 0; q < 3; ++q) held[q] = items::Count(ctx.db, ctx.playerId, kBoxItems[q]);
  const std::int64_t stored = levels::Member(rec, "havePoint", 0);
  const std::int64_t position = levels::Member(rec, "_canGetChildID", 0) % 10;
  // The longest prefix of claims that its points cover, the boxes it grants opening too.
  std::size_t granted = 0;
  std::int64_t opened[3] = {0, 0, 0};
  for (std::size_t n = claims.size() + 1; n-- > 0;) {
    std::int64_t extra[3] = {0, 0, 0};
    bool inCycle = true;
    for (std::size_t c = 0; c < n; ++c) {
      inCycle = inCycle && claims[c] == kCycle[(position + static_cast<std::int64_t>(c)) % 10];
      ++extra[claims[c]];
    }
    if (!inCycle) continue;
    std::int64_t points = stored;
    for (int q = 0; q < 3; ++q) {
      opened[q] = std::min<std::int64_t>(asked[q], held[q] + extra[q]);
      points += opened[q] * kBoxPoints[q];
    }
    bool covered = true;
    for (std::size_t c = 0; c < n && covered; ++c) {
      points -= kSliderNeed[claims[c]];
      covered = points >= 0;
    }
    if (covered) {
      granted = n;
      rec["havePoint"] = points;
      break;
    }
  }
  grants::ItemCounts gains;
  for (std::size_t c = 0; c < granted; ++c) gains.emplace_back(kBoxItems[claims[c]], 1);
  rec["_canGetChildID"] = (position + static_cast<std::int64_t>(granted)) % 10;
  const auto content = records::ReadContent(ctx.backend.settings(), "boxes.json");
  Json contents[3] = {Json::array(), Json::array(), Json::array()};
  for (int q = 0; q < 3; ++q) {
    const Json* row = content && content->is_object() ? read::Member(*content, std::to_string(kBoxItems[q])) : nullptr;
    for (std::int64_t n = 0; n < opened[q]; ++n) {
      const Json box = row && row->is_object() ? RollBox(ctx, *row) : Json::object();
      for (auto it = box.begin(); it != box.end(); ++it)
        if (const auto item = CanonicalInteger(it.key()); item && *item > 0 && *item <= 255)
          gains.emplace_back(static_cast<int>(*item), read::Int64(it.value()).value_or(0));
      contents[q].push_back(box);
    }
  }
  engine::OrderedMap<int, std::int64_t> sums;
  for (const auto& [item, n] : gains)
    if (n > 0) sums[item] = std::min<std::int64_t>(sums[item] + n, INT_MAX);
  // Granted first: a box claimed in this call may be one of those opened.
  grants::Apply(ctx, "EnemyRandomBox_UpAndGetNew", grants::ItemCounts(sums.begin(), sums.end()));
  for (int q = 0; q < 3; ++q)
    if (opened[q] > 0) items::AddCount(ctx.db, ctx.playerId, kBoxItems[q], -opened[q]);
  records::Put(ctx.db, ctx.playerId, kBoxRecord, rec);
  return BoxAnswer(rec, contents);
}

}  // namespace

void AutoBattleDay(CloudContext& ctx, Json& saveTime) {
  if (!records::Get(ctx.db, ctx.playerId, kAutoBattleRecord)) return;
  const AutoBattleState s = LoadAutoBattle(ctx);
  saveTime[kAutoBattleRecord] = {{"usingQuality", std::to_string(s.quality)}, {"remainSecond", std::to_string(s.remain)}};
}

Json TodaysSpeedUps(CloudContext& ctx) {
  const auto content = BuildContent(ctx);
  const std::string perDay = std::to_string(content ? std::max<std::int64_t>(0, levels::Member(*content, "speedUpsPerDay", 0)) : 0);
  Json fresh = Json::object();
  for (int l = 0; l < kLines; ++l) fresh[std::to_string(l)] = perDay;
  return levels::TodaysPlays(ctx, kSpeedUpRecord, fresh);
}

Json IncomeDiffer(CloudContext& ctx) {
  const auto income = CountIncome(ctx);
  if (!income) return answer::Zero();
  Json canGet = Json::array();
  for (const auto& [item, count] : income->items) canGet.push_back(Json{{"item", std::to_string(item)}, {"count", count}});
  return answer::JsonText(Json{{"_differMinutes", income->minutes}, {"canGetItem", canGet}, {"getData", income->rates}});
}

}  // namespace timed

void RegisterTimedRewardScripts(CloudScriptRegistry& registry) {
  registry.Register("AutoBattleAddTime", timed::AutoBattleAddTime);
  registry.Register("AutoBattleTimeUpdate", timed::AutoBattleTimeUpdate);
  registry.Register("GetAllAutoItem", timed::GetAllAutoItem);
  registry.Register("Build", timed::Build);
  registry.Register("BuildTimeUp", timed::BuildTimeUp);
  registry.Register("BuildFinish", timed::BuildFinish);
  registry.Register("TakeBuildItem", timed::TakeBuildItem);
  registry.Register("EnemyRandomBox_GetData", timed::EnemyRandomBox_GetData);
  registry.Register("EnemyRandomBox_UpAndGetNew", timed::EnemyRandomBox_UpAndGetNew);
}

}  // namespace platform::local
