/*
 * Runs a timed battle bonus bought with cards of three qualities. The stored quality and seconds
 * in SaveManager's dic_saveTime_data steer it: ResetMe reads them and switches the effects on or
 * off. Using a card rewrites them locally at once and raises _selectUseCount; closing the panel
 * reports that count, and the server's answer then overwrites the stored values and runs ResetMe
 * again. Update drives the one-second countdown, and b_serverUpDoing lets one add request run at a
 * time.
 */
#include "levels/UI_AutoBattle.h"

#include <cstdlib>

#include "battle/flow/GameManager.h"
#include "battle/hud/SkillButton.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "store/UI_Store.h"
#include "store/UI_StoreHead.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {
constexpr int kStoreLines[3] = {0, 4, 2};
const engine::Color kNameColours[3] = {engine::Color::white(), engine::Color(255 / 255.f, 202 / 255.f, 133 / 255.f),
                                       engine::Color(255 / 255.f, 147 / 255.f, 114 / 255.f)};

// Turns any foreign number into 0, so the result can index the three-entry tables: 2 stays 2, 7
// becomes 0.
int CardQuality(int q) { return q == 1 || q == 2 ? q : 0; }

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

// These ids are keys of dic_HaveItems and repeat kCards, so both must change together.
int UI_AutoBattle::_QualityMathItemLine(int quality) { return quality == 0 ? 5 : quality == 1 ? 6 : 8; }

// Two cards of quality 1 give 2 x 1200 = 2400 seconds. Any quality other than 1 or 2 counts 600 a
// card.
int UI_AutoBattle::_QualityGiveSecond(int quality, int count) {
  return count * (quality == 1 ? 1200 : quality == 2 ? 1800 : 600);
}

// With checkO1 this splits a value into its digits: 45 gives "4" and "5", 7 gives "0" and "7".
std::string UI_AutoBattle::checkOO(int v) { return v < 10 ? "0" : std::to_string(v).substr(0, 1); }
std::string UI_AutoBattle::checkO1(int v) { return v < 10 ? std::to_string(v) : std::to_string(v).substr(1, 1); }

void UI_AutoBattle::Awake() { me = this; }

void UI_AutoBattle::OnDestroy() {
  // Cleared only while it still points here, so a newer instance that has taken over the pointer
  // keeps it.
  if (me == this) me = nullptr;
}

void UI_AutoBattle::Start() {
  engine::Ref<UI_AutoBattle> self(this);
  if (btn_use) btn_use->onClick.AddListener([self] {
    if (self) self->BtnUse();
  });
  if (btn_add) btn_add->onClick.AddListener([self] {
    if (self) self->BtnAddItem();
  });
  StartCoroutine(ResetMeIE());
}

void UI_AutoBattle::Update() {
  // Unscaled time keeps the paid seconds real: the faster game speed that a card brings does not
  // use it up sooner.
  if (b_isDoing) TimeCountUpdate(engine::Time::unscaledDeltaTime());
}

// ResetMe changes the game speed through GameManager and skips that step when there is none, so
// the stored state is applied only after the battle is initialised.
engine::Routine UI_AutoBattle::ResetMeIE() {
  while (!GameManager::gameManager || !GameManager::b_init) co_await engine::NextFrame();
  RefreshCount();
  ResetMe();
  b_resetOver = true;
}

// Reads the live count on each call; a missing SaveManager or entry counts as 0.
int UI_AutoBattle::Held(int quality) const {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(_QualityMathItemLine(quality)) : nullptr;
  return n ? *n : 0;
}

void UI_AutoBattle::RefreshCount() {
  _q0_count = Held(0);
  _q1_count = Held(1);
  _q2_count = Held(2);
  if (tx_q0_count) tx_q0_count->SetText("x" + std::to_string(_q0_count));
  if (tx_q1_count) tx_q1_count->SetText("x" + std::to_string(_q1_count));
  if (tx_q2_count) tx_q2_count->SetText("x" + std::to_string(_q2_count));
  if (tx_autoCount) tx_autoCount->SetText(std::to_string(_q0_count + _q1_count + _q2_count));
}

