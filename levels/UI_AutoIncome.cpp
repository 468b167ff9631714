/*
 * Shows what the server says has piled up while the player was away, and collects it. One exchange
 * asks for minutes and items: Start, the timer and OpenSet lead through Server_GetAutoData to
 * OverSet. The other collects: the button or the delayed routine leads through GetAllItemsGo to
 * OverSet_GetAllAutoItem, which credits the items locally and empties the display.
 * b_startCreatOver marks the first handled answer, and the loading image also tells the delayed
 * collect that a request is under way.
 */
#include "levels/UI_AutoIncome.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/flow/BattleGoldBagManager.h"
#include "battle/flow/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "levels/UI_Build.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "store/UI_VipCardBox.h"
#include "ui/GoldActionManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
namespace rd = platform::backend::read;
using Json = PlayFabManager::Json;
// Caps only the minutes used for the gold bags; the time shown on the panel is not cut.
constexpr int kMostOfflineMinutes = 480;
constexpr double kMallShare = 0.1;
constexpr int kLargePileMinutes = 360;
constexpr int kHourSteps = 20;
constexpr int kHourlyAsItIs = 36;
constexpr float kAutoCollectWait = 3.0f;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void ShowChild(const engine::Ref<engine::GameObject>& go, const char* name, bool on) {
  if (!go) return;
  if (engine::Transform* t = go->transform()->Find(name)) t->gameObject()->SetActive(on);
}

}  // namespace

void UI_AutoIncome::CreatBattleGoldBag(int minutes) {
  // 25 minutes give 2, and 600 are cut to 480 and give 48. Below 10 minutes the result is 0.
  const int m = static_cast<int>(std::floor(std::min(minutes, kMostOfflineMinutes) * kMallShare));
  engine::Debug::Log("实际相差" + std::to_string(minutes) + ", 他的10%是(也就是有效分钟) " + std::to_string(m));
  if (BattleGoldBagManager::Ac_CreatMallGold) BattleGoldBagManager::Ac_CreatMallGold(m);
}

// A rate of 50 shows as 1000 an hour, but stays 50 for item 36.
long long UI_AutoIncome::HourlyOf(int item, long long rate) { return item == kHourlyAsItIs ? rate : rate * kHourSteps; }

void UI_AutoIncome::Awake() {
  engine::Ref<UI_AutoIncome> self(this);
  // A static hook, so code elsewhere can start the collect without a pointer to this panel.
  Ac_GetAllItemDelayGet = [self] {
    if (self) self->GetAllItemsDelayGet();
  };
}

void UI_AutoIncome::Start() {
  engine::Ref<UI_AutoIncome> self(this);
  if (btn_callAutoIncome)
    if (auto* b = btn_callAutoIncome->GetComponent<engine::Button>()) b->onClick.AddListener([self] {
        if (self) self->OpenSet();
      });
  if (btn_GetItem) btn_GetItem->onClick.AddListener([self] {
    if (self) self->GetAllItems();
  });
  // Stays hidden until an answer reports at least _notActiveMinutes.
  Show(btn_callAutoIncome, false);
  Server_GetAutoData();
}

void UI_AutoIncome::Update() { TimerUpdate(engine::Time::unscaledDeltaTime()); }

void UI_AutoIncome::TimerUpdate(float unscaledDelta) {
  _timer += unscaledDelta;
  if (_timer < _maxTimr) return;
  if (GameManager::B_BattleDoingToNextNewLevel()) {
    // Takes back 10 seconds instead of starting over: at 180 the timer falls to 170, so the
    // question is tried again 10 seconds later, not after another 180.
    _timer -= kBusyRetrySeconds;
    return;
  }
  engine::Debug::Log("显示离线奖励!");
  Server_GetAutoData();
  _timer = 0;
}

void UI_AutoIncome::ShowLoad(bool on) { Show(im_load, on); }

