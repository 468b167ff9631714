#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "data/SkillDataClass.h"

// One payment choice of the ad merchant's purchase row: the item it pays, the
// inclusive range of its base amount and a threshold from 0 to 100.
struct ADBusinessPayChoice {
  int item = 0;
  int low = 0;
  int high = 0;
  int threshold = 0;
  bool operator==(const ADBusinessPayChoice&) const = default;
};

// The choices of a `hint` text "item|low_high|threshold=..."; nullopt for a
// text that is not wholly of that form (a range low above high, a threshold
// outside 0..100, negative or oversized numbers, two choices of one item).
std::optional<std::vector<ADBusinessPayChoice>> ParseADBusinessPayChoices(std::string_view hint);

// A whole number drawn uniformly from low to high, both included.
using ADBusinessRange = std::function<long long(long long low, long long high)>;

// The choice for a roll in 0..100: one of the choices whose threshold is at
// least the roll, else the first with the largest threshold above 0; nullopt
// when there is none.
std::optional<ADBusinessPayChoice> PickADBusinessPayChoice(const std::vector<ADBusinessPayChoice>& choices, int roll,
                                                            const ADBusinessRange& range);

// What a purchase row buys and pays: the boss items and how many, the item
// paid and how much.
struct ADBusinessDeal {
  int bossItem = 0, bossCount = 0;
  int payItem = 0;
  long long payCount = 0;
  bool operator==(const ADBusinessDeal&) const = default;
};

// The deal of a purchase row for a player holding `held` of its boss item with
// `idleGold` of idle gold a minute; nullopt when the row has no payment choice
// or the player holds fewer boss items than it buys.
std::optional<ADBusinessDeal> DrawADBusinessDeal(const SkillDataClass& row, long long held, long long idleGold,
                                                 const ADBusinessRange& range);