void UI_AutoBattle::BtnOpenSet() {
  // Covers a report that is still running, because its answer sets _selectUseCount back to 0.
  if (b_serverUpDoing) StartCoroutine(ShowOpenWaitIE());
  if (UIManager::uiManager && pannel) UIManager::uiManager->SetOpenPannel_LastSibling_ShowBlur(pannel.get());
  else Show(pannel, true);
  RefreshCount();
  // Selecting the current quality again brings the marker and the use button in line with the
  // cards now held.
  BtnPageSet(_selectQuality);
}

engine::Routine UI_AutoBattle::ShowOpenWaitIE() {
  UIManager::openWait = true;
  while (b_serverUpDoing) co_await engine::NextFrame();
  UIManager::openWait = false;
}

void UI_AutoBattle::BtnPageSet(int quality) {
  _selectQuality = CardQuality(quality);
  SelectShow();
}

void UI_AutoBattle::SelectShow() {
  // The order follows the quality numbers, so _selectQuality must stay within 0 to 2; CardQuality
  // sees to that in BtnPageSet and ResetMe.
  const engine::Ref<engine::GameObject>* boxes[3] = {&box_q0, &box_q1, &box_q2};
  if (selectBox && *boxes[_selectQuality]) {
    // One marker serves all three boxes: it moves under the chosen one and becomes its second
    // child.
    selectBox->transform()->SetParent((*boxes[_selectQuality])->transform(), false);
    selectBox->transform()->SetSiblingIndex(1);
  }
  if (btn_use) {
    const bool any = Held(_selectQuality) > 0;
    btn_use->SetInteractable(any);
    if (auto* image = btn_use->GetComponent<engine::Image>(); image && UIManager::uiManager)
      UIManager::uiManager->SetImageGray(image, !any);
  }
}

void UI_AutoBattle::BtnCloseSet() {
  if (UIManager::uiManager && pannel) {
    UIManager::uiManager->SetClosePannel(pannel.get());
    UIManager::uiManager->ClearBlur();
  } else {
    Show(pannel, false);
  }
  // Uses are reported in one batch: three presses of the use button lead to a single request with
  // a count of 3, and closing without a use sends nothing.
  if (_selectUseCount > 0) Server_AutoBattleTimeAdd();
}

// Every change of quality or time goes through the stored values and then through here. A key that
// is not stored leaves its field as it was.
void UI_AutoBattle::ResetMe() {
  SaveManager* s = SaveManager::me;
  if (s) {
    if (const std::string* q = s->dic_saveTime_data.Find(keyUsingQuality)) {
      const int v = CardQuality(std::atoi(q->c_str()));
      // The selection follows the running quality too, because SetStatus_ON and RefreshTextColor
      // take speed, attack bonus, name and colour from _selectQuality.
      _selectQuality = _doingQuality = v;
    }
    if (const std::string* r = s->dic_saveTime_data.Find(keyRemainTime)) _remainSecond = std::atoi(r->c_str());
  }
  if (_remainSecond <= 0) SetStatus_OFF();
  else SetStatus_ON();
  RefreshTextColor();
  // The part of a second gathered so far is dropped, so the countdown starts on a full second.
  _coutTime = 0;
}

void UI_AutoBattle::RefreshTextColor() {
  const engine::Color c = kNameColours[CardQuality(_selectQuality)];
  if (tx_useingAutoName) {
    tx_useingAutoName->SetText(LG::St("L_autobattle_q" + std::to_string(_selectQuality)));
    tx_useingAutoName->color = c;
  }
  if (btn_outAutoBattle)
    if (engine::Transform* t = btn_outAutoBattle->transform()->Find("tx_title"))
      if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->color = c;
}