void UI_AutoIncome::Server_GetAutoData() {
  // Nothing is sent here, so b_startCreatOver stays false and the first answer after this period
  // still counts as the first.
  if (SaveManager::me && SaveManager::me->B_inNewGameGuideTime()) return;
  engine::Ref<UI_AutoIncome> self(this);
  PlayFabManager::ExecuteCloudScript(
      "GetSetTime", {{"rc_getSetTimeData", "getdiffer"}},
      [self](const PlayFabManager::CloudResult& r) {
        if (self) self->OverSet(r);
      },
      [self](const platform::backend::BackendError&) {
        // saveLastOpenTime is left alone on failure, so the failed attempt does not count as fresh
        // data when OpenSet decides whether to ask.
        if (self) self->ShowLoad(false);
      });
}

// Three outcomes: an empty answer means nothing to collect, a readable one fills the panel, and an
// unreadable one leaves the display as it was apart from the loading image.
void UI_AutoIncome::OverSet(const PlayFabManager::CloudResult& result) {
  ShowLoad(false);
  Json data;
  std::optional<int> minutes;
  if (!rd::IsEmpty(result)) {
    try {
      data = PlayFabManager::jsonStringToHashtable(result);
    } catch (const std::exception& e) {
      data = nullptr;
    }
    const Json* m = data.is_object() ? rd::Member(data, "_differMinutes") : nullptr;
    minutes = m ? rd::Int32(*m) : std::nullopt;
    // Negative minutes count as unreadable. Returning here also leaves b_startCreatOver unset, so
    // the next good answer can still lay the bags.
    if (!minutes || *minutes < 0) {
      // An unreadable answer changes nothing shown.
      engine::Debug::LogError("离线收益回答无法读取：" + result->dump(-1, ' ', false, Json::error_handler_t::replace));
      return;
    }
  }
  if (minutes) {
    lastMinutes = *minutes;
    ShowStaus("canGet", *minutes);
    ShowGetSetItem(data);
    // Under 3 minutes the outer pile stays hidden, though the panel's cells have already been
    // filled.
    if (*minutes < _notActiveMinutes) {
      ShowClear();
    } else {
      Show(btn_callAutoIncome, true);
      // 359 minutes show the small pile, 360 the large one.
      const bool large = *minutes >= kLargePileMinutes;
      ShowChild(btn_callAutoIncome, "headGold_1", !large);
      Show(obj_goldSmall, !large);
      ShowChild(btn_callAutoIncome, "headGold_2", large);
      Show(obj_goldMore, large);
      // Only the first handled answer can lay bags. An empty one, or one under 3 minutes, uses up
      // that chance, because b_startCreatOver is set below in those cases too.
      if (!b_startCreatOver) {
        b_needAutoGetincome = true;
        CreatBattleGoldBag(*minutes);
      }
    }
  } else {
    lastMinutes = 0;
    NotHaveItemShow();
  }
  // OpenSet measures the age of the data from this moment.
  if (SaveManager::me) saveLastOpenTime = SaveManager::me->GetLocalNowTime();
  b_startCreatOver = true;
  if (UI_VipCardBox::Ac_MarkAutoIncomeAwakeOver) UI_VipCardBox::Ac_MarkAutoIncomeAwakeOver();
}

void UI_AutoIncome::ShowClear() {
  Show(btn_callAutoIncome, false);
  Show(obj_goldSmall, false);
  Show(obj_goldMore, false);
}

void UI_AutoIncome::NotHaveItemShow() {
  ShowStaus("wait", 0);
  if (iconGrid)
    for (int i = 0; i < iconGrid->childCount(); ++i) {
      engine::Transform* cell = iconGrid->GetChild(i);
      // The count text is the third child, the one ShowGetSetItem fills, so cells with fewer
      // children are passed over.
      if (!cell->gameObject()->activeSelf() || cell->childCount() < 3) continue;
      if (auto* t = cell->GetChild(2)->gameObject()->GetComponent<engine::Text>()) t->SetText("0");
    }
  ShowClear();
}

void UI_AutoIncome::ShowStaus(const std::string& status, int minutes) {
  if (tx_maxTime) tx_maxTime->SetText(LG::St("L_tip_auto8xiaoshi"));
  if (btn_GetItem) {
    // Only "wait" locks the button; any other status leaves it usable.
    btn_GetItem->SetInteractable(status != "wait");
    if (auto* image = btn_GetItem->GetComponent<engine::Image>(); image && UIManager::uiManager)
      UIManager::uiManager->SetImageGray(image, status == "wait");
  }
  if (tx_leaveTime) tx_leaveTime->SetText(LG::St("L_tip_autojingguo") + ":" + SaveManager::MinutesReturnDate(minutes));
}

