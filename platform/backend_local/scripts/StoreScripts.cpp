// The shop's purchases, its random refresh, the funds and the VIP cards' daily
// items. Prices, limits and grants come from the backend's tables and records;
// real-money purchases need a receipt of the payment stand-in. A refusal is
// no result and changes nothing.
#include <algorithm>
#include <climits>
#include <string>

#include "data/StoreItemDataClass.h"
#include "data/StoreRules.h"
#include "data/TalentDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/HeroGrants.h"
#include "platform/backend_local/scripts/IdleIncome.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/StoreRecords.h"
#include "platform/backend_local/scripts/TalentBooks.h"
#include "platform/backend_local/scripts/WeaponBoxes.h"

namespace platform::local {

namespace {

namespace read = backend::read;
using namespace store_rules;

// Each script follows one course: read the arguments, look up the table line or pack, load the
// shop record, make the checks, then grant, charge and save. The record is a local copy that the
// steps change in memory, so a bought count, a taken order id or a drawn line lasts only once
// store::Save runs at the end. Refusals return before that save, which is why the checks stand
// ahead of the grants. Lines paid with held items go through Price and later Pay, while real-money
// lines go through store::TakeReceipt and add to the "useMoney" counter, which in turn opens the
// first-pay pack.
constexpr int kMostUnits = 999;
constexpr std::int64_t kMinute = 60;
constexpr const char* kVipTable = "DataStoreVIPCard";
constexpr const char* kMoneyTable = "DataStoreMoney(Cloud)";
// Read by both OpenHolidays and MoneyBuyPack, each taking its own member of the same content.
constexpr const char* kPacks = "gift_packs.json";
constexpr const char* kWeaponTable = "DataWeapon(Cloud)";
// Qualities run from 0 to this value inclusive; KnownWeapon refuses others.
constexpr int kTopWeaponQuality = 4;
// Weapons one purchase may give.
constexpr std::int64_t kMostWeapons = 50;

// Logs the reason and hands back the empty answer, so a handler can return it directly. It undoes
// nothing: call it before the first grant or payment.
Json Refuse(const std::string& script, const std::string& why) {
  engine::Debug::LogWarning("backend: " + script + " refused, " + why);
  return answer::None();
}

// The bounds keep later products small: an int price or count times at most 999 fits easily in 64
// bits.
std::int64_t Units(const CloudArgs& args) { return args.Int("rc_buyCount", 1, kMostUnits); }
// The upper bound is only a coarse one; each handler still compares the line with the size of its
// own table before indexing.
int Line(const CloudArgs& args) { return static_cast<int>(args.Int("rc_storeItemLine", 0, 9999)); }

// "item|count" texts of a reward record.
Json ItemTexts(const grants::ItemCounts& items) {
  // Keeps the order of the grants, so {{5, 100}, {8, 2}} becomes ["5|100", "8|2"].
  Json out = Json::array();
  for (const auto& [item, count] : items) out.push_back(std::to_string(item) + "|" + std::to_string(count));
  return out;
}

// A weapon row of the weapon table and a quality a weapon can have.
bool KnownWeapon(CloudContext& ctx, int row, int quality) {
  // A missing table makes every weapon unknown. Callers dereference the result of
  // weaponboxes::Grant without a test, so this check has to pass before they grant.
  const auto weapons = ctx.tables.Rows<WeaponDataClass>(kWeaponTable);
  return weapons && row >= 0 && row < static_cast<int>(weapons->size()) && quality >= 0 && quality <= kTopWeaponQuality;
}

// The price of `units` when the player holds it; nullopt otherwise (free lines cost 0).
std::optional<std::int64_t> Price(CloudContext& ctx, int item, int perUnit, std::int64_t units) {
  // Tested before the holdings, so a free line never depends on what the player has.
  if (perUnit <= 0) return 0;
  // Widened before multiplying; 30 per unit for 5 units asks for 150, and holding exactly 150 is
  // enough.
  const std::int64_t price = static_cast<std::int64_t>(perUnit) * units;
  if (items::Count(ctx.db, ctx.playerId, item) < price) return std::nullopt;
  return price;
}

// Does not look at the holdings again: the caller must have had the price confirmed by Price or by
// a count of its own. Diamonds spent here also raise "useDiamond", so a diamond payment made
// around this function would be missing from that counter.
void Pay(CloudContext& ctx, int item, std::int64_t price) {
  if (price <= 0) return;
  items::AddCount(ctx.db, ctx.playerId, item, -price);
  if (item == kDiamond) store::AddCounter(ctx, "useDiamond", price);
}

// Reads without creating members: an absent or misshapen "bought" or kind object counts as 0
// purchases.
std::int64_t Bought(const Json& record, const char* kind, int line) {
  const Json bought = record.value("bought", Json::object());
  const Json of = bought.is_object() ? bought.value(kind, Json::object()) : Json::object();
  return of.is_object() ? of.value(std::to_string(line), std::int64_t{0}) : 0;
}

void AddBought(Json& record, const char* kind, int line, std::int64_t units) {
  // Indexing a missing member creates it as null, which is not an object, so this one test covers
  // both an absent and a misshapen entry.
  if (!record["bought"].is_object()) record["bought"] = Json::object();
  if (!record["bought"][kind].is_object()) record["bought"][kind] = Json::object();
  // Adds to the stored count: 3 bought before and 2 units now store 5 under the line's number as
  // text.
  record["bought"][kind][std::to_string(line)] = Bought(record, kind, line) + units;
}

struct TableBuy {
  // Names the script in refusals and in the item grant.
  const char* script;
  const char* table;
  const char* kind;  // the bought-counts key, "random" and "tchip" keep none
};

// The table lines bought with held items: "BuyDiamondStoreItem", "BuySeasonStoreItem",
// "BuyRandomStoreItem", "BuyTalentChipStoreItem".
Json BuyTableLine(CloudContext& ctx, const CloudArgs& args, const TableBuy& buy) {
  // The line and units are settled first, then limit and price, then the grant by row type, and
  // the payment last. Type-specific refusals sit inside the branches, each ahead of its own grant,
  // so reaching Pay means the goods were given.
  const int line = Line(args);
  std::int64_t units = Units(args);
  // Lines paid with held items carry no receipt, so the text "null" is the one accepted value.
  args.OneOf("rc_checkItemArr", {"null"});
  const auto rows = ctx.tables.Rows<StoreItemDataClass>(buy.table);
  if (!rows || line >= static_cast<int>(rows->size())) return Refuse(buy.script, "no line " + std::to_string(line));
  const StoreItemDataClass& row = (*rows)[static_cast<std::size_t>(line)];
  // Real money is not something Price can count among held items; such lines belong to the receipt
  // scripts.
  if (row._needItem == kRealMoney) return Refuse(buy.script, "a real-money line");
  Json record = store::Load(ctx);
  const bool random = std::string(buy.kind) == "random";
  if (random) {
    const Json lines = record.contains("random") && record["random"].is_object()
                           ? record["random"].value("lines", Json::array())
                           : Json::array();
    // An offered line is sold one unit at a time, because the purchase takes it off the offer. The
    // stored lines are numbers, hence the comparison with a Json number.
    if (units != 1 || std::find(lines.begin(), lines.end(), Json(line)) == lines.end())
      return Refuse(buy.script, "line " + std::to_string(line) + " is not on offer");
  }
  // A limit of 0 means none. Random lines are bounded by the offer itself, and talent-chip lines
  // keep no count to compare with.
  const bool limited = row._buyLimit > 0 && !random && std::string(buy.kind) != "tchip";
  // Counts the units asked for as well: with a limit of 5 and 3 bought, 2 more pass and 3 more are
  // refused.
  if (limited && Bought(record, buy.kind, line) + units > row._buyLimit) return Refuse(buy.script, "over the limit");
  // Only confirms that the price is held; nothing is taken until the grant has gone through.
  const auto price = Price(ctx, row._needItem, row._needCount, units);
  if (!price) return Refuse(buy.script, "the price is not held");

  Json out = Json::object();
  if (std::string(buy.kind) == "tchip") {
    const auto books = ctx.tables.Rows<TalentDataClass>("DataTalent(Cloud)");
    if (row.type != StoreItemType::talent || !books || row._line < 0 || row._line >= static_cast<int>(books->size()))
      return Refuse(buy.script, "not a talent line");
    // One unit is one book. They are granted singly because each grant can change what the next
    // becomes: a new book, a copy, or talent EXP once the stars are full.
    for (std::int64_t u = 0; u < units; ++u) talents::GrantBook(ctx, row._line);
    out = Json{{"talentKey", row._line}};
  } else if (row.type == StoreItemType::item) {
    std::int64_t perUnit = row._count;
    // Certain diamond lines add idle income on top of their fixed count. With an idle gold of 10
    // and 2 hours, each unit gains 10 * 2 * 60 = 1200.
    if (std::string(buy.kind) == "diamond" && GoldHours(line) > 0)
      perUnit += static_cast<std::int64_t>(goldbag::IdleGold(ctx)) * GoldHours(line) * kMinute;
    // Multiplied in 64 bits and then capped, so a large idle income cannot push the granted amount
    // past INT_MAX.
    const std::int64_t amount = std::min<std::int64_t>(perUnit * units, INT_MAX);
    grants::Apply(ctx, buy.script, {{row._line, amount}});
    out = Json{{"item", ItemTexts({{row._line, amount}})}};
  } else if (row.type == StoreItemType::weapon) {
    const std::int64_t n = static_cast<std::int64_t>(row._count) * units;
    // Everything that could stop a weapon grant is checked before the first one, so the loop below
    // never halts halfway. At 3 weapons per unit, 16 units give 48 and pass, while 17 give 51 and
    // are refused.
    if (!KnownWeapon(ctx, row._line, static_cast<int>(row.quality)) || n < 1 || n > kMostWeapons)
      return Refuse(buy.script, "line " + std::to_string(line) + " names no weapon it can give");
    Json weapons = Json::array();
    for (std::int64_t i = 0; i < n; ++i) weapons.push_back(*weaponboxes::Grant(ctx, row._line, static_cast<int>(row.quality)));
    out = Json{{"item", Json::array()}, {"weapon", weapons}};
  } else {
    // Talent rows are granted only by the "tchip" branch above, since the other stores have no
    // book answer.
    return Refuse(buy.script, "a talent line outside the talent-chip store");
  }
  // No refusal follows this point. Adding one below would take the price without saving the
  // record.
  Pay(ctx, row._needItem, *price);
  if (random) {
    Json& lines = record["random"]["lines"];
    // Erases a single occurrence, so a line drawn twice stays on offer once more. The search
    // cannot fail: the same record held the line in the offer check and has not changed since.
    lines.erase(std::find(lines.begin(), lines.end(), Json(line)));
  } else if (limited) {
    AddBought(record, buy.kind, line, units);
  }
  store::Save(ctx, record);
  return answer::JsonText(out);
}

// The "diamond" kind is also what lets BuyTableLine add the idle gold hours.
Json BuyDiamondStoreItem(CloudContext& ctx, const CloudArgs& args) {
  return BuyTableLine(ctx, args, {"BuyDiamondStoreItem", "DataStoreDiamond(Cloud)", "diamond"});
}
Json BuySeasonStoreItem(CloudContext& ctx, const CloudArgs& args) {
  return BuyTableLine(ctx, args, {"BuySeasonStoreItem", "DataStoreSeason(Cloud)", "season"});
}
// The "random" kind switches on the offer check and the removal of the bought line, and turns the
// row's own limit off.
Json BuyRandomStoreItem(CloudContext& ctx, const CloudArgs& args) {
  return BuyTableLine(ctx, args, {"BuyRandomStoreItem", "DataStore(Cloud)", "random"});
}
Json BuyTalentChipStoreItem(CloudContext& ctx, const CloudArgs& args) {
  return BuyTableLine(ctx, args, {"BuyTalentChipStoreItem", "DataStoreTalentChip(Cloud)", "tchip"});
}

// A holiday key of the double bonus that is open now: 1 to 1440 whole minutes
// after a listed time of "DiamondDoubledDay".
std::vector<std::string> OpenHolidays(CloudContext& ctx) {
  // Missing or misshapen content gives an empty list, which simply means no holiday bonus.
  std::vector<std::string> out;
  const auto packs = records::ReadContent(ctx.backend.settings(), kPacks);
  const Json* holiday = packs && packs->is_object() ? read::Member(*packs, "SpecialHoliday") : nullptr;
  const Json* days = holiday && holiday->is_object() ? read::Member(*holiday, "DiamondDoubledDay") : nullptr;
  if (!days || !days->is_array()) return out;
  for (const Json& d : *days) {
    const auto at = d.is_string() ? store::ReadTime(d.get<std::string>()) : std::nullopt;
    if (!at) continue;
    // Division drops the seconds: 59 s after the start is minute 0 and still closed, 60 s is
    // minute 1 and open. A start in the future gives 0 or less and stays closed.
    const std::int64_t minutes = (ctx.now - *at) / kMinute;
    // The key is written back through SlashTime, so a time listed in either form yields the same
    // counter name.
    if (minutes >= 1 && minutes <= kVipClaimMinutes) out.push_back(store::SlashTime(*at));
  }
  return out;
}

// "MoneyBuyDiamond": a money line's diamonds for its receipt, three times over
// while its first-purchase key or an open holiday's key is not yet counted.
Json MoneyBuyDiamond(CloudContext& ctx, const CloudArgs& args) {
  // The bonus key is chosen after the receipt is taken and counted before the diamonds are
  // granted, so one key pays out for one purchase.
  const int line = Line(args);
  if (Units(args) != 1) return Refuse("MoneyBuyDiamond", "a count other than 1");
  const auto rows = ctx.tables.Rows<StoreItemDataClass>(kMoneyTable);
  if (!rows || line >= static_cast<int>(rows->size())) return Refuse("MoneyBuyDiamond", "no line");
  const StoreItemDataClass& row = (*rows)[static_cast<std::size_t>(line)];
  Json record = store::Load(ctx);
  // The receipt is tested last, and only for a real-money row, because TakeReceipt notes the order
  // id in the record. No refusal comes after it, so a used receipt always reaches the save.
  if (row._needItem != kRealMoney || !store::TakeReceipt(ctx, args, record, row.playfabID))
    return Refuse("MoneyBuyDiamond", "no valid receipt");
  // Built from the diamond count and not the line: a row of 60 uses "firstBuyDiamond60", and rows
  // with equal counts would share the key.
  const std::string first = "firstBuyDiamond" + std::to_string(row._count);
  std::string doubled;
  // The first-purchase bonus goes first and leaves any holiday key unused, so a holiday purchase
  // made later can still claim it.
  if (store::Counter(ctx, first) == 0) {
    doubled = first;
  } else {
    for (const std::string& t : OpenHolidays(ctx))
      if (store::Counter(ctx, first + "_doubleDay_" + t) == 0) {
        doubled = first + "_doubleDay_" + t;
        // Stops at the first unused key; two open holidays serve two purchases, not one.
        break;
      }
  }
  // A row of 60 gives 180 with a bonus key and 60 without.
  const std::int64_t diamonds = static_cast<std::int64_t>(row._count) * (doubled.empty() ? 1 : 3);
  if (!doubled.empty()) store::AddCounter(ctx, doubled, 1);
  store::AddCounter(ctx, "useMoney", row._needCount);
  grants::Apply(ctx, "MoneyBuyDiamond", {{kDiamond, diamonds}});
  // Also stores the order id that TakeReceipt kept, which is what stops the same receipt from
  // being used again.
  store::Save(ctx, record);
  return answer::Number(diamonds);
}

// "BuyVIPCard": the card's diamonds for its receipt; its end moves on by its
// days from the later of now and its stored end; the permanent card is sold once.
Json BuyVIPCard(CloudContext& ctx, const CloudArgs& args) {
  // Ownership is decided before the receipt is taken, so a refused second purchase of a permanent
  // card leaves its order id unused.
  const int line = Line(args);
  if (Units(args) != 1) return Refuse("BuyVIPCard", "a count other than 1");
  const auto rows = ctx.tables.Rows<StoreItemDataClass>(kVipTable);
  if (!rows || line >= static_cast<int>(rows->size())) return Refuse("BuyVIPCard", "no card");
  const StoreItemDataClass& row = (*rows)[static_cast<std::size_t>(line)];
  Json record = store::Load(ctx);
  const std::string key = std::to_string(line);
  if (!record["vipCard"].is_object()) record["vipCard"] = Json::object();
  // Starts from the stored card so that a renewal keeps its "getDate"; a fresh object would make
  // the daily items claimable again at once.
  Json card = record["vipCard"].contains(key) && record["vipCard"][key].is_object() ? record["vipCard"][key] : Json::object();
  const int days = VipCardDays(line);
  // A card with 0 days is permanent, and the mere presence of its key means it is owned.
  if (days == 0 && record["vipCard"].contains(key)) return Refuse("BuyVIPCard", "a permanent card owned");
  if (row._needItem != kRealMoney || !store::TakeReceipt(ctx, args, record, row.playfabID))
    return Refuse("BuyVIPCard", "no valid receipt");
  if (days > 0) {
    const auto end = card.contains("endDate") && card["endDate"].is_string() ? store::ReadTime(card["endDate"].get<std::string>())
                                                                               : std::nullopt;
    // A card with 10 days left that is extended by 30 ends in 40 days. An expired, missing or
    // unreadable end loses to now, so the days then count from the purchase.
    card["endDate"] = store::SlashTime(std::max(ctx.now, end.value_or(0)) + days * 86400LL);
  } else {
    // No end applies here: GetVIPCardItems compares the end only for cards whose day count is
    // above 0.
    card["endDate"] = "";
  }
  record["vipCard"][key] = card;
  store::AddCounter(ctx, "useMoney", row._needCount);
  grants::Apply(ctx, "BuyVIPCard", {{kDiamond, row._count}});
  store::Save(ctx, record);
  return answer::Number(row._count);
}

// One pack's contents, "a=b" entries joined by "|": item rows with counts,
// "t" talent books, "r" heroes, "w" weapons of a quality; "g" entries hold
// nothing. False for an unreadable entry.
struct PackGrant {
  grants::ItemCounts items;
  // Only the ids are kept. The number after "=" must be readable, but it does not multiply the
  // grant.
  std::vector<int> talents, heroes;
  // Weapon table row first, then quality.
  std::vector<std::pair<int, int>> weapons;
};
// Parses without granting, so MoneyBuyPack can refuse bad contents before taking payment.
// "5=100|t12=1|w3=2" gives 100 of item 5, talent book 12, and a weapon of row 3 in quality 2.
std::optional<PackGrant> ReadContents(const std::string& text) {
  PackGrant out;
  // A pack without contents is valid and gives nothing; nullopt is kept for entries that cannot be
  // read.
  if (text.empty() || text == "0") return out;
  for (const std::string& entry : SplitEntry(text, '|')) {
    const auto parts = SplitEntry(entry, '=');
    if (parts.size() != 2 || parts[0].empty()) return std::nullopt;
    const char kind = parts[0][0];
    // Skipped before the numbers are parsed, so what follows the "g" need not be an integer.
    if (kind == 'g') continue;
    const bool tagged = kind == 't' || kind == 'r' || kind == 'w';
    // Item entries have no letter, so their whole left side is the id; the others drop the first
    // character.
    const auto id = CanonicalInteger(tagged ? parts[0].substr(1) : parts[0]);
    const auto value = CanonicalInteger(parts[1]);
    // One bad entry voids the whole pack. The bounds also make the narrowing to int below
    // lossless.
    if (!id || !value || *id < 0 || *id > 9999 || *value < 0 || *value > INT_MAX) return std::nullopt;
    if (kind == 'w') out.weapons.emplace_back(static_cast<int>(*id), static_cast<int>(*value));
    else if (kind == 't') out.talents.push_back(static_cast<int>(*id));
    else if (kind == 'r') out.heroes.push_back(static_cast<int>(*id));
    else out.items.emplace_back(static_cast<int>(*id), *value);
  }
  return out;
}

// The deepest cleared layer of the idle loop's first variant.
int DeepestLayer(CloudContext& ctx) {
  // Scans all of the player's level ids of the form "a|b" and keeps the largest b within the 100
  // numbers from kChapterLevelBase. The result is relative to that base, so base + 7 gives 7, and
  // -1 means nothing there is stored.
  auto s = ctx.db.Prepare("SELECT level_id FROM levels WHERE player_id = ?1");
  s.BindAll(ctx.playerId);
  int deepest = -1;
  while (s.Step()) {
    const auto parts = SplitEntry(s.Text(0), '|');
    const auto n = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
    if (n && *n >= kChapterLevelBase && *n < kChapterLevelBase + 100) deepest = std::max(deepest, static_cast<int>(*n - kChapterLevelBase));
  }
  return deepest;
}

// "MoneyBuyPack": a gift pack's contents, paid by receipt (real money), with
// diamonds or free; its limit counted by kind; a chapter pack only once its
// layer is cleared; the first-pay pack only after a payment, once, with its hero.
Json MoneyBuyPack(CloudContext& ctx, const CloudArgs& args) {
  // Contents, limit, chapter and first-pay conditions are all settled before payment is looked at,
  // so a receipt is not used up for a pack that would be refused anyway.
  const int line = Line(args);
  if (Units(args) != 1) return Refuse("MoneyBuyPack", "a count other than 1");
  const auto packs = records::ReadContent(ctx.backend.settings(), kPacks);
  const Json* list = packs && packs->is_object() ? read::Member(*packs, "packs") : nullptr;
  if (!list || !list->is_array() || line >= static_cast<int>(list->size())) return Refuse("MoneyBuyPack", "no pack");
  const Json& pack = (*list)[static_cast<std::size_t>(line)];
  const Json row = pack.value("row", Json::object());
  const int needItem = row.value("_needItem", 0), needCount = row.value("_needCount", 0);
  const int limit = row.value("_buyLimit", 0), type = row.value("giftPackType", 0), needLv = row.value("_needUserLv", 0);
  const std::string kind = pack.value("limitKind", std::string("once"));
  // A pack does not hold its goods directly: "_line" names the list entry whose "contents" are
  // given, which may be another pack. An index outside the list yields empty text.
  const int contentRow = row.value("_line", 0);
  const std::string contents = contentRow >= 0 && contentRow < static_cast<int>(list->size())
                                   ? (*list)[static_cast<std::size_t>(contentRow)].value("contents", Json::object()).value("id", std::string())
                                   : std::string();
  const auto grant = ReadContents(contents);
  // Checked for every weapon up front because the grants further down dereference their results.
  // The test on grant comes first to guard unreadable contents.
  const bool weaponsKnown = grant && std::all_of(grant->weapons.begin(), grant->weapons.end(), [&ctx](const auto& w) {
    return KnownWeapon(ctx, w.first, w.second);
  });
  if (!grant || !weaponsKnown) return Refuse("MoneyBuyPack", "pack " + std::to_string(line) + " has unreadable contents");
  Json record = store::Load(ctx);
  // The count depends on the limit kind, so a day pack with limit 1 opens again on the next UTC
  // day.
  if (limit > 0 && store::PackBought(record, line, kind, ctx.now) + 1 > limit) return Refuse("MoneyBuyPack", "over the limit");
  // Both sides are level numbers: a need of base + 5 asks for a deepest layer of at least 5. With
  // nothing cleared the left side is base - 1, below any need that starts at the base.
  if (type == static_cast<int>(GfitPackType::chapterPack) && needLv >= 1 && DeepestLayer(ctx) + kChapterLevelBase < needLv)
    return Refuse("MoneyBuyPack", "its chapter is not cleared");
  const bool firstPay = type == static_cast<int>(GfitPackType::firstPayPack);
  // "useMoney" must already be above 0 from an earlier purchase, and "firstPay" marks the pack as
  // taken.
  if (firstPay && (store::Counter(ctx, "useMoney") <= 0 || store::Counter(ctx, "firstPay") > 0))
    return Refuse("MoneyBuyPack", "the first-pay pack is not open");
  std::int64_t price = 0;
  // A real-money pack with a count of 0 falls through to Price, which treats it as free, and so
  // needs no receipt.
  if (needItem == kRealMoney && needCount > 0) {
    if (!store::TakeReceipt(ctx, args, record, row.value("playfabID", std::string())))
      return Refuse("MoneyBuyPack", "no valid receipt");
    store::AddCounter(ctx, "useMoney", needCount);
  } else {
    const auto p = Price(ctx, needItem, needCount, 1);
    if (!p) return Refuse("MoneyBuyPack", "the price is not held");
    price = *p;
  }
  Json out = Json::object();
  grants::Apply(ctx, "MoneyBuyPack", grant->items);
  out["item"] = ItemTexts(grant->items);
  Json books = Json::array();
  // Books and heroes that could not be granted are left out of the answer, so the client is told
  // only of what it received.
  for (int t : grant->talents)
    if (talents::GrantBook(ctx, t) != talents::Gain::Unknown) books.push_back(t);
  if (!books.empty()) out["talent"] = books;
  Json heroes = Json::array();
  for (int h : grant->heroes)
    if (heroes::GrantHero(ctx, h) != heroes::HeroGrant::Refused) heroes.push_back(h);
  if (!heroes.empty()) out["role"] = heroes;
  Json weapons = Json::array();
  for (const auto& [row, quality] : grant->weapons) weapons.push_back(*weaponboxes::Grant(ctx, row, quality));
  if (!weapons.empty()) out["weapon"] = weapons;
  // This hero comes on top of the listed contents; the counter then closes the pack for good.
  if (firstPay) {
    heroes::GrantHero(ctx, kFirstPayHero);
    store::AddCounter(ctx, "firstPay", 1);
  }
  // Real-money packs were settled by their receipt, and kRealMoney is not an item balance to
  // deduct from.
  if (needItem != kRealMoney) Pay(ctx, needItem, price);
  if (limit > 0) store::AddPackBought(record, line, kind, ctx.now, 1);
  store::Save(ctx, record);
  return answer::JsonText(out);
}

// "RefreshStore": new random lines; free only 43200 s after the last draw,
// else for one refresh ticket.
Json RefreshStore(CloudContext& ctx, const CloudArgs& args) {
  // Both ways end in the same draw. As the draw stamps the time, a refresh paid by ticket also
  // restarts the wait for the free one.
  const bool paid = args.OneOf("rc_buyRefresh", {"true", "false"}) == "true";
  args.OneOf("rc_type", {"random"});
  Json record = store::Load(ctx);
  if (paid) {
    if (items::Count(ctx.db, ctx.playerId, kRefreshTicket) < 1) return Refuse("RefreshStore", "no ticket");
    items::AddCount(ctx.db, ctx.playerId, kRefreshTicket, -1);
  } else {
    const Json random = record.value("random", Json::object());
    const auto last = random.is_object() && random.contains("lastTime") && random["lastTime"].is_string()
                          ? store::ReadTime(random["lastTime"].get<std::string>())
                          : std::nullopt;
    // A missing or unreadable last time permits the refresh. With the 43200 s wait, 43199 s after
    // the draw is refused and 43200 s passes.
    if (last && ctx.now - *last < kRefreshSeconds) return Refuse("RefreshStore", "a free refresh before its time");
  }
  store::DrawRandom(ctx, record);
  store::Save(ctx, record);
  // Read after the draw, so the answer carries the new lines and their new stamp.
  return answer::JsonText(Json{{"lastTime", record["random"]["lastTime"]}, {"randomStoreItem", record["random"]["lines"]}});
}

// "MoneyBuyJiJin": the growth fund (0) by receipt, the talent-up fund (1) for
// 980 diamonds; each once.
Json MoneyBuyJiJin(CloudContext& ctx, const CloudArgs& args) {
  // The counter serves as the proof of ownership for both funds, so it is tested before any
  // payment and raised after it.
  const bool growth = args.OneOf("rc_type", {"0", "1"}) == "0";
  const char* counter = growth ? "buyJiJin" : "buyTalentUpJiJin";
  if (store::Counter(ctx, counter) > 0) return Refuse("MoneyBuyJiJin", "bought before");
  Json record = store::Load(ctx);
  if (growth) {
    if (!store::TakeReceipt(ctx, args, record, kGrowthFundProduct)) return Refuse("MoneyBuyJiJin", "no valid receipt");
    store::AddCounter(ctx, "useMoney", kGrowthFundMoney);
  } else {
    if (items::Count(ctx.db, ctx.playerId, kDiamond) < kTalentFundDiamonds) return Refuse("MoneyBuyJiJin", "too few diamonds");
    // Goes through Pay, so the fund's price counts towards "useDiamond" too.
    Pay(ctx, kDiamond, kTalentFundDiamonds);
  }
  store::AddCounter(ctx, counter, 1);
  store::Save(ctx, record);
  return answer::One();
}

// "GetVIPCardItems": the daily items of every owned, running card last claimed
// a day or more ago (or never); none due: no result.
Json GetVIPCardItems(CloudContext& ctx, const CloudArgs& args) {
  // Gathers the items of all due cards first and grants them together; a card that is not due is
  // passed over without failing the claim.
  args.OneOf("rc_get", {"get"});
  Json record = store::Load(ctx);
  if (!record.contains("vipCard") || !record["vipCard"].is_object()) return Refuse("GetVIPCardItems", "no card");
  const auto rows = ctx.tables.Rows<StoreItemDataClass>(kVipTable);
  grants::ItemCounts granted;
  for (auto it = record["vipCard"].begin(); it != record["vipCard"].end(); ++it) {
    const auto line = CanonicalInteger(it.key());
    // Keys that are not a line of the card table are skipped, which makes the row lookup below
    // valid.
    if (!line || !rows || *line < 0 || *line >= static_cast<long long>(rows->size()) || !it.value().is_object()) continue;
    // A reference into the record, so the new claim time lands in what is saved and answered.
    Json& card = it.value();
    const std::string end = card.value("endDate", std::string());
    const auto endAt = store::ReadTime(end);
    // Timed cards must end strictly after now, and an unreadable end counts as expired. Permanent
    // cards skip the test.
    if (VipCardDays(static_cast<int>(*line)) > 0 && (!endAt || *endAt <= ctx.now)) continue;
    const auto got = card.contains("getDate") && card["getDate"].is_string() ? store::ReadTime(card["getDate"].get<std::string>())
                                                                             : std::nullopt;
    // Counted in whole minutes from the last claim, not by calendar day: 1439 minutes and 59
    // seconds is still too early.
    if (got && (ctx.now - *got) / kMinute < kVipClaimMinutes) continue;
    // The text lists "item|count" pairs joined by "=", so "3|10=8|2" gives 10 of item 3 and 2 of
    // item 8. Malformed pairs are dropped singly.
    for (const std::string& entry : SplitEntry((*rows)[static_cast<std::size_t>(*line)].linkageID, '=')) {
      const auto parts = SplitEntry(entry, '|');
      const auto item = parts.size() == 2 ? CanonicalInteger(parts[0]) : std::nullopt;
      const auto count = parts.size() == 2 ? CanonicalInteger(parts[1]) : std::nullopt;
      if (item && count && *item >= 0 && *item <= 9999 && *count > 0 && *count <= INT_MAX)
        granted.emplace_back(static_cast<int>(*item), *count);
    }
    // Stamped with now whatever the gap since the last claim, so missed days do not add up.
    card["getDate"] = store::SlashTime(ctx.now);
  }
  // Returns before the save, so claim times stamped above are dropped when no card yielded an
  // item.
  if (granted.empty()) return Refuse("GetVIPCardItems", "nothing due");
  grants::Apply(ctx, "GetVIPCardItems", granted);
  store::Save(ctx, record);
  return answer::JsonText(Json{{"item", grants::ItemRecords(granted)}, {"vipCardData", record["vipCard"]}});
}

}  // namespace

// The names are the keys a script is called by, and the handlers repeat them in their refusals and
// grants; rename both together.
void RegisterStoreScripts(CloudScriptRegistry& registry) {
  registry.Register("BuyDiamondStoreItem", BuyDiamondStoreItem);
  registry.Register("BuySeasonStoreItem", BuySeasonStoreItem);
  registry.Register("BuyRandomStoreItem", BuyRandomStoreItem);
  registry.Register("BuyTalentChipStoreItem", BuyTalentChipStoreItem);
  registry.Register("MoneyBuyDiamond", MoneyBuyDiamond);
  registry.Register("BuyVIPCard", BuyVIPCard);
  registry.Register("MoneyBuyPack", MoneyBuyPack);
  registry.Register("RefreshStore", RefreshStore);
  registry.Register("MoneyBuyJiJin", MoneyBuyJiJin);
  registry.Register("GetVIPCardItems", GetVIPCardItems);
}

}  // namespace platform::local
