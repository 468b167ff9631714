/*
 * Opens or locks a handbook cell and sets its progress bar and tap action according to its status
 * string. Ownership comes from SaveManager and progress from UI_HandBook, so _line and status must
 * be set before OpenMe or ResetShow runs.
 */
#include "heroes/UI_HandBookHead.h"

#include "battle/flow/GameManager.h"
#include "engine/core/Log.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentHomeHead.h"
#include "heroes/UI_HandBook.h"
#include "state/SaveManager.h"
#include "ui/UI_PopRoleDes.h"

void UI_HandBookHead::OpenMe() {
  if (lockOBJ) lockOBJ->SetActive(false);
  if (button) button->SetInteractable(true);
  if (status != "talent") return;
  UI_TalentHomeHead* head = nullptr;
  if (UI_TalentHome* home = UI_TalentHome::me)
    if (auto it = home->dic_talentLine_headCom.find(_line); it != home->dic_talentLine_headCom.end()) head = it->second.get();
  // An absent talent home and a line without a cell there both end in the logged error.
  if (head) head->CheckLockAndShow();
  else engine::Debug::LogError("找不到_line" + std::to_string(_line));
}

void UI_HandBookHead::LockMe() {
  if (lockOBJ) lockOBJ->SetActive(true);
}

void UI_HandBookHead::ResetShow() {
  // Clearing first keeps repeated calls from stacking listeners and running the tap's action
  // several times.
  if (button) button->onClick.RemoveAllListeners();
  SaveManager* s = SaveManager::me;
  UI_HandBook* book = UI_HandBook::me;
  // Copied so that the listeners carry the number itself and don't reach back into this cell.
  const int line = _line;
  if (status == "role" || status == "talent") {
    // Having a key in the level table counts as owned, whatever the level; an unowned entry shows
    // an empty bar.
    const bool owned = s && (status == "role" ? s->dic_ChKey_Level.Find(line) : s->dic_TalentLine_Level.Find(line));
    if (slider) slider->SetValue(owned && book ? book->AwakeProgress(status, line) : 0);
  }
  if (!button) return;
  if (status == "role") {
    button->onClick.AddListener([line] {
      if (UI_PopRoleDes::me) UI_PopRoleDes::me->CallPopRoleDes(line);
    });
  } else if (status == "talent") {
    button->onClick.AddListener([line] {
      if (!UI_TalentHome::me) return;
      UI_TalentHome::me->SetSelectTalent(line);
      UI_TalentHome::me->BtnCallTalentStarLookOnly1Level();
    });
  } else if (status == "monster") {
    button->onClick.AddListener([line] {
      if (!GameManager::gameManager) return;
      GameManager::gameManager->SetNewEnemyDes(line);
      GameManager::gameManager->BtnOpenNewEnemyMpPannel();
    });
  }
}