// Joins two parts of the answer: canGetItem holds the amounts, getData the rates keyed by the item
// number as text. Without a list the old cells stay as they are.
void UI_AutoIncome::ShowGetSetItem(const Json& data) {
  const Json* list = data.is_object() ? rd::Member(data, "canGetItem") : nullptr;
  if (!list || !iconGrid) return;
  const Json* rates = rd::Member(data, "getData");
  // The new list may be shorter than the last, so all cells are hidden first and the loop turns on
  // the ones it fills.
  for (int i = 0; i < iconGrid->childCount(); ++i) iconGrid->GetChild(i)->gameObject()->SetActive(false);
  if (!list->is_array()) {
    engine::Debug::LogError("离线收益列表不是数组");
    return;
  }
  SaveManager* s = SaveManager::me;
  int next = 0;
  for (const Json& e : *list) {
    const Json* itemV = e.is_object() ? rd::Member(e, "item") : nullptr;
    const Json* countV = e.is_object() ? rd::Member(e, "count") : nullptr;
    const auto item = itemV ? rd::Int16(*itemV) : std::nullopt;
    // A count that Text cannot read is treated like the text "NaN", and the entry is skipped.
    if (!item || *item < 0 || !countV || rd::Text(*countV).value_or("NaN") == "NaN") continue;
    const auto count = rd::Int64(*countV);
    if (!count) continue;
    const Json* rateV = rates && rates->is_object() ? rd::Member(*rates, std::to_string(*item)) : nullptr;
    const long long hourly = HourlyOf(*item, rateV ? rd::Int64(*rateV).value_or(0) : 0);
    // An item without a rate gets 0 and is not shown, even when it has an amount.
    if (hourly <= 0) continue;
    if (next >= iconGrid->childCount()) {
      engine::Debug::LogError("离线收益格子不够");
      return;
    }
    // Advances only for entries that are shown, so skipped ones leave no gap in the grid.
    engine::Transform* cell = iconGrid->GetChild(next++);
    cell->gameObject()->SetActive(true);
    cell->localScale = engine::Vector3(1, 1, 1);
    if (cell->childCount() > 1)
      if (auto* icon = cell->GetChild(1)->gameObject()->GetComponent<engine::Image>();
          icon && s && s->dataItemM && *item < s->dataItemM->Count()) {
        const std::string name = (*s->dataItemM)[*item].icon.name;
        icon->sprite = engine::Sprite{name, name, 0, 0};
      }
    if (cell->childCount() > 2)
      if (auto* t = cell->GetChild(2)->gameObject()->GetComponent<engine::Text>()) t->SetText(UIManager::ToThousand(*count));
    if (engine::Transform* h = cell->Find("hourGet")) {
      h->gameObject()->SetActive(true);
      if (auto* t = h->gameObject()->GetComponent<engine::Text>())
        t->SetText(UIManager::ReplaceF1(LG::St("L_timeonexiaos"), UIManager::ToThousand(hourly)));
    }
  }
}

void UI_AutoIncome::OpenSet() {
  if (UIManager::uiManager && pannel) UIManager::uiManager->SetOpenPannel_LastSibling_ShowBlur(pannel.get());
  else Show(pannel, true);
  // Runs on each opening because the layer reached may have changed since the last one.
  ShowCanGetPerItem();
  SaveManager* s = SaveManager::me;
  if (s && s->weekPlayModeData.is_null() && PlayFabManager::me) PlayFabManager::me->GetServer_GetPlayModeData();
  // The panel opens with the data it already has; a new request follows only when there has been
  // no answer yet or the last is at least 3 minutes old.
  if (saveLastOpenTime.empty() || (s && s->GetDifferTimeMinutes(saveLastOpenTime) >= _notActiveMinutes)) {
    ShowLoad(true);
    Server_GetAutoData();
  }
}

