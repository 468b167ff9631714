#pragma once
#include <string>

#include "data/DataTable.h"
#include "data/WaveChildDataClass.h"

// Wave row; its row index is the wave number in play order.
#define WaveDataClass_FIELDS(X) \
  X(TavuEngine::HolderRef<WaveChildDataClassObject>, waveChildData, {}) \
  X(int, _waveGold, 0) \
  X(float, _waveRate, 0.0f) \
  X(int, _newEnemyID, 0)
VARO_ROW(WaveDataClass, WaveDataClass_FIELDS)
static_assert(WaveDataClass::kFieldCount == 4);
