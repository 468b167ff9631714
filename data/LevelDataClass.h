#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/DataTable.h"
#include "data/DialogueDataClass.h"

// Level row of every level table; its row index is the level line.
#define LevelDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(int, sceneID, 0) \
  X(bool, reverse, false) \
  X(bool, chaterEnd, false) \
  X(int, _ticketNeed, 0) \
  X(std::string, waveData, "") \
  X(std::string, item1, "") \
  X(std::string, item2, "") \
  X(std::string, item3, "") \
  X(std::string, item4, "") \
  X(std::string, item5, "") \
  X(std::string, barID, "") \
  X(TavuEngine::HolderRef<DialogueDataClassObject>, dialogueData, {})
VARO_ROW(LevelDataClass, LevelDataClass_FIELDS)
static_assert(LevelDataClass::kFieldCount == 13);

// One drop cell: item id and count, further "|" parts marking a chance item.
struct LevelDrop {
  int item = 0;
  int count = 0;
  bool chanceItem = false;
  std::vector<std::string> parts;
};
// Null for "0" or empty; also null (logged) for a cell of fewer than 2 parts.
std::optional<LevelDrop> ParseLevelDrop(const std::string& cell);
// The level's five drop cells in order.
std::vector<const std::string*> LevelDropCells(const LevelDataClass& level);
// Season bars of an idle-loop level: camp and star per bar point; empty when the
// cell is empty (the caller then places three random bars).
struct LevelBar {
  int camp = 0;
  int star = 0;
};
std::vector<LevelBar> LevelBars(const LevelDataClass& level);
// Mini-map picture: "id" + sceneID, with "_1" for a mirrored map.
std::string LevelMiniMapName(const LevelDataClass& level);
