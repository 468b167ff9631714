// Ad boxes, gift codes, the daily ad chain, the ad merchant, milestone lists and
// the sign-in tracks. Whatever a video pays for takes one recorded view; a
// refusal answers the script's empty answer and changes nothing.
#include "platform/backend_local/scripts/AdScripts.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "data/ADBusinessDeal.h"
#include "data/LevelStageRewardDataClass.h"
#include "data/SkillDataClass.h"
#include "data/StoreItemDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/AdViews.h"
#include "platform/backend_local/scripts/Attempts.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/HeroGrants.h"
#include "platform/backend_local/scripts/IdleIncome.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local::ads {

namespace {

namespace read = backend::read;

// One record a player holds the boxes, gift codes, ad chain, merchant and sign-in dates together.
// A script loads it whole, changes its copy and stores it whole, so saving an older copy would
// undo what was written in between.
constexpr const char* kRecord = "adRewards";
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kBoxCooling = 21600;
constexpr int kBoxClaims = 2;
constexpr int kGold = 1;
// Zero-based row of the diamond store table whose _count is the fixed part of the gold in
// "ADBox_2".
constexpr int kDiamondBoxRow = 1;
constexpr int kBoxGoldMinutes = 120;
constexpr int kChainSteps = 3;
// Row index of the merchant line that pays gold worked out at the visit instead of the item in its
// own columns.
constexpr int kMerchantGoldLine = 2;
constexpr int kNoLimit = 99;
constexpr int kSignInDays = 7;
// Compared with "greater than", so 21600 whole minutes, which is 15 days, is the shortest absence
// that opens the second sign-in track.
constexpr std::int64_t kAwayMinutes = 21599;
constexpr int kGiftCodeLength = 9;
constexpr int kUnknownCodesAnHour = 10;
constexpr const char* kMerchantTable = "DataADBusiness";

// Rounds down for times before zero too: -1 gives (-1 - 86399) / 86400 = -1, where plain division
// would put it in day 0 with the times after zero.
std::int64_t DayNumber(std::int64_t now) { return now >= 0 ? now / kDay : (now - kDay + 1) / kDay; }

// The result is a copy, and a missing record or one that is not an object starts empty. Changes
// last only if the caller passes the copy to Save.
Json Load(CloudContext& ctx) {
  auto r = records::Get(ctx.db, ctx.playerId, kRecord);
  return r && r->is_object() ? *r : Json::object();
}
void Save(CloudContext& ctx, const Json& r) { records::Put(ctx.db, ctx.playerId, kRecord, r); }

std::int64_t Int(const Json& record, const std::string& name, std::int64_t fallback = 0) {
  return levels::Member(record, name, fallback);
}

// Today's part of the record: ad chain steps and merchant visits start again each server day.
Json& Today(CloudContext& ctx, Json& r) {
  const std::int64_t today = DayNumber(ctx.now);
  // The fallback -1 makes a record without a day differ from today. The member is replaced whole,
  // so the "merchantPaid" counts that SaveADBusinessmanID adds to it are dropped at the day's turn
  // as well.
  if (!r.contains("today") || !r["today"].is_object() || Int(r["today"], "day", -1) != today)
    r["today"] = Json{{"day", today}, {"chain", 0}, {"merchant", Json::object()}};
  // Points into r, so what is written through it is kept when r is saved.
  return r["today"];
}

// A box's claims left now: a spent cycle starts again 21600 s after its last claim.
std::int64_t BoxClaimsLeft(CloudContext& ctx, const Json& box) {
  // A box without stored state counts as a fresh cycle with two claims.
  const std::int64_t left = Int(box, "remain", kBoxClaims);
  // A last claim at 100000 reopens the box at 121600. Cooling applies to a spent cycle only; one
  // with a claim left waits without a time limit.
  if (left <= 0 && ctx.now - Int(box, "lastTime", 0) >= kBoxCooling) return kBoxClaims;
  // Keeps a stored number outside 0 to 2 from granting extra claims.
  return std::clamp<std::int64_t>(left, 0, kBoxClaims);
}

// Item counts of content lists [[item, count], ...]; entries not of that form are skipped (logged).
grants::ItemCounts Counts(const Json& list, const std::string& where) {
  // Bad entries cost only themselves: [[1, 500], [2, 0]] yields 500 of item 1 and a warning for
  // the second. The scripts here treat an empty result as a refusal, so a list with no usable
  // entry pays nothing and uses nothing up.
  grants::ItemCounts out;
  if (!list.is_array()) {
    engine::Debug::LogWarning("backend: " + where + " is not a list of items");
    return out;
  }
  for (const Json& e : list) {
    const auto item = e.is_array() && e.size() == 2 ? read::Int32(e[0]) : std::nullopt;
    const auto count = e.is_array() && e.size() == 2 ? read::Int64(e[1]) : std::nullopt;
    if (item && count && *item >= 0 && *count > 0) out.emplace_back(*item, *count);
    else engine::Debug::LogWarning("backend: " + where + " has an entry that is not [item, count]");
  }
  return out;
}

// 500 of item 1 becomes {"item": ["1|500"]}.
Json BoxAnswer(const grants::ItemCounts& items) {
  Json list = Json::array();
  for (const auto& [item, count] : items) list.push_back(std::to_string(item) + "|" + std::to_string(count));
  return Json{{"item", list}};
}

// ---------------------------------------------------------------- "BuyADBox"

grants::ItemCounts BoxContents(CloudContext& ctx, const std::string& box) {
  // This box is computed from the player's idle income rather than read from the content file. A
  // row count of 1000 and an idle gold of 50 give 1000 + 120 * 50 = 7000 gold.
  if (box == "ADBox_2") {
    const auto rows = ctx.tables.Rows<StoreItemDataClass>("DataStoreDiamond(Cloud)");
    if (!rows || rows->size() <= static_cast<std::size_t>(kDiamondBoxRow)) return {};
    const std::int64_t gold =
        (*rows)[kDiamondBoxRow]._count + static_cast<std::int64_t>(kBoxGoldMinutes) * goldbag::IdleGold(ctx);
    // No gold means no contents, which BuyADBox answers as a refusal.
    return gold > 0 ? grants::ItemCounts{{kGold, gold}} : grants::ItemCounts{};
  }
  const auto content = records::ReadContent(ctx.backend.settings(), "ad_boxes.json");
  if (!content || !content->is_object() || !content->contains(box)) return {};
  return Counts((*content)[box], "ad_boxes.json " + box);
}

// Two claims a cycle, the second after a watched video; then 21600 s of cooling.
Json BuyADBox(CloudContext& ctx, const CloudArgs& args) {
  const std::string box = args.OneOf("rc_typeID", {"ADBox", "ADBox_2"});
  Json r = Load(ctx);
  // A copy of the box's state, so it has to be put back into r before the save.
  Json state = r.value("boxes", Json::object()).value(box, Json::object());
  const std::int64_t left = BoxClaimsLeft(ctx, state);
  if (left <= 0) return answer::None();
  // The contents are settled before a view is taken, so a box without content does not cost the
  // player a watched video.
  const grants::ItemCounts items = BoxContents(ctx, box);
  if (items.empty()) return answer::None();
  // With two claims left the claim is free; the last one of the cycle needs the view. TakeCredit
  // stands behind the other refusals because nothing after it turns the claim down.
  if (left == 1 && !adviews::TakeCredit(ctx, "BuyADBox")) return answer::None();
  state["remain"] = left - 1;
  // Set on both claims, but BoxClaimsLeft looks at it only once the cycle is spent, so cooling
  // runs from the second claim.
  state["lastTime"] = ctx.now;
  r["boxes"][box] = state;
  Save(ctx, r);
  grants::Apply(ctx, "BuyADBox", items);
  return answer::JsonText(BoxAnswer(items));
}

// ---------------------------------------------------------------- "GMGetGiftPackage"

// A live code of the content, redeemed once an account. Unknown codes are
// counted: past 10 in an hour nothing more is looked up.
Json GMGetGiftPackage(CloudContext& ctx, const CloudArgs& args) {
  const std::string code = args.Text("rc_giftID");
  // Text of the wrong shape is turned away before the hourly count, so it uses up no try.
  if (code.size() != kGiftCodeLength || code.find('@') == std::string::npos) return answer::None();
  Json r = Load(ctx);
  Json tries = r.value("giftTries", Json::object());
  const std::int64_t hour = ctx.now / 3600;
  // The window is a clock hour, not the last 60 minutes: second 3599 belongs to hour 0 and second
  // 3600 starts hour 1 with a count of 0.
  if (Int(tries, "hour", -1) != hour) tries = Json{{"hour", hour}, {"count", 0}};
  // The tenth unknown code brings the count to 10; from then until the hour turns even a live code
  // is refused, since the content is not read.
  if (Int(tries, "count") >= kUnknownCodesAnHour) {
    engine::Debug::LogWarning("backend: gift codes tried too often this hour");
    return answer::None();
  }
  const auto content = records::ReadContent(ctx.backend.settings(), "gift_codes.json");
  // Points into content, which must stay alive while it is used. The loop does not stop at a
  // match, so of two entries with the same code the later one counts.
  const Json* found = nullptr;
  if (content && content->contains("codes") && (*content)["codes"].is_array())
    for (const Json& c : (*content)["codes"])
      if (c.is_object() && c.value("code", std::string()) == code) found = &c;
  const auto ends = found ? ParseTime(found->value("ends", std::string())) : std::nullopt;
  // An expired code, or one whose end time cannot be read, is counted as a failed try just like an
  // unknown one. A code ends at the very second named.
  if (!found || !ends || *ends <= ctx.now) {
    tries["count"] = Int(tries, "count") + 1;
    r["giftTries"] = tries;
    Save(ctx, r);
    return answer::None();
  }
  Json used = r.value("giftCodes", Json::array());
  // A code the account has already used is refused without adding to the failed tries.
  if (std::find(used.begin(), used.end(), Json(code)) != used.end()) return answer::None();
  const grants::ItemCounts items = Counts(found->value("items", Json::array()), "gift_codes.json " + code);
  if (items.empty()) return answer::None();
  // Reached only with items to give, so a code whose content is unusable is not marked as used and
  // can be redeemed once the content is mended.
  used.push_back(code);
  r["giftCodes"] = used;
  Save(ctx, r);
  grants::Apply(ctx, "GMGetGiftPackage", items);
  Json out = Json::array();
  for (const auto& [item, count] : items) out.push_back(Json{{"item", item}, {"count", count}});
  return answer::JsonText(out);
}

// ---------------------------------------------------------------- "OverDayADReward"

// Today's next step of the chain; steps 0 and 2 are paid by a watched video.
Json OverDayADReward(CloudContext& ctx, const CloudArgs& args) {
  const std::int64_t step = args.Int("rc_rewardID", 0, kChainSteps - 1);
  Json r = Load(ctx);
  Json& today = Today(ctx, r);
  // The request must name the step that comes next. With the chain at 1, step 0 is a repeat and
  // step 2 a skip, and both are refused; at 3 no step fits until the day turns.
  if (Int(today, "chain") != step) return answer::None();
  const auto content = records::ReadContent(ctx.backend.settings(), "day_ad_rewards.json");
  if (!content || !content->contains("steps") || !(*content)["steps"].is_array() ||
      (*content)["steps"].size() <= static_cast<std::size_t>(step))
    return answer::None();
  const grants::ItemCounts items = Counts((*content)["steps"][step], "day_ad_rewards.json");
  if (items.empty()) return answer::None();
  // Step 1 is free. The view is taken after the content checks, so a missing or empty step does
  // not use one up.
  if (step != 1 && !adviews::TakeCredit(ctx, "OverDayADReward")) return answer::None();
  // The reference leads into r, so this is part of what Save stores.
  today["chain"] = step + 1;
  Save(ctx, r);
  grants::Apply(ctx, "OverDayADReward", items);
  Json out = Json::array();
  for (const auto& [item, count] : items) out.push_back(Json{{"item", item}, {"count", count}});
  return answer::JsonText(out);
}

// ---------------------------------------------------------------- the ad merchant

std::int64_t Whole(float f) { return static_cast<std::int64_t>(f); }

// Handed to levels::Cleared; until that holds, a visit is answered with "0".
constexpr const char* kMerchantUnlock = "1|40022";

// The merchant's visits: {"lastVisit": t, "wins": won idle-loop results then,
// "offer": {"line", "gold", "bossItem", "bossCount", "payItem", "payCount", "paid"}}.
Json& MerchantState(Json& r) {
  // A member that is missing or of the wrong kind becomes an empty object, so callers can write
  // into the result directly.
  if (!r.contains("merchantVisit") || !r["merchantVisit"].is_object()) r["merchantVisit"] = Json::object();
  return r["merchantVisit"];
}

// A line's visits a day: the row's limit, a "no limit" row the setting's.
std::int64_t DailyLimit(CloudContext& ctx, const SkillDataClass& row) {
  // A row with 3 allows 3 a day, while a row with 99 follows the setting, whatever that has been
  // set to.
  return row._maxCount == kNoLimit ? ctx.backend.settings().limits.merchantUnlimitedLinePerDay : row._maxCount;
}

// Both ends can come up: 0 to 4 asks for one of 5 values. When high is not above low there is
// nothing to choose, and the player's random state is left alone.
long long Roll(CloudContext& ctx, long long low, long long high) {
  if (high <= low) return low;
  return low + static_cast<long long>(records::NextRandom(ctx.db, ctx.playerId, static_cast<std::uint64_t>(high - low + 1)));
}

// The normal lines: rows that are neither buffs nor purchases.
std::vector<std::int64_t> NormalLines(const std::vector<SkillDataClass>& rows) {
  // Holds row indexes rather than rows, because the index is what the offer, the daily counts and
  // the client name a line by.
  std::vector<std::int64_t> lines;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].b_groundLight && !rows[i].b_tableLight) lines.push_back(static_cast<std::int64_t>(i));
  return lines;
}

