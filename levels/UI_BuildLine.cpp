/*
 * Runs one build line from free, through making and over, back to free. AwakeSet picks the state
 * from the saved table entry; ToIdle, ToMaking and ToMakeOver set timer, shown state and saved
 * status together. Update runs the local timer while _maxTime is above 0, and both its end and a
 * paid finish go through OverMakeToServer, after whose answer the panel reloads its lines. OpenBox
 * takes a finished box, and Cloud_OpenBoxOverSet then frees the line, stores the reward and may
 * start the next build. Server callbacks hold a Ref to the line and test it, since the line can be
 * gone by then.
 */
#include "levels/UI_BuildLine.h"

#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "heroes/UI_Bag.h"
#include "heroes/UI_DeviceBag.h"
#include "heroes/UI_DeviceHead.h"
#include "levels/UI_Build.h"
#include "levels/UI_BuildOut.h"
#include "levels/UI_BuildSet.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/savestore/SaveStore.h"
#include "store/ADManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_GetWay.h"
#include "ui/UI_PopCom.h"

namespace {
namespace rd = platform::backend::read;
using Json = PlayFabManager::Json;
constexpr int kDiamond = 20;
constexpr int kFinishSound = 13;
constexpr int kTakeResendLimit = 3;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

UI_BuildLine::Line* UI_BuildLine::LineData() const {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dicDevice_biuLine_buildBox) return nullptr;
  return s->dicDevice_biuLine_buildBox->Find(_buildLine);
}

// A missing table, entry or key and the text "null" all come back as an empty string, so callers
// test only for empty.
std::string UI_BuildLine::LineValue(const std::string& key) const {
  const Line* line = LineData();
  const std::string* v = line ? line->Find(key) : nullptr;
  return v && *v != "null" ? *v : std::string();
}

void UI_BuildLine::Start() {
  engine::Ref<UI_BuildLine> self(this);
  if (btn_toOver) btn_toOver->onClick.AddListener([self] {
    if (self) self->OverMake();
  });
  if (btn_takeAll) btn_takeAll->onClick.AddListener([self] {
    if (self) self->OpenBox();
  });
}

void UI_BuildLine::Update() {
  if (_maxTime > 0) TimerUpdate(engine::Time::unscaledDeltaTime());
}

void UI_BuildLine::AwakeSet() {
  ShowADRemain();
  const std::string status = LineValue("status");
  // A line the table does not hold shows as free; "idle" is what a free line saves.
  if (status == "open" || status == "lock" || status == "idle" || status.empty()) {
    ToIdle();
  } else if (status == "over") {
    ToMakeOver();
  } else if (status == "making") {
    // The saved start and length are the base, so time spent away counts: 30 minutes make 1800
    // seconds, and with 600 passed the timer gets 1200, while 1800 or more passed goes straight to
    // over.
    frmServerMakeStartTime = SaveManager::JSTimeFixToDashTime(LineValue("startTime"));
    const std::int64_t passed = GetPassTime();
    const std::int64_t total = static_cast<std::int64_t>(std::atoll(LineValue("makeMinutes").c_str())) * 60;
    if (passed < total) ToMaking(static_cast<int>(total - passed));
    else ToMakeOver();
  }
}

// An absent or unreadable start time counts as 0 seconds passed, so such a build shows its full
// length.
std::int64_t UI_BuildLine::GetPassTime() const {
  if (frmServerMakeStartTime.empty()) return 0;
  const auto start = engine::DateTime::Parse(frmServerMakeStartTime);
  if (!start) return 0;
  // The lag is taken off the device time: with 480 minutes, a device time of 20:00 is compared as
  // 12:00.
  const int lag = SaveManager::me ? SaveManager::me->jetLagMinutes : 0;
  // Signed, after the clock offset: a device clock behind the server's gives 0, not the gap.
  const std::int64_t s = engine::WholeSecondsBetween(*start, engine::DeviceClock::Now().AddMinutes(-lag));
  return s < 0 ? 0 : s;
}

void UI_BuildLine::SaveLocalStatusReadyGetServer(const std::string& status) {
  // Makes the next SetBuildData ask the server again; the status written below is the local copy
  // until that answer.
  if (PlayFabManager::me) PlayFabManager::me->buildLineIsChge = true;
  SaveManager* s = SaveManager::me;
  if (!s) return;
  if (!s->dicDevice_biuLine_buildBox) s->dicDevice_biuLine_buildBox.emplace();
  (*s->dicDevice_biuLine_buildBox)[_buildLine]["status"] = status;
}

void UI_BuildLine::ToIdle() {
  _maxTime = 0;
  SetStatusActive("idle");
  SaveLocalStatusReadyGetServer("idle");
}

void UI_BuildLine::ToMakeOver() {
  _maxTime = 0;
  SetStatusActive("over");
  SaveLocalStatusReadyGetServer("over");
}

