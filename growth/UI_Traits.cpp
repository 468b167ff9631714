/*
 * Runs the traits screen: it opens on the hero chosen in the team editor, fills a reusable set of
 * rows, and counts the points left. BtnCallMe loads the tables, parses the hero's trait list and
 * then either refills existing rows or builds them over several frames. Rows talk back through the
 * static Ac_ callbacks that Awake installs. Activations are queued elsewhere and uploaded when the
 * screen closes or before a reset. A reset goes from the pop-up through GoReset to a cloud call,
 * and local data changes only after the server's answer.
 */
#include "growth/UI_Traits.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "battle/flow/GameManager.h"
#include "content/BundleManager.h"
#include "data/ListText.h"
#include "data/MyDataClass.h"
#include "data/TankDataClass.h"
#include "data/TraitsDataClass.h"
#include "engine/core/Log.h"
#include "growth/UI_Talent.h"
#include "growth/UI_Traits_Child.h"
#include "heroes/UI_TeamEdit.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/BackendClient.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/ScrollManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {
constexpr int kDiamond = 20;
constexpr int kResetResendLimit = 4;
// Dropping both tables matters because LoadTables fetches a table only while its pointer is empty.
const bool kRegistered = engine::ProcessState::Register([] {
  UI_Traits::TraitsData.reset();
  UI_Traits::TraitsPassData.reset();
});

// Gives 0 when the holder or its inner table is missing, so the range checks built on it also
// guard against an unloaded table.
int Rows() { return UI_Traits::TraitsData && UI_Traits::TraitsData->Table ? UI_Traits::TraitsData->Count() : 0; }
}  // namespace

void UI_Traits::LoadTables() {
  if (!BundleManager::me) return;
  if (!TraitsData) TraitsData = BundleManager::me->GetTraitsData();
  if (!TraitsPassData) TraitsPassData = BundleManager::me->GetTraitsPassData();
}

// Expects the tables to be loaded, because trait lines outside the table are skipped and subtract
// nothing. Five stars with two active traits of 2 points each leave 5 - 2 - 2 = 1.
int UI_Traits::_ChRemainPoint(int chKey) {
  if (!SaveManager::me) return 0;
  int points = SaveManager::me->Get_ChKey_Star(chKey);
  const int rows = Rows();
  for (int line : SaveManager::me->Get_ChKey_TraitsID(chKey))
    if (line >= 0 && line < rows) points -= (*TraitsData)[line]._needPoint;
  return points;
}

engine::Sprite UI_Traits::TraitsIcon(int traitLine) {
  LoadTables();
  if (traitLine < 0 || traitLine >= Rows()) return {};
  return UIManager::GetTraitsSprite((*TraitsData)[traitLine].icon);
}

int UI_Traits::_NeedPoint(int _dataLine) {
  LoadTables();
  return _dataLine >= 0 && _dataLine < Rows() ? (*TraitsData)[_dataLine]._needPoint : 0;
}

// Each sprite is looked up on first use and kept. While a lookup yields an empty name, the next
// call tries again.
engine::Sprite UI_Traits::TraitsAddBtnSprite(bool b_light) {
  static engine::Sprite light, dark;
  if (b_light && light.name.empty()) light = UIManager::GetSpriteFrmMarkcom("sp_addLight");
  if (!b_light && dark.name.empty()) dark = UIManager::GetSpriteFrmMarkcom("sp_addDark");
  return b_light ? light : dark;
}

void UI_Traits::ShowMask_UpDoing() {
  if (me && me->mask_upDoing) me->mask_upDoing->SetActive(true);
}

void UI_Traits::HideMask_UpDoing() {
  if (me && me->mask_upDoing) me->mask_upDoing->SetActive(false);
}

void UI_Traits::Awake() {
  me = this;
  // The callbacks hold a Ref and test it, so a call after the screen is gone does nothing.
  engine::Ref<UI_Traits> self(this);
  Ac_ResetPoint = [self] { if (self) self->ResetPoint(); };
  Ac_CheckEnouth = [self] { if (self) self->ResetChildEnouthCheck(); };
  Ac_MoveOut = [self](engine::Transform* t) { if (self) self->MoveOutChild(t); };
  Ac_MoveIn = [self](engine::Transform* t, int i) { if (self) self->MoveInChild(t, i); };
}

void UI_Traits::OnDestroy() {
  // A newer instance may have taken over me and the callbacks; an older one being destroyed must
  // not clear them.
  if (me != this) return;
  me = nullptr;
  Ac_ResetPoint = nullptr;
  Ac_CheckEnouth = nullptr;
  Ac_MoveOut = nullptr;
  Ac_MoveIn = nullptr;
}

