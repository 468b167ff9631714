/*
 * Runs an ad box from a stored claim count: Init loads the count and the last claim time from the
 * save table, and SetStatus turns the count into widgets and a tap handler. A count of 2 means a
 * free claim, 1 a claim after a rewarded video, 0 a cool-down. A tap goes through BuyBox and Send
 * to the server, whose answer lowers the count, saves it and picks the next status. Update runs
 * the cool-down and then puts the count back to its maximum. Init has to come first, since it sets
 * the keys and the _maxTime that Update checks.
 */
#include "store/UI_TimeBox.h"

#include <algorithm>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "heroes/UI_Bag.h"
#include "state/SaveManager.h"
#include "state/ServerClock.h"
#include "store/ADManager.h"
#include "store/UI_Store.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
// Resends after an error before the network pop-up: four from a counter of 0.
constexpr int kResendLimit = 3;
constexpr int kDiamondRow = 1;
constexpr int kGoldMinutes = 120;

// The server's time now, which the box's cool-down is counted in; before any
// server time, the device's clock with the known offset.
std::optional<engine::DateTime> ServerNow() {
  if (auto now = ServerClock::Now()) return now;
  return SaveManager::me ? engine::DateTime::Parse(SaveManager::me->GetNowJetTime()) : std::nullopt;
}

std::string ServerNowText() {
  const auto now = ServerNow();
  return now ? now->ToText() : std::string();
}
}  // namespace

void UI_TimeBox::Init() {
  GetData();
  GetTimeAndRestShow();
}

void UI_TimeBox::GetData() {
  // Other types return here with empty keys, which also keeps Update and SaveRemain from doing
  // anything for them. For ADBox_2 the keys are ADBox_2_lastTime and ADBox_2_noCDCountRemain.
  if (myTypeID.find("ADBox") == std::string::npos) return;
  SaveManager* s = SaveManager::me;
  if (!s) return;
  s_lastTime = myTypeID + "_lastTime";
  s_remainCount = myTypeID + "_noCDCountRemain";
  auto& t = s->dic_saveTime_data;
  if (const std::string* last = t.Find(s_lastTime)) {
    saveLastGetTime = *last;
    const std::string* remain = t.Find(s_remainCount);
    try {
      // A missing count reads as 0, a cool-down from the stored time. stoi runs only when remain
      // is set, so the handler below can dereference it.
      _remainNoCdCount = remain ? std::stoi(*remain) : 0;
    } catch (const std::exception&) {
      engine::Debug::LogWarning(myTypeID + " 剩余次数无法读取：" + *remain);
      _remainNoCdCount = 0;
    }
  } else {
    // No stored time means a first start: the box opens with all its claims, and both entries are
    // written at once.
    _remainNoCdCount = _maxNoCdCount;
    saveLastGetTime = ServerNowText();
    t[s_lastTime] = saveLastGetTime;
    t[s_remainCount] = std::to_string(_maxNoCdCount);
  }
  _maxTime = static_cast<float>(_normalMaxTime);
  if (myTypeID == "ADBox_2") {
    // The cast to 64 bits comes before the multiplication, so the product is not cut to int. An
    // income of 500 a minute gives 500 * 120 = 60000, plus the count in the table's second row if
    // there is one.
    std::int64_t gold = static_cast<std::int64_t>(s->_NowOneMinutesGold()) * kGoldMinutes;
    if (s->dataStoreDiamondM && s->dataStoreDiamondM->Table && s->dataStoreDiamondM->Count() > kDiamondRow)
      gold += (*s->dataStoreDiamondM)[kDiamondRow]._count;
    if (tx_titie) tx_titie->SetText(UIManager::ReplaceF1(LG::St("L_f1xiaoshisy"), "2"));
    if (tx_canGetCount) tx_canGetCount->SetText("x" + UIManager::ToThousand(gold));
  }
}

float UI_TimeBox::PassedSeconds() {
  // The text is parsed again only when it changed, as Update asks on each frame of a cool-down. An
  // empty or unreadable time gives 0 seconds, so the box stays cooling.
  if (saveLastGetTime != lastGetTimeRead_) {
    lastGetTimeRead_ = saveLastGetTime;
    lastGetTime_ = saveLastGetTime.empty() ? std::nullopt : engine::DateTime::Parse(SaveManager::JSTimeFixToDashTime(saveLastGetTime));
  }
  const auto now = ServerNow();
  if (!lastGetTime_ || !now) return 0;
  return std::max(0.0f, static_cast<float>(engine::WholeSecondsBetween(*lastGetTime_, *now)));
}

void UI_TimeBox::GetTimeAndRestShow() {
  // Must be set before SetStatus, whose cool-down label is worked out from _passTime.
  _passTime = PassedSeconds();
  if (_remainNoCdCount == 1) SetStatus(Status::Video);
  else if (_remainNoCdCount == 2) SetStatus(Status::Free);
  else SetStatus(Status::CoolDown);
}

