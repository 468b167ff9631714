#pragma once
#include <string>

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
