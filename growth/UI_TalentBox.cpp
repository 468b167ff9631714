/*
 * Runs one box offer from its countdown to the drawn books. Setup decides between a timed box and
 * a ticket box, and SetStatus then decides whether the buy button has a listener. Update carries a
 * timed box from waiting to ready. A press goes through BuyBox and Send to the cloud answer, and
 * only a readable answer restarts the timer, books the tickets and refreshes the pity values.
 * Saved times and counts live in SaveManager's dic_saveTime_data, which the pity display reads as
 * well.
 */
#include "growth/UI_TalentBox.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "growth/UI_ShowGetTalent.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentGacha.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/BackendClient.h"
#include "state/SaveManager.h"
#include "store/UI_Store.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {
namespace rd = platform::backend::read;
constexpr int kTicketsPerBox = 10;
constexpr int kTicketStoreLine = 5;
constexpr int kResendLimit = 3;
const engine::Color32 kFreeCaption{36, 16, 54, 255};

// Null while no SaveManager exists, so callers test the pointer before they look anything up.
SaveManager::Dic<std::string, std::string>* Times() {
  return SaveManager::me ? &SaveManager::me->dic_saveTime_data : nullptr;
}

// The dictionary holds numbers as text. A missing entry or one that does not read as a 16-bit
// number counts as 0.
int Short(const std::string* text) {
  if (!text) return 0;
  const auto v = rd::Int16(platform::backend::Json(*text));
  return v ? *v : 0;
}

engine::Image* ButtonImage(engine::Button* b) { return b ? b->gameObject()->GetComponent<engine::Image>() : nullptr; }
}  // namespace

void UI_TalentBox::AwakeSetMe() {
  auto* times = Times();
  if (myTypeID == "freeQ1") {
    if (times)
      if (auto* t = times->Find("normalTalentBox_LastTime")) saveLastGetTime = *t;
    b_iAmTimeBox = true;
    // The wait is 65 seconds longer than the constant: 900 + 65 = 965 here, and 43200 + 65 = 43265
    // for "freeQ3".
    saveMaxTime = _normalMaxTime + 65;
    _maxTime = static_cast<float>(saveMaxTime);
    _freeCount = times ? Short(times->Find("freeCount")) : 0;
  } else if (myTypeID == "freeQ3") {
    if (times)
      if (auto* t = times->Find("goodTalentBox_LastTime")) saveLastGetTime = *t;
    b_iAmTimeBox = true;
    saveMaxTime = _goodMaxTime + 65;
    _maxTime = static_cast<float>(saveMaxTime);
  } else {
    b_iAmTimeBox = false;
    _saveNeedItem = UI_TalentGacha::_needItemID;
  }
  _passTime = GetPassTime();
  std::string state = "countTime";
  if (!b_iAmTimeBox) {
    state = "normal";
  } else if (_freeCount > 3) {
    state = "lock";
  } else if (_passTime >= _maxTime) {
    state = "free";
    _passTime = 0;
    _maxTime = static_cast<float>(saveMaxTime);
  }
  SetStatus(state);
  // SetStatus refreshes the red dot only for "free". This later call clears redPointShow, which
  // starts as true, for a box that is still waiting, locked or paid.
  Invoke("CheckRedPoint", [this] { CheckRedPoint(); }, 0.5f);
}

// Seconds since the saved opening, less jetLagMinutes turned into seconds: a difference of 1000
// with 5 minutes gives 700. Without a saved time the result is 0, so the box starts with its full
// wait.
float UI_TalentBox::GetPassTime() const {
  if (!saveLastGetTime || !SaveManager::me) return 0;
  return static_cast<float>(SaveManager::me->GetDifferTimeSecond(*saveLastGetTime) -
                            static_cast<std::int64_t>(SaveManager::me->jetLagMinutes) * 60);
}

void UI_TalentBox::SetStatus(const std::string& state) {
  status = state;
  UIManager* hub = UIManager::uiManager;
  // Old listeners go first, so setting a state twice cannot make one press buy twice. "countTime"
  // and "lock" add none back, which leaves the button without an action.
  if (btn_buy) btn_buy->onClick.RemoveAllListeners();
  auto listen = [this] {
    engine::Ref<UI_TalentBox> self(this);
    if (btn_buy) btn_buy->onClick.AddListener([self] { if (self) self->BuyBox(); });
  };
  if (state == "countTime") {
    b_timeOver = false;
    if (tx_btn) tx_btn->color = engine::Color(UI_TalentGacha::color_gray);
    if (hub) hub->SetImageGray(ButtonImage(btn_buy.get()), true);
  } else if (state == "free") {
    listen();
    lockMe = false;
    // Must be set before CheckRedPoint below, which derives redPointShow from it. It also stops
    // the counting, because B_CanCountTime turns false.
    b_timeOver = true;
    if (tx_detail) {
      tx_detail->SetText(LG::St("L_free"));
      if (tx_btn) tx_btn->color = engine::Color(kFreeCaption);
    }
    if (hub) hub->SetImageGray(ButtonImage(btn_buy.get()), false);
    CheckRedPoint();
  } else if (state == "lock") {
    if (tx_detail) {
      tx_detail->SetText(LG::St("L_todayismax"));
      if (tx_btn) tx_btn->color = engine::Color(UI_TalentGacha::color_gray);
    }
    if (hub) hub->SetImageGray(ButtonImage(btn_buy.get()), true);
    // Stops Update from counting. This branch leaves b_timeOver as it was, so a caller that locks
    // a ready box has to clear it.
    lockMe = true;
  } else {
    listen();
  }
}