// Takes the seconds still to run, not the full length, so the slider starts from 0 again when a
// line is loaded in mid-build.
void UI_BuildLine::ToMaking(int seconds) {
  _maxTime = static_cast<float>(seconds);
  SetStatusActive("making");
  SaveLocalStatusReadyGetServer("making");
  if (slider) slider->SetValueWithoutNotify(0);
  _passTime = 0;
  // Starting above the one-second threshold makes the first TimerUpdate of an open panel write the
  // time at once.
  _coutTime = 60;
  RefereshNeedDiamond();
  if (UI_Build::me) UI_Build::me->ResetShowBuildEmptyingMark();
  ShowBoxCount();
}

void UI_BuildLine::ToLock() {
  _maxTime = 0;
  SetStatusActive("lock");
}

// Hides all five state objects before showing one, so a status outside the known names leaves
// nothing shown. "waitBuild" and "waitTake" share one object and differ in which child picture is
// on.
void UI_BuildLine::SetStatusActive(const std::string& status) {
  myStatus = status;
  for (auto* o : {&status_readyMake, &status_making, &status_makeOver, &status_lock, &status_waitSever}) Show(*o, false);
  if (status == "idle") Show(status_readyMake, true);
  else if (status == "making") Show(status_making, true);
  else if (status == "over") Show(status_makeOver, true);
  else if (status == "lock") Show(status_lock, true);
  else if ((status == "waitBuild" || status == "waitTake") && status_waitSever) {
    status_waitSever->SetActive(true);
    if (engine::Transform* b = status_waitSever->transform()->Find("im_build")) b->gameObject()->SetActive(status == "waitBuild");
    if (engine::Transform* o = status_waitSever->transform()->Find("im_over")) o->gameObject()->SetActive(status == "waitTake");
  }
}

float UI_BuildLine::RemainTime() const { return std::max(0.0f, _maxTime - _passTime); }

// Rounds to the nearest minute, ties to even in the default rounding mode: 90 seconds give 2, 150
// also give 2 because 2.5 goes down, and 29 give 0.
int UI_BuildLine::NeedDiamond(float remainSeconds) {
  return static_cast<int>(std::nearbyint(static_cast<double>(remainSeconds) / 60.0));
}

void UI_BuildLine::RefereshNeedDiamond() {
  _needDiamond = _needTimeReel = NeedDiamond(_maxTime - _passTime);
  if (tx_needDiamond) tx_needDiamond->SetText(std::to_string(_needDiamond));
}

void UI_BuildLine::ShowBoxCount() {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(BoxItem()) : nullptr;
  const int count = n ? *n : 0;
  if (!tx_remainBoxCount) return;
  tx_remainBoxCount->SetText(std::to_string(count));
  // The number is set in any case but visible only from 2 boxes up.
  if (engine::Transform* p = tx_remainBoxCount->transform()->parent()) p->gameObject()->SetActive(count > 1);
}

// Counts unscaled time, so a changed game speed does not affect it. The texts and slider are
// refreshed about once a second and only while Opening is set; _passTime grows either way.
void UI_BuildLine::TimerUpdate(float unscaledDelta) {
  if (Opening) {
    _coutTime += unscaledDelta;
    if (_coutTime > 1.0f) {
      _coutTime = 0;
      if (tx_time) tx_time->SetText(UIManager::GetRealTime(RemainTime()));
      if (slider && _maxTime > 0) slider->SetValueWithoutNotify(_passTime / _maxTime);
      RefereshNeedDiamond();
      ShowADRemain();
    }
  }
  _passTime += unscaledDelta;
  // The finish is asked kFinishMargin seconds late: a timer of 1200 seconds asks after 1260, and
  // RemainTime stays at 0 in between.
  if (_passTime > _maxTime + kFinishMargin && Opening) {
    engine::Debug::Log("时间到了~~~开始获取数据！！！！！！！！！！");
    OverMakeToServer(false);
    // With _maxTime at 0 Update stops calling in, so the finish is not asked again on the next
    // frame.
    _maxTime = 0;
    _passTime = 0;
  }
}

void UI_BuildLine::OverMake() {
  const int* held = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(kDiamond) : nullptr;
  // A missing item counts as 0, which still passes when _needDiamond is 0. Nothing is deducted
  // here; payment waits for Server_BuildFinish.
  if ((held ? *held : 0) >= _needDiamond) {
    OverMakeToServer(true);
    if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kFinishSound);
    if (UI_PopCom::me) UI_PopCom::me->gameObject()->SetActive(false);
    return;
  }
  if (UI_GetWay::me) UI_GetWay::me->CallSetMe(kDiamond);
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_tip_no20"), 2);
}