// Runs at every ResetMe that finds time left, also when a card is added to a running one, so each
// step here must bear being repeated.
void UI_AutoBattle::SetStatus_ON() {
  Show(obj_titleRemainTime, true);
  Show(obj_outRemainTime, true);
  SetRealTime(_remainSecond);
  if (btn_outAutoBattle)
    if (engine::Transform* light = btn_outAutoBattle->transform()->Find("im_light")) light->gameObject()->SetActive(true);
  SaveManager::b_AutoBattle = true;
  b_isDoing = true;
  StartCoroutine(AutoBattleUseSkillON_OFFIE(true));
  // Quality 0 passes a speed step of 0.5, the other two 1.0; the attack value on the next line
  // separates all three: 0.01, 0.05 and 0.15.
  if (GameManager::gameManager) GameManager::gameManager->UpGameSpeed(_selectQuality == 1 || _selectQuality == 2 ? 1.0f : 0.5f);
  GameManager::_frmAutoBattleAtkUp = _selectQuality == 2 ? 0.15f : _selectQuality == 1 ? 0.05f : 0.01f;
  Show(obj_outRed, false);
}

// Mirrors SetStatus_ON step by step; an effect added there needs its reversal here.
void UI_AutoBattle::SetStatus_OFF() {
  Show(obj_titleRemainTime, false);
  Show(obj_outRemainTime, false);
  if (btn_outAutoBattle)
    if (engine::Transform* light = btn_outAutoBattle->transform()->Find("im_light")) light->gameObject()->SetActive(false);
  SaveManager::b_AutoBattle = false;
  b_isDoing = false;
  StartCoroutine(AutoBattleUseSkillON_OFFIE(false));
  if (GameManager::gameManager) GameManager::gameManager->RebackGameSpeed();
  GameManager::_frmAutoBattleAtkUp = 0;
  Show(obj_outRed, true);
}

// Can be started before the battle exists, so it waits, and reads the manager pointer only
// afterwards. Just the first skill button is switched.
engine::Routine UI_AutoBattle::AutoBattleUseSkillON_OFFIE(bool on) {
  while (!GameManager::gameManager || !GameManager::b_init) co_await engine::NextFrame();
  GameManager* gm = GameManager::gameManager;
  if (!gm->skillButtons.empty() && gm->skillButtons.front()) gm->skillButtons.front()->AutoSkill_JiguanQiang(on);
}

// Gathers frame times until a full second is reached. A call charges at most one second, however
// long the frame was: a frame of 5 seconds costs 1.
void UI_AutoBattle::TimeCountUpdate(float unscaledDelta) {
  _coutTime += unscaledDelta;
  if (_coutTime < 1.0f) return;
  _coutTime = 0;
  SaveManager* s = SaveManager::me;
  // In other level modes the second passes without being charged to the card or counted towards
  // the next report.
  if (!s || (s->levelMode != LevelMode::XunHuan && s->levelMode != LevelMode::BossFight)) return;
  _coutTimeServer += 1;
  _remainSecond -= 1;
  SetRealTime(_remainSecond);
  // During the countdown the current value lives in _remainSecond alone. The store is written when
  // it reaches zero, so that the next ResetMe finds the card spent.
  if (_remainSecond <= 0) {
    _remainSecond = 0;
    b_isDoing = false;
    s->dic_saveTime_data[keyRemainTime] = "0";
    SetStatus_OFF();
  }
  // Counts charged seconds only and is not reset when a card ends: 100 seconds left over from one
  // card bring the next card's first report forward to its 200th second.
  if (_coutTimeServer >= kReportSeconds) {
    _coutTimeServer = 0;
    Server_AutoBattleUpdate();
  }
}