// "ADBusinessmanVisit" {rc_specifyLine}: the merchant's offer of a visit that
// has fallen due, drawn and kept by the server: once the merchant is unlocked,
// after a won idle-loop battle since the last visit and its interval on the
// server clock. A forced line the battle or a purchase named (a buff or a
// purchase row below its daily limit) is taken; any other visit draws a normal
// line. "0", nothing changed, when no visit is due.
Json ADBusinessmanVisit(CloudContext& ctx, const CloudArgs& args) {
  // 0 stands for no forced line.
  const std::int64_t forced = args.Int("rc_specifyLine", 0, 10000);
  const auto rows = ctx.tables.Rows<SkillDataClass>(kMerchantTable);
  if (!rows || rows->empty() || !levels::Cleared(ctx, kMerchantUnlock)) return answer::Zero();
  // Known before any roll, so a visit refused for want of a line moves no random state.
  const std::vector<std::int64_t> normal = NormalLines(*rows);
  if (normal.empty()) return answer::Zero();
  Json r = Load(ctx);
  // Both members made first: a member added later would move the other.
  MerchantState(r);
  Today(ctx, r);
  Json& today = r["today"];
  Json& state = r["merchantVisit"];
  // The count is compared with the one kept at the last visit: after a visit at 7 wins, 7 is
  // refused and 8 is enough. Several wins in between still bring one visit, because the visit
  // stores the new count.
  const std::int64_t wins = attempts::Answered(ctx, attempts::Mode::XunHuan);
  if (wins <= Int(state, "wins", 0)) return answer::Zero();
  // A player who has had no visit yet has no "lastVisit" and skips the wait.
  if (state.contains("lastVisit") && ctx.now - Int(state, "lastVisit") < ctx.backend.settings().limits.merchantVisitSeconds)
    return answer::Zero();
  auto visits = [&](std::int64_t line) { return Int(today["merchant"], std::to_string(line)); };
  std::int64_t line = -1;
  // A forced line that is out of range, a normal row or at its daily limit is not an error; the
  // visit goes on and draws a normal line.
  if (forced > 0 && forced < static_cast<std::int64_t>(rows->size())) {
    const SkillDataClass& row = (*rows)[static_cast<std::size_t>(forced)];
    if ((row.b_groundLight || row.b_tableLight) && visits(forced) < DailyLimit(ctx, row)) line = forced;
  }
  // The members start at 0 so that the stored offer has them whichever line comes up;
  // SaveADBusinessmanID reads a missing one as -1 and would refuse the offer.
  Json offer = Json{{"gold", 0}, {"bossItem", 0}, {"bossCount", 0}, {"payItem", 0}, {"payCount", 0}};
  if (line >= 0 && (*rows)[static_cast<std::size_t>(line)].b_tableLight) {
    const SkillDataClass& row = (*rows)[static_cast<std::size_t>(line)];
    // The draw depends on how many of the row's _float1 item the player holds and on the idle
    // gold, and its rolls move the player's own random state.
    const auto deal = DrawADBusinessDeal(row, items::Count(ctx.db, ctx.playerId, static_cast<int>(Whole(row._float1))),
                                         goldbag::IdleGold(ctx),
                                         [&](long long low, long long high) { return Roll(ctx, low, high); });
    if (deal) offer.update(Json{{"bossItem", deal->bossItem}, {"bossCount", deal->bossCount},
                                {"payItem", deal->payItem}, {"payCount", deal->payCount}});
    else line = -1;  // a purchase the player cannot make: a normal line instead
  }
  // The list was found not empty above, so the index is valid; with a single normal line Roll
  // returns 0 without a draw.
  if (line < 0) line = normal[static_cast<std::size_t>(Roll(ctx, 0, static_cast<long long>(normal.size()) - 1))];
  const SkillDataClass& row = (*rows)[static_cast<std::size_t>(line)];
  // Fixed at the visit: if the idle income changes before the claim, the offer still pays this
  // amount.
  if (line == kMerchantGoldLine) offer["gold"] = Whole(row._float2) + goldbag::IdleGold(ctx);
  offer["line"] = line;
  // Time and wins are both moved on, so the next visit needs a new win as well as the interval.
  // The new offer replaces an earlier one that was not paid.
  state["lastVisit"] = ctx.now;
  state["wins"] = wins;
  state["offer"] = offer;
  // Added to the stored offer only; the answer to the client is built from the local one and does
  // not carry it.
  state["offer"]["paid"] = false;
  // Counts visits, paid or not, and limits forced lines. Payments are counted apart in
  // "merchantPaid".
  today["merchant"][std::to_string(line)] = visits(line) + 1;
  Save(ctx, r);
  return answer::JsonText(offer);
}

