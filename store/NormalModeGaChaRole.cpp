/*
 * Carries a summon from the button press to the roster. Cloud_GachaRole notes the cost, opens the
 * waiting panel and sends the request at once or after a throttle delay; OverSet_Cloud_GachaRole
 * then reads either a list of drawn heroes or three lists to pick from. The reveal panel calls
 * back here when the player confirms a card or picks a box. Two pieces of state keep the books:
 * the noted cost is given back if the draw fails, and notHandedOver_ lists drawn heroes that the
 * roster has not received yet.
 */
#include "store/NormalModeGaChaRole.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "heroes/UI_ChBag.h"
#include "platform/backend/AnswerReaders.h"
#include "social/UI_Task.h"
#include "store/NormalModeGaChaChoice.h"
#include "ui/GoldActionManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

namespace read = platform::backend::read;
using Json = PlayFabManager::Json;

// The top of a signed 16-bit number. It bounds hero keys, the stored count of free draws and the
// points of an answer.
constexpr int kLargestKey = 32767;

// An array of hero keys; nullopt when it is not one.
std::optional<std::vector<int>> ReadKeys(const Json* v) {
  if (!v || !v->is_array()) return std::nullopt;
  std::vector<int> out;
  for (const Json& e : *v) {
    const auto k = NormalModeGaChaRole::ReadKey(e);
    // One unreadable element rejects the whole list. An empty array still gives an empty list, so
    // callers test for that themselves.
    if (!k) return std::nullopt;
    out.push_back(*k);
  }
  return out;
}

}  // namespace

std::optional<int> NormalModeGaChaRole::ReadKey(const Json& v) {
  const auto n = read::Int64(v);
  // Key 0 is valid here, while -1 and 32768 are both refused. The check comes before the cast, so
  // the narrowing cannot change the value.
  if (!n || *n < 0 || *n > kLargestKey) return std::nullopt;
  return static_cast<int>(*n);
}

void NormalModeGaChaRole::Awake() {
  me = this;
  // The list is padded to three entries before it is indexed: [0] holds the points of pool 1, [1]
  // those of pool 2 and [2] the tavern draw count.
  if (SaveManager* s = SaveManager::me) {
    while (s->list_GachaPointDetail.size() < 3) s->list_GachaPointDetail.push_back(0);
    _nowPointType1 = s->list_GachaPointDetail[0];
    _nowPointType2 = s->list_GachaPointDetail[1];
  }
}

void NormalModeGaChaRole::Start() {
  ResetShowPointSlider(0);
  if (!btn_gacha) btn_gacha = GetComponent<engine::Button>();
  if (!btn_gacha) return;
  engine::Ref<NormalModeGaChaRole> self(this);
  btn_gacha->onClick.AddListener([self] {
    if (self) self->CheckGoldAndGoGaCha();
  });
}

void NormalModeGaChaRole::OnDestroy() {
  if (me == this) me = nullptr;
}

void NormalModeGaChaRole::Update() {
  // With both counters at zero there is nothing to clear, so the timer does not run.
  if (_heapGacha <= 0 && _heapGachaMore < 1) return;
  if (normalModeGaChaChoice && normalModeGaChaChoice->b_iAmOpen) return;
  // The limit of 6 is reached after 13.8 summed seconds of deltaTime, which is 6 real seconds
  // while the game runs at scale 2.3.
  _time += engine::Time::deltaTime() * kPerScaledSecond;
  if (_time > kThrottleClearSeconds) {
    _heapGacha = 0;
    _heapGachaMore = 0;
    _time = 0;
  }
}

void NormalModeGaChaRole::CheckGoldAndGoGaCha() {
  // Type -1 marks a free draw. It skips the summon screen and has no cost to give back.
  if (B_CanFree()) Cloud_GachaRole(-1, "false");
  else if (normalModeGaChaChoice) normalModeGaChaChoice->BtnOpenSet();
  if (UI_Task::me) UI_Task::me->CheckTaskUpDoing();
}

