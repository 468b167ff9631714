/*
 * Draws one task card or row and pays out its claim. The state of a line sits in a dictionary per
 * task type: a missing entry means unfinished, true means finished and claimable, false means
 * claimed. AwkSetData picks the table from thisType, which must be set before it, and calls
 * ResetTask, which redraws the row from those dictionaries. A press on the claim button runs
 * BtnComplet, which checks the entry, queues the claim, grants the reward locally, writes false
 * and redraws. A main or branch card can then move to another line, while a daily or week row
 * keeps its own.
 */
#include "social/UI_TaskChild.h"

#include "backend/PlayFabManager.h"
#include "data/ItemDataClass.h"
#include "data/ListText.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyGuidePoint.h"
#include "social/UI_Task.h"
#include "state/SaveManager.h"
#include "ui/GoldActionManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

engine::GameObject* Child(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

template <class T>
T* Widget(const std::string& name, engine::Transform* parent) {
  return Child(name, parent)->AddComponent<T>();
}

// A card or row: child 0 the task view, child 1 the all-claimed view.
engine::GameObject* BuildRow(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Child(tmpl.name, parent);
  auto* row = go->AddComponent<UI_TaskChild>();
  // ResetTask switches the two views by child index, so "view" has to be created before "allOver".
  auto* view = Child("view", go->transform())->transform();
  Child("allOver", go->transform(), false);
  row->tx_inDes = Widget<engine::Text>("tx_inDes", view);
  row->tx_progress = Widget<engine::Text>("tx_progress", view);
  row->slider_progress = Widget<engine::Slider>("slider_progress", view);
  row->mark_over = Child("mark_over", view, false);
  row->btn_go = Widget<engine::Button>("btn_go", view);
  row->btn_complet = Widget<engine::Button>("btn_complet", view);
  row->im_complet = Widget<engine::Image>("im_complet", row->btn_complet->transform());
  row->tx_complet_Count = Widget<engine::Text>("tx_complet_Count", row->btn_complet->transform());
  row->iconGrid = Child("iconGrid", view)->transform();
  for (int i = 0; i < UI_TaskChild::kRewardCells; ++i) {
    auto* cell = Child("cell" + std::to_string(i), row->iconGrid.get(), false);
    // SetIconSprite finds the icon and the count as children 1 and 2 of the cell, so the frame has
    // to stay first.
    Widget<engine::Image>("frame", cell->transform());
    Widget<engine::Image>("icon", cell->transform());
    Widget<engine::Text>("count", cell->transform());
  }
  engine::Ref<UI_TaskChild> self(row);
  row->btn_complet->onClick.AddPersistentListener([self] {
    if (self) self->BtnComplet();
  });
  return go;
}

// Runs during static initialisation, which ties BuildRow to the kRowBuilder name without an
// explicit call.
const bool kRegistered = engine::Templates::Register(UI_TaskChild::kRowBuilder, BuildRow);

void Show(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// Blank cells close up: item1 "0", item2 "5|100" and an empty item3 give the single entry "5|100",
// which ShowItem then draws in cell 0.
std::vector<std::string> UI_TaskChild::FilledCells(const TaskDataClass& row) {
  std::vector<std::string> out;
  for (const std::string* cell : {&row.item1, &row.item2, &row.item3})
    if (!cell->empty() && *cell != "0") out.push_back(*cell);
  return out;
}

std::optional<std::pair<int, int>> UI_TaskChild::ReadCell(const std::string& cell) {
  const auto parts = ListText::Split(cell, '|');
  // "5|100" reads as item 5, count 100, while "5" alone has one part and fails. Parts after the
  // second are ignored.
  if (parts.size() < 2) return std::nullopt;
  const auto item = ListText::ParseInt(parts[0]);
  const auto count = ListText::ParseInt(parts[1]);
  if (!item || !count) return std::nullopt;
  return std::make_pair(*item, *count);
}

// Guards the table and the line index in one place and hands out a copy, so callers test the
// optional instead of checking the range themselves.
std::optional<TaskDataClass> UI_TaskChild::Row() const {
  if (!dataTask || _myDataLine < 0 || _myDataLine >= dataTask->Count()) return std::nullopt;
  return (*dataTask)[_myDataLine];
}

// The pointer leads into SaveManager's own dictionary, so a write through it, as in SaveTaskBool,
// changes the shared state. A type other than main, branch or daily falls through to the week
// dictionary, and without a SaveManager the result is null.
engine::OrderedMap<int, bool>* UI_TaskChild::MyDicTask() const {
  SaveManager* s = SaveManager::me;
  if (!s) return nullptr;
  if (thisType == "main") return &s->dic_TaskOverSave_Main;
  if (thisType == "branch") return &s->dic_TaskOverSave_Branch;
  if (thisType == "daily") return &s->dic_TaskOverSave_Daily;
  return &s->dic_TaskOverSave_Week;
}

// Selects by the same rule as MyDicTask, so the count and the claim state of a line belong to the
// same task type.
engine::OrderedMap<int, int>* UI_TaskChild::MyDicOverCountTask() const {
  SaveManager* s = SaveManager::me;
  if (!s) return nullptr;
  if (thisType == "main") return &s->dic_taskMainLine_overCount;
  if (thisType == "branch") return &s->dic_taskBranLine_overCount;
  if (thisType == "daily") return &s->dic_taskDailyLine_overCount;
  return &s->dic_taskWeekLine_overCount;
}

void UI_TaskChild::AwkSetData() {
  if (SaveManager* s = SaveManager::me) {
    if (thisType == "main") dataTask = s->dataTaskMainM;
    else if (thisType == "branch") dataTask = s->dataTaskBranchM;
    else if (thisType == "daily") dataTask = s->dataTaskDailyM;
    else dataTask = s->dataTaskWeekM;
  }
  ResetTask();
  if (!btn_go) return;
  // Clearing first keeps a repeated AwkSetData from stacking a second guide call on the button.
  btn_go->onClick.RemoveAllListeners();
  engine::Ref<UI_TaskChild> self(this);
  btn_go->onClick.AddListener([self] {
    if (!self) return;
    // The row is read at click time, so the guide follows the line the card shows now, not the one
    // it had when the listener was added.
    const auto row = self->Row();
    if (row && LobbyGuidePoint::Action_ShowGuide) LobbyGuidePoint::Action_ShowGuide(row->_guideID);
  });
}

std::string UI_TaskChild::MyID() const {
  const auto row = Row();
  return row ? row->id : std::string();
}

TaskType UI_TaskChild::MyTaskType() const {
  const auto row = Row();
  return row ? row->type : TaskType::assignLevelOver;
}

int UI_TaskChild::GetDataLine() const {
  const auto* d = MyDicTask();
  const int n = dataTask ? dataTask->Count() : 0;
  if (!d || d->Count() == 0) return 0;
  // With {0: false, 1: false, 2: false} this gives 2. Staying on the last line is what lets
  // TaskNoFull recognise the finished table.
  if (d->Count() == n && d->ContainsKey(n - 1) && !d->at(n - 1)) return n - 1;
  for (int i = 0; i < n; ++i)
    if (!d->ContainsKey(i) || d->at(i)) return i;
  return 0;
}

bool UI_TaskChild::TaskNoFull(int line) const {
  const auto* d = MyDicTask();
  const int n = dataTask ? dataTask->Count() : 0;
  return d && d->ContainsKey(line) && line + 1 == n && !d->at(line);
}

void UI_TaskChild::ShowProgress(int count, int need) {
  // A hidden slider means a task without a count, so callers must set the slider's visibility
  // before calling this.
  if (!tx_progress || !slider_progress || !slider_progress->gameObject()->activeSelf()) return;
  tx_progress->SetText(std::to_string(count) + "/" + std::to_string(need));
  // Progress 3 of 10 sets the slider to 0.3. A need of zero gives 0 instead of a division by zero.
  slider_progress->SetValue(need > 0 ? static_cast<float>(count) / static_cast<float>(need) : 0.0f);
}

void UI_TaskChild::ResetTask() {
  if (!dataTask) return;
  const bool mainOrBranch = B_MainOrBranch(thisType);
  engine::Transform* t = transform();
  if (mainOrBranch) {
    // Cards work out their line afresh on each redraw, which is how they advance after a claim.
    // Daily and week rows keep the _myDataLine they were given.
    _myDataLine = GetDataLine();
    const bool allOver = TaskNoFull(_myDataLine);
    if (t->childCount() > 1) {
      t->GetChild(0)->gameObject()->SetActive(!allOver);
      t->GetChild(1)->gameObject()->SetActive(allOver);
    }
    // The all-claimed view has no text, progress or rewards to fill in, so the redraw ends here.
    if (allOver) {
      Show(btn_complet.get(), false);
      return;
    }
  }
  const auto row = Row();
  if (!row) return;
  const std::string des = LG::St(row->des);
  if (mainOrBranch) {
    // A counted task puts its number into the text and shows the slider. With a need of 1 or less
    // the text gets the level name for the row id, or the id itself when there is no name, and the
    // later ShowProgress call writes nothing.
    if (row->_needCoun > 1) {
      if (tx_inDes) tx_inDes->SetText(UIManager::ReplaceF1(des, std::to_string(row->_needCoun)));
      Show(slider_progress.get(), true);
    } else {
      if (tx_inDes) tx_inDes->SetText(UIManager::ReplaceF1(des, UIManager::LevelName(row->id).value_or(row->id)));
      Show(slider_progress.get(), false);
    }
  } else if (tx_inDes) {
    tx_inDes->SetText(UIManager::ReplaceF1(des, std::to_string(row->_needCoun)));
  }
  const auto* d = MyDicTask();
  // No entry means the line is still in progress, so the claim button is hidden and the recorded
  // count is drawn, or 0 if none was recorded.
  if (!d || !d->ContainsKey(_myDataLine)) {
    Show(mark_over.get(), false);
    Show(btn_complet.get(), false);
    if (mainOrBranch) Show(btn_go.get(), true);
    else Show(tx_progress.get(), true);
    const auto* counts = MyDicOverCountTask();
    const int count = counts && counts->ContainsKey(_myDataLine) ? counts->at(_myDataLine) : 0;
    ShowProgress(count, row->_needCoun);
  } else if (d->at(_myDataLine)) {
    // A claimable card swaps its go button for the claim button, while a claimable daily or week
    // row moves to the top of its grid.
    if (mainOrBranch) Show(btn_go.get(), false);
    else t->SetAsFirstSibling();
    ShowProgress(row->_needCoun, row->_needCoun);
    Show(btn_complet.get(), true);
    if (UI_Task::me) UI_Task::me->ShowRedPoint(thisType);
  } else if (B_WeekOrDayly(thisType)) {
    // A claimed daily or week line stays on its row, so it gets the over mark and loses its claim
    // button.
    b_dailyWeekIsOver = true;
    Show(mark_over.get(), true);
    if (tx_progress) tx_progress->SetText("?");
    Show(btn_complet.get(), false);
  }
  ShowItem();
}

std::string UI_TaskChild::GetItem1() const { return Row() ? Row()->item1 : std::string(); }
std::string UI_TaskChild::GetItem2() const { return Row() ? Row()->item2 : std::string(); }
std::string UI_TaskChild::GetItem3() const { return Row() ? Row()->item3 : std::string(); }

void UI_TaskChild::ShowItem() {
  const auto row = Row();
  if (!row) return;
  slist = FilledCells(*row);
  if (iconGrid)
    for (int i = 0; i < iconGrid->childCount(); ++i) iconGrid->GetChild(i)->gameObject()->SetActive(false);
  for (std::size_t i = 0; i < slist.size(); ++i) {
    if (const auto cell = ReadCell(slist[i])) SetIconSprite(static_cast<int>(i), cell->first, cell->second);
    else engine::Debug::LogError("表格里该掉落物品的格式填写有误");
  }
}

void UI_TaskChild::SetIconSprite(int _child, int _itemLine, int _count) {
  // ShowItem has just hidden all the cells, so returning here leaves a cell without a positive
  // count hidden.
  if (_count <= 0 || !iconGrid || _child >= iconGrid->childCount()) return;
  engine::Transform* cell = iconGrid->GetChild(_child);
  cell->gameObject()->SetActive(true);
  std::string icon;
  // An item line outside the table leaves the icon name empty, but the count is still shown.
  if (SaveManager::me && SaveManager::me->dataItemM && _itemLine >= 0 && _itemLine < SaveManager::me->dataItemM->Count())
    icon = (*SaveManager::me->dataItemM)[_itemLine].icon.name;
  if (cell->childCount() > 2) {
    if (auto* im = cell->GetChild(1)->gameObject()->GetComponent<engine::Image>()) im->sprite.name = icon;
    if (auto* tx = cell->GetChild(2)->gameObject()->GetComponent<engine::TextBase>())
      tx->SetText(UIManager::ToThousand(_count));
  }
  // Each call overwrites the claim button's icon and count, so with two filled cells the button
  // ends up showing the second.
  if (im_complet) im_complet->sprite.name = icon;
  if (tx_complet_Count) tx_complet_Count->SetText(std::to_string(_count));
}

// Returning true refuses the claim. Just an entry of true passes, so a second press on an already
// claimed daily line stops here and grants nothing.
bool UI_TaskChild::B_DataError() {
  const auto* d = MyDicTask();
  if (!d || !d->ContainsKey(_myDataLine)) {
    engine::Debug::LogError("无该数据，任务未完成，不该出现完成按钮");
    return true;
  }
  if (!d->at(_myDataLine)) {
    engine::Debug::LogError("错误，该任务已领取过，不该出现完成按钮");
    return true;
  }
  return false;
}

void UI_TaskChild::SaveToReadyDic() {
  if (PlayFabManager::me) PlayFabManager::me->readySave_TaskList.push_back(thisType + "|" + std::to_string(_myDataLine));
}

void UI_TaskChild::CompleteAction() {
  if (mainBranchAni) mainBranchAni->SetTrigger("Complete");
}

// Every filled cell is granted: the line's whole reward is what the server allows for it.
void UI_TaskChild::OverTaskMainLocalSet() {
  const auto row = Row();
  SaveManager* s = SaveManager::me;
  if (row && s)
    for (const std::string& text : FilledCells(*row)) {
      const auto cell = ReadCell(text);
      if (!cell || cell->second <= 0) {
        engine::Debug::LogError("表格里该掉落物品的格式填写有误");
        continue;
      }
      s->SetItemToLocal(cell->first, cell->second, true, false);
      s->SaveLocal_ReadyToServerCoins(cell->first, cell->second);
      GoldActionManager::Action_ShowOnlyOneItem(cell->first, cell->second, engine::Vector2{0, 0});
    }
  // The false has to be stored before the redraw, since ResetTask reads it to pick the next line
  // or show the over mark, and before CheckCloseRedPoint is called.
  SaveTaskBool(false);
  ResetTask();
  if (UI_Task::me) UI_Task::me->CheckCloseRedPoint();
}

void UI_TaskChild::SaveTaskBool(bool b_change) {
  if (auto* d = MyDicTask()) (*d)[_myDataLine] = b_change;
}

void UI_TaskChild::BtnComplet() {
  if (B_DataError()) return;
  // The claim is queued before OverTaskMainLocalSet, whose redraw can move _myDataLine on; queued
  // afterwards, it could name the next line instead of the claimed one.
  SaveToReadyDic();
  CompleteAction();
  OverTaskMainLocalSet();
}

// Closing by this button reports the waiting claims too, so none waits for another visit.
void UI_TaskChild::BtnOK() {
  if (UI_Task::me) UI_Task::me->BtnCloseSet();
}
