// Opening a box line on the server.
#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopShowItem.h"

namespace {
// Resent while the shared counter is not above this, then the network pop-up.
constexpr int kOpenBoxResendLimit = 4;

void CloseWaitMask() {
  if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
}
}  // namespace

void PlayFabManager::SaveToServer_OpenBox(int _myLine) {
  // Every resend carries the first request id, so the boxes open once however often it is sent.
  SendOpenBox(_myLine, platform::backend::BackendClient::NewRequestId(), 0);
}

void PlayFabManager::SendOpenBox(int line, std::string requestId, float lastDelay) {
  if (UIManager::uiManager) UIManager::uiManager->CallWaitBuyPannle(true, LG::St("L_kaisuodoing"));
  engine::Ref<PlayFabManager> self(this);
  ExecuteCloudScript(
      "OpenBox", {{"rc_boxLine", std::to_string(line)}},
      [self, line](const CloudResult& result) {
        CloseWaitMask();
        if (!self) return;
        self->_networkReconnectCount = 0;
        self->OpenBox_OverSet(line, result);
      },
      [self, line, requestId, lastDelay](const BackendError& e) {
        if (!self) return;
        if (RefusedCall(e)) {
          CloseWaitMask();
          engine::Debug::LogError("OpenBox 被服务拒绝，不再重发：" + e.ErrorMessage);
          return;
        }
        engine::Debug::LogWarning("OpenBox 失败：" + e.ErrorMessage);
        if (self->_networkReconnectCount > kOpenBoxResendLimit) {
          CloseWaitMask();
          self->NetWorkErroPop();
          return;
        }
        self->_networkReconnectCount += 1;
        // After a growing pause: the answer may only have been lost, and a resend at
        // once would flood a failing service.
        const float delay = NextAgainDelay(lastDelay);
        self->StartCoroutine(ResendLater(delay, [self, line, requestId, delay] {
          if (self) self->SendOpenBox(line, requestId, delay);
        }));
      },
      requestId);
}

std::optional<std::vector<std::pair<int, int>>> PlayFabManager::OpenBoxRecords(const CloudResult& answer) {
  namespace rd = platform::backend::read;
  Json list;
  try {
    list = rd::Array(answer);
  } catch (const platform::backend::MalformedAnswer&) {
    return std::nullopt;
  }
  std::vector<std::pair<int, int>> out;
  for (const Json& record : list) {
    const Json* item = record.is_object() ? rd::Member(record, "item") : nullptr;
    const Json* count = record.is_object() ? rd::Member(record, "count") : nullptr;
    const auto id = item ? rd::Int16(*item) : std::nullopt;
    const auto n = count ? rd::Int16(*count) : std::nullopt;
    if (!id || *id < 0 || !n || *n < 0) return std::nullopt;
    out.emplace_back(*id, *n);
  }
  return out;
}

bool PlayFabManager::OpenBox_OverSet(int _myLine, const CloudResult& answer) {
  if (!answer || answer->is_null()) {
    engine::Debug::LogError("失败：宝箱obj == null");
    return false;
  }
  if (platform::backend::read::AnswerText(answer) == "0") {
    engine::Debug::LogError("失败：宝箱数据有误");
    return false;
  }
  // Read whole before anything changes: a broken answer leaves the boxes where they are.
  const auto records = OpenBoxRecords(answer);
  if (!records) {
    // Answer text need not be valid UTF-8: logged with the bad bytes replaced.
    engine::Debug::LogError("失败：宝箱数据有误：" + answer->dump(-1, ' ', false, Json::error_handler_t::replace));
    return false;
  }
  SaveManager* s = SaveManager::me;
  if (!s) return false;
  if (const int* held = s->dic_HaveItems.Find(_myLine)) s->SetItemToLocal(_myLine, *held, false, false);
  std::vector<std::string> rewards;
  for (const auto& [item, count] : *records) {
    s->SetItemToLocalNoTip(item, count, true, true);
    rewards.push_back(std::to_string(item) + "|" + std::to_string(count));
  }
  if (UI_PopShowItem::me) UI_PopShowItem::me->CallItemShowCom(rewards, "", LG::St("L_queding"), LG::St("L_gongxihuode"));
  return true;
}