void UI_BuildLine::OverMakeToServer(bool btnOver) {
  if (!PlayFabManager::me) return;
  if (UIManager::uiManager) UIManager::uiManager->CallWaitBuyPannle(true, LG::St("L_pleasidle"));
  // The price is fixed at the moment of asking and travels with the callback, since the timer or a
  // reload can change _needDiamond before the answer.
  const int diamonds = _needDiamond;
  b_finishDoing = true;
  engine::Ref<UI_BuildLine> self(this);
  PlayFabManager::me->CallAgain(
      "BuildFinish",
      {{"rc_type", myType},
       {"rc_buiLineID", std::to_string(_buildLine)},
       {"rc_btnOver", btnOver ? "true" : "false"},
       {"rc_useTimeReel", std::to_string(diamonds)},
       {"rc_useDimaond", std::to_string(diamonds)}},
      [self, btnOver, diamonds](const PlayFabManager::CloudResult& r) {
        if (self) self->StartCoroutine(self->Server_BuildFinish(btnOver, diamonds, r));
      },
      [] { engine::Debug::Log("BuildFinish error！重试"); });
}

engine::Routine UI_BuildLine::Server_BuildFinish(bool btnOver, int diamonds, PlayFabManager::CloudResult result) {
  while (UIManager::uiManager && !UIManager::b_canClosBuyWait) co_await engine::NextFrame();
  // The wait state is undone before the answer is examined, so an empty or refused answer does not
  // leave the window up.
  b_finishDoing = false;
  UIManager::openWait = false;
  if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
  if (rd::IsEmpty(result)) {
    engine::Debug::Log("失败，云脚本启动中返回null");
    co_return;
  }
  if (!PlayFabManager::me || !PlayFabManager::me->GetBuildData_OverSet(result)) co_return;
  if (UI_Build::me) UI_Build::me->SetBuildData();
  // Paid only for a line the server put back "over".
  if (btnOver && LineValue("status") == "over") {
    if (diamonds > 0 && SaveManager::me) {
      SaveManager::me->SetItemToLocal(kDiamond, diamonds, false, false);
      SaveManager::me->SaveUseLocalCount("useDiamond", diamonds);
    }
    OpenBox();
  }
}

void UI_BuildLine::OpenBox() {
  // A successful take empties overKey, so pressing again ends in this prompt instead of a second
  // request.
  if (LineValue("overKey").empty()) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_tip_budtakeerr"), 0);
    return;
  }
  if (!PlayFabManager::me) return;
  UIManager::openWait = true;
  engine::Ref<UI_BuildLine> self(this);
  PlayFabManager::me->CallWithLimit(
      "TakeBuildItem", {{"rc_type", myType}, {"rc_buiLineID", std::to_string(_buildLine)}}, kTakeResendLimit,
      [self](const PlayFabManager::CloudResult& r) {
        UIManager::openWait = false;
        if (self) self->Cloud_OpenBoxOverSet(r);
      },
      {}, {}, [] { UIManager::openWait = false; });
}

void UI_BuildLine::Cloud_OpenBoxOverSet(const PlayFabManager::CloudResult& result) {
  Json reward;
  try {
    reward = rd::IsEmpty(result) ? Json() : rd::Object(result);
  } catch (const platform::backend::MalformedAnswer&) {
    engine::Debug::LogError("取出回答无法读取");
    reward = nullptr;
  }
  // An empty, malformed or non-object answer leaves the entry and its overKey untouched, so
  // another press can still take the box.
  if (!reward.is_object()) {
    engine::Debug::Log("失败，云脚本启动中返回false");
    return;
  }
  // The entry is looked up afresh because the table may have been replaced since OpenBox sent the
  // request.
  if (Line* line = LineData()) (*line)["overKey"] = "";
  SaveLocalStatusReadyGetServer("open");
  ToIdle();
  TakeDevices(reward);
  if (UI_Bag::Ac_CreatLocalAndShowMoreTypeItems) UI_Bag::Ac_CreatLocalAndShowMoreTypeItems(reward);
  if (UIManager::uiManager) UIManager::uiManager->HideCanvasFreezeMask();
  // ToIdle has to come before this: StartMake moves the line on to "waitBuild", which a later
  // ToIdle would overwrite.
  StartMakeNext();
  if (UI_Build::me && UI_Build::me->ui_BuildOut) UI_Build::me->ui_BuildOut->ResetMyStatusShow();
  if (UI_Build::me) UI_Build::me->CloseOutOpenBtn();
}

