/*
 * Runs the boss drop pop-up. CallMe marks it open, changes the time scale and, depending on the
 * battle mode, rolls an item to show or has the season box create equipment. Both branches end in
 * CloseIE, which clears the open mark, restores the time scale and closes the panel. An item is
 * rolled locally, then requested from the server, and enters the local save only when the server
 * grants it.
 */
#include "battle/hud/UI_BossItemShow.h"

#include <exception>

#include "backend/PlayFabManager.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/SeasonBox.h"
#include "data/EnemyDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/GoldActionManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

SaveManager* Save() { return SaveManager::me; }

}  // namespace

void UI_BossItemShow::Awake() {
  (void)kResetRegistered;
  me = this;
}

void UI_BossItemShow::Start() {
  if (platform::SaveStore::KeyExists(kShowCountKey))
    _saveES3Count = platform::SaveStore::Load<std::uint8_t>(kShowCountKey, 0);
}

void UI_BossItemShow::OnDestroy() {
  if (me == this) me = nullptr;
  b_iAmOpen = false;
}

void UI_BossItemShow::CallMe(int bossLine) {
  // A call while the pop-up is open is ignored, so the time scale is not changed twice for one
  // closing.
  if (b_iAmOpen || !GameManager::B_needShowBossItem()) return;
  const bool season = GameManager::B_IsSeason();
  // The last Season wave's boss drops nothing.
  if (season && EnemyOpen::me && EnemyOpen::me->DoingMaxWave()) return;
  b_iAmOpen = true;
  UIManager* ui = UIManager::uiManager;
  if (ui) ui->UITimeScale();
  if (ui && season) {
    if (ui->battleTopCanvas) {
      transform()->SetParent(ui->battleTopCanvas->transform(), false);
      transform()->SetAsFirstSibling();
    }
    ui->SetChildOpenPannel(gameObject());
  } else if (ui) {
    ui->SetOpenPannel_LastSibling(gameObject());
  }
  if (GameManager::B_IsXunHuan()) CallBossItem(bossLine);
  if (season) CallBossEquip();
}

void UI_BossItemShow::CallBossItem(int bossLine) {
  int itemLine = 0;
  ItemDataClass item{};
  // Either table lookup can throw, the second one after an item was already rolled. The handler
  // therefore sets itemLine back to 0, which leads to the immediate close below.
  try {
    if (Save() && Save()->dataEnemyM) itemLine = DroppedItem((*Save()->dataEnemyM)[bossLine].bossItem);
    if (itemLine > 0 && Save()->dataItemM) item = (*Save()->dataItemM)[itemLine];
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("boss item: ") + e.what());
    itemLine = 0;
  }
  // Nothing to show: the pop-up must not stay open, the waves wait on it.
  if (itemLine <= 0) {
    StartCoroutine(CloseIE(0, -1));
    return;
  }
  if (im_item) im_item->sprite.name = item.icon.name;
  if (tx_name) tx_name->SetText(LG::St(item.name));
  if (tx_des) tx_des->SetText(LG::St(item.des));
  // The display time is chosen before SaveES3Count raises the count. Closing runs on this timer
  // and does not wait for the server's answer.
  StartCoroutine(CloseIE(_saveES3Count < kLongShows ? kLongSeconds : kShortSeconds, itemLine));
  Server_GetBossItem(itemLine);
  SaveES3Count();
}

void UI_BossItemShow::CallBossEquip() {
  GameManager* gm = GameManager::gameManager;
  if (gm && gm->seasonBox) gm->seasonBox->CreatBossEquip();
  // The season box handles the equipment, so the pop-up closes without a wait; -1 means there is
  // no item to present.
  StartCoroutine(CloseIE(0, -1));
}

int UI_BossItemShow::DroppedItem(const std::string& bossItem) {
  if (bossItem.empty() || bossItem == "0") return -1;
  // The upper bound is exclusive, so the roll is 0 to 100.
  const std::vector<int> ids = DropCandidates(bossItem, engine::Random::Range(0, 101));
  if (ids.size() == 1) return ids[0];
  return ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

// Keeps each item whose chance reaches the roll. With chances 30 and 70, a roll of 20 keeps both
// and DroppedItem picks one evenly, 50 keeps only the second, and 90 keeps none and falls back to
// the likeliest, again the second.
std::vector<int> UI_BossItemShow::DropCandidates(const std::string& bossItem, int r) {
  EnemyDataClass row{};
  row.bossItem = bossItem;
  std::vector<int> out;
  int largestId = 0;
  float largest = 0;
  for (const ItemChance& entry : BossDrops(row)) {
    // The strict comparison lets the first of equally likely items win the fallback.
    if (entry.chance > largest) {
      largest = entry.chance;
      largestId = entry.item;
    }
    if (entry.chance >= static_cast<float>(r)) out.push_back(entry.item);
  }
  // The result is never empty, which DroppedItem relies on when it indexes it. Without any entries
  // it holds 0, which CallBossItem treats as no drop.
  if (out.empty()) out.push_back(largestId);
  return out;
}

void UI_BossItemShow::Server_GetBossItem(int itemLine) {
  if (!PlayFabManager::me) return;
  PlayFabManager::me->CallAgain(
      "GetBossItem", {{"rc_itemLine", std::to_string(itemLine)}},
      [itemLine](const PlayFabManager::CloudResult& answer) {
        // A failed call and an answer that is not a boolean both count as not granted.
        const auto granted = answer ? platform::backend::read::Bool(*answer) : std::nullopt;
        if (granted.value_or(false)) {
          if (Save()) Save()->SetItemToLocal(itemLine, 1, true, false);
        } else {
          engine::Debug::LogError("GetBossItem 失败 itemLine:" + std::to_string(itemLine));
        }
      });
}

void UI_BossItemShow::SaveES3Count() {
  // The count stops at 3, so later shows no longer write to the store.
  if (_saveES3Count > 2) return;
  ++_saveES3Count;
  platform::SaveStore::Save<std::uint8_t>(kShowCountKey, _saveES3Count);
}

engine::Routine UI_BossItemShow::CloseIE(float duration, int itemLine) {
  if (duration > 0) co_await engine::WaitForSeconds(duration);
  // The item is presented as the pop-up closes; a negative line skips this.
  if (itemLine >= 0) GoldActionManager::Action_ShowOnlyOneItem(itemLine, 1, engine::Vector2());
  b_iAmOpen = false;
  UIManager* ui = UIManager::uiManager;
  if (ui) {
    ui->RebackTimeScale();
    ui->SetClosePannel(gameObject());
  }
}

void UI_BossItemShow::ForeceClose() {
  if (!b_iAmOpen) return;
  // Stops the waiting CloseIE first, otherwise it would restore the time scale and close a second
  // time. The replacement runs without a wait and presents no item.
  StopAllCoroutines();
  StartCoroutine(CloseIE(0, -1));
}