void UI_TimeBox::SetStatus(Status st) {
  status_ = st;
  if (tx_detail) tx_detail->SetText("");
  if (obj_AD) obj_AD->SetActive(false);
  if (obj_offMask) obj_offMask->SetActive(false);
  // Dropping the old listeners on each change keeps one tap to one claim, however often a status
  // is set. A cooling box gets none back.
  if (btn_buy) btn_buy->onClick.RemoveAllListeners();
  engine::Ref<UI_TimeBox> self(this);
  auto wire = [&] {
    if (btn_buy) btn_buy->onClick.AddListener([self] {
        if (self) self->BuyBox();
      });
  };
  switch (st) {
    case Status::Free:
      wire();
      b_timeOver = true;
      if (tx_detail) tx_detail->SetText(LG::St("L_free"));
      if (redPoint) redPoint->SetActive(true);
      break;
    case Status::Video:
      if (redPoint) redPoint->SetActive(true);
      if (obj_AD) obj_AD->SetActive(true);
      wire();
      break;
    case Status::CoolDown:
      b_timeOver = false;
      if (obj_offMask) obj_offMask->SetActive(true);
      if (redPoint) redPoint->SetActive(false);
      if (tx_detail) tx_detail->SetText(UIManager::GetRealTime(std::max(0.0f, _maxTime - _passTime)));
      break;
  }
}

// A cooling box counts on the server's time, the store open or not, and frees
// itself when the cool-down is over, as the server does.
void UI_TimeBox::Update() {
  if (status_ != Status::CoolDown || _maxTime <= 0 || s_remainCount.empty()) return;
  _passTime = PassedSeconds();
  if (_passTime >= _maxTime) {
    // At 21599 s one second is still shown; at 21600 the box is free. The stored time is left
    // alone, as the next cool-down writes its own.
    _remainNoCdCount = _maxNoCdCount;
    SaveRemain();
    SetStatus(Status::Free);
    if (UI_Store::me) UI_Store::me->CheckRedPoint_ADBox();
    return;
  }
  if (tx_detail) tx_detail->SetText(UIManager::GetRealTime(_maxTime - _passTime));
}

void UI_TimeBox::BuyBox() {
  if (_remainNoCdCount <= 0) {
    engine::Debug::Log("_remainNoCdCount <= 0");
    return;
  }
  if (_remainNoCdCount == 2) {
    Send();
  } else if (_remainNoCdCount == 1) {
    engine::Ref<UI_TimeBox> self(this);
    ADManager::Me()->ShowRewardedVideo_Action([self] {
      if (self) self->Send();
    });
  }
}

void UI_TimeBox::Send() {
  if (!PlayFabManager::me) return;
  UIManager::openWait = true;
  engine::Ref<UI_TimeBox> self(this);
  PlayFabManager::me->CallWithLimit(
      "BuyADBox", PlayFabManager::Json{{"rc_typeID", myTypeID}}, kResendLimit,
      [self](const PlayFabManager::CloudResult& answer) {
        // The flag is static and is cleared even when the box was destroyed before the answer
        // came.
        UIManager::openWait = false;
        if (self) self->Cloud_BuyTalentBox_OverSet(answer);
      },
      {}, [] { engine::Debug::Log("链接失败！再次尝试" + std::to_string(PlayFabManager::me ? PlayFabManager::me->_networkReconnectCount : 0)); },
      [] { UIManager::openWait = false; });
}

void UI_TimeBox::SaveRemain() {
  if (SaveManager::me && !s_remainCount.empty())
    SaveManager::me->dic_saveTime_data[s_remainCount] = std::to_string(_remainNoCdCount);
}

void UI_TimeBox::Cloud_BuyTalentBox_OverSet(const PlayFabManager::CloudResult& answer) {
  if (PlayFabManager::me) PlayFabManager::me->_networkReconnectCount = 0;
  PlayFabManager::Json record;
  try {
    record = PlayFabManager::jsonStringToHashtable(answer);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("广告宝箱回答无法读取：") + e.what());
  }
  // An exception leaves record null, so an unreadable answer ends here like an empty one: no
  // items, no view counted, nothing saved.
  if (!record.is_object() || record.empty()) {
    _passTime = 0;
    _remainNoCdCount = 0;
    SetStatus(Status::CoolDown);
    engine::Debug::Log("失败：返回为null");
    return;
  }
  ADManager::CountADView();
  if (UI_Bag::Ac_CreatLocalAndShowMoreTypeItems) UI_Bag::Ac_CreatLocalAndShowMoreTypeItems(record);
  // From 2 to 1 a video is needed next; from 1 to 0 the cool-down starts. The time is stored only
  // at 0, so the wait runs from the cycle's last claim.
  --_remainNoCdCount;
  SaveRemain();
  if (_remainNoCdCount <= 0) {
    _passTime = 0;
    _remainNoCdCount = 0;
    SetStatus(Status::CoolDown);
    if (SaveManager::me) {
      saveLastGetTime = ServerNowText();
      SaveManager::me->dic_saveTime_data[s_lastTime] = saveLastGetTime;
    }
  } else if (_remainNoCdCount == 1) {
    SetStatus(Status::Video);
  } else {
    SetStatus(Status::Free);
  }
  if (UI_Store::me) UI_Store::me->CheckRedPoint_ADBox();
}