// "SaveADBusinessmanID": the offer of the last visit, paid once within its
// line's daily limit, as the client names it; a video line takes a watched
// video, a purchase the boss items it buys.
Json SaveADBusinessmanID(CloudContext& ctx, const CloudArgs& args) {
  const std::int64_t line = args.Int("rc_id", 0, 10000);
  const std::string goldText = args.Text("rc_gold");
  const auto gold = read::Int64(Json(goldText));
  // Ends in the script's "0" answer, since the handler wrapped around it catches ArgumentError.
  if (!gold || *gold < 0) throw ArgumentError("rc_gold is not a whole number");
  // Uses the stored offer's member names, so the two can be compared name by name below.
  const Json named = {{"line", line},
                      {"gold", *gold},
                      {"bossItem", args.Int("rc_bossItemLine", 0, 1000000)},
                      {"bossCount", args.Int("rc_purchaseBuyCount", 0, 1000000)},
                      {"payItem", args.Int("rc_purchaseItem", 0, 1000000)},
                      {"payCount", args.Int("rc_purchaseGetItemCount", 0, 1000000000000)}};
  const auto rows = ctx.tables.Rows<SkillDataClass>(kMerchantTable);
  if (!rows || line >= static_cast<std::int64_t>(rows->size())) return answer::Zero();
  const SkillDataClass& row = (*rows)[static_cast<std::size_t>(line)];
  Json r = Load(ctx);
  MerchantState(r);
  Today(ctx, r);
  Json& today = r["today"];
  Json& state = r["merchantVisit"];
  // A copy, used for reading. The paid mark has to go through state to reach the record.
  Json offer = state.value("offer", Json::object());
  // An offer without a "paid" member counts as paid, which also covers a player who has had no
  // visit. The object test comes first because value() throws on other kinds of JSON.
  if (!offer.is_object() || offer.value("paid", true)) {
    engine::Debug::LogWarning("backend: SaveADBusinessmanID refused, no visit's offer is waiting");
    return answer::Zero();
  }
  // The client's numbers serve for this comparison alone; what is paid below comes from the stored
  // offer. The fallback -1 cannot match, as the arguments accepted above are not negative.
  for (const char* member : {"line", "gold", "bossItem", "bossCount", "payItem", "payCount"})
    if (Int(offer, member, -1) != named[member].get<std::int64_t>()) {
      engine::Debug::LogWarning(std::string("backend: SaveADBusinessmanID refused, not the offer drawn (") + member + ")");
      return answer::Zero();
    }
  // Made on the first payment of the day. It is added inside today's object, so the references
  // into r stay valid.
  if (!today.contains("merchantPaid") || !today["merchantPaid"].is_object()) today["merchantPaid"] = Json::object();
  const std::string key = std::to_string(line);
  const std::int64_t paid = Int(today["merchantPaid"], key);
  if (paid >= DailyLimit(ctx, row)) return answer::Zero();
  // May stay empty: a buff line takes its view and is marked paid, but gives no items.
  grants::ItemCounts gains;
  const std::int64_t bossCount = Int(offer, "bossCount");
  if (row.b_tableLight) {
    // A count below 1 is refused, otherwise an offer without a price would hand out its pay item
    // for nothing. The stock is counted again because it may have shrunk since the visit.
    if (bossCount < 1 || items::Count(ctx.db, ctx.playerId, static_cast<int>(Int(offer, "bossItem"))) < bossCount)
      return answer::Zero();
    gains = {{static_cast<int>(Int(offer, "payItem")), Int(offer, "payCount")}};
  } else {
    // The gold line pays the offer's amount; another normal line pays its row's item _float1 in
    // the quantity _float2, cut to whole numbers.
    if (line == kMerchantGoldLine) gains = {{kGold, Int(offer, "gold")}};
    else if (!row.b_groundLight && row._float1 > 0 && Whole(row._float2) > 0)
      gains = {{static_cast<int>(Whole(row._float1)), Whole(row._float2)}};
    // Asked for last, so that a line refused for its limit or a wrong offer keeps the player's
    // view.
    if (!adviews::TakeCredit(ctx, "SaveADBusinessmanID")) return answer::Zero();
  }
  state["offer"]["paid"] = true;
  today["merchantPaid"][key] = paid + 1;
  Save(ctx, r);
  // The negative amount takes the price away; the check above made sure the player holds that
  // many.
  if (row.b_tableLight) items::AddCount(ctx.db, ctx.playerId, static_cast<int>(Int(offer, "bossItem")), -bossCount);
  grants::Apply(ctx, "SaveADBusinessmanID", gains);
  return answer::One();
}

