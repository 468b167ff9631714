/*
 * Shows the Season panel's time left, plays left and chosen layer, and spends a play after a win.
 * AwakeSet reads the count and the layer range at once but leaves the default line-up to a
 * coroutine that waits for the team load. Paging changes _selectLayer and ends in SelectSet, which
 * writes the choice to SaveManager, where the battle button of UI_LevelPop reads it. MinusCount
 * waits for the level save, asks the server and ends in UseOverSet, which lowers the local count
 * only on a true answer.
 */
#include "levels/UI_LevelMode_Season.h"

#include <algorithm>
#include <string>

#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "levels/LevelModeCounts.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kRemain = "remainCount";
constexpr const char* kSeasonTeam = "season";
// The player may step back at most this many layers from the newest.
constexpr int kLayersBack = 3;

void SetGray(engine::Image* image, bool gray) {
  if (UIManager::uiManager) UIManager::uiManager->SetImageGray(image, gray);
}

void ShowPage(engine::Image* image, bool on) {
  if (image && image->gameObject()->activeSelf() != on) image->gameObject()->SetActive(on);
}
}  // namespace

void UI_LevelMode_Season::AwakeSet() {
  SaveManager* s = SaveManager::me;
  if (s) LevelModeCounts::ShowTimeLeft(tx_reaminSeasonTime.get(), s->seasonOverTime);
  ReadCount();
  RefreshShow();
  StartCoroutine(SeasonTeamAfterLoadIE());
}

engine::Routine UI_LevelMode_Season::SeasonTeamAfterLoadIE() {
  // The stored line-up arrives with the team load; a default set before it would mix in.
  while (!TeamDataManager::b_serverGetTeamDataOver) co_await engine::NextFrame{};
  SetNewGameSeasonTeam();
}

void UI_LevelMode_Season::ReadCount() {
  const SaveManager* s = SaveManager::me;
  // No save manager, no record and a negative record all count as 0 plays.
  _remainCount = std::max(s ? LevelModeCounts::Read(s->hasSeasonData, kRemain).value_or(0) : 0, 0);
  ShowCount();
  RemainShow();
}

void UI_LevelMode_Season::ShowCount() {
  if (tx_remainCount) tx_remainCount->SetText(std::to_string(_remainCount));
}

void UI_LevelMode_Season::RemainShow() {
  const bool left = _remainCount > 0;
  // The label's parent is switched, so anything else under it disappears together with the label.
  if (tx_remainCount)
    if (engine::Transform* holder = tx_remainCount->transform()->parent())
      if (holder->gameObject()->activeSelf() != left) holder->gameObject()->SetActive(left);
  if (redPoint_Out && redPoint_Out->activeSelf() != left) redPoint_Out->SetActive(left);
}

void UI_LevelMode_Season::RefreshShow() {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  const int remembered = s->_seasonNextLayer;
  const int next = s->GetNextSeasonLayer();
  _minLayer = 0;
  _maxLayer = next;
  // With next at 10 the range is 7 to 10; with next at 3 it stays 0 to 3 and the arrows are
  // hidden.
  if (next >= kLayersBack + 1) {
    _minLayer = next - kLayersBack;
    ShowPageBtn();
  } else {
    HidePageBtn();
  }
  // A remembered layer just below the newest gives way to the newest: with next at 10, a
  // remembered 9 becomes 10 while 8 is kept. Values under 1 also fall back to next.
  _selectLayer = remembered >= 1 && remembered != next - 1 ? remembered : next;
  SelectSet();
}

void UI_LevelMode_Season::SelectSet() {
  // Layers count from 0 in the code and from 1 on the label.
  if (tx_selectLayer) tx_selectLayer->SetText(UIManager::ReplaceF1(LG::St("L_lv_layer"), std::to_string(_selectLayer + 1)));
  if (SaveManager::me) SaveManager::me->_seasonNextLayer = _selectLayer;
  SetBtnGray();
}

void UI_LevelMode_Season::SetBtnGray() {
  if (_selectLayer <= _minLayer) {
    SetGray(im_btnLeft.get(), true);
    SetGray(im_btnRight.get(), false);
  } else if (_selectLayer < _maxLayer) {
    SetGray(im_btnLeft.get(), false);
    SetGray(im_btnRight.get(), false);
  } else {
    SetGray(im_btnLeft.get(), false);
    SetGray(im_btnRight.get(), true);
  }
}

void UI_LevelMode_Season::ShowPageBtn() {
  ShowPage(im_btnLeft.get(), true);
  ShowPage(im_btnRight.get(), true);
}

void UI_LevelMode_Season::HidePageBtn() {
  ShowPage(im_btnLeft.get(), false);
  ShowPage(im_btnRight.get(), false);
}

void UI_LevelMode_Season::BtnPageTo_Left() {
  _selectLayer = std::max(_minLayer, _selectLayer - 1);
  SelectSet();
}

void UI_LevelMode_Season::BtnPageTo_Right() {
  _selectLayer = std::min(_selectLayer + 1, _maxLayer);
  SelectSet();
}

void UI_LevelMode_Season::SetNewGameSeasonTeam() {
  TeamDataManager* teams = TeamDataManager::me;
  if (!teams) return;
  // A loaded empty line-up is no line-up either.
  if (const auto* team = teams->dic_TeamDataOtherMode.Find(kSeasonTeam); team && !team->empty()) return;
  teams->dic_TeamDataOtherMode[kSeasonTeam] = std::vector<int>(std::begin(kDefaultTeam), std::end(kDefaultTeam));
}

void UI_LevelMode_Season::MinusCount() { StartCoroutine(MinusCountIE()); }

engine::Routine UI_LevelMode_Season::MinusCountIE() {
  // The server spends a play only for a win it has recorded: the result goes first.
  while (SaveManager::saveLevelDataDoing) co_await engine::NextFrame{};
  SendMinusCount();
}

void UI_LevelMode_Season::SendMinusCount() {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) return;
  // The answer may come after the panel is destroyed; the callback then finds the Ref empty and
  // does nothing.
  engine::Ref<UI_LevelMode_Season> self(this);
  pf->SaveToServer_MinusCount(
      [self](const PlayFabManager::CloudResult& r) {
        if (self) self->UseOverSet(r);
      },
      "season");
}

void UI_LevelMode_Season::UseOverSet(const std::optional<platform::backend::Json>& obj) {
  // Nothing but a JSON true counts as a spent play; a missing answer, false or another type leaves
  // the count alone.
  if (obj && obj->is_boolean() && obj->get<bool>()) {
    _remainCount = std::max(_remainCount - 1, 0);
    // The record is lowered as well, otherwise the next ReadCount would bring the old number back.
    if (SaveManager* s = SaveManager::me) LevelModeCounts::Write(s->hasSeasonData, kRemain, _remainCount);
    ShowCount();
    RemainShow();
    engine::Debug::Log("秘境次数 - 1 成功");
  }
  RefreshShow();
}