bool NormalModeGaChaRole::B_CanFree() const {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dic_saveTime_data.ContainsKey(kFreeKey)) return true;
  const auto n = read::Int64(Json(s->dic_saveTime_data[kFreeKey]));
  // A stored text counts as a free draw when it reads as 1 to 32767; "0" or unreadable text does
  // not.
  return n && *n > 0 && *n <= kLargestKey;
}

void NormalModeGaChaRole::MinusFreeRemain() {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  if (!s->dic_saveTime_data.ContainsKey(kFreeKey)) {
    // A missing entry means the free draws are untouched, and the draw just made leaves two. The
    // entry then goes from "2" to "1" to "0", which makes three free draws in all.
    s->dic_saveTime_data[kFreeKey] = "2";
    return;
  }
  const auto n = read::Int64(Json(s->dic_saveTime_data[kFreeKey]));
  // Unreadable text is treated as 1 and so becomes "0". The lower bound keeps a stored 0 from
  // turning negative.
  s->dic_saveTime_data[kFreeKey] = std::to_string(std::max<std::int64_t>(0, n.value_or(1) - 1));
}

bool NormalModeGaChaRole::B_IsTenGacha(int _selectType) {
  switch (_selectType) {
    // Type 0 serves both draw sizes, so the chosen cost tells them apart.
    case 0: return NormalModeGaChaChoice::me && NormalModeGaChaChoice::me->_selectNeedCount == 100;
    case 2:
    case 4: return true;
    default: return false;
  }
}

void NormalModeGaChaRole::Cloud_GachaRole(int _selectType, const std::string& luckyTime) {
  UIManager* ui = UIManager::uiManager;
  if (_selectType == -1 && ui && normalModeGaChaShowCard) ui->ShowBlur(normalModeGaChaShowCard->gameObject());
  if (ui) ui->UITimeScale();
  // Cleared first, so a free draw that fails does not give back the cost of an earlier one.
  costItem_ = 0;
  costCount_ = 0;
  if (_selectType >= 0 && normalModeGaChaChoice) {
    costItem_ = normalModeGaChaChoice->_selectNeedItem;
    costCount_ = normalModeGaChaChoice->_selectNeedCount;
  }
  if (normalModeGaChaShowCard) {
    // The panel opens in its waiting state before any answer exists, and its close button is
    // hidden for that time.
    normalModeGaChaShowCard->Show_Idle(false, B_IsTenGacha(_selectType));
    if (normalModeGaChaShowCard->btn_close) normalModeGaChaShowCard->btn_close->gameObject()->SetActive(false);
  }
  // Without a timer reset in between, draws 1 to 4 go out at once, 5 waits, 6 to 9 go at once, 10
  // waits, 11 goes at once and 12 waits, because _heapGachaMore has then reached 11. That last
  // case leaves _heapGacha as it is.
  if (_heapGachaMore > kRunDraws) {
    _heapGachaMore = 0;
    StartCoroutine(PlayFab_GaChaRoleIE(_selectType, luckyTime, kDelayedDrawSeconds));
  } else if (_heapGacha < kQuickDraws) {
    ++_heapGacha;
    ++_heapGachaMore;
    PlayFab_GaChaRole(_selectType, luckyTime);
  } else {
    _heapGacha = 0;
    ++_heapGachaMore;
    StartCoroutine(PlayFab_GaChaRoleIE(_selectType, luckyTime, kDelayedDrawSeconds));
  }
}

// luckyTime is taken by value because the routine goes on after its caller's string may be gone.
// With a delay of 4 the wait display is on for the last 3 seconds.
engine::Routine NormalModeGaChaRole::PlayFab_GaChaRoleIE(int _selectType, std::string luckyTime, float _delay) {
  co_await engine::WaitForSeconds(1.0f);
  UIManager::openWait = true;
  co_await engine::WaitForSeconds(_delay - 1.0f);
  UIManager::openWait = false;
  PlayFab_GaChaRole(_selectType, luckyTime);
}