// ---------------------------------------------------------------- "GetLevelStarReward"

struct MilestoneList {
  const char* table;
  // Name of the play record that the progress is read from.
  const char* mode;
  // Member of that record which is compared with a row's _needStar.
  const char* counter;
  // Member of the player's "account" record that lists the row numbers already claimed.
  const char* claimed;
};

// The caller lets through 6 and 7, so what is not 6 is the boss fight.
MilestoneList MilestonesOf(std::int64_t type) {
  if (type == 6) return {"DataSeasonWeekCountReward(Cloud)", "season", "weekCount", "victorySeasonReward"};
  return {"DataTalentWashReward(Cloud)", "bossFight", "dayCount", "overTalentWashReward"};
}

// Reward cells "item|count" of a row; a cell that is not of that form is skipped (logged).
void AddCells(const LevelStageRewardDataClass& row, grants::ItemCounts& into) {
  for (const std::string* cell : {&row.item1, &row.item2, &row.item3}) {
    // An empty cell and "0" both mean no reward and are passed over without a warning.
    if (cell->empty() || *cell == "0") continue;
    const auto bar = cell->find('|');
    // "5|20" reads as item 5, count 20. Without a bar both values stay empty and the cell is
    // logged.
    const auto item = bar == std::string::npos ? std::nullopt : read::Int32(Json(cell->substr(0, bar)));
    const auto count = bar == std::string::npos ? std::nullopt : read::Int64(Json(cell->substr(bar + 1)));
    if (item && count && *item >= 0 && *count > 0) into.emplace_back(*item, *count);
    else engine::Debug::LogWarning("backend: milestone cell " + *cell + " is not item|count");
  }
}

