/*
 * Guards a group of Challenge level buttons by week. The first enable collects the buttons and
 * starts a routine that waits for the save and the week data, then sets the lock and the point's
 * picture and label. A press on an unlocked point gives the buttons consecutive lines and
 * refreshes them. The point starts locked, so a press before the week data arrives gets the "not
 * open" prompt.
 */
#include "levels/UI_LevelChallPoint.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_Level.h"
#include "levels/UI_LevelBtnSelect.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace rd = platform::backend::read;

void UI_LevelChallPoint::Awake() { b_lock = true; }

void UI_LevelChallPoint::OnEnable() {
  if (!firstEnable_) return;
  firstEnable_ = false;
  if (auto* button = GetComponent<engine::Button>()) {
    engine::Ref<UI_LevelChallPoint> self(this);
    button->onClick.AddListener([self] {
      if (self) self->OpenSet();
    });
  }
  lv_btns.clear();
  if (myLevels)
    for (UI_LevelBtnSelect* b : myLevels->GetComponentsInChildren<UI_LevelBtnSelect>(true)) lv_btns.emplace_back(b);
  if (detailBox) detailBox->SetActive(false);
  StartCoroutine(SetAllStar());
}

engine::Routine UI_LevelChallPoint::SetAllStar() {
  while (SaveManager::me && SaveManager::me->getWave && SaveManager::saveLevelDataDoing) co_await engine::NextFrame{};
  while (!SaveManager::me || SaveManager::me->weekPlayModeData.is_null()) co_await engine::NextFrame{};
  const SaveManager* s = SaveManager::me;
  // Stays 0 when the data is not an object or has no readable challengeWeek; then a point matches
  // if its _myOpenWeekID is 0.
  int week = 0;
  if (const auto* w = s->weekPlayModeData.is_object() ? rd::Member(s->weekPlayModeData, "challengeWeek") : nullptr)
    week = rd::Int16(*w).value_or(0);
  b_lock = !ThisCanOpen(week);
  if (lockBox) lockBox->SetActive(b_lock);
  if (engine::Transform* mask = UIManager::GetChild(transform(), "mask"); mask && mask->childCount() > 0)
    if (auto* image = mask->GetChild(0)->gameObject()->GetComponent<engine::Image>())
      if (s->dataEnemyM && s->dataEnemyM->Table && _enemyLine >= 0 && _enemyLine < s->dataEnemyM->Count())
        image->sprite = UIManager::GetMonsterSprite((*s->dataEnemyM)[_enemyLine].icon);
  if (engine::Transform* lv = UIManager::GetChild(transform(), "tx_lv")) {
    lv->gameObject()->SetActive(true);
    if (auto* text = lv->gameObject()->GetComponent<engine::TextBase>()) text->SetText(LG::St("L_zaoyumowu"));
  }
  b_starSetOver = true;
}

void UI_LevelChallPoint::OpenSet() {
  if (b_lock) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_notopentoday"), 0);
    return;
  }
  if (UIManager::uiManager && myLevels) UIManager::uiManager->SetChildOpenPannel(myLevels.get());
  if (_lastLevelLine - _startLevelLine + 1 < static_cast<int>(lv_btns.size())) {
    engine::Debug::LogError("航海挑战的关卡line范围填写有误，区间数少于【已有关卡点数量】");
    return;
  }
  if (LobbyManager::me) LobbyManager::me->SaveLevelButton(GetComponent<engine::Button>());
  setVectorOver = false;
  if (UI_Level* map = UI_Level::me) {
    map->openChllCount = 0;
    map->selecChllPoint = this;
  }
  for (std::size_t i = 0; i < lv_btns.size(); ++i) {
    const int line = _startLevelLine + static_cast<int>(i);
    if (line > _lastLevelLine) {
      engine::Debug::LogError("航海挑战的关卡line范围填写有误，区间数超过了【已有关卡点数量】");
      return;
    }
    UI_LevelBtnSelect* b = lv_btns[i].get();
    if (!b) continue;
    b->_chllLevelLine = line;
    b->_chllPreviousLevel = i == 0 ? -1 : line - 1;
    b->AwakeSet();
  }
}