// Rewrites the remaining time about once a second, and only while the store is open. _coutTime is
// the time since the last rewrite, not the countdown itself.
void UI_TalentBox::ShowTimeCountUpdate() {
  if (!UI_Store::Opening) return;
  _coutTime += engine::Time::deltaTime();
  if (_coutTime > 1.0f) {
    _coutTime = 0;
    if (tx_detail) tx_detail->SetText(UIManager::GetRealTime(_maxTime - _passTime));
  }
}

void UI_TalentBox::Update() {
  if (!B_CanCountTime()) return;
  ShowTimeCountUpdate();
  _passTime += engine::Time::deltaTime();
  // Time runs on while the store is closed, but the change of state waits until it is open. A wait
  // that ended meanwhile is picked up by the next Update with the store open.
  if (_passTime > _maxTime && UI_Store::Opening) {
    engine::Debug::Log("时间到了,更新宝箱！");
    if (_freeCount > 3 && myTypeID == "freeQ1") {
      SetStatus("lock");
    } else {
      SetStatus("free");
      // SetStatus("countTime") does not reset the clock, so it is set back here. After the box is
      // opened the next countdown then starts from 0.
      _passTime = 0;
      _maxTime = static_cast<float>(saveMaxTime);
    }
  }
}

void UI_TalentBox::CheckRedPoint() {
  if (redpoint) redpoint->SetActive(false);
  // The ready state leaves this class through redPointShow, so it is set before the store is asked
  // to check its own dot.
  redPointShow = (myTypeID == "freeQ1" || myTypeID == "freeQ3") && b_timeOver;
  if (UI_Store::me) UI_Store::me->CheckRedPoint();
}

void UI_TalentBox::BuyBox() {
  // One box request at a time: a press while one is out would buy again.
  if (requestOut_) return;
  SaveManager* s = SaveManager::me;
  if (!b_iAmTimeBox) {
    const int* held = s ? s->dic_HaveItems.Find(_saveNeedItem) : nullptr;
    // An item missing from the dictionary counts as 0 held. With _myCount 10 the player needs 100
    // tickets; with fewer, the store is sent to its ticket line and nothing is requested.
    if ((held ? *held : 0) < _myCount * kTicketsPerBox) {
      if (UI_Store::me) UI_Store::me->BtnSearchAndOpenStoreHead(kTicketStoreLine);
      if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_needitemno"), 0);
      return;
    }
  } else if (!b_timeOver) {
    return;
  }
  if (PlayFabManager::me) PlayFabManager::me->talentBoxIsGetOver = false;
  if (UI_ShowGetTalent::Action_CallShowMe) UI_ShowGetTalent::Action_CallShowMe(_myCount);
  // One id per accepted press. Resends go through Send again without renewing it, so repeated
  // attempts at one purchase carry the same id.
  requestId_ = platform::backend::BackendClient::NewRequestId();
  Cloud_BuyTalentBox();
}

void UI_TalentBox::Cloud_BuyTalentBox() {
  requestOut_ = true;
  Send();
}

// requestOut_ stays true between attempts, so BuyBox keeps refusing presses while the resends run.
void UI_TalentBox::ReSave_Cloud_BuyTalentBox() {
  if (PlayFabManager::me) PlayFabManager::me->ReconnectAdd();
  Send();
}

void UI_TalentBox::Send() {
  // Both callbacks hold a Ref and test it, because the answer can arrive after this component is
  // gone.
  engine::Ref<UI_TalentBox> self(this);
  PlayFabManager::ExecuteCloudScript(
      "BuyTalentBox", {{"rc_typeID", myTypeID}, {"rc_count", std::to_string(_myCount)}},
      [self](const PlayFabManager::CloudResult& answer) {
        if (self) self->Cloud_BuyTalentBox_OverSet(answer);
      },
      [self](const PlayFabManager::BackendError&) {
        PlayFabManager* m = PlayFabManager::me;
        if (!self || !m) return;
        // The counter belongs to PlayFabManager, not to this box. At 3 the request is still sent
        // again; at 4 the box is released for a new press and the network error is shown.
        if (m->_networkReconnectCount > kResendLimit) {
          self->requestOut_ = false;
          m->NetWorkErroPop();
          return;
        }
        engine::Debug::Log("链接失败！再次尝试" + std::to_string(m->_networkReconnectCount));
        self->ReSave_Cloud_BuyTalentBox();
      },
      requestId_);
}