// The named lines of a season-week or boss-fight list, each unclaimed and reached.
Json GetLevelStarReward(CloudContext& ctx, const CloudArgs& args) {
  const std::int64_t type = std::stoll(args.OneOf("rc_type", {"6", "7"}));
  const std::vector<std::string> lines = args.List("rc_dataLines");
  const MilestoneList list = MilestonesOf(type);
  const auto rows = ctx.tables.Rows<LevelStageRewardDataClass>(list.table);
  const Json refused = answer::JsonText(Json::array());
  if (!rows || lines.empty()) return refused;
  // Boss fight progress comes from today's plays, season progress from the mode's stored record.
  const Json mode = type == 7 ? levels::TodaysPlays(ctx, list.mode, Json::object()) : levels::DayRecord(ctx, list.mode);
  const std::int64_t progress = Int(mode, list.counter);
  Json account = records::Get(ctx.db, ctx.playerId, "account").value_or(Json::object());
  if (!account.is_object()) account = Json::object();
  Json claimed = account.value(list.claimed, Json::array());
  if (!claimed.is_array()) claimed = Json::array();
  std::set<std::int64_t> taken;
  for (const Json& c : claimed)
    if (const auto n = read::Int64(c)) taken.insert(*n);
  grants::ItemCounts items;
  for (const std::string& text : lines) {
    const auto line = read::Int64(Json(text));
    // One bad line refuses the whole request. Until the loop has ended only local copies have
    // changed, so the lines accepted before it are not claimed either.
    if (!line || *line < 0 || *line >= static_cast<std::int64_t>(rows->size()) || taken.contains(*line) ||
        (*rows)[*line]._needStar > progress)
      return refused;
    taken.insert(*line);
    claimed.push_back(*line);
    AddCells((*rows)[*line], items);
  }
  // These claims live in the "account" record, not in the one that Load and Save handle.
  account[list.claimed] = claimed;
  records::Put(ctx.db, ctx.playerId, "account", account);
  grants::Apply(ctx, "GetLevelStarReward", items);
  return answer::JsonText(grants::ItemRecords(items));
}