void UI_Traits::BtnCallMe() {
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  LoadTables();
  // With no team editor the key is -1, which fails the range check below and leaves the trait list
  // empty.
  _selectChKey = UI_TeamEdit::me ? UI_TeamEdit::me->selectChKey : -1;
  selectTankTraitsList.clear();
  SaveManager* s = SaveManager::me;
  if (s && s->dataTankM && _selectChKey >= 0 && _selectChKey < s->dataTankM->Count()) {
    const std::string ids = (*s->dataTankM)[_selectChKey].traitsIDs;
    if (!ids.empty()) selectTankTraitsList = UIManager::StringToIntList(ids).value_or(std::vector<int>{});
  }
  ResetPoint();
  // Rows are built on the first opening and reused afterwards. InitCreat calls ResetChild itself,
  // because this method returns before the rows exist.
  if (!childSave.empty()) ResetChild();
  else StartCoroutine(InitCreat());
}

void UI_Traits::ResetPoint() {
  _remainPoint = _ChRemainPoint(_selectChKey);
  if (tx_reaminPoint) tx_reaminPoint->SetText(LG::St("L_shengyu") + " : " + std::to_string(_remainPoint));
}

// Creates one row per frame, so the twelve rows take about twelve frames, and keeps the mask up
// meanwhile.
engine::Routine UI_Traits::InitCreat() {
  childSave.clear();
  ShowMask_UpDoing();
  for (int i = 0; i < kRows; ++i) {
    const engine::Ref<engine::GameObject> go = engine::Templates::Instantiate(childPrefab, grid ? grid.get() : transform());
    co_await engine::WaitForEndOfFrame{};
    // The object is tested after the wait, since it may have been destroyed during that frame.
    if (go)
      if (auto* row = go->GetComponent<UI_Traits_Child>()) childSave.emplace_back(row);
  }
  HideMask_UpDoing();
  ResetChild();
  ResetGridSize();
}

void UI_Traits::ResetChild() {
  SaveManager* s = SaveManager::me;
  const std::vector<int> active = s ? s->Get_ChKey_TraitsID(_selectChKey) : std::vector<int>{};
  std::size_t i = 0;
  std::vector<UI_Traits_Child*> shown;
  // The list is cut to the number of rows before sorting. A hero with thirteen traits loses the
  // thirteenth in list order, even if it is among the cheapest.
  for (; i < selectTankTraitsList.size() && i < childSave.size(); ++i) {
    const int line = selectTankTraitsList[i];
    UI_Traits_Child* row = childSave[i].get();
    if (!row) continue;
    const TraitsDataClass data = line >= 0 && line < Rows() ? (*TraitsData)[line] : TraitsDataClass{};
    // InitMe has to run before Show, which passes the row's _dataLine on as its first position.
    row->InitMe(data, line, std::find(active.begin(), active.end(), line) != active.end());
    row->Show();
    shown.push_back(row);
  }
  for (; i < childSave.size(); ++i)
    if (childSave[i]) childSave[i]->Hide();
  // Equal needs keep their order in the hero's list.
  std::stable_sort(shown.begin(), shown.end(),
                   [](const UI_Traits_Child* a, const UI_Traits_Child* b) { return a->_needPoint < b->_needPoint; });
  // Final order, replacing the positions Show gave. It runs after the unused rows have moved out,
  // so the indexes count from the first row shown. Needs of 3, 1, 2 and 1 in list order end up as
  // 1, 1, 2, 3.
  for (std::size_t k = 0; k < shown.size(); ++k) shown[k]->transform()->SetSiblingIndex(static_cast<int>(k));
  ResetGridSize();
}

std::vector<UI_Traits_Child*> UI_Traits::ShownRows() const {
  std::vector<UI_Traits_Child*> out;
  if (!grid) return out;
  // Walks the grid's children, not childSave, because childSave keeps creation order while the
  // children carry the sorted order.
  for (int i = 0; i < grid->childCount(); ++i)
    if (auto* row = grid->GetChild(i)->gameObject()->GetComponent<UI_Traits_Child>(); row && row->b_canUse) out.push_back(row);
  return out;
}

void UI_Traits::ResetGridSize() {
  if (!grid) return;
  if (auto* scroll = grid->gameObject()->GetComponentInParent<ScrollManager>()) scroll->ReSetScollSizeAndGrid();
}

void UI_Traits::ResetChildEnouthCheck() {
  for (auto& row : childSave)
    if (row) row->PointEnouthCheck();
}

void UI_Traits::MoveOutChild(engine::Transform* row) {
  if (row && grid_Out && row->parent() != grid_Out.get()) row->SetParent(grid_Out.get(), false);
}

void UI_Traits::MoveInChild(engine::Transform* row, int siblingIndex) {
  if (!row || !grid) return;
  if (row->parent() != grid.get()) row->SetParent(grid.get(), false);
  row->SetSiblingIndex(std::min(siblingIndex, grid->childCount() - 1));
}

void UI_Traits::BtnCloseMe() {
  if (PlayFabManager* m = PlayFabManager::me) {
    m->Reset_InBattleTankAttTrais();
    // Uploads activations queued while the screen was open, for whichever heroes were visited.
    m->SaveToServer_ChTraits();
  }
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
}

