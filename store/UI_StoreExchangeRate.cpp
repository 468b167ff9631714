/*
 * Builds the price text of a store line by looking the price point up in the rate table and
 * printing the amount listed for the player's currency. The amount is read from the table, not
 * multiplied by a rate. The country code picks the column and the symbol, and a price that can't
 * be looked up falls back to its "HKD" form.
 */
#include "store/UI_StoreExchangeRate.h"

#include <cstdio>
#include <cstdlib>

#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "state/SaveManager.h"

namespace {

constexpr const char* kEuroCodes[] = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                                      "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                      "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB"};

bool InEuroList(const std::string& code) {
  for (const char* c : kEuroCodes)
    if (code == c) return true;
  return false;
}

}  // namespace

std::string UI_StoreExchangeRate::General(float value) {
  char buf[32];
  // Seven digits hide float noise: 0.99f widens to about 0.9900000095 but prints as "0.99", so the
  // table key built from it still matches.
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
  return buf;
}

// For code "MX" and price 8 the key is "HKD8"; if its "MXN" text is "19.90", the result is "Mex$
// 19.9". "CN" returns before the table is needed.
std::string UI_StoreExchangeRate::GetExchangeRatePrice(float price) {
  has_exchange = SaveManager::me ? SaveManager::me->has_exchangeRate : Json();
  const std::string code = PlayFabManager::countryCode;
  const std::string point = General(price);
  if (code == "CN") return "¥ " + point;
  const char* column = nullptr;
  const char* symbol = nullptr;
  if (code.empty() || code == "US") column = "USD", symbol = "$ ";
  else if (InEuroList(code)) column = "EUR", symbol = "EUR ";
  else if (code == "MX") column = "MXN", symbol = "Mex$ ";
  else if (code == "BR") column = "BRL", symbol = "R$ ";
  // A country without a column of its own gets the plain price point, with no warning logged.
  if (!column) return "HKD " + point;
  const std::string key = "HKD" + point;
  const Json* row = has_exchange.is_object() && has_exchange.contains(key) ? &has_exchange[key] : nullptr;
  const Json* value = row && row->is_object() && row->contains(column) ? &(*row)[column] : nullptr;
  char* end = nullptr;
  const std::string text = value && value->is_string() ? value->get<std::string>() : std::string();
  const float parsed = text.empty() ? 0 : std::strtof(text.c_str(), &end);
  // A set *end means characters were left after the number, so a text such as "19,90" is refused
  // instead of being cut to 19.
  if (!value || text.empty() || !end || *end) {
    // No rate to convert with: the price point as the table keys it.
    engine::Debug::LogWarning(key + "的价格Key不存在,无法换算为其他货币价格");
    return "HKD " + point;
  }
  return symbol + General(parsed);
}
