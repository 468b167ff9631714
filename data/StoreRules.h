#pragma once

// Figures of the shop that the client and the backend must agree on.
namespace store_rules {

constexpr int kDiamond = 20;
// The price item of a real-money line: no item row, never held or deducted.
constexpr int kRealMoney = 9999;
constexpr int kRefreshTicket = 16;
constexpr int kRefreshSeconds = 43200;
constexpr int kGrowthFundPrice = 78;
// What the growth fund adds to the money spent.
constexpr int kGrowthFundMoney = 204;
constexpr int kTalentFundDiamonds = 980;
constexpr const char* kGrowthFundProduct = "fund_growth";
// The hero the first-pay pack grants.
constexpr int kFirstPayHero = 12;
constexpr int kVipClaimMinutes = 1440;
// Chapter packs name the XunHuan level that opens them: this plus the layer.
constexpr int kChapterLevelBase = 40000;

// Diamond rows whose gold grows with the idle income: hours of it added, else 0.
constexpr int GoldHours(int diamondRow) { return diamondRow == 1 ? 2 : diamondRow == 3 ? 12 : 0; }
// Days a VIP card lasts: cards 0 and 1 a month and a quarter, card 2 for good (0).
constexpr int VipCardDays(int cardLine) { return cardLine == 0 ? 30 : cardLine == 1 ? 90 : 0; }

}  // namespace store_rules
