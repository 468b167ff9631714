/*
 * Asks the server to speed up a running build and fits the line to the new start time and length
 * it returns. ADSpeedUp checks the line's allowance, starts its cooldown, opens the wait window
 * and sends; the coroutine applies the answer and closes the window. Once _serverMAXCount answers
 * have been applied, it first holds for kHoldSeconds and starts counting anew.
 */
#include "levels/UI_BuildSpeedUp.h"

#include "engine/core/Log.h"
#include "levels/UI_Build.h"
#include "levels/UI_BuildLine.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/tween/Tween.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
namespace rd = platform::backend::read;
using Json = PlayFabManager::Json;
constexpr int kResendLimit = 3;

void Punch(UI_BuildLine* line) {
  if (!line || !line->tx_time) return;
  platform::DOPunchScale(line->tx_time->transform(), engine::Vector3(1.5f, 1.5f, 0), 1.0f, 2, 1.0f);
}
}  // namespace

void UI_BuildSpeedUp::ADSpeedUp(int line) {
  UI_BuildLine* l = UI_Build::me ? UI_Build::me->Line(line) : nullptr;
  if (!l || !l->B_ADCountEnough()) return;
  // The cooldown starts with the request, not with its success, so the button turns gray at once.
  l->ADGoToCD();
  if (UIManager::uiManager) UIManager::uiManager->CallWaitBuyPannle(true, LG::St("L_tip_upspeeding"));
  Send(line);
}

void UI_BuildSpeedUp::Send(int line) {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) return;
  engine::Ref<UI_BuildSpeedUp> self(this);
  pf->CallWithLimit("BuildTimeUp", {{"rc_type", "device"}, {"rc_buildLine", std::to_string(line)}}, kResendLimit,
                    [self, line](const PlayFabManager::CloudResult& r) {
                      if (self) self->StartCoroutine(self->BuildTimeUP_OverSet(line, r));
                    });
}

engine::Routine UI_BuildSpeedUp::BuildTimeUP_OverSet(int line, PlayFabManager::CloudResult result) {
  while (UIManager::uiManager && !UIManager::b_canClosBuyWait) co_await engine::NextFrame();
  Json a;
  try {
    a = rd::IsEmpty(result) ? Json() : rd::Object(result);
  } catch (const platform::backend::MalformedAnswer&) {
    a = nullptr;
  }
  const Json* start = a.is_object() ? rd::Member(a, "newStartTime") : nullptr;
  const Json* minutes = a.is_object() ? rd::Member(a, "makeMinutes") : nullptr;
  const auto startText = start ? rd::Text(*start) : std::nullopt;
  const auto minutesText = minutes ? rd::Text(*minutes) : std::nullopt;
  UI_BuildLine* l = UI_Build::me ? UI_Build::me->Line(line) : nullptr;
  // RemainTimeRefersh needs both texts to work out the time left. A failed answer changes nothing
  // on the line but must still close the window.
  if (!startText || !minutesText || !l) {
    engine::Debug::Log("失败，返回false");
    if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
    co_return;
  }
  l->RemainTimeRefersh(*startText, *minutesText);
  if (const Json* j = rd::Member(a, "buildBoxJson"); j && PlayFabManager::me) PlayFabManager::me->GetBuildData_OverSet(*j);
  if (UI_Build::me) UI_Build::me->SetBuildData();
  _serverCount += 1;
  // The count is raised first, so a limit of 3 would let 1 and 2 through and hold on the third.
  // The window stays up during the hold, as it is closed only afterwards.
  if (_serverCount > _serverMAXCount - 1) {
    b_holding = true;
    for (int i = 0; i < kHoldSeconds; ++i) co_await engine::WaitForSeconds(1.0f);
    _serverCount = 0;
    b_holding = false;
  }
  if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
  // Looked up again because the line may have been destroyed during the hold, which would leave l
  // dangling.
  Punch(UI_Build::me ? UI_Build::me->Line(line) : nullptr);
}
