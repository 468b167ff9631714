/*
 * Fills the task panel with rows and keeps its entry button, red points and billboard tips in step
 * with the save state. SetUpIE creates the rows and ResetOutTaskShowIE refreshes them, both only
 * after SaveManager::savedTask has cleared; until then the entry button just shows a prompt. Tasks
 * are passed in as "type|line" text, which is split here to find a row or a table entry. Daily and
 * weekly rows are looked up by walking their grids, so no separate list has to be kept in step.
 */
#include "social/UI_Task.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "data/ListText.h"
#include "social/UI_TipBillboard.h"
#include "state/ItemManager.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_GoldExpPannel.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The active claim button is the sign that a reward is waiting. activeSelf ignores the parents, so
// a row on a page that is not open still counts.
bool ClaimShown(UI_TaskChild* row) {
  return row && row->btn_complet && row->btn_complet->gameObject()->activeSelf();
}

}  // namespace

// Returns a snapshot in sibling order, without children that lack a UI_TaskChild. Callers may
// therefore reorder the grid while they loop over the result.
std::vector<UI_TaskChild*> UI_Task::Rows(engine::Transform* grid) {
  std::vector<UI_TaskChild*> out;
  if (!grid) return out;
  for (int i = 0; i < grid->childCount(); ++i)
    if (auto* row = grid->GetChild(i)->gameObject()->GetComponent<UI_TaskChild>()) out.push_back(row);
  return out;
}

void UI_Task::Start() {
  StartCoroutine(SetUpIE());
  // Makes the main page the one opened first until ShowRedPoint picks another.
  SetFirstBtn("main");
}

void UI_Task::CreatRows(engine::Transform* grid, const std::string& type, int count) {
  if (!grid) return;
  for (int line = 0; line < count; ++line) {
    engine::GameObject* go = engine::Templates::Instantiate(ui_TaskChildCach, grid);
    auto* row = go ? go->GetComponent<UI_TaskChild>() : nullptr;
    if (!row) continue;
    // The identity is set before AwkSetData runs. _myDataLine is the table line from 0 to count -
    // 1, and FindRow later searches for it.
    row->_myDataLine = line;
    row->thisType = type;
    row->AwkSetData();
  }
}

engine::Routine UI_Task::SetUpIE() {
  SetInTaskButton(true);
  while (SaveManager::savedTask) co_await engine::NextFrame();
  SetInTaskButton(false);
  // Read after the wait, not before, so the tables are those present once the save state is ready.
  // A missing table gives a count of 0 and no rows.
  SaveManager* s = SaveManager::me;
  CreatRows(gridDaily.get(), "daily", s && s->dataTaskDailyM ? s->dataTaskDailyM->Count() : 0);
  CreatRows(gridWeek.get(), "week", s && s->dataTaskWeekM ? s->dataTaskWeekM->Count() : 0);
  if (ui_taskMain) {
    ui_taskMain->thisType = "main";
    ui_taskMain->AwkSetData();
  }
  // Comes last because the rows must exist before finished ones can be moved down.
  ReSetSliding();
}