// ---------------------------------------------------------------- "GetDailyPackage"

// The sign-in packs of the content; the client finds them after the gift packs.
Json DailyPacks(CloudContext& ctx) {
  const auto content = records::ReadContent(ctx.backend.settings(), "daily_package.json");
  // Without usable content there are no packs: GetDailyPackage then refuses and AppendDailyPacks
  // adds nothing.
  if (!content || !content->contains("packs") || !(*content)["packs"].is_array()) return Json::array();
  return (*content)["packs"];
}

// Tells AddDayState how far the sign-in packs are shifted in the client's joined list.
std::int64_t GiftPackCount(CloudContext& ctx) {
  const auto packs = records::ReadContent(ctx.backend.settings(), "gift_packs.json");
  return packs && packs->contains("packs") && (*packs)["packs"].is_array() ? (*packs)["packs"].size() : 0;
}

struct PackGains {
  grants::ItemCounts items;
  std::optional<std::int64_t> hero;
  // Stays false until the whole id has been read; what was gathered before a bad cell must not be
  // granted.
  bool ok = false;
};

// A pack id "item=count|...", a hero as "r<chKey>=n" (a leading "r" only).
PackGains ReadPack(const std::string& id) {
  PackGains out;
  std::size_t start = 0;
  // "1=500|r12=1" has its bar at 5: the first cell gives 500 of item 1, the second starts at 6 and
  // names hero 12, and start then becomes 12, past the size of 11. Because start may equal the
  // size, an empty id or a trailing bar yields an empty cell and fails.
  while (start <= id.size()) {
    const std::size_t bar = std::min(id.find('|', start), id.size());
    const std::string cell = id.substr(start, bar - start);
    const auto eq = cell.find('=');
    if (eq == std::string::npos) return out;
    std::string left = cell.substr(0, eq);
    const bool hero = !left.empty() && left[0] == 'r';
    if (hero) left = left.substr(1);
    const auto key = read::Int32(Json(left));
    const auto count = read::Int64(Json(cell.substr(eq + 1)));
    if (!key || !count || *key < 0 || *count <= 0) return out;
    // The hero's count must be positive but is not kept, and a second hero cell replaces the
    // first.
    if (hero) out.hero = *key;
    else out.items.emplace_back(*key, *count);
    start = bar + 1;
  }
  out.ok = true;
  return out;
}

