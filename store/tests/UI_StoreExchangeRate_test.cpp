/*
 * Checks how a price point in HKD is turned into a label in the player's currency. The static
 * country code picks the currency and the save manager's rate table supplies the amount, with the
 * point itself as the fallback.
 */
#include <gtest/gtest.h>

#include "backend/PlayFabManager.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "state/SaveManager.h"
#include "store/UI_StoreExchangeRate.h"

namespace {

using Json = UI_StoreExchangeRate::Json;

// The digits before the point count too, so 1234.5678 keeps three decimals.
TEST(UI_StoreExchangeRateTest, GeneralFormHasSevenDigitsAtMost) {
  EXPECT_EQ(UI_StoreExchangeRate::General(1234.5678f), "1234.568");
  EXPECT_EQ(UI_StoreExchangeRate::General(99.0f), "99");
  EXPECT_EQ(UI_StoreExchangeRate::General(12.67f), "12.67");
}

class ExchangeRateTest : public engine::testing::EngineTest {};

TEST_F(ExchangeRateTest, EachCountryGetsItsCurrency) {
  SaveManager* s = SaveManager::EnsureHolder();
  s->has_exchangeRate = Json{{"HKD99", {{"USD", "12.67"}, {"EUR", "1234.5678"}, {"MXN", "215.3"}, {"BRL", "61.2"}}}};
  auto* rate = engine::GameObject::Create("rate")->AddComponent<UI_StoreExchangeRate>();
  // An empty code is treated like US, CN shows the point itself behind its sign, and JP falls back
  // to HKD.
  const std::pair<const char*, const char*> cases[] = {
      {"", "$ 12.67"},        {"FR", "EUR 1234.568"}, {"GB", "EUR 1234.568"}, {"CN", "¥ 99"},
      {"US", "$ 12.67"},      {"MX", "Mex$ 215.3"},   {"BR", "R$ 61.2"},      {"JP", "HKD 99"},
  };
  for (const auto& [code, want] : cases) {
    PlayFabManager::countryCode = code;
    EXPECT_EQ(rate->GetExchangeRatePrice(99), want) << code;
  }
  // A point without a row, or a value that is no number: the point itself.
  PlayFabManager::countryCode = "US";
  EXPECT_EQ(rate->GetExchangeRatePrice(499), "HKD 499");
  s->has_exchangeRate["HKD99"]["USD"] = "12,67";
  EXPECT_EQ(rate->GetExchangeRatePrice(99), "HKD 99");
  // The code is static, so it is cleared for the tests that follow.
  PlayFabManager::countryCode.clear();
}

}  // namespace