// 3725 seconds are 1 h 2 min 5 s and become the digits 0 1 0 2 0 5, one for each text. Negative
// input shows as zero.
void UI_AutoBattle::SetRealTime(int seconds) {
  const int s = seconds < 0 ? 0 : seconds;
  const int h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
  if (timeList.empty()) timeList.assign(6, "0");
  timeList = {checkOO(h), checkO1(h), checkOO(m), checkO1(m), checkOO(sec), checkO1(sec)};
  ShowTimeText();
}

void UI_AutoBattle::ShowTimeText() {
  for (std::size_t i = 0; i < timeList.size() && i < 6; ++i) {
    if (tx_titleRemainTime[i]) tx_titleRemainTime[i]->SetText(timeList[i]);
    if (tx_outRemainTime[i]) tx_outRemainTime[i]->SetText(timeList[i]);
  }
}

// A card of the running quality, or any card when no time is left, adds to the remaining time: 500
// seconds plus one card of quality 1 make 1700. A different quality would replace the running one,
// so the player is asked first.
void UI_AutoBattle::BtnUse() {
  if (_selectQuality == _doingQuality || _remainSecond <= 0) {
    // With no card held, the press leads to the store instead.
    if (Held(_selectQuality) <= 0) {
      BtnAddItem();
      return;
    }
    _selectUseCount += 1;
    UseOneCard(_remainSecond + _QualityGiveSecond(_selectQuality, 1));
    return;
  }
  if (!UI_PopCom::me) return;
  engine::Ref<UI_AutoBattle> self(this);
  UI_PopCom::me->CallPopComAction("其他自动战斗卡正在使用中，是否覆盖原有效果和时间？", LG::St("L_queding"), std::nullopt,
                                  [self] {
                                    if (self) self->ReplaceUse();
                                  },
                                  std::nullopt, false);
}

// The order matters: ResetMe reads back the quality and seconds written just before, and
// RefreshCount needs the item change to be done.
void UI_AutoBattle::UseOneCard(int seconds) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  s->dic_saveTime_data[keyUsingQuality] = std::to_string(_selectQuality);
  s->dic_saveTime_data[keyRemainTime] = std::to_string(seconds);
  s->SetItemToLocal(_QualityMathItemLine(_selectQuality), 1, false, false);
  ResetMe();
  RefreshCount();
  ShowActionAndAudio();
}

// Uses of the running quality not yet reported are sent first, under the waiting
// mask; the replacement follows their answer so the server spends them too.
void UI_AutoBattle::ReplaceUse() {
  const int target = _selectQuality;
  if (_selectUseCount > 0) {
    // Kept apart from _selectQuality, which ResetMe overwrites when the answer arrives.
    pendingReplaceQuality_ = target;
    UIManager::openWait = true;
    Server_AutoBattleTimeAdd();
    return;
  }
  // Checked here as well, since this also runs after the popup or a server answer, without passing
  // BtnUse's count check.
  if (Held(target) <= 0) return;
  _selectUseCount = 1;
  _doingQuality = target;
  // The time left from the old quality is not carried over: quality 2 starts at 1800 whatever
  // remained.
  UseOneCard(_QualityGiveSecond(target, 1));
}

void UI_AutoBattle::BtnAddItem() { AddItemToClickStoreHead(); }

// Finds the store slot for the selected quality and invokes its buy button, so the purchase runs
// through the store's own click handler. Without a matching slot nothing happens.
void UI_AutoBattle::AddItemToClickStoreHead() {
  if (!UI_Store::me || !UI_Store::me->gridDiamond) return;
  engine::Transform* grid = UI_Store::me->gridDiamond.get();
  for (int i = 0; i < grid->childCount(); ++i) {
    engine::Transform* slot = grid->GetChild(i);
    auto* head = slot->gameObject()->GetComponent<UI_StoreHead>();
    if (!head || head->_storItLine != kStoreLines[_selectQuality]) continue;
    if (engine::Transform* buy = slot->Find("btn_buy"))
      if (auto* b = buy->gameObject()->GetComponent<engine::Button>()) b->onClick.Invoke();
    return;
  }
}