void NormalModeGaChaRole::PlayFab_GaChaRole(int _selectType, const std::string& luckyTime) {
  PlayFabManager* p = PlayFabManager::me;
  if (!p) {
    DrawFailed("没有后端对象");
    return;
  }
  const int count = normalModeGaChaChoice ? normalModeGaChaChoice->_selectNeedCount : 0;
  const int layer = SaveManager::me ? SaveManager::me->GetNowXHMyMaxLayer() : 0;
  engine::Ref<NormalModeGaChaRole> self(this);
  // Resent after each error under one request id, so a lost answer is charged once.
  p->CallAgain(
      "GaChaRole",
      Json{{"rc_type", std::to_string(_selectType)}, {"rc_luck", luckyTime}, {"rc_count", count}, {"rc_maxLayer", layer}},
      [self, _selectType](const PlayFabManager::CloudResult& re) {
        if (self) self->OverSet_Cloud_GachaRole(re, _selectType);
      },
      {}, {},
      [self] {
        if (self) self->DrawFailed("GaChaRole 被服务拒绝");
      });
}

void NormalModeGaChaRole::DrawFailed(const std::string& why) {
  engine::Debug::LogWarning("召唤失败：" + why);
  // Free draws have a zero cost and skip this. The red dot is checked again because the returned
  // items can bring the tavern item back above 9.
  if (costItem_ > 0 && costCount_ > 0 && SaveManager::me) {
    SaveManager::me->SetItemToLocal(costItem_, costCount_, true, false);
    CheckRedPoint();
  }
  // Clearing the cost keeps a second failure from giving it back twice.
  costItem_ = 0;
  costCount_ = 0;
  UIManager::openWait = false;
  if (normalModeGaChaShowCard) normalModeGaChaShowCard->ClosePanel();
  if (normalModeGaChaChoice && normalModeGaChaChoice->movePannel) normalModeGaChaChoice->movePannel->SetActive(true);
  if (UIManager::uiManager) {
    // Pairs with the UITimeScale call made when the draw began.
    UIManager::uiManager->RebackTimeScale();
    UIManager::uiManager->CallPrompt(LG::St("L_tip_poserror"), 0);
  }
}

int NormalModeGaChaRole::ShownPage() const { return normalModeGaChaChoice ? normalModeGaChaChoice->_selectPos : 0; }

void NormalModeGaChaRole::OverSet_Cloud_GachaRole(const PlayFabManager::CloudResult& re, int _selectType) {
  Json answer;
  try {
    answer = PlayFabManager::jsonStringToHashtable(re);
  } catch (const platform::backend::MalformedAnswer&) {
    // A null value is no object, so a malformed answer ends in DrawFailed below.
    answer = Json();
  }
  const Json* lucky = answer.is_object() ? read::Member(answer, "luckyRole") : nullptr;
  std::optional<std::vector<int>> r1, r2, r3, roles;
  if (lucky && lucky->is_object()) {
    r1 = ReadKeys(read::Member(*lucky, "role1"));
    r2 = ReadKeys(read::Member(*lucky, "role2"));
    r3 = ReadKeys(read::Member(*lucky, "role3"));
    // From here r1 alone tells whether a complete offer arrived. If one of the three lists is
    // missing or empty, the draw fails even if the answer also holds a "role" list.
    if (!r1 || !r2 || !r3 || r1->empty() || r2->empty() || r3->empty()) r1.reset();
  } else if (answer.is_object()) {
    roles = ReadKeys(read::Member(answer, "role"));
    if (roles && roles->empty()) roles.reset();
  }
  if (!r1 && !roles) {
    DrawFailed("召唤结果无法读取");
    return;
  }
  // The answer is readable, so the cost is now spent and a later DrawFailed must not return it.
  costItem_ = 0;
  costCount_ = 0;
  // Must run before notHandedOver_ is replaced further down, or heroes still waiting from the last
  // draw would be lost.
  HandOverPending();
  if (_selectType == -1) MinusFreeRemain();
  list_TreeChKeys.clear();
  if (r1) {
    roleKeyList_1 = *r1;
    roleKeyList_2 = *r2;
    roleKeyList_3 = *r3;
    // The front of each list is the hero its box shows. None joins notHandedOver_, since the
    // pick's own answer decides which one is handed over. The keys must be set before Show_Card
    // reads them.
    list_TreeChKeys = {r1->front(), r2->front(), r3->front()};
    if (normalModeGaChaShowCard) normalModeGaChaShowCard->Show_Card(true);
    CheckRedPoint();
    return;
  }
  int point = 0;
  if (const Json* p = read::Member(answer, "point"))
    if (auto v = read::Int64(*p)) point = static_cast<int>(std::clamp<std::int64_t>(*v, -kLargestKey, kLargestKey));
  roleKeyList_1 = *roles;
  roleKeyList_2.clear();
  roleKeyList_3.clear();
  notHandedOver_ = *roles;
  // A free draw belongs to no pool: its point would land in whichever bar was shown last.
  if (_selectType != -1) SetPoint(point);
  else CheckRedPoint();
  const bool single = roles->size() == 1;
  list_TreeChKeys = *roles;
  if (normalModeGaChaShowCard) {
    if (single) normalModeGaChaShowCard->Show_Card(false);
    else normalModeGaChaShowCard->Show_Card_More();
  }
  // An answer with more than one hero is counted as ten draws.
  if (SaveManager::me) SaveManager::me->AddTaskMainAndSave(TaskType::buyRole, "0", single ? 1 : 10);
  if (normalModeGaChaChoice) normalModeGaChaChoice->AddAndShowPijiuLevelProgress(single);
  else if (SaveManager::me && SaveManager::me->list_GachaPointDetail.size() >= 3)
    SaveManager::me->list_GachaPointDetail[2] += single ? 1 : 10;
}

