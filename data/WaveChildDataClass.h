#pragma once
#include <string>
#include <vector>

#include "data/DataTable.h"

// Spawn group of a wave; its row index is the group number within the wave.
#define WaveChildDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(float, _delayTime, 0.0f) \
  X(int, _routeID, 0) \
  X(std::string, _enemyLines, "") \
  X(int, _level, 0) \
  X(int, _levelDiff2, 0) \
  X(int, _levelDiff3, 0) \
  X(float, _hpUp, 0.0f) \
  X(float, _hpUpDiff2, 0.0f) \
  X(float, _hpUpDiff3, 0.0f) \
  X(float, _defenUp, 0.0f) \
  X(float, _defenUpDiff2, 0.0f) \
  X(float, _defenUpDiff3, 0.0f) \
  X(float, _damageUp, 0.0f) \
  X(int, _count, 0) \
  X(float, _gapTime, 0.0f) \
  X(int, _climboutRouteID, 0)
VARO_ROW(WaveChildDataClass, WaveChildDataClass_FIELDS)
static_assert(WaveChildDataClass::kFieldCount == 17);

// Columns by battle difficulty: 1 and below the plain column, 2 the Diff2
// column, 3 and above the Diff3 column.
int EnemyLevelFor(const WaveChildDataClass& group, int difficulty);
float HpUpFor(const WaveChildDataClass& group, int difficulty);
float DefenUpFor(const WaveChildDataClass& group, int difficulty);
// The group's enemy rows.
std::vector<int> EnemyLines(const WaveChildDataClass& group);