void UI_AutoBattle::ShowActionAndAudio() {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(15);
  if (obj_titleRemainTime) UIManager::TweenAnimActive(obj_titleRemainTime->transform());
}

void UI_AutoBattle::Server_AutoBattleTimeAdd() {
  // A second call is dropped, not queued; _selectUseCount keeps its value.
  if (b_serverUpDoing) {
    engine::Debug::Log("已有进行中的，网络可能异常");
    return;
  }
  if (!PlayFabManager::me) return;
  // Set only once PlayFabManager is known to exist; set earlier, the flag would stay up with no
  // request to clear it.
  b_serverUpDoing = true;
  engine::Ref<UI_AutoBattle> self(this);
  PlayFabManager::me->CallAgain(
      "AutoBattleAddTime",
      {{"rc_selectQuality", std::to_string(_doingQuality)}, {"rc_selectUseCount", std::to_string(_selectUseCount)}},
      [self](const PlayFabManager::CloudResult& r) {
        if (!self) return;
        self->b_serverUpDoing = false;
        self->Server_AutoBattleTimeAdd_OverSet(r);
      },
      [] { engine::Debug::Log("AutoBattleAddTime error，重试"); });
}

void UI_AutoBattle::Server_AutoBattleTimeAdd_OverSet(const PlayFabManager::CloudResult& obj) {
  PlayFabManager::Json table;
  try {
    // A parse failure leaves table without members, so it ends in the same exit as an answer that
    // lacks a value.
    table = PlayFabManager::jsonStringToHashtable(obj);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("自动战斗回答无法读取：") + e.what());
  }
  namespace rd = platform::backend::read;
  const PlayFabManager::Json* q = table.is_object() ? rd::Member(table, "usingQuality") : nullptr;
  const PlayFabManager::Json* r = table.is_object() ? rd::Member(table, "remainSecond") : nullptr;
  const auto quality = q ? rd::Int32(*q) : std::nullopt;
  const auto remain = r ? rd::Int32(*r) : std::nullopt;
  // Taken and cleared before the early return, so an unreadable answer cancels the waiting
  // replacement and still lifts the mask.
  const int replace = pendingReplaceQuality_;
  pendingReplaceQuality_ = -1;
  if (replace >= 0) UIManager::openWait = false;
  if (!quality || !remain) {
    // Nothing applied: the pending uses stay for the next close.
    engine::Debug::Log("obj == null");
    return;
  }
  // The error flag is only logged; the quality and seconds in the same answer are applied all the
  // same.
  if (const PlayFabManager::Json* e = rd::Member(table, "error"); e && rd::Bool(*e).value_or(false))
    engine::Debug::Log("返回False,道具消耗不正常");
  // Must be 0 before ReplaceUse below, which would otherwise send another report instead of using
  // the card.
  _selectUseCount = 0;
  if (SaveManager* s = SaveManager::me) {
    s->dic_saveTime_data[keyUsingQuality] = std::to_string(*quality);
    s->dic_saveTime_data[keyRemainTime] = std::to_string(*remain);
  }
  ResetMe();
  if (replace >= 0) {
    // ResetMe has just set the selection to the server's quality, so the wanted one is put back
    // for UseOneCard.
    _selectQuality = replace;
    ReplaceUse();
  }
}

// Sends no seconds, and success changes nothing here. On failure AutoBattleAddTime is called, even
// with 0 uses, because its answer brings back the server's quality and seconds.
void UI_AutoBattle::Server_AutoBattleUpdate() {
  engine::Ref<UI_AutoBattle> self(this);
  PlayFabManager::ExecuteCloudScript(
      "AutoBattleTimeUpdate", {{"rc_set", "go"}},
      [](const PlayFabManager::CloudResult&) { engine::Debug::Log("同步[自动战斗时间消耗]成功！"); },
      [self](const platform::backend::BackendError&) {
        if (self) self->Server_AutoBattleTimeAdd();
      });
}
