/*
 * Opens the synergy panel, refreshes its entries and selects the one that matches the requested
 * table row.
 */
#include "battle/hud/UI_JobMetDes.h"

#include "battle/flow/IdleModeManager.h"
#include "battle/hud/UI_JobMetDesIcon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/UIManager.h"

void UI_JobMetDes::SetPannelIcons(bool job, int row) {
  if (UIManager::uiManager) {
    if (IdleModeManager::b_inBattle)
      UIManager::uiManager->SetChildOpenPannel(gameObject());
    else
      UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  }
  if (!icons) return;
  const std::vector<engine::Transform*> entries = icons->children();
  for (engine::Transform* t : entries) {
    auto* entry = t->gameObject()->GetComponent<UI_JobMetDesIcon>();
    if (!entry) continue;
    // Must come before the comparison below, since it fills lineMin and lineMax; repeated calls
    // return at once.
    entry->SetUp();
    if (IdleModeManager::b_inBattle) entry->SetBasic(UI_JobMetDesIcon::SetAwakeStatus(entry->iAmJob, entry->lineMin));
    // An entry with rows 4 and 5 answers to either. A lineMax of 0 means no second row, so it must
    // not match row 0.
    if (entry->iAmJob == job && (entry->lineMin == row || (entry->lineMax > 0 && entry->lineMax == row)))
      entry->SetDesAndLight();
  }
}
