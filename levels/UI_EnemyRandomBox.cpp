#include "levels/UI_EnemyRandomBox.h"

#include "engine/core/Log.h"
#include "state/SaveManager.h"

int UI_EnemyRandomBox::BoxLine(const std::string& grade) {
  if (grade == "A") return kBoxA;
  if (grade == "S") return kBoxS;
  if (grade == "SS") return kBoxSS;
  return 0;
}

void UI_EnemyRandomBox::Ac_AddBox(const std::string& grade, bool fromEnemy, bool tip) {
  (void)fromEnemy;
  SaveManager* save = SaveManager::me;
  const int line = BoxLine(grade);
  if (!save || line == 0) {
    engine::Debug::LogWarning("UI_EnemyRandomBox.Ac_AddBox: no box of grade \"" + grade + "\"");
    return;
  }
  save->SetItemType(line, 1, true, true, tip);
  save->SaveLocal_ReadyToServerCoins(line, 1);
}