void NormalModeGaChaRole::SetPoint(int _point) {
  // The answer's figure replaces the old points and is not added to them. On page 1 a value of 60
  // is stored as 50 and -3 as 0.
  _point = std::max(0, _point);
  const int page = ShownPage();
  SaveManager* s = SaveManager::me;
  if (page == 2) {
    _nowPointType2 = std::min(_maxPointType2, _point);
    if (s && s->list_GachaPointDetail.size() >= 3) s->list_GachaPointDetail[1] = _nowPointType2;
  } else if (page == 1) {
    _nowPointType1 = std::min(_maxPointType1, _point);
    if (s && s->list_GachaPointDetail.size() >= 3) s->list_GachaPointDetail[0] = _nowPointType1;
  }
  ResetShowPointSlider(page);
  CheckRedPoint();
  if (normalModeGaChaChoice) normalModeGaChaChoice->SetSlider();
}

void NormalModeGaChaRole::ResetShowPointSlider(int _pos) {
  if (!normalModeGaChaChoice) return;
  // Any page other than 1 shows the figures of pool 2.
  const int now = _pos == 1 ? _nowPointType1 : _nowPointType2;
  const int max = _pos == 1 ? _maxPointType1 : _maxPointType2;
  if (normalModeGaChaChoice->slider_progress)
    normalModeGaChaChoice->slider_progress->SetValue(max > 0 ? static_cast<float>(now) / static_cast<float>(max) : 0);
  if (normalModeGaChaChoice->slider_text)
    normalModeGaChaChoice->slider_text->SetText(std::to_string(now) + "/" + std::to_string(max));
}

void NormalModeGaChaRole::CheckRedPoint() {
  if (!redPoint) return;
  SaveManager* s = SaveManager::me;
  const int held = s && s->dic_HaveItems.ContainsKey(kTavernItem) ? s->dic_HaveItems[kTavernItem] : 0;
  // The dot lights for a free draw or for at least 10 of the tavern item.
  redPoint->SetActive(B_CanFree() || held > 9);
}

int NormalModeGaChaRole::GachaLevel() {
  if (!SaveManager::me || SaveManager::me->list_GachaPointDetail.size() < 3) return 1;
  const int n = SaveManager::me->list_GachaPointDetail[2];
  // Level 1 covers counts 0 to 19, level 2 covers 20 to 69, level 3 covers 70 to 169, level 4
  // covers 170 to 469, and 470 starts level 5.
  return n >= 470 ? 5 : n >= 170 ? 4 : n >= 70 ? 3 : n < 20 ? 1 : 2;
}

