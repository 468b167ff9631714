/*
 * Rebuilds the list of recommended books each time the panel is opened: BtnCallMe reads the
 * selected hero's lines, destroys the old rows, creates new ones and then lays out the grid.
 */
#include "growth/UI_RecomendTalent.h"

#include <string>

#include "data/ListText.h"
#include "growth/UI_RecomendChild.h"
#include "heroes/UI_TeamEdit.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

void UI_RecomendTalent::BtnCallMe() {
  UIManager* hub = UIManager::uiManager;
  if (hub) hub->SetOpenPannel_LastSibling(gameObject());
  recommendLines.clear();
  SaveManager* s = SaveManager::me;
  // With no hero screen the index is -1, the list stays empty and the panel opens without rows.
  const int hero = UI_TeamEdit::me ? UI_TeamEdit::me->selectChKey : -1;
  if (s && s->dataTankM && hero >= 0 && hero < s->dataTankM->Count())
    recommendLines = ListText::IntList((*s->dataTankM)[hero].recomLines);
  Clear();
  Creat();
  if (hub && grid) hub->RestGrid(grid.get());
}

void UI_RecomendTalent::Clear() {
  if (!grid) return;
  // Passing true includes inactive rows, which would otherwise stay in the grid.
  for (UI_RecomendChild* row : grid->GetComponentsInChildren<UI_RecomendChild>(true))
    engine::GameObject::Destroy(row->gameObject());
}

void UI_RecomendTalent::Creat() {
  if (recommendLines.empty() || !grid || !UI_recomendChildCach) return;
  for (std::size_t i = 0; i < recommendLines.size() && i < kMaxRows; ++i) {
    engine::GameObject* go = engine::Templates::Instantiate(UI_recomendChildCach, grid->transform());
    if (auto* row = go ? go->GetComponent<UI_RecomendChild>() : nullptr) row->SetMe(recommendLines[i]);
  }
}