bool TrackOpen(const Json& line, std::int64_t type) {
  // Track 0 is open to everyone; the other needs the absence that NoteLogin wrote down.
  if (type == 0) return true;
  return Int(line, "_huiguiMinutes") > kAwayMinutes;
}

// Today's day of a sign-in track: below seven days, once a server day.
Json GetDailyPackage(CloudContext& ctx, const CloudArgs& args) {
  const std::string type = args.OneOf("rc_dataDailyLine", {"0", "1"});
  // Two records work together here: "day" holds how many days of the track are done, the ad record
  // holds the day of the last claim.
  Json day = records::Get(ctx.db, ctx.playerId, "day").value_or(Json::object());
  if (!day.is_object() || !day.contains("package") || !day["package"].is_object() || !day["package"].contains(type))
    return answer::Zero();
  Json& line = day["package"][type];
  const std::int64_t count = Int(line, "count");
  Json r = Load(ctx);
  const std::int64_t today = DayNumber(ctx.now);
  // With 7 days done the track is finished. A track not claimed before reads as day -1 and passes
  // the once-a-day test.
  if (!TrackOpen(line, std::stoll(type)) || count < 0 || count >= kSignInDays ||
      Int(r.value("signIn", Json::object()), type, -1) == today)
    return answer::Zero();
  const auto content = records::ReadContent(ctx.backend.settings(), "daily_package.json");
  const Json* data = content && content->contains("lines") && (*content)["lines"].contains(type)
                         ? &(*content)["lines"][type]
                         : nullptr;
  // A count of 0 looks up "day1_itemLine", a count of 6 the seventh and last.
  const std::string dayKey = "day" + std::to_string(count + 1) + "_itemLine";
  const auto packLine = data && data->contains(dayKey) ? read::Int32((*data)[dayKey]) : std::nullopt;
  const Json rows = DailyPacks(ctx);
  if (!packLine || *packLine < 0 || *packLine >= static_cast<int>(rows.size())) return answer::Zero();
  const PackGains gains = ReadPack(rows[*packLine].value("id", std::string()));
  if (!gains.ok) return answer::Zero();
  Json out = {{"item", grants::ItemRecords(gains.items)}};
  if (gains.hero) {
    // Comes after the other refusals and before either record is written, so a refused hero leaves
    // the day unclaimed. Results other than Refused count as a success.
    if (heroes::GrantHero(ctx, *gains.hero) == heroes::HeroGrant::Refused) return answer::Zero();
    out["role"] = *gains.hero;
  }
  // Changes the day record through the reference, so it must come before that record is stored.
  line["count"] = count + 1;
  records::Put(ctx.db, ctx.playerId, "day", day);
  r["signIn"][type] = today;
  Save(ctx, r);
  grants::Apply(ctx, "GetDailyPackage", gains.items);
  return answer::JsonText(out);
}

}  // namespace

