/*
 * Keeps the local item counts and reports coin changes to the backend. Local changes end in
 * SetItemType, which updates dic_HaveItems and then refreshes the lobby views. Changes meant for
 * the backend gather in dic_readyUpServerItems until ClearAndUpload_ReadyToServerCoins joins them
 * into one report. That report is resent after an empty answer or an error until it is
 * acknowledged, while coinReportsInFlight_ and b_upCoinDoing show that it is under way. Gains the
 * backend refused are then removed through the same local path.
 */
#include <algorithm>
#include <climits>

#include "backend/PlayFabManager.h"
#include "content/BundleManager.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/AnswerReaders.h"
#include "state/ItemManager.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr float kEmptyAnswerWait = 1.0f;

// Counts are 32-bit on the backend too: a sum saturates instead of wrapping.
int SaturatingAdd(int a, int b) {
  // The sum is made in 64 bits first, since int overflow is undefined; INT_MAX plus 1 stays
  // INT_MAX.
  const long long s = static_cast<long long>(a) + b;
  return s > INT_MAX ? INT_MAX : (s < INT_MIN ? INT_MIN : static_cast<int>(s));
}
}  // namespace

void SaveManager::SetItemToLocal(int _itemLine, int _count, bool add, bool redPoint) {
  SetItemType(_itemLine, _count, add, redPoint, true);
}

void SaveManager::SetItemToLocalNoTip(int _itemLine, int _count, bool add, bool redPoint) {
  SetItemType(_itemLine, _count, add, redPoint, false);
}

// _count is an amount and add gives the direction, so callers pass a positive number for spending
// too.
void SaveManager::SetItemType(int _itemLine, int _count, bool add, bool redPoint, bool) {
  if (add) {
    int& c = dic_HaveItems[_itemLine];
    c = SaturatingAdd(c, _count);
  } else {
    // Spending needs an existing entry. Without one, nothing changes and the views are not
    // refreshed.
    int* c = dic_HaveItems.Find(_itemLine);
    if (!c) {
      engine::Debug::LogError("要消耗的物品不存在");
      return;
    }
    *c = SaturatingAdd(*c, -_count);
    // Never below zero: spending 5 of 3 leaves 0.
    if (*c <= 0) *c = 0;
  }
  RefreshItemViews(_itemLine, redPoint);
}

void SaveManager::RefreshItemViews(int _itemLine, bool redPoint) {
  // Outside the lobby the counts still change; only the display is skipped.
  if (!LobbyManager::me || !ItemManager::me) return;
  ItemManager::me->LocalResetGoldExpShow(_itemLine);
  // Item 1 is shown only by the gold and exp display, so the item list is left alone for it.
  if (_itemLine != 1) ItemManager::me->LocalResetItemsShow(_itemLine, redPoint);
}

void SaveManager::AddToDelayItemShow(int _itemLine, int _count) {
  int& c = dic_delayItemShow[_itemLine];
  c = SaturatingAdd(c, _count);
}

void SaveManager::SaveLocal_ReadyToServerCoins(int _itemLine, int _addCount) {
  int& c = dic_readyUpServerItems[_itemLine];
  c = SaturatingAdd(c, _addCount);
}

void SaveManager::ClearAndUpload_ReadyToServerCoins() {
  if (dic_readyUpServerItems.empty()) return;
  // Copied and cleared before sending, so a change made while the report is under way goes into
  // the next report and no change is sent twice.
  const auto pending = dic_readyUpServerItems;
  dic_readyUpServerItems.clear();
  std::string joined;
  for (const auto& [id, delta] : pending) {
    // The separator closes one quoted entry and opens the next. Item 1 with 50 and item 2 with -3
    // give 1|50','2|-3, and SendCoinReport adds the outer quotes and brackets.
    if (!joined.empty()) joined += "','";
    joined += std::to_string(id) + "|" + std::to_string(delta);
  }
  engine::Debug::Log("同步货币! 被转换出来的【货币】数组是:" + joined);
  Server_UPLoadToServerCoins(joined);
}

void SaveManager::Server_UPLoadToServerCoins(const std::string& arryToString) {
  // Counted once per report. Resends go straight to SendCoinReport, so the single acknowledgement
  // balances it.
  ++coinReportsInFlight_;
  SendCoinReport(arryToString, platform::backend::BackendClient::NewRequestId(), 0);
}