void UI_TalentBox::Cloud_BuyTalentBox_OverSet(const PlayFabManager::CloudResult& answer) {
  // Released before the answer is examined, so the early returns below also leave the box ready
  // for another press.
  requestOut_ = false;
  if (PlayFabManager::me) {
    PlayFabManager::me->talentBoxIsGetOver = true;
    PlayFabManager::me->ReconnectReBack();
  }
  // Closes the waiting popup and the reveal. Its callers return right after it, so the timer, free
  // count and tickets keep their values.
  auto fail = [](const std::string& line) {
    if (UIManager::uiManager && UI_PopCom::me) UIManager::uiManager->SetClosePannel(UI_PopCom::me->gameObject());
    if (UI_ShowGetTalent::Action_CloseBtnInvoke) UI_ShowGetTalent::Action_CloseBtnInvoke();
    engine::Debug::Log(line);
  };
  if (rd::IsEmpty(answer)) {
    fail("失败：返回为null");
    return;
  }
  PlayFabManager::Hashtable parsed;
  std::vector<int> lines;
  // The whole list is read into a local vector before anything is granted. One entry that is
  // missing, not a number or negative rejects the full answer, so no part of a draw is handed out.
  try {
    parsed = PlayFabManager::jsonStringToHashtable(answer);
    const PlayFabManager::Json* arr = rd::Member(parsed, "talentArry");
    if (!arr || !arr->is_array()) throw platform::backend::MalformedAnswer("talentArry");
    for (const auto& e : *arr) {
      const PlayFabManager::Json* key = e.is_object() ? rd::Member(e, "talentKey") : nullptr;
      const auto line = key ? rd::Int16(*key) : std::nullopt;
      if (!line || *line < 0) throw platform::backend::MalformedAnswer("talentKey");
      lines.push_back(*line);
    }
  } catch (const std::exception& e) {
    fail(std::string("天赋宝箱回答无法读取: ") + e.what());
    return;
  }
  lastDrawn = lines;
  if (UI_ShowGetTalent::Action_ShowGetOver) {
    UI_ShowGetTalent::Action_ShowGetOver(lines, false);
  } else {
    // Without the reveal the books are still the player's.
    for (int line : lines) UI_Talent::AddTalentBook(line);
  }
  SetRemainCount();
  BaoDiRefresh(parsed);
  SaveManager* s = SaveManager::me;
  if (s) {
    // Uses the same product that BuyBox checked, _myCount * kTicketsPerBox, and is reached only
    // after a readable answer.
    if (!b_iAmTimeBox) s->SetItemToLocal(_saveNeedItem, _myCount * kTicketsPerBox, false, false);
    s->SaveUseLocalCount("openBoxCount", _myCount);
  }
  // SetStatus("countTime") and "lock" do not refresh the dot, so it is done here once b_timeOver
  // has changed.
  CheckRedPoint();
}

// Counts the opening and starts the next wait. For "freeQ1" the count goes up: openings 1 to 3
// restart the timer, and the fourth makes it 4 and locks the box without saving a new time. A
// ticket box has nothing to update.
void UI_TalentBox::SetRemainCount() {
  auto* times = Times();
  std::string key;
  if (myTypeID == "freeQ1") {
    _freeCount += 1;
    if (times) (*times)["freeCount"] = std::to_string(_freeCount);
    if (_freeCount > 3) {
      SetStatus("lock");
      // The lock state does not touch this flag. Left true, it would keep redPointShow on for a
      // box that cannot be opened.
      b_timeOver = false;
      return;
    }
    key = "normalTalentBox_LastTime";
  } else if (myTypeID == "freeQ3") {
    key = "goodTalentBox_LastTime";
  } else {
    return;
  }
  SetStatus("countTime");
  if (times && SaveManager::me) (*times)[key] = SaveManager::me->GetNowJetTime();
}

// Copies the pity values of the answer into the saved data. "freeQ1" takes no part in them.
void UI_TalentBox::BaoDiRefresh(const PlayFabManager::Hashtable& answer) {
  if (myTypeID == "freeQ1") return;
  auto* times = Times();
  const PlayFabManager::Json* timeJson = answer.is_object() ? rd::Member(answer, "timeJson") : nullptr;
  const PlayFabManager::Json* tx = timeJson && timeJson->is_object() ? rd::Member(*timeJson, "TXTalentBox") : nullptr;
  if (tx && tx->is_object() && times) {
    const std::pair<const char*, const char*> pairs[] = {{"TXTalentBox_BaoDiCountQ4", "baodiCount"},
                                                         {"TXTalentBox_BaoDiGetQ4", "baodiGet"},
                                                         {"TXTalentBox_BaoDiCountQ3", "baodiCountQ3"}};
    for (const auto& [key, field] : pairs) {
      const PlayFabManager::Json* v = rd::Member(*tx, field);
      const auto text = v ? rd::Text(*v) : std::nullopt;
      // Overwrites only keys that are already saved; a value that is absent or unreadable leaves
      // the old one in place.
      if (text && times->Find(key)) (*times)[key] = *text;
    }
  }
  // Comes last because the display reads its numbers back from the dictionary.
  if (UI_TalentGacha::me) UI_TalentGacha::me->ResetBaoDiShow();
}
