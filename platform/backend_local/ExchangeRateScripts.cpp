#include "platform/backend_local/CloudScriptRegistry.h"

namespace platform::local {

namespace {
constexpr const char* kRatesKey = "exchangeRate";

// The operators' exchange-rate table (currency code to rate), kept as title data.
Json GetExchangeRate(CloudContext& ctx, const CloudArgs& args) {
  args.OneOf("rc_get", {"get"});
  auto s = ctx.db.Prepare("SELECT value FROM title_data WHERE key = ?1");
  s.BindAll(kRatesKey);
  Json rates = Json::object();
  if (s.Step()) {
    Json stored = Json::parse(s.Text(0), nullptr, false);
    if (stored.is_object()) rates = std::move(stored);
  }
  return answer::JsonText(rates);
}
}  // namespace

void RegisterExchangeRateScripts(CloudScriptRegistry& registry) {
  registry.Register("GetExchangeRate", GetExchangeRate);
}

}  // namespace platform::local
