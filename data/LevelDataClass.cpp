/*
 * Reads the packed text cells of a level row into drops and camp bars, and builds its minimap
 * name. Drop cells are gathered first and then parsed one at a time.
 */
#include "data/LevelDataClass.h"

#include "data/ListText.h"
#include "engine/core/Log.h"

std::optional<LevelDrop> ParseLevelDrop(const std::string& cell) {
  // A cell meaning "none" gives no drop silently, while a malformed one also logs an error.
  if (ListText::IsNone(cell)) return std::nullopt;
  std::vector<std::string> parts = ListText::Split(cell, '|');
  if (parts.size() < 2) {
    engine::Debug::LogError("Level表格里该掉落物品的格式填写有误");
    return std::nullopt;
  }
  LevelDrop drop;
  drop.item = ListText::IntOr0(parts[0]);
  drop.count = ListText::IntOr0(parts[1]);
  // "5|10" is item 5, count 10; a third part sets chanceItem. Read the size before parts is moved
  // away below.
  drop.chanceItem = parts.size() > 2;
  drop.parts = std::move(parts);
  return drop;
}

// The pointers refer into the given row, so it must outlive the result; do not pass a temporary.
std::vector<const std::string*> LevelDropCells(const LevelDataClass& level) {
  return {&level.item1, &level.item2, &level.item3, &level.item4, &level.item5};
}

std::vector<LevelBar> LevelBars(const LevelDataClass& level) {
  std::vector<LevelBar> out;
  if (level.barID.empty()) return out;
  for (const std::string& bar : ListText::Split(level.barID, '=')) {
    std::vector<std::string> parts = ListText::Split(bar, '|');
    LevelBar b;
    b.camp = ListText::IntOr0(parts[0]);
    // In "3|2=5" the first bar is camp 3, star 2; the second has camp 5 and keeps the default
    // star.
    if (parts.size() > 1) b.star = ListText::IntOr0(parts[1]);
    out.push_back(b);
  }
  return out;
}

std::string LevelMiniMapName(const LevelDataClass& level) {
  // Scene 12 gives "id12", or "id12_1" when reversed.
  return "id" + std::to_string(level.sceneID) + (level.reverse ? "_1" : "");
}