void UI_Traits::BtnResetPoint() {
  SaveManager* s = SaveManager::me;
  const int n = s ? static_cast<int>(s->Get_ChKey_TraitsID(_selectChKey).size()) : 0;
  if (n == 0 || !UI_PopCom::me) return;
  // The price is fixed when the pop-up opens and travels with the confirmation: three active
  // traits cost 3 * 10 = 30. GoReset checks the balance again at that moment.
  const int price = n * _resetNeedDiamond;
  engine::Ref<UI_Traits> self(this);
  UI_PopCom::me->CallPopComAction(UIManager::ReplaceF1(LG::St("L_chongzhiTraits"), std::to_string(price)),
                                  LG::St("L_chongzhi"), std::string(), [self, price] {
                                    if (self) self->GoReset(price);
                                  },
                                  std::nullopt, false);
}

void UI_Traits::GoReset(int _useDiamond) {
  SaveManager* s = SaveManager::me;
  const int* held = s ? s->dic_HaveItems.Find(kDiamond) : nullptr;
  if ((held ? *held : 0) < _useDiamond) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_tip_no20"), 0);
    return;
  }
  // The flag is raised in Cloud_TraitsReset and lowered on an answer or on giving up, so a second
  // confirmation in between starts nothing.
  if (resetRunning_) return;
  // The diamonds are taken once the server agreed: a refusal keeps them.
  StartCoroutine(Cloud_TraitsReset(_useDiamond, platform::backend::BackendClient::NewRequestId()));
}

// Sends one reset after the uploads it depends on. Coins still uploading are waited for first,
// then queued trait changes are pushed out, so the server has been sent the activations before it
// is asked to clear them. On an error it starts itself again with the same price and request id.
engine::Routine UI_Traits::Cloud_TraitsReset(int price, std::string requestId) {
  resetRunning_ = true;
  UIManager::openWait = true;
  while (SaveManager::b_upCoinDoing) co_await engine::NextFrame{};
  bool sent = false;
  if (PlayFabManager::me && PlayFabManager::me->ch_TraitsIsEditChge) {
    PlayFabManager::me->SaveToServer_ChTraits();
    sent = true;
  }
  while (PlayFabManager::Flushing(PlayFabManager::ChangeQueue::ChTraits)) co_await engine::NextFrame{};
  // The extra pause applies only when this call itself pushed trait changes; without them the
  // reset goes out at once.
  if (sent) co_await engine::WaitForSeconds(1.5f);
  const int chKey = _selectChKey;
  engine::Ref<UI_Traits> self(this);
  PlayFabManager::ExecuteCloudScript(
      "TraitsReset", {{"rc_chKey", std::to_string(chKey)}},
      [self, price, chKey](const PlayFabManager::CloudResult& answer) {
        UIManager::openWait = false;
        if (PlayFabManager::me) PlayFabManager::me->ReconnectReBack();
        if (!self) return;
        self->resetRunning_ = false;
        // Anything but the text "1" is a refusal and leaves diamonds and traits alone. The wait
        // cover and the running flag were already released above, so the player can try again.
        if (platform::backend::read::AnswerText(answer) != std::optional<std::string>("1")) return;
        if (SaveManager::me) SaveManager::me->SetItemToLocal(kDiamond, price, false, false);
        // LocalReset works on the selected hero. If the player has moved to another hero
        // meanwhile, only the stored list of the hero in the request is cleared.
        if (self->_selectChKey == chKey) self->LocalReset();
        else if (SaveManager::me) SaveManager::me->dic_ChKey_TraitsID[chKey].clear();
      },
      [self, price, requestId](const PlayFabManager::BackendError&) {
        PlayFabManager* m = PlayFabManager::me;
        if (!self || !m) return;
        // The reconnect count belongs to PlayFabManager, not to this coroutine; once it is above
        // the limit, the cover comes down and the network pop-up ends the attempt.
        if (m->_networkReconnectCount > kResetResendLimit) {
          self->resetRunning_ = false;
          UIManager::openWait = false;
          m->NetWorkErroPop();
          return;
        }
        m->ReconnectAdd();
        self->StartCoroutine(self->Cloud_TraitsReset(price, requestId));
      },
      requestId);
}

void UI_Traits::LocalReset() {
  SaveManager* s = SaveManager::me;
  // Cleared first, because ResetPoint and ResetChild below read this list to work out the points
  // and the active marks.
  if (s) s->dic_ChKey_TraitsID[_selectChKey].clear();
  ResetPoint();
  ResetChild();
  if (UI_TeamEdit::me) {
    UI_TeamEdit::me->ShowTraitsPoint();
    UI_TeamEdit::me->ShowTraitsICON();
  }
  if (GameManager::gameManager) GameManager::gameManager->TankAttReset(_selectChKey, false);
  if (UI_Talent::me) UI_Talent::me->ResetTalentPannle(_selectChKey);
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
}
