/*
 * Fills the strip of recommended heroes for one talent line. CallRecomendScroll first hides the
 * heads and the every-hero mark, then shows either the mark or one head per hero listed by
 * UI_TalentHome, taking quality and picture from the hero table.
 */
#include "growth/UI_RecomendScroll.h"

#include "engine/core/Transform.h"
#include "growth/UI_TalentHome.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

void UI_RecomendScroll::CallRecomendScroll(int _talentLine) {
  for (auto& head : heads)
    if (head) head->gameObject()->SetActive(false);
  if (tx_All) tx_All->SetActive(false);
  SaveManager* s = SaveManager::me;
  // The strip is already cleared here, so an invalid line leaves it empty instead of showing the
  // previous book's heroes.
  if (!s || !s->dataTalent || _talentLine < 0 || _talentLine >= s->dataTalent->Count()) return;
  if ((*s->dataTalent)[_talentLine].b_recomAll) {
    if (tx_All) tx_All->SetActive(true);
  } else if (UI_TalentHome::me && s->dataTankM) {
    auto it = UI_TalentHome::me->dic_talentLine_Recomlines.find(_talentLine);
    const std::vector<int> none;
    const std::vector<int>& heroes = it == UI_TalentHome::me->dic_talentLine_Recomlines.end() ? none : it->second;
    // Stops at the shorter list: with 6 heroes and 4 heads, the last 2 heroes are not shown.
    for (std::size_t i = 0; i < heroes.size() && i < this->heads.size(); ++i) {
      const int hero = heroes[i];
      engine::Image* head = heads[i].get();
      if (!head || hero < 0 || hero >= s->dataTankM->Count()) continue;
      const auto& row = (*s->dataTankM)[hero];
      head->gameObject()->SetActive(true);
      head->sprite = UIManager::GetRoleQualityBGSprite(static_cast<int>(row.quality));
      engine::Transform* t = head->transform();
      engine::Image* picture = t->childCount() > 0 ? t->GetChild(0)->gameObject()->GetComponent<engine::Image>() : nullptr;
      if (!picture) continue;
      picture->sprite = UIManager::GetRoleSmallSprite(row.headCath);
      UIManager::HeroHeadScriptsCanClickDes(picture, hero);
    }
  }
  if (grid) grid->transform()->localPosition = grid->transform()->localPosition + resetV3;
}
