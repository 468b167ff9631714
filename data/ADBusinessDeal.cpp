/*
 * Turns a purchase row of the ad merchant into a concrete deal. The row's hint text is parsed into
 * payment choices, a roll picks one of them, and the count and payment are then drawn. Randomness
 * comes in through the range function alone, so a caller that supplies fixed draws gets a fixed
 * deal.
 */
#include "data/ADBusinessDeal.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace {

// Bounds a parsed number to a value that fits an int.
constexpr int kLargest = 1000000000;
constexpr std::size_t kMostChoices = 16;

// The text must be digits from start to end: from_chars stops at the first other character, so the
// end pointer is compared too. A minus sign parses and is then refused by the range check.
std::optional<int> Whole(std::string_view t) {
  int v = 0;
  if (t.empty() || t.size() > 10) return std::nullopt;
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || p != t.data() + t.size() || v < 0 || v > kLargest) return std::nullopt;
  return v;
}

std::vector<std::string_view> Split(std::string_view t, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  // Runs one past the end so that the last part is pushed as well. Empty parts are kept: "5|"
  // gives "5" and "", and an empty text gives one empty part.
  for (std::size_t i = 0; i <= t.size(); ++i)
    if (i == t.size() || t[i] == sep) {
      out.push_back(t.substr(start, i - start));
      start = i + 1;
    }
  return out;
}

}  // namespace

std::optional<std::vector<ADBusinessPayChoice>> ParseADBusinessPayChoices(std::string_view hint) {
  std::vector<ADBusinessPayChoice> out;
  std::set<int> items;
  const auto entries = Split(hint, '=');
  if (entries.size() > kMostChoices) return std::nullopt;
  for (std::string_view entry : entries) {
    const auto parts = Split(entry, '|');
    if (parts.size() != 3) return std::nullopt;
    const auto range = Split(parts[1], '_');
    if (range.size() != 2) return std::nullopt;
    const auto item = Whole(parts[0]), low = Whole(range[0]), high = Whole(range[1]), th = Whole(parts[2]);
    // One bad entry refuses the whole text. The insert stands last and fails for an item seen
    // before. "7|2_5|30" passes as item 7, amounts 2 to 5, threshold 30.
    if (!item || !low || !high || !th || *low > *high || *th > 100 || !items.insert(*item).second) return std::nullopt;
    out.push_back({*item, *low, *high, *th});
  }
  return out;
}

std::optional<ADBusinessPayChoice> PickADBusinessPayChoice(const std::vector<ADBusinessPayChoice>& choices, int roll,
                                                            const ADBusinessRange& range) {
  std::vector<const ADBusinessPayChoice*> candidates;
  for (const auto& c : choices)
    if (c.threshold >= roll) candidates.push_back(&c);
  // The index is drawn evenly among the candidates; the range call is made even for a single one.
  if (!candidates.empty()) return *candidates[static_cast<std::size_t>(range(0, static_cast<long long>(candidates.size()) - 1))];
  const ADBusinessPayChoice* best = nullptr;
  // The strict comparison keeps the first of equal thresholds. With thresholds 20 and 60, a roll
  // of 80 has no candidate and falls to the 60.
  for (const auto& c : choices)
    if (c.threshold > 0 && (!best || c.threshold > best->threshold)) best = &c;
  if (best) return *best;
  return std::nullopt;
}

std::optional<ADBusinessDeal> DrawADBusinessDeal(const SkillDataClass& row, long long held, long long idleGold,
                                                 const ADBusinessRange& range) {
  constexpr int kGold = 1;
  constexpr long long kGoldBase = 500;
  const auto choices = ParseADBusinessPayChoices(row.hint);
  const auto choice = choices ? PickADBusinessPayChoice(*choices, static_cast<int>(range(0, 100)), range) : std::nullopt;
  const long long least = static_cast<long long>(row._float2);
  const long long most = std::min(held, static_cast<long long>(row._float3));
  if (!choice || held < least || least < 1) return std::nullopt;
  // The drawn count lies between the row's lower number and the smaller of its upper number and
  // what the player holds. Where that leaves no room, the lower number is taken without a draw.
  const long long count = held == least || most <= least ? least : range(least, most);
  long long base = range(choice->low, choice->high);
  // For gold the drawn base multiplies the idle income, and the fixed part is added before the
  // count applies: base 2, idle gold 30 and count 3 pay (60 + 500) * 3 = 1680.
  if (choice->item == kGold) base = base * idleGold + kGoldBase;
  return ADBusinessDeal{static_cast<int>(row._float1), static_cast<int>(count), choice->item, base * count};
}