void UI_Task::SetInTaskButton(bool lockBtn) {
  if (!btn_inTask) return;
  // Each call replaces the button's whole behaviour. Without the removal, the waiting prompt would
  // stay on the unlocked button and repeated unlocking would open the panel several times.
  btn_inTask->onClick.RemoveAllListeners();
  if (lockBtn) {
    btn_inTask->onClick.AddListener([] {
      if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_huoquzhong"), 0);
    });
    return;
  }
  engine::Ref<UI_Task> self(this);
  btn_inTask->onClick.AddListener([self] {
    if (self && UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling_ShowBlur(self->gameObject());
  });
  // Replays a press on the page's own button, so the page opens through the same listeners as a
  // real press. btn_firstIn is read at that moment, so a page chosen after this binding counts
  // too.
  btn_inTask->onClick.AddListener([self] {
    if (self && self->btn_firstIn) self->btn_firstIn->onClick.Invoke();
  });
  btn_inTask->onClick.AddListener([] {
    if (ItemManager::me && ItemManager::me->goldExpCom) ItemManager::me->goldExpCom->Show_Gold_Diamond(true);
  });
}

// The page button is found as the parent of its red point, so that nesting must be kept in the
// scene. If the point, its parent or the button is missing, btn_firstIn keeps its former value.
void UI_Task::SetFirstBtn(const std::string& type) {
  const engine::Ref<engine::GameObject>& point =
      type == "main" ? redPo_mainPage : type == "daily" ? redPo_dailyPage : redPo_weekPage;
  if (!point || !point->transform()->parent()) return;
  if (auto* b = point->transform()->parent()->gameObject()->GetComponent<engine::Button>()) btn_firstIn = b;
}

// Finished rows go to the end one after another and so keep their order among themselves: A, B, C,
// D with B and D finished becomes A, C, B, D.
void UI_Task::ReSetSliding() {
  for (engine::Transform* grid : {gridDaily.get(), gridWeek.get()})
    for (UI_TaskChild* row : Rows(grid))
      if (row->b_dailyWeekIsOver) row->transform()->SetAsLastSibling();
}

void UI_Task::ShowRedPoint(const std::string& type) {
  if (type == "daily") Show(redPo_dailyPage, true);
  else if (type == "week") Show(redPo_weekPage, true);
  else if (type == "main") Show(redPo_mainPage, true);
  else Show(redPo_branchPage, true);
  ShowOutRedPoint();
  SetFirstBtn(type);
}

void UI_Task::ShowOutRedPoint() {
  if (!outRedPoint) return;
  outRedPoint->SetActive(true);
  if (UIManager::uiManager) UIManager::uiManager->ActiveTrue(outRedPoint.get());
}

void UI_Task::CheckCloseRedPoint() {
  // The main point is switched both ways here, while the daily and weekly points are only switched
  // off; lighting those is left to ShowRedPoint.
  Show(redPo_mainPage, ClaimShown(ui_taskMain.get()));
  const auto daily = Rows(gridDaily.get());
  const bool dailyClaim = std::any_of(daily.begin(), daily.end(), ClaimShown);
  if (!dailyClaim) Show(redPo_dailyPage, false);
  const auto week = Rows(gridWeek.get());
  if (std::any_of(week.begin(), week.end(), ClaimShown)) return;
  Show(redPo_weekPage, false);
  if (!dailyClaim) Show(outRedPoint, false);
}

void UI_Task::ResetOutTaskShow(const std::vector<std::string>& saveType_saveLine) {
  refreshedRows.push_back(saveType_saveLine);
  StartCoroutine(ResetOutTaskShowIE(saveType_saveLine));
}

// Compares the stored line and not the child index, because ReSetSliding changes the sibling
// order. Gives null when no row has that line.
UI_TaskChild* UI_Task::FindRow(engine::Transform* grid, int line) const {
  for (UI_TaskChild* row : Rows(grid))
    if (row->_myDataLine == line) return row;
  return nullptr;
}

// The entries are taken by value, since the coroutine runs on over later frames when the caller's
// vector may be gone.
engine::Routine UI_Task::ResetOutTaskShowIE(std::vector<std::string> entries) {
  SetInTaskButton(true);
  while (SaveManager::savedTask) co_await engine::NextFrame();
  SetInTaskButton(false);
  for (const std::string& e : entries) {
    const auto parts = ListText::Split(e, '|');
    const auto line = parts.size() >= 2 ? ListText::ParseInt(parts[1]) : std::nullopt;
    if (!line) continue;
    UI_TaskChild* row = nullptr;
    // Main and branch have a single row each, so the line does not take part in choosing it. Only
    // the two grids are searched by line.
    if (parts[0] == "main") row = ui_taskMain.get();
    else if (parts[0] == "branch") row = ui_taskBranch.get();
    else if (parts[0] == "daily") row = FindRow(gridDaily.get(), *line);
    else row = FindRow(gridWeek.get(), *line);
    if (row) row->ResetTask();
  }
}

void UI_Task::ShowTaskBillTips(const std::vector<std::string>& saveType_saveLine) {
  billTips.push_back(saveType_saveLine);
  SaveManager* s = SaveManager::me;
  if (s) {
    for (const std::string& e : saveType_saveLine) {
      const auto parts = ListText::Split(e, '|');
      const auto line = parts.size() >= 2 ? ListText::ParseInt(parts[1]) : std::nullopt;
      if (!line) continue;
      const std::string& kind = parts[0];
      // The weekly pair is the starting value; the branches below replace map and table together,
      // so the finished flag and the task name come from the same kind.
      const engine::OrderedMap<int, bool>* d = &s->dic_TaskOverSave_Week;
      std::shared_ptr<TaskDataClassObject> table = s->dataTaskWeekM;
      if (kind == "main") d = &s->dic_TaskOverSave_Main, table = s->dataTaskMainM;
      else if (kind == "branch") d = &s->dic_TaskOverSave_Branch, table = s->dataTaskBranchM;
      else if (kind == "daily") d = &s->dic_TaskOverSave_Daily, table = s->dataTaskDailyM;
      if (!d->ContainsKey(*line) || !d->at(*line)) continue;
      // A finished main task gets a tip only while the main row is still showing that very line.
      if (kind == "main" && (!ui_taskMain || ui_taskMain->_myDataLine != *line)) continue;
      if (!table || *line < 0 || *line >= table->Count()) continue;
      const std::string text = std::string(LG::L_wcrenwu) + LG::St((*table)[*line].name);
      // The list is optional and is created when the first tip needs it. The search below keeps a
      // text that is already queued from being added again.
      if (!s->list_tipInUpBillboards) s->list_tipInUpBillboards.emplace();
      auto& list = *s->list_tipInUpBillboards;
      if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
    }
  }
  // Called even if no text was added, and also without a SaveManager.
  if (UI_TipBillboard::Ac_CallTipInUpBillboard) UI_TipBillboard::Ac_CallTipInUpBillboard();
}

void UI_Task::BtnCloseSet() {
  if (UIManager::uiManager) {
    UIManager::uiManager->SetClosePannel(gameObject());
    UIManager::uiManager->ClearBlur();
  }
  // Closing the panel is also a point of saving. The task upload is left out when
  // readySave_TaskList is empty, while the coin call is made at every closing.
  if (PlayFabManager::me && !PlayFabManager::me->readySave_TaskList.empty())
    PlayFabManager::me->SaveToServer_OverTaskMain();
  if (SaveManager::me) SaveManager::me->ClearAndUpload_ReadyToServerCoins();
}

void UI_Task::CheckTaskUpDoing() {
  // Starting the coroutine only while overTaskDoing is set keeps the wait panel from appearing
  // when there is nothing to wait for.
  if (SaveManager::me && SaveManager::me->overTaskDoing) StartCoroutine(TaskUpDoingIE());
}

engine::Routine UI_Task::TaskUpDoingIE() {
  // The panel stays up until overTaskDoing clears. The loop tests SaveManager::me again each
  // frame, so losing the manager also ends the wait and the panel is closed.
  if (UIManager::uiManager) UIManager::uiManager->CallWaitBuyPannle(true, LG::St("L_zhengzaijiaz"));
  while (SaveManager::me && SaveManager::me->overTaskDoing) co_await engine::NextFrame();
  if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
}
