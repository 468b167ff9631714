/*
 * Turns an enemy's drop text into item and chance pairs: "3=50|7=2.5" gives item 3 at 50 percent
 * and item 7 at 2.5.
 */
#include "data/EnemyDataClass.h"

#include "data/ListText.h"

std::vector<ItemChance> BossDrops(const EnemyDataClass& enemy) {
  std::vector<ItemChance> out;
  if (ListText::IsNone(enemy.bossItem)) return out;
  for (const std::string& entry : ListText::Split(enemy.bossItem, '|')) {
    std::vector<std::string> parts = ListText::Split(entry, '=');
    // An entry without "=" is skipped and the entries after it still count.
    if (parts.size() < 2) continue;
    out.push_back({ListText::IntOr0(parts[0]), ListText::FloatOr0(parts[1])});
  }
  return out;
}