// Confirms the single card in box 1. Both arguments are ignored; the hero comes from the front of
// roleKeyList_1.
void NormalModeGaChaRole::CreatRoleAndPlaceToBattle(int, const std::vector<int>*) {
  if (normalModeGaChaShowCard) normalModeGaChaShowCard->ClosePanel();
  if (normalModeGaChaChoice) {
    if (SaveManager::me && SaveManager::me->B_inNewGameGuideTime()) normalModeGaChaChoice->BtnCloseSet(true);
    else if (normalModeGaChaChoice->movePannel) normalModeGaChaChoice->movePannel->SetActive(true);
  }
  if (roleKeyList_1.empty()) return;
  GoldActionManager::Action_ShowOnlyOneCard(roleKeyList_1.front());
  CreatRoleAndAddPoint(roleKeyList_1);
}

void NormalModeGaChaRole::CreatRoleAndPlaceToBattle(int _child) {
  // The index is the reveal's running card number, so one past the list does nothing.
  if (_child >= 0 && _child < static_cast<int>(roleKeyList_1.size()))
    CreatRole(roleKeyList_1[static_cast<std::size_t>(_child)]);
}

void NormalModeGaChaRole::CreatRoleAndAddPoint(const std::vector<int>& gArr) {
  if (!gArr.empty()) CreatRole(gArr.front());
}

void NormalModeGaChaRole::CreatRole(int chKey) {
  selectChKey = chKey;
  // Each drawn hero reaches the roster once: by its card, or by the next answer.
  const auto pending = std::find(notHandedOver_.begin(), notHandedOver_.end(), chKey);
  if (pending == notHandedOver_.end()) return;
  // Removes one entry per call, so a hero drawn twice needs two calls and is handed over twice.
  notHandedOver_.erase(pending);
  if (UI_ChBag::Action_CreatNewRole) UI_ChBag::Action_CreatNewRole(chKey);
}

void NormalModeGaChaRole::HandOverPending() {
  // The loop runs over a copy because CreatRole erases from notHandedOver_ as it goes.
  const std::vector<int> pending = notHandedOver_;
  if (!pending.empty()) engine::Debug::Log("召唤结果交给角色背包：" + std::to_string(pending.size()) + " 个");
  for (int k : pending) CreatRole(k);
}

void NormalModeGaChaRole::Cloud_GachaSelectOne(int _selectID) {
  UIManager::openWait = true;
  PlayFabManager* p = PlayFabManager::me;
  engine::Ref<NormalModeGaChaRole> self(this);
  // A missing backend and a refused call share this path, so OnSelectOne also turns off the wait
  // display set above.
  const auto refused = [self] {
    if (self) self->OnSelectOne(std::nullopt);
  };
  if (!p) {
    refused();
    return;
  }
  p->CallAgain(
      "GaChaSelectOne", Json{{"rc_selectID", std::to_string(_selectID)}},
      [self](const PlayFabManager::CloudResult& re) {
        if (self) self->OnSelectOne(re);
      },
      {}, {}, refused);
}

// The pick's answer is the hero's key: it joins the roster and the reveal closes.
void NormalModeGaChaRole::OnSelectOne(const PlayFabManager::CloudResult& re) {
  UIManager::openWait = false;
  std::optional<int> key;
  if (const auto text = read::AnswerText(re)) {
    const Json v = Json::parse(*text, nullptr, false);
    // The text "0" means no hero here, although ReadKey would accept 0 as a key. The parse is told
    // not to throw, so bad text gives a discarded value.
    if (!v.is_discarded() && *text != "0") key = ReadKey(v);
  }
  if (normalModeGaChaShowCard) normalModeGaChaShowCard->ClosePanel();
  if (normalModeGaChaChoice && normalModeGaChaChoice->movePannel) normalModeGaChaChoice->movePannel->SetActive(true);
  if (UIManager::uiManager) UIManager::uiManager->RebackTimeScale();
  if (!key) {
    engine::Debug::LogWarning("幸运选择无结果");
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_tip_poserror"), 0);
    return;
  }
  GoldActionManager::Action_ShowOnlyOneCard(*key);
  // The pick's own answer: its hero is handed over now.
  notHandedOver_.push_back(*key);
  CreatRole(*key);
}
