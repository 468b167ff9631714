#pragma once
#include <optional>
#include <string_view>
#include <vector>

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
