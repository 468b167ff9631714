#include "battle/hud/LevelPoints.h"

#include <string>

#include "battle/flow/MapCube.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/ui/Graphic.h"
#include "state/SaveManager.h"

void LevelPoints::Start() {
  const SaveManager* s = SaveManager::me;
  const auto* table = s && s->dataMyM ? s->dataMyM->Table.get() : nullptr;
  const int row = static_cast<int>(ConstantRow::FullLevelPoints);
  if (!table || table->Count() <= row) {
    engine::Debug::LogError("LevelPoints: no constant row " + std::to_string(row));
    return;
  }
  if (pointFull) pointFull->SetText(engine::text::FloatToText(ConstantValue(*table, ConstantRow::FullLevelPoints)));
}

void LevelPoints::SetPointNow(const MapCube& cell) {
  if (pointNow) pointNow->SetText(std::to_string(cell.levelDamage + cell.levelRange + cell.levelRatetime));
}
