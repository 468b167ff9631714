/*
 * Draws the enemy rows on offer and passes them to the head widgets. Start collects the heads,
 * binds the button and makes the first draw; later presses go through RefreshMonter, which limits
 * the redraws. selectIDList and monsterHeads are paired by index.
 */
#include "battle/hud/UI_MonsterStore.h"

#include <string>

#include "battle/hud/UI_MonsterStoreHead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr int kRanges[][2] = {{4, 7}, {16, 22}, {26, 30}};
}  // namespace

void UI_MonsterStore::Awake() {
  b_awakeOver = true;
  // Copied once on waking; later changes of the player's level are not followed.
  if (const SaveManager* s = SaveManager::me) _storeLevel = s->_userLevel;
}

void UI_MonsterStore::Start() {
  _refeshNeedGold = kShownRefreshPrice;
  if (tx_refreshNeedGold) tx_refreshNeedGold->SetText(std::to_string(_refeshNeedGold));
  if (gridMonsterHead)
    for (auto* head : gridMonsterHead->GetComponentsInChildren<UI_MonsterStoreHead>(true)) monsterHeads.push_back(head);
  if (btn_refresh) btn_refresh->onClick.AddListener([this] { RefreshMonter(false); });
  // The heads must be collected by now, or the first offers would have nowhere to go.
  RefreshMonter(true);
}

// Drawn from the engine's seeded source, so a ChongTu battle repeats.
std::vector<int> UI_MonsterStore::GetRandomMonsterList() const {
  const SaveManager* s = SaveManager::me;
  const int count = s && s->dataEnemyM && s->dataEnemyM->Table ? s->dataEnemyM->Count() : 0;
  std::vector<int> pool;
  // Both ends are included. The full pool has 16 rows; a table of 20 rows leaves 8, namely 4-7 and
  // 16-19.
  for (const auto& range : kRanges)
    for (int line = range[0]; line <= range[1] && line < count; ++line) pool.push_back(line);
  std::vector<int> out;
  while (static_cast<int>(out.size()) < kOffered && !pool.empty()) {
    const auto at = pool.begin() + engine::Random::Range(0, static_cast<int>(pool.size()));
    out.push_back(*at);
    // Taking the drawn row out prevents repeats. A pool of fewer than three rows gives a shorter
    // list.
    pool.erase(at);
  }
  return out;
}

void UI_MonsterStore::RefreshMonter(bool first) {
  // The first draw is not counted, so three presses redraw and the fourth only shows the prompt.
  if (!first && _refeshCount >= kMaxRefresh) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_team_isshangxian"), 0);
    return;
  }
  selectIDList = GetRandomMonsterList();
  for (std::size_t i = 0; i < selectIDList.size() && i < monsterHeads.size(); ++i)
    if (monsterHeads[i]) monsterHeads[i]->RefreshMe(selectIDList[i]);
  if (!first) ++_refeshCount;
}
