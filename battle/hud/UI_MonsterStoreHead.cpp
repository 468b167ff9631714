/*
 * Sells one shop offer for the ore held by the current GameManager's SeasonBox. RefreshMe fills
 * the offer from an enemy table row, and a press of btn_buy runs Buy, which checks the ore, pays,
 * then raises the shop level or sends a monster. Both share _oreCost: RefreshMe sets it, Buy
 * charges it and raises it after a level purchase.
 */
#include "battle/hud/UI_MonsterStoreHead.h"

#include <string>

#include "battle/flow/GameManager.h"
#include "battle/flow/TYModeManager.h"
#include "battle/hud/SeasonBox.h"
#include "data/EnemyDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace {
void Prompt(const std::string& text) {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(text, 0);
}
}  // namespace

void UI_MonsterStoreHead::Start() {
  if (tx_cost) tx_cost->SetText(std::to_string(_oreCost));
  if (btn_buy) btn_buy->onClick.AddListener([this] { Buy(); });
}

void UI_MonsterStoreHead::RefreshMe(int enemyID) {
  _enemyID = enemyID;
  const SaveManager* s = SaveManager::me;
  // An id outside the table leaves the former picture, price and tip on show.
  if (!s || !s->dataEnemyM || !s->dataEnemyM->Table || enemyID < 0 || enemyID >= s->dataEnemyM->Count()) return;
  const EnemyDataClass row = (*s->dataEnemyM)[enemyID];
  if (icon) icon->sprite = UIManager::GetMonsterSprite(row.icon);
  _oreCost = row._costOre;
  if (tx_cost) tx_cost->SetText("x" + std::to_string(_oreCost));
  UI_Description* tip = gameObject()->GetComponent<UI_Description>();
  // The tip is reused when present, so repeated refreshes do not pile up components.
  if (!tip) tip = gameObject()->AddComponent<UI_Description>();
  tip->des = LG::St(row.des);
}

void UI_MonsterStoreHead::Buy() {
  GameManager* gm = GameManager::gameManager;
  SeasonBox* box = gm ? gm->seasonBox.get() : nullptr;
  // Ore at 0 must not send monsters without end.
  if (!box || box->_remainOre < _oreCost) {
    Prompt(LG::St("L_tip_noore"));
    return;
  }
  box->OreChange(_oreCost, true);
  const int level = TYModeManager::me ? TYModeManager::me->StoreMonsterLevel() : 0;
  if (_type == kTypeStoreLevel) {
    // The level rises before the price is worked out from it: from level 0 and price 10, the first
    // purchase gives level 5 and price 30, the second level 10 and price 70.
    _storeLevel += kLevelStep;
    _oreCost += kLevelPriceFactor * _storeLevel;
    if (tx_cost) tx_cost->SetText("x" + std::to_string(_oreCost));
  } else if (_type == kTypeMonster) {
    GameManager::CreatMonterToBase(_enemyID, true, kMonsterNameMark, level);
  }
  Prompt(LG::St("L_store_buyok"));
}
