/*
 * Runs the lobby's two sign-in tracks: it sets the page buttons and red dots at start, opens the
 * seven-day panel and claims a day from the server. Each track's state is a set of strings in
 * SaveManager's dic_dailyLine_Status, read by SetUp and Set7DayBtns and advanced after a
 * successful claim. Opening a track builds the panel if needed and gives each day a callback,
 * which leads through GetItem and ToServer_Get to GetDailyPackage_OverSet. That last step hands
 * out the goods before it updates the track and the panel.
 */
#include "social/UI_DailyPackage.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "heroes/UI_Bag.h"
#include "heroes/UI_ChBag.h"
#include "platform/backend/AnswerReaders.h"
#include "ui/GoldActionManager.h"
#include "ui/UIManager.h"

namespace {
constexpr int kDays = 7;
// Compared with a strict "greater than", so the first value that passes is 21600 minutes, which is
// 15 days of 1440 minutes.
constexpr int kAwayMinutes = 21599;
namespace rd = platform::backend::read;

// A missing or unreadable entry counts as 0, so a track without "count" is treated as having no
// day claimed. The stored text is wrapped in a Json value to go through the same reader as server
// answers.
int Int16Of(const SaveManager::Dic<std::string, std::string>& d, const std::string& key) {
  const std::string* v = d.Find(key);
  const auto n = v ? rd::Int16(PlayFabManager::Json(*v)) : std::nullopt;
  return n ? *n : 0;
}
std::string TextOf(const SaveManager::Dic<std::string, std::string>& d, const std::string& key) {
  const std::string* v = d.Find(key);
  return v ? *v : std::string();
}
void Show(engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

// _overGet is the number of days already claimed. With 2 claimed, days 1 and 2 are "getOver", day
// 3 is "canGet" if the flag is exactly "true" and otherwise "lock", and day 4 onwards is "lock".
// Day 1 of an untouched track is open whatever the flag says.
std::string UI_DailyPackage::GetStaus(int _day, int _overGet, const std::string& b_canGet) {
  if (_overGet >= _day) return "getOver";
  if ((_day == 1 && _overGet == 0) || (_day == _overGet + 1 && b_canGet == "true")) return "canGet";
  return "lock";
}

// Missing or unreadable minutes give false, so the returning track stays hidden unless the data
// clearly allows it.
bool UI_DailyPackage::B_HuiGuiDailyCanShow(const SaveManager::Dic<std::string, std::string>& data) {
  const std::string* v = data.Find("_huiguiMinutes");
  const auto n = v ? rd::Int64(PlayFabManager::Json(*v)) : std::nullopt;
  return n && *n > kAwayMinutes;
}

bool UI_DailyPackage::B_CanShowOut7(bool b_allGetOver, const std::string& b_canGet) {
  // Without a SaveManager the level condition counts as met, and the other two decide.
  return !b_allGetOver && b_canGet == "true" && (!SaveManager::me || SaveManager::me->_lastGetLevelID.empty());
}

void UI_DailyPackage::Start() {
  // The dots go off before the coroutine starts, so that those SetUp lights are not cleared again
  // and none shows during the wait for data.
  Show(redPointOut, false);
  Show(redPoint_qiandao0, false);
  Show(redPoint_qiandao1, false);
  StartCoroutine(SetUp());
}

engine::Routine UI_DailyPackage::SetUp() {
  while (!SaveManager::me || !SaveManager::me->ArrDataPack.is_array()) co_await engine::NextFrame{};
  // Taken after the last suspension point, so the reference into SaveManager is not held across
  // frames.
  auto& status = SaveManager::me->dic_dailyLine_Status;
  if (status.empty()) {
    if (btn_page_qiandao0) btn_page_qiandao0->gameObject()->SetActive(false);
    if (btn_page_qiandao1) btn_page_qiandao1->gameObject()->SetActive(false);
    co_return;
  }
  for (int type = 0; type <= 1; ++type) {
    const auto* data = status.Find(type);
    auto& page = type == 0 ? btn_page_qiandao0 : btn_page_qiandao1;
    // A missing track has no page (the returning track is often absent).
    if (!data || (type == 1 && !B_HuiGuiDailyCanShow(*data))) {
      if (page) page->gameObject()->SetActive(false);
      continue;
    }
    const int count = Int16Of(*data, "count");
    // A count of 0 lights the dot even without the flag, matching GetStaus, where day 1 of an
    // untouched track can be claimed.
    if (TextOf(*data, "canGet") == "true" || count == 0) ShowRed(type);
    // Once all seven days are claimed there is nothing left to open, so the page button goes.
    if (count >= kDays && page) page->gameObject()->SetActive(false);
  }
}

void UI_DailyPackage::ShowRed(int type) {
  engine::Debug::Log("----ShowRed");
  Show(redPointOut, true);
  Show(type == 0 ? redPoint_qiandao0 : redPoint_qiandao1, true);
}

void UI_DailyPackage::HideRed(int type) {
  engine::Debug::Log("----HideRed");
  Show(redPointOut, false);
  Show(type == 0 ? redPoint_qiandao0 : redPoint_qiandao1, false);
}

void UI_DailyPackage::CreatOut7DayMp() {
  UIManager::openWait = true;
  uI_Out7Day = UI_Out7Day::Build(gameObject()->transform());
  UIManager::openWait = false;
  // Local position and scale are set after parenting, which places the panel at this object's
  // origin at normal size.
  uI_Out7Day->gameObject()->transform()->localPosition = engine::Vector3{0, 0, 0};
  uI_Out7Day->gameObject()->transform()->localScale = engine::Vector3::one();
}

void UI_DailyPackage::BtnCallOut7DailyMp(int _dailyType) {
  // The panel is built on first use and kept for both tracks until BtnCloseSet destroys it.
  if (!uI_Out7Day) CreatOut7DayMp();
  uI_Out7Day->gameObject()->SetActive(true);
  uI_Out7Day->CallMeSetTitle(_dailyType);
  Set7DayBtns(_dailyType);
}

void UI_DailyPackage::Set7DayBtns(int type) {
  if (!SaveManager::me || !uI_Out7Day) return;
  const auto* data = SaveManager::me->dic_dailyLine_Status.Find(type);
  if (!data) return;
  const int count = Int16Of(*data, "count");
  const std::string canGet = TextOf(*data, "canGet");
  // The day callbacks live in the panel and may run later, so they hold a Ref and test it when
  // clicked instead of relying on a raw this.
  engine::Ref<UI_DailyPackage> self(this);
  for (int day = 1; day <= kDays; ++day) {
    const std::string status = GetStaus(day, count, canGet);
    const int line = Int16Of(*data, "day" + std::to_string(day) + "_itemLine");
    // Only the track is captured, because the claim request names the track and not the day.
    uI_Out7Day->SetDayHead(day, line, status, [self, type] {
      if (self) self->GetItem(type);
    });
  }
}

void UI_DailyPackage::ToServer_Get(int _myDaliyType) {
  UIManager::openWait = true;
  // Stays false until one of the two callbacks has run, so a waiting caller can tell a pending
  // claim from an answered one with an empty lastGrant.
  b_claimAnswered = false;
  engine::Ref<UI_DailyPackage> self(this);
  PlayFabManager::ExecuteCloudScript(
      "GetDailyPackage", PlayFabManager::Json{{"rc_dataDailyLine", std::to_string(_myDaliyType)}},
      [self, _myDaliyType](const PlayFabManager::CloudResult& result) {
        // The wait flag is shared by the whole UI, so it is cleared before the test of self;
        // otherwise a screen destroyed during the call would leave it raised. The error path keeps
        // the same order.
        UIManager::openWait = false;
        if (self) self->GetDailyPackage_OverSet(result, _myDaliyType);
      },
      [self](const PlayFabManager::BackendError&) {
        UIManager::openWait = false;
        engine::Debug::Log("链接失败！");
        if (self) {
          self->lastGrant.clear();
          self->b_claimAnswered = true;
        }
      });
}

void UI_DailyPackage::GetDailyPackage_OverSet(const PlayFabManager::CloudResult& resObj, int _myDaliyType) {
  lastGrant.clear();
  b_claimAnswered = true;
  PlayFabManager::Json record;
  // A parse failure leaves record empty, so it ends in the failure branch below with the track's
  // count unchanged.
  try {
    record = PlayFabManager::jsonStringToHashtable(resObj);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("签到回答无法读取：") + e.what());
  }
  if (!record.is_object() || record.empty()) {
    engine::Debug::Log("失败：返回为0");
    return;
  }
  if (const auto* items = rd::Member(record, "item"); items && items->is_array())
    for (const auto& e : *items) {
      // Records are read one by one: a bad one is logged and skipped, and the rest are still
      // granted.
      const auto item = PlayFabManager::ItemRecord(e);
      if (!item) {
        engine::Debug::LogWarning("签到物品无法读取：" + e.dump());
        continue;
      }
      // Exactly one of the two paths runs for an item, so that it is not added twice: the bag's
      // hook if it is set, otherwise the local save.
      if (UI_Bag::Ac_AddItem) UI_Bag::Ac_AddItem(item->first, item->second);
      else if (SaveManager::me) SaveManager::me->SetItemToLocal(item->first, item->second, true, false);
      GoldActionManager::Action_ShowOnlyOneItem(item->first, item->second, engine::Vector2{0, 0});
      lastGrant.push_back(std::to_string(item->first) + "|" + std::to_string(item->second));
    }
  if (const auto* role = rd::Member(record, "role")) {
    if (const auto line = rd::Int16(*role); line && *line >= 0) {
      if (UI_ChBag::Action_CreatRoleAndShow) UI_ChBag::Action_CreatRoleAndShow(*line);
      lastGrant.push_back("r" + std::to_string(*line));
    } else {
      engine::Debug::LogWarning("签到英雄无法读取：" + role->dump());
    }
  }
  // Mirrors the claim locally without fetching the status again. A count of 2 becomes 3 and the
  // flag goes to "false", so GetStaus then reports day 3 as "getOver" and day 4 as "lock".
  if (SaveManager::me) {
    auto& d = SaveManager::me->dic_dailyLine_Status[_myDaliyType];
    d["count"] = std::to_string(Int16Of(d, "count") + 1);
    d["canGet"] = "false";
  }
  if (uI_Out7Day) uI_Out7Day->SetToGetOver();
  HideRed(_myDaliyType);
}

void UI_DailyPackage::BtnCloseSet() {
  if (!uI_Out7Day) return;
  // The panel's own closing step runs while its object still exists. Clearing the reference
  // afterwards makes the next opening build a new panel.
  uI_Out7Day->BtnCloseSet();
  engine::Object::Destroy(uI_Out7Day->gameObject());
  uI_Out7Day = nullptr;
}