void SaveManager::SendCoinReport(const std::string& text, const std::string& requestId, float lastDelay) {
  b_upCoinDoing = true;
  engine::Ref<SaveManager> self(this);
  PlayFabManager::ExecuteCloudScript(
      "UpLoadCoins", {{"rc_coinArr", "['" + text + "']"}},
      [self, text](const PlayFabManager::CloudResult& result) {
        // If the manager is gone when the answer comes, nothing is applied or resent.
        SaveManager* s = self.get();
        if (!s) return;
        if (platform::backend::read::AnswerText(result)) {
          engine::Debug::Log("服务器[同步货币]成功!");
          // Done before the acknowledgement, so the counts are already corrected when
          // b_upCoinDoing can fall.
          s->TakeBackRefusedGains(result);
          s->OnCoinReportAcknowledged();
          return;
        }
        engine::Debug::LogError("服务器保存[同步货币]失败！time limit或者api调用过多? 1秒后重试");
        // Nothing was applied: the next try is a new request.
        s->StartCoroutine(s->ResendCoinsAfter(text, platform::backend::BackendClient::NewRequestId(), kEmptyAnswerWait, false, 0));
      },
      [self, text, requestId, lastDelay](const PlayFabManager::BackendError&) {
        SaveManager* s = self.get();
        if (!s) return;
        engine::Debug::LogError("服务器保存[同步货币]失败！再试");
        // The report may have been applied with its answer lost: resend under
        // the same id, after a growing pause rather than at once without end.
        const float delay = PlayFabManager::NextAgainDelay(lastDelay);
        s->StartCoroutine(s->ResendCoinsAfter(text, requestId, delay, true, delay));
      },
      requestId);
}

// The strings are taken by value because the routine goes on after its caller has returned.
engine::Routine SaveManager::ResendCoinsAfter(std::string text, std::string requestId, float seconds, bool realtime,
                                              float delaySoFar) {
  if (realtime)
    co_await engine::WaitForSecondsRealtime(seconds);
  else
    co_await engine::WaitForSeconds(seconds);
  // delaySoFar is the base for the next pause after an error; the empty-answer path passes 0,
  // which starts the growth afresh.
  SendCoinReport(text, requestId, delaySoFar);
}

// The backend counts only gains it granted itself; what it refused is taken
// back here, so the shown count matches the one the backend keeps.
void SaveManager::TakeBackRefusedGains(const PlayFabManager::CloudResult& result) {
  namespace rd = platform::backend::read;
  PlayFabManager::Json answer;
  try {
    answer = rd::Object(result);
  } catch (const platform::backend::MalformedAnswer&) {
    // An answer that is not an object lists no refusals, so the local counts stand.
    return;
  }
  const auto* refused = rd::Member(answer, "refused");
  if (!refused || !refused->is_array()) return;
  for (const auto& r : *refused) {
    const auto* item = rd::Member(r, "item");
    const auto* count = rd::Member(r, "count");
    const auto id = item ? rd::Int32(*item) : std::nullopt;
    const auto n = count ? rd::Int32(*count) : std::nullopt;
    // A bad entry is skipped without dropping the others. A negative count must not pass, because
    // taking it back would add items.
    if (!id || !n || *n <= 0) continue;
    engine::Debug::LogWarning("服务器拒绝同步货币: " + std::to_string(*id) + "|" + std::to_string(*n));
    SetItemToLocalNoTip(*id, *n, false, false);
  }
}

void SaveManager::OnCoinReportAcknowledged() {
  if (coinReportsInFlight_ > 0) --coinReportsInFlight_;
  // Lowered only when no other report is still on its way.
  if (coinReportsInFlight_ == 0) b_upCoinDoing = false;
}

void SaveManager::FixItemZero() { StartCoroutine(FixItemZeroRoutine()); }

engine::Routine SaveManager::FixItemZeroRoutine() {
  while (!BundleManager::b_getlocalDataOver) co_await engine::NextFrame{};
  while (!dataItemM || !dataItemM->Table || !dataItemM->Table->Rows) co_await engine::NextFrame{};
  const int n = dataItemM->Count();
  // Gives each table row an entry while leaving existing counts alone, so a later spend finds the
  // item.
  for (int id = 0; id < n; ++id) dic_HaveItems.TryAdd(id, 0);
}

std::string SaveManager::GetItemTipText(int _itemLine, int _count) {
  const ItemDataClass row = Loaded(dataItemM, "dataItemM")[_itemLine];
  return LG::St("L_huode") + "<color=#" + UIManager::QualityColorString(static_cast<int>(row.quality)) + ">[" +
         LG::St(row.name) + "x" + std::to_string(_count) + "]</color>";
}

void SaveManager::CallGetItemTip(int _itemLine, int _count) {
  // Checked here because GetItemTipText reads the item row straight away.
  if (!dataItemM || !dataItemM->Table) {
    engine::Debug::LogError("item table not loaded: no tip for item " + std::to_string(_itemLine));
    return;
  }
  const std::string text = GetItemTipText(_itemLine, _count);
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(text, 1);
}
