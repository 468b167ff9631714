/*
 * Starts a build on a line and applies the server's answer. StartMake, reached through
 * Action_StartMake, puts the line on "waitBuild" and sends the request; Build_OverSet checks the
 * answer, starts the timer, takes the box from the bag and has the panel reload its lines. The
 * "waitBuild" status is what keeps a second start off the line meanwhile.
 */
#include "levels/UI_BuildSet.h"

#include "engine/core/Log.h"
#include "levels/UI_Build.h"
#include "levels/UI_BuildLine.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/BackendClient.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/UIEffectManager.h"

namespace {
namespace rd = platform::backend::read;
using Json = PlayFabManager::Json;
constexpr int kResendLimit = 3;
constexpr int kStartSound = 20;
constexpr int kHighQuality = 4;
constexpr int kEffectHigh = 13, kEffectLow = 12;
constexpr float kEffectLife = 3;
// A build of more than a year is no build the server makes.
constexpr int kMostMinutes = 525600;
}  // namespace

void UI_BuildSet::Awake() {
  engine::Ref<UI_BuildSet> self(this);
  Action_StartMake = [self](int line) {
    if (self) self->StartMake(line);
  };
}

// The action is static and would outlive the screen, so it is emptied here and callers test it
// before use.
void UI_BuildSet::OnDestroy() { Action_StartMake = nullptr; }

std::string UI_BuildSet::BuildKey(int line) { return std::to_string(line) + "|0|0|" + "null" + "|" + "null"; }

void UI_BuildSet::StartMake(int line) {
  UI_BuildLine* l = UI_Build::me ? UI_Build::me->Line(line) : nullptr;
  if (!l) return;
  // A grant during a running build only refreshes the shown count; the box waits in the bag until
  // StartMakeNext picks it up after a take.
  if (l->myStatus == "making") {
    l->ShowBoxCount();
    return;
  }
  // One build at a time per line: a grant while the start is unanswered waits in the count.
  if (l->myStatus == "waitBuild") return;
  l->SetStatusActive("waitBuild");
  if (pannel) pannel->SetActive(false);
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kStartSound);
  Cloud_Build(line, platform::backend::BackendClient::NewRequestId());
}

void UI_BuildSet::Cloud_Build(int line, const std::string& requestId) {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) return;
  engine::Ref<UI_BuildSet> self(this);
  pf->CallWithLimit(
      "Build", {{"rc_type", "device"}, {"rc_buildKey", BuildKey(line)}, {"rc_inputCHJ", "0"}}, kResendLimit,
      [self, line](const PlayFabManager::CloudResult& r) {
        if (self) self->Build_OverSet(line, r);
      },
      requestId, [] { engine::Debug::Log("失败，重新尝试"); });
}

void UI_BuildSet::Build_OverSet(int line, const PlayFabManager::CloudResult& result) {
  if (PlayFabManager::me) PlayFabManager::me->_networkReconnectCount = 0;
  Json a;
  try {
    a = rd::IsEmpty(result) ? Json() : rd::Object(result);
  } catch (const platform::backend::MalformedAnswer&) {
    a = nullptr;
  }
  const Json* minutes = a.is_object() ? rd::Member(a, "makeMinutes") : nullptr;
  const auto m = minutes ? rd::Int32(*minutes) : std::nullopt;
  UI_BuildLine* l = UI_Build::me ? UI_Build::me->Line(line) : nullptr;
  // The range check also keeps the product below within int: 525600 minutes are 31536000 seconds.
  // A rejected answer ends here, before the bag or the timer is touched.
  if (!m || *m < 0 || *m > kMostMinutes || !l) {
    engine::Debug::Log("失败，云脚本启动中返回null");
    return;
  }
  l->ToMaking(*m * 60);
  SaveManager* s = SaveManager::me;
  if (s) {
    // The server put the box into the line with this answer; the bag mirrors it.
    s->SetItemToLocal(l->BoxItem(), 1, false, false);
    l->ShowBoxCount();
    if (const Json* b = rd::Member(a, "baodi")) s->dic_baodiType_count["device"] = rd::Int32(*b).value_or(0);
    s->SaveUseLocalCount("openTimeBoxCount", 1);
    // The key goes into the entry before any buildBoxJson is applied, because that replaces the
    // table whole and has the last word.
    if (s->dicDevice_biuLine_buildBox)
      if (const Json* k = rd::Member(a, "overKey")) (*s->dicDevice_biuLine_buildBox)[line]["overKey"] = rd::Text(*k).value_or("");
  }
  if (const Json* j = rd::Member(a, "buildBoxJson"); j && PlayFabManager::me) PlayFabManager::me->GetBuildData_OverSet(*j);
  const Json* q = rd::Member(a, "quality");
  // A missing or unreadable quality counts as 0 and gets the low effect.
  const int quality = q ? rd::Int32(*q).value_or(0) : 0;
  if (UIEffectManager::me && l->transform()->childCount() > 0)
    UIEffectManager::me->CallUIEffectFrmChild(quality >= kHighQuality ? kEffectHigh : kEffectLow, l->transform()->GetChild(0),
                                              kEffectLife);
  if (UI_Build::me) UI_Build::me->SetBuildData();
}
