#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local {

namespace {
constexpr const char* kRatesKey = "exchangeRate";
constexpr const char* kSourceKey = "exchangeRateSource";
// The service's answer as the demo ships it, used until an operator uploads one.
constexpr const char* kDefaultRatesFile = "exchange_rates.json";
// Server-only: who may upload rates. Never title data, which every player reads.
constexpr const char* kOperatorsFile = "operators.json";
constexpr std::size_t kLongestUpload = 64 * 1024;
constexpr int kRealMoneyItem = 9999;
// The growth fund is priced in code, not in a store row.
constexpr std::int64_t kFundPrice = 78;
const char* const kShownCurrencies[] = {"USD", "EUR", "MXN", "BRL"};
const char* const kStoreTables[] = {"DataStore(Cloud)",          "DataStoreDiamond(Cloud)", "DataStoreSeason(Cloud)",
                                    "DataStoreTalentChip(Cloud)", "DataStoreVIPCard",        "DataStoreMoney(Cloud)"};

bool IsCurrencyCode(const std::string& code) {
  if (code.size() != 3) return false;
  for (char c : code)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

// The service's answer, when it is one: "result" "success" and positive finite
// rates under three-letter codes, the shown currencies among them.
std::optional<Json> ReadServiceAnswer(const Json& answer) {
  if (!answer.is_object()) return std::nullopt;
  auto result = answer.find("result");
  if (result == answer.end() || !result->is_string() || result->get<std::string>() != "success") return std::nullopt;
  auto rates = answer.find("conversion_rates");
  if (rates == answer.end() || !rates->is_object()) return std::nullopt;
  for (auto it = rates->begin(); it != rates->end(); ++it) {
    if (!IsCurrencyCode(it.key()) || !it.value().is_number()) return std::nullopt;
    const double v = it.value().get<double>();
    if (!std::isfinite(v) || v <= 0) return std::nullopt;
  }
  for (const char* code : kShownCurrencies)
    if (!rates->contains(code)) return std::nullopt;
  return *rates;
}

// Every real-money price point the client shows: store rows priced in the
// real-money item, the gift packs and the fund.
std::set<std::int64_t> PricePoints(CloudContext& ctx) {
  std::set<std::int64_t> prices{kFundPrice};
  auto add = [&prices](const Json& row) {
    if (!row.is_object() || backend::read::Int64(row.value("_needItem", Json())) != kRealMoneyItem) return;
    if (auto p = backend::read::Int64(row.value("_needCount", Json())); p && *p > 0) prices.insert(*p);
  };
  for (const char* table : kStoreTables)
    if (const nlohmann::json* rows = ctx.tables.Asset(table); rows && rows->is_array())
      for (const auto& row : *rows) add(Json::parse(row.dump()));
  if (auto packs = records::ReadContent(ctx.backend.settings(), "gift_packs.json"); packs && packs->is_object())
    if (auto list = packs->find("packs"); list != packs->end() && list->is_array())
      for (const Json& p : *list) add(p.value("row", Json::object()));
  return prices;
}

std::string TwoDecimals(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// The store's table: "HKD" + price to the price in each shown currency.
Json PriceTable(CloudContext& ctx, const Json& rates) {
  Json table = Json::object();
  for (std::int64_t p : PricePoints(ctx)) {
    Json row = Json::object();
    for (const char* code : kShownCurrencies) row[code] = TwoDecimals(static_cast<double>(p) * rates[code].get<double>());
    table["HKD" + std::to_string(p)] = std::move(row);
  }
  return table;
}

std::optional<std::string> Stored(CloudContext& ctx, const char* key) {
  auto s = ctx.db.Prepare("SELECT value FROM title_data WHERE key = ?1");
  s.BindAll(key);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

bool IsOperator(CloudContext& ctx) {
  auto s = ctx.db.Prepare("SELECT custom_id FROM accounts WHERE player_id = ?1 AND custom_id IS NOT NULL");
  s.BindAll(ctx.playerId);
  if (!s.Step()) return false;
  const std::string customId = s.Text(0);
  const auto file = records::ReadContent(ctx.backend.settings(), kOperatorsFile);
  if (!file || !file->is_object()) return false;
  auto ids = file->find("operatorCustomIds");
  if (ids == file->end() || !ids->is_array()) return false;
  for (const Json& id : *ids)
    if (id.is_string() && id.get<std::string>() == customId) return true;
  return false;
}

Json GetExchangeRate(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  if (auto text = Stored(ctx, kRatesKey)) {
    Json stored = Json::parse(*text, nullptr, false);
    return answer::JsonText(stored.is_object() ? stored : Json::object());
  }
  const auto defaults = records::ReadContent(ctx.backend.settings(), kDefaultRatesFile);
  const auto rates = defaults ? ReadServiceAnswer(*defaults) : std::nullopt;
  if (defaults && !rates) engine::Debug::LogError(std::string("backend: ") + kDefaultRatesFile + " is not a rates answer");
  return answer::JsonText(rates ? PriceTable(ctx, *rates) : Json::object());
}

// An operator's upload of the exchange-rate service's answer, kept as sent;
// the store's price table is derived from it in the same transaction.
Json SetExchangeRate(CloudContext& ctx, const CloudArgs& args) {
  const std::string text = args.Text("rc_new");
  if (!IsOperator(ctx)) {
    engine::Debug::LogWarning("SetExchangeRate: refused, not an operator: " + ctx.playerId);
    return answer::Boolean(false);
  }
  if (text.size() > kLongestUpload) {
    engine::Debug::LogWarning("SetExchangeRate: refused, " + std::to_string(text.size()) + " bytes");
    return answer::Boolean(false);
  }
  const auto rates = ReadServiceAnswer(Json::parse(text, nullptr, false));
  if (!rates) {
    engine::Debug::LogWarning("SetExchangeRate: refused, not a rates answer");
    return answer::Boolean(false);
  }
  const std::string table = PriceTable(ctx, *rates).dump();
  ctx.backend.SetTitleData(kSourceKey, text);
  ctx.backend.SetTitleData(kRatesKey, table);
  return answer::Boolean(true);
}
}  // namespace

void RegisterExchangeRateScripts(CloudScriptRegistry& registry) {
  registry.Register("GetExchangeRate", GetExchangeRate);
  registry.Register("SetExchangeRate", SetExchangeRate);
}

}  // namespace platform::local