void AddDayState(CloudContext& ctx, Json& saveTime, Json& package) {
  Json r = Load(ctx);
  // Until a claim of its own is recorded, the stored day state stands as it is.
  const bool ownDay = r.contains("today");
  // Today() creates the member, which is why its presence had to be noted first. The copy is not
  // saved, so starting a new day here affects this answer alone.
  const Json today = Today(ctx, r);
  for (const char* box : {"ADBox", "ADBox_2"}) {
    const Json state = r.value("boxes", Json::object()).value(box, Json::object());
    // A box that has not been claimed yet leaves its entry in saveTime untouched.
    if (state.empty()) continue;
    // The remaining claims are worked out for the present moment, so a box that has cooled down
    // shows 2 although its record still says 0.
    saveTime[box] = Json{{"lastTime", FormatTime(Int(state, "lastTime"))},
                         {"_noCDCountRemain", std::to_string(BoxClaimsLeft(ctx, state))}};
  }
  if (ownDay) {
    saveTime["dayADgetOverCount"] = std::to_string(Int(today, "chain"));
    saveTime["ADBusinessman_UseCount"] = today.value("merchant", Json::object());
  }
  const Json signIn = r.value("signIn", Json::object());
  const std::int64_t offset = GiftPackCount(ctx);
  for (auto it = package.begin(); it != package.end(); ++it) {
    if (!it.value().is_object()) continue;
    if (Json* data = &it.value()["data"]; data->is_object())
      for (int d = 1; d <= kSignInDays; ++d) {
        const std::string key = "day" + std::to_string(d) + "_itemLine";
        if (const auto n = data->contains(key) ? read::Int64((*data)[key]) : std::nullopt)
          (*data)[key] = std::to_string(offset + *n);
      }
    const bool open = TrackOpen(it.value(), it.key() == "1" ? 1 : 0);
    // Repeats the conditions under which GetDailyPackage accepts a claim; if they change there,
    // they must change here too, or the client offers a day that is refused.
    const bool can = open && Int(it.value(), "count") < kSignInDays && Int(signIn, it.key(), -1) != DayNumber(ctx.now);
    it.value()["canGet"] = can ? "true" : "false";
  }
}

void NoteLogin(CloudContext& ctx, std::int64_t previousLogin) {
  // Part minutes are dropped: 1295999 seconds give 21599 and open nothing, 1296000 give 21600 and
  // do.
  const std::int64_t minutes = (ctx.now - previousLogin) / 60;
  if (minutes <= kAwayMinutes) return;
  Json day = records::Get(ctx.db, ctx.playerId, "day").value_or(Json::object());
  if (!day.is_object()) day = Json::object();
  if (!day.contains("package") || !day["package"].is_object()) day["package"] = Json::object();
  // Replaces the track, so a player who comes back after another long absence starts again at the
  // first day.
  day["package"]["1"] = Json{{"count", 0}, {"_huiguiMinutes", minutes}};
  records::Put(ctx.db, ctx.playerId, "day", day);
}

// packRows should already end with the gift packs, since AddDayState shifts the line numbers by
// their count.
void AppendDailyPacks(CloudContext& ctx, Json& packRows) {
  for (const Json& p : DailyPacks(ctx)) packRows.push_back(p);
}

}  // namespace platform::local::ads

namespace platform::local {

namespace {

// These scripts answer a malformed argument as a refusal: their empty answer,
// nothing changed (every argument is read before anything is written).
CloudHandler EmptyOnBadArguments(const char* name, Json (*script)(CloudContext&, const CloudArgs&), Json empty) {
  // The name and the empty answer are captured by value, because the handler is kept and called
  // long after this function has returned.
  return [name, script, empty](CloudContext& ctx, const CloudArgs& args) {
    try {
      return script(ctx, args);
    } catch (const ArgumentError& e) {
      engine::Debug::LogWarning(std::string("backend: ") + name + " refused: " + e.what());
      return empty;
    }
  };
}

}  // namespace

// The empty answer given here matches what the script itself returns on a refusal, so the client
// cannot tell a malformed argument from a claim that is not due. GetLevelStarReward answers an
// empty list, the others None or "0".
void RegisterAdScripts(CloudScriptRegistry& registry) {
  registry.Register("BuyADBox", EmptyOnBadArguments("BuyADBox", ads::BuyADBox, answer::None()));
  registry.Register("GMGetGiftPackage", EmptyOnBadArguments("GMGetGiftPackage", ads::GMGetGiftPackage, answer::None()));
  registry.Register("OverDayADReward", EmptyOnBadArguments("OverDayADReward", ads::OverDayADReward, answer::None()));
  registry.Register("ADBusinessmanVisit",
                    EmptyOnBadArguments("ADBusinessmanVisit", ads::ADBusinessmanVisit, answer::Zero()));
  registry.Register("SaveADBusinessmanID",
                    EmptyOnBadArguments("SaveADBusinessmanID", ads::SaveADBusinessmanID, answer::Zero()));
  registry.Register("GetLevelStarReward", EmptyOnBadArguments("GetLevelStarReward", ads::GetLevelStarReward,
                                                              answer::JsonText(Json::array())));
  registry.Register("GetDailyPackage", EmptyOnBadArguments("GetDailyPackage", ads::GetDailyPackage, answer::Zero()));
}

}  // namespace platform::local
