/*
 * Turns the battle's damage totals into a ranked list of percentage rows. AwakeSetMe sums the
 * totals kept by Dashboard, fills rows in the order of GameManager's tank list and hides the rest,
 * then SetSort reorders them. The slider value is both the bar on show and the sort key, so it
 * must be set before SetSort runs.
 */
#include "battle/hud/UI_StatData.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/Dashboard.h"
#include "battle/hud/UI_StatDataChild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "state/SaveManager.h"
#include "ui/AutoFlipScale.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

// A failed table lookup gives an empty sprite, so one unknown key costs a picture and not the
// whole panel.
engine::Sprite HeadOf(int chKey) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTankM) return {};
  try {
    return UIManager::GetRoleSmallSprite((*s->dataTankM)[chKey].headCath);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

void UI_StatData::AwakeSetMe() {
  if (auto* flip = GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  std::int64_t sum = 0;
  // The sum also takes in entries that get no row below, so the shown shares can add up to less
  // than 100%.
  for (const auto& [chKey, damage] : Dashboard::dicStatData_chKey_Damage) sum += damage;
  const int rows = std::min(static_cast<int>(uI_StatDataChildrens.size()), kRowLimit);
  int n = 0;
  for (TankAI* tank : GameManager::list_CreatOverTanks) {
    if (n >= rows) break;
    if (!tank || tank->iAmSumon) continue;
    const std::int64_t* total = Dashboard::dicStatData_chKey_Damage.Find(tank->_myLine);
    // With no damage dealt at all no hero passes this test, so FillRow does not divide by a sum of
    // 0.
    if (!total || *total < 1) continue;
    if (UI_StatDataChild* row = uI_StatDataChildrens[static_cast<std::size_t>(n)].get())
      FillRow(*row, tank->_myLine, static_cast<double>(*total), static_cast<double>(sum));
    ++n;
  }
  for (int i = n; i < static_cast<int>(uI_StatDataChildrens.size()); ++i)
    if (UI_StatDataChild* row = uI_StatDataChildrens[static_cast<std::size_t>(i)].get()) {
      row->gameObject()->SetActive(false);
      // A hidden row sorts to the bottom, whatever it showed before.
      if (row->slider_Damage) row->slider_Damage->SetValue(0);
    }
  SetSort();
}

void UI_StatData::FillRow(UI_StatDataChild& row, int chKey, double total, double sum) {
  row.gameObject()->SetActive(true);
  // A total of 250 in a sum of 1000 sets the slider to 0.25, while the text below is worked out
  // from 25.
  const float share = static_cast<float>(total / sum);
  if (row.im_head) row.im_head->sprite = HeadOf(chKey);
  if (row.tx_level) row.tx_level->SetText(LG::St("L_level") + std::to_string(GameManager::GetChKeyLevel(chKey)));
  if (row.slider_Damage) row.slider_Damage->SetValue(share);
  if (row.tx_damage)
    row.tx_damage->SetText(UIManager::FloatToText(UIManager::FloatFixLast(static_cast<float>(total / sum * 100), 1)) +
                           "%");
}

void UI_StatData::SetSort() {
  std::vector<UI_StatDataChild*> sorted;
  for (const auto& r : uI_StatDataChildrens)
    if (r) sorted.push_back(r.get());
  auto value = [](const UI_StatDataChild* r) { return r->slider_Damage ? r->slider_Damage->value() : 0.0f; };
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const UI_StatDataChild* a, const UI_StatDataChild* b) { return value(a) < value(b); });
  int place = 0;
  // Walking the ascending list backwards gives the largest share place 0: values 0.2, 0.5 and 0.3
  // get places 2, 0 and 1. Rows of equal value end up in the reverse of their list order.
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) (*it)->transform()->SetSiblingIndex(place++);
}

void UI_StatData::BtnCloseStatDataPannel() {
  if (UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(gameObject());
}