// At layer 200 the enclosing block and item 56 show, while item 57 waits for 259. Without a
// SaveManager the layer is 0 and all three are hidden.
void UI_AutoIncome::ShowCanGetPerItem() {
  const int layer = SaveManager::me ? SaveManager::me->GetNowXHMyMaxLayer() : 0;
  if (obj_item56 && obj_item56->transform()->parent() && obj_item56->transform()->parent()->parent())
    obj_item56->transform()->parent()->parent()->gameObject()->SetActive(layer >= 30);
  Show(obj_item56, layer >= 159);
  Show(obj_item57, layer >= 259);
}

void UI_AutoIncome::BtnCloseSet() {
  if (UIManager::uiManager && pannel) {
    UIManager::uiManager->ClearBlur();
    UIManager::uiManager->SetClosePannel(pannel.get());
  } else {
    Show(pannel, false);
  }
}

void UI_AutoIncome::Tip_NotOpen(engine::GameObject* redPoint) {
  if (redPoint) redPoint->SetActive(false);
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_meiz36kf"), 0);
}

void UI_AutoIncome::GetAllItems() {
  // A collect by hand withdraws the pending automatic one.
  b_needAutoGetincome = false;
  GetAllItemsGo(false);
  if (UI_Build::me) UI_Build::me->ShowOutOpenBtn();
}

// b_notClose travels with the request to its answer: the button's collect closes the panel on
// success, the automatic one leaves it as it is.
void UI_AutoIncome::GetAllItemsGo(bool b_notClose) {
  ShowLoad(true);
  engine::Ref<UI_AutoIncome> self(this);
  PlayFabManager::ExecuteCloudScript(
      "GetAllAutoItem", {{"rc_getAllItem", "get"}},
      [self, b_notClose](const PlayFabManager::CloudResult& r) {
        if (self) self->OverSet_GetAllAutoItem(r, b_notClose);
      },
      [self](const platform::backend::BackendError&) {
        if (!self) return;
        self->ShowLoad(false);
        // A failure counts as well, so the counter moves on after either outcome; lastCollected
        // then still holds the earlier items.
        self->collectAnswers += 1;
      });
}

void UI_AutoIncome::OverSet_GetAllAutoItem(const PlayFabManager::CloudResult& result, bool b_notClose) {
  ShowLoad(false);
  collectAnswers += 1;
  // Cleared before the early returns, so an empty or unreadable answer does not leave the previous
  // items standing.
  lastCollected.clear();
  if (rd::IsEmpty(result)) return;
  Json list;
  try {
    list = PlayFabManager::jsonToArrayList(result);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("离线收益领取回答无法读取：") + e.what());
    return;
  }
  SaveManager* s = SaveManager::me;
  for (const Json& e : list) {
    const auto item = PlayFabManager::ItemRecord(e);
    // One bad entry is logged and passed over; the others are still credited.
    if (!item) {
      engine::Debug::LogError("离线收益条目无法读取，已跳过：" + e.dump());
      continue;
    }
    if (s) s->SetItemToLocal(item->first, item->second, true, false);
    lastCollected.push_back(*item);
    GoldActionManager::Action_ShowOnlyOneItem(item->first, item->second, engine::Vector2(0, 0));
  }
  if (tx_leaveTime) tx_leaveTime->SetText(LG::St("L_tip_autogonext"));
  // A collect counts as fresh data, so opening the panel within the next 3 minutes sends no new
  // question.
  if (s) saveLastOpenTime = s->GetLocalNowTime();
  NotHaveItemShow();
  if (!b_notClose) BtnCloseSet();
}

void UI_AutoIncome::GetAllItemsDelayGet() {
  b_needAutoGetincome = false;
  // A visible loading image means a question or collect is already running, and this call is
  // dropped. The flag above is cleared either way.
  if (im_load && im_load->activeSelf()) return;
  StartCoroutine(GetAllItemsDelayGetIE());
}

engine::Routine UI_AutoIncome::GetAllItemsDelayGetIE() {
  // Shown before the waiting starts, so that a second call during the wait is turned away by the
  // im_load check.
  ShowLoad(true);
  while (BattleGoldBagManager::b_upCoinDoing) co_await engine::NextFrame();
  // The 3 seconds begin only once b_upCoinDoing has gone false, so the wait for the coins comes on
  // top of them.
  co_await engine::WaitForSeconds(kAutoCollectWait);
  GetAllItemsGo(true);
}
