/*
 * Shows the tip for an enemy row, marks that row in the handbook and adds it to the saved list of
 * enemies met.
 */
#include "battle/hud/UI_EnemyNewPannel.h"

#include <algorithm>
#include <vector>

#include "battle/flow/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "heroes/UI_HandBook.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

void UI_EnemyNewPannel::ShowNewEnemyTip(int enemyLine) {
  gameObject()->SetActive(true);
  const SaveManager* s = SaveManager::me;
  const auto* rows = s && s->dataEnemyM && s->dataEnemyM->Table ? s->dataEnemyM->Table->Rows.get() : nullptr;
  // A row outside the table keeps the portrait already there; the steps below still run with that
  // number.
  if (im_head && rows && enemyLine >= 0 && enemyLine < static_cast<int>(rows->size()))
    im_head->sprite = UIManager::GetMonsterSprite((*rows)[static_cast<std::size_t>(enemyLine)].icon);
  if (GameManager::gameManager) GameManager::gameManager->SetNewEnemyDes(enemyLine);
  UI_HandBook::ActiveOne("monster", enemyLine, 0);
  std::vector<int> seen;
  if (platform::SaveStore::KeyExists(kSeenKey)) seen = platform::SaveStore::Load<std::vector<int>>(kSeenKey);
  // Only the saving is skipped for a known row: 5 leaves {3, 5} as it is, 7 makes it {3, 5, 7}.
  if (std::find(seen.begin(), seen.end(), enemyLine) != seen.end()) return;
  seen.push_back(enemyLine);
  platform::SaveStore::Save(kSeenKey, seen);
}
