#pragma once
#include <string>

#include "engine/core/Component.h"
#include "platform/backend/BackendTypes.h"

// Turns a store price point into the price text of the player's currency,
// from the rate table the login read ("HKD" + point -> USD, EUR, MXN, BRL).
class UI_StoreExchangeRate : public engine::Component {
 public:
  using Json = platform::backend::Json;
  // The rate table in use, copied from the player state at every conversion.
  Json has_exchange;

  std::string GetExchangeRatePrice(float price);
  // A number in its general form: at most seven significant digits, no trailing zeros.
  static std::string General(float value);
};