// The built devices of a take: kept, shown red-pointed in the device bag, told once.
void UI_BuildLine::TakeDevices(const Json& reward) {
  const Json* list = rd::Member(reward, "device");
  if (!list) return;
  if (!list->is_array()) {
    engine::Debug::LogError("取出回答的设备列表不是数组");
    return;
  }
  SaveManager* s = SaveManager::me;
  bool any = false;
  for (const Json& d : *list) {
    const Json* key = d.is_object() ? rd::Member(d, "devKey") : nullptr;
    const Json* att = d.is_object() ? rd::Member(d, "devAtt") : nullptr;
    const auto devKey = key ? rd::Text(*key) : std::nullopt;
    const auto fields = devKey ? UIManager::StringToIntList(*devKey) : std::nullopt;
    // One unreadable device is logged and skipped without losing the rest; a usable one needs a
    // devKey of at least two integers and a devAtt object.
    if (!s || !devKey || !att || !att->is_object() || !fields || fields->size() < 2) {
      engine::Debug::LogError("取出的设备无法读取，已跳过：" + d.dump());
      continue;
    }
    if (s->SaveDeviceDataToLocal(*devKey, *att) && UI_DeviceBag::me) UI_DeviceBag::me->CreatHeadAndDetail(*devKey, true);
    any = true;
  }
  if (any && UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_huodeddevs"), 0);
}

void UI_BuildLine::StartMakeNext() {
  if (_buildLine != 0 && _buildLine != 1) return;
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(BoxItem()) : nullptr;
  // The action is null while no build screen lives, and calling an empty std::function would
  // throw.
  if (n && *n > 0 && UI_BuildSet::Action_StartMake) UI_BuildSet::Action_StartMake(_buildLine);
}

void UI_BuildLine::RemainTimeRefersh(const std::string& newStartTime, const std::string& makeMinutes) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  if (!s->dicDevice_biuLine_buildBox) s->dicDevice_biuLine_buildBox.emplace();
  Line& line = (*s->dicDevice_biuLine_buildBox)[_buildLine];
  line["startTime"] = newStartTime;
  line["makeMinutes"] = makeMinutes;
  frmServerMakeStartTime = SaveManager::JSTimeFixToDashTime(newStartTime);
  const std::int64_t total = static_cast<std::int64_t>(std::atoll(makeMinutes.c_str())) * 60;
  const std::int64_t passed = GetPassTime();
  _maxTime = static_cast<float>(total);
  // Unlike ToMaking this keeps the full length: "30" minutes with 600 seconds passed give _maxTime
  // 1800 and _passTime 600, so the slider stands at a third. The cap at the total leaves the whole
  // finish margin to run.
  _passTime = static_cast<float>(std::min(passed, total));
}

void UI_BuildLine::ShowADRemain() {
  const std::string key = GetADTypeName() + "_remainADCount";
  if (platform::SaveStore::KeyExists(key) && SaveManager::me) {
    const int m = SaveManager::me->GetDifferTimeMinutes(platform::SaveStore::Load<std::string>(key));
    // With 2 minutes gone since the saved time, 5 - 2 leaves 3 and the button is gray; from 5
    // minutes on, or with no saved time, it is lit.
    if (_ADneedWaitMunutes - m > 0) {
      ADBtnToGray(_ADneedWaitMunutes - m);
      return;
    }
  }
  ADBtnToLight();
}

void UI_BuildLine::ADBtnToGray(int minutes) {
  if (tx_remainADCount) tx_remainADCount->SetText(UIManager::ReplaceF1(LG::St("L_herst_fzrefresh"), std::to_string(minutes)));
  if (!btn_ADSpeedUp) return;
  if (auto* image = btn_ADSpeedUp->GetComponent<engine::Image>(); image && UIManager::uiManager)
    UIManager::uiManager->SetImageGray(image, true);
  btn_ADSpeedUp->onClick.RemoveAllListeners();
}

void UI_BuildLine::ADBtnToLight() {
  if (tx_remainADCount) tx_remainADCount->SetText("");
  if (!btn_ADSpeedUp) return;
  if (auto* image = btn_ADSpeedUp->GetComponent<engine::Image>(); image && UIManager::uiManager)
    UIManager::uiManager->SetImageGray(image, false);
  // ShowADRemain comes through here about once a second on an open panel, so without the removal
  // one press would run every listener added so far.
  btn_ADSpeedUp->onClick.RemoveAllListeners();
  const int line = _buildLine;
  btn_ADSpeedUp->onClick.AddListener([line] { ADManager::Me()->ShowRewardedVideo_Box(line); });
}

void UI_BuildLine::ADGoToCD() {
  if (SaveManager::me) platform::SaveStore::Save(GetADTypeName() + "_remainADCount", SaveManager::me->GetLocalNowTime());
  ADBtnToGray(_ADneedWaitMunutes);
}

// No saved count allows the video; an unreadable count, or one of 0 or less, refuses it.
bool UI_BuildLine::B_ADCountEnough() const {
  SaveManager* s = SaveManager::me;
  const std::string* v = s ? s->dic_saveTime_data.Find(GetADTypeName() + "_remainADCount") : nullptr;
  if (!v) return true;
  const auto n = rd::Int16(Json(*v));
  return n && *n > 0;
}
