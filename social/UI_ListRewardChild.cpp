/*
 * Builds one milestone row and keeps its bar, claim button, got mark and icons in step with the
 * player's progress. Build makes the object tree, InitMe then hands over the table, the progress
 * and the claimed lines, and StatusCheckAndShow derives a status that the drawing methods read.
 * InitMe has to come before the other calls, because they dereference the table it stores. A press
 * travels back to the list through a static hook.
 */
#include "social/UI_ListRewardChild.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "social/UI_ListReward.h"
#include "ui/AudioControl.h"

namespace {
constexpr int kClaimSound = 9;
}

UI_ListRewardChild* UI_ListRewardChild::Build(engine::Transform* parent) {
  auto* go = engine::GameObject::Create("ui_child", parent);
  auto* row = go->AddComponent<UI_ListRewardChild>();
  row->tx_need = engine::GameObject::Create("tx_need", go->transform())->AddComponent<engine::Text>();
  row->progressSlider = engine::GameObject::Create("progressSlider", go->transform())->AddComponent<engine::Slider>();
  auto* btn = engine::GameObject::Create("btn_complet", go->transform());
  row->btn_complet = btn->AddComponent<engine::Button>();
  // The listener holds a Ref and tests it, so a press after the row is destroyed does nothing.
  engine::Ref<UI_ListRewardChild> self(row);
  row->btn_complet->onClick.AddPersistentListener([self] {
    if (self) self->BtnComplet();
  });
  row->obj_getOver = engine::GameObject::Create("obj_getOver", go->transform());
  row->iconGrid = engine::GameObject::Create("iconGrid", go->transform());
  // Three cells, one for each item id that StatusCheckAndShow passes on.
  for (int i = 0; i < 3; ++i) {
    auto* cell = engine::GameObject::Create("cell" + std::to_string(i), row->iconGrid->transform());
    engine::GameObject::Create("quality", cell->transform())->AddComponent<engine::Image>();
    engine::GameObject::Create("icon", cell->transform())->AddComponent<engine::Image>();
    engine::GameObject::Create("count", cell->transform())->AddComponent<engine::Text>();
  }
  return row;
}

// The shared pointer keeps the table alive, but claimed is stored as a bare pointer and must
// outlive its use by the row. _dataLine indexes the table unchecked, so it has to be a valid line.
void UI_ListRewardChild::InitMe(int _dataLine, int nowHeap, MilestoneRows data, const std::vector<int>* claimed,
                                bool last) {
  _myDataLine = _dataLine;
  _nowHeap = nowHeap;
  stageData = std::move(data);
  rewardList = claimed;
  b_iAmLast = last;
  const auto& row = (*stageData)[_myDataLine];
  if (tx_need) tx_need->SetText(std::to_string(row._needStar));
  item1ID = row.item1;
  item2ID = row.item2;
  item3ID = row.item3;
  StatusCheckAndShow();
}

void UI_ListRewardChild::StatusCheckAndShow() {
  // The claimed list holds line indexes, not progress values; a null list means nothing is
  // claimed.
  const bool got = rewardList && std::find(rewardList->begin(), rewardList->end(), _myDataLine) != rewardList->end();
  // A claim outranks progress. With a need of 10, progress 9 gives 0 and progress 10 gives 1,
  // while a claimed line gives 2 at either.
  _statusID = got ? 2 : (_nowHeap >= (*stageData)[_myDataLine]._needStar ? 1 : 0);
  ShowProGressSlider();
  SetStatusBtn();
  if (UI_ListReward::action_GetSetItem && iconGrid)
    UI_ListReward::action_GetSetItem(iconGrid->transform(), {item1ID, item2ID, item3ID});
}

void UI_ListRewardChild::SetStatusBtn() {
  if (btn_complet) btn_complet->gameObject()->SetActive(_statusID == 1);
  if (obj_getOver) obj_getOver->SetActive(_statusID == 2);
}

void UI_ListRewardChild::ShowProGressSlider() {
  if (!progressSlider) return;
  // The last row has no next milestone to fill towards, so its bar is hidden.
  if (b_iAmLast) {
    progressSlider->gameObject()->SetActive(false);
    return;
  }
  progressSlider->gameObject()->SetActive(true);
  if (_statusID == 0) {
    progressSlider->SetValue(0);
    return;
  }
  // The bar covers only the stretch after this milestone: with needs 10 and 20, progress 15 gives
  // (15 - 10) / (20 - 10) = 0.5.
  const int next = (*stageData)[_NextDataLine()]._needStar;
  const int cur = (*stageData)[_myDataLine]._needStar;
  // Two milestones needing the same progress leave no stretch between them: full.
  if (_nowHeap >= next || next == cur) progressSlider->SetValue(1);
  else progressSlider->SetValue(static_cast<float>(_nowHeap - cur) / static_cast<float>(next - cur));
}

int UI_ListRewardChild::_NextDataLine() const {
  return _myDataLine + 1 < static_cast<int>(stageData->size()) ? _myDataLine + 1 : _myDataLine;
}

// The hook takes no argument, so its receiver is not told which row was pressed.
void UI_ListRewardChild::BtnComplet() {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kClaimSound);
  if (UI_ListReward::action_Server_Complet) UI_ListReward::action_Server_Complet();
}
