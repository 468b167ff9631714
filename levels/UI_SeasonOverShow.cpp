/*
 * Shows a season's result and settles its rewards. CallMe validates the record, fills the texts
 * and opens step 0; GetServer_GetDeviceAndDiamond then asks the server to settle, and
 * SettleAnswered parses the returned devices into pending_. LayOutDevices writes them to the save
 * data and adds their cells one at a time, and reveals the next button when done.
 * BtnDeviceHeadRebackToBag finally moves the cells into the bag grid. Diamonds are credited
 * separately, at most once for each accepted record.
 */
#include "levels/UI_SeasonOverShow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "heroes/UI_DeviceBag.h"
#include "heroes/UI_DeviceHead.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

namespace rd = platform::backend::read;
using Json = UI_SeasonOverShow::Json;

constexpr const char* kMarker = "[f1]";
constexpr int kTopRanks = 100;

struct PercentRow {
  int layerAtMost, low, high;  // 20 + a draw in [low, high)
};
// Searched from the top with the first match winning, so layerAtMost must stay ascending. Layers
// up to 3 give 8 to 20 percent, layers 4 to 10 give 23 to 37, and layers 61 to 100 give 80 to 89.
constexpr PercentRow kPercentRows[] = {{3, -12, 1}, {10, 3, 18}, {20, 18, 30}, {30, 30, 40}, {60, 40, 60}, {100, 60, 70}};
constexpr int kPercentBase = 20, kPercentTop = 99;

// An attribute of a device record as a float: a number or its text.
bool HasNumber(const Json& record, const char* name) {
  const Json* v = rd::Member(record, name);
  return v && rd::Number(*v).has_value();
}

}  // namespace

// Every field has to be present and readable, otherwise the whole record is refused. Layer,
// diamonds and device count may not be negative; myRank may, since CallMe shows a negative rank as
// unranked.
std::optional<Json> UI_SeasonOverShow::ReadRecord(const Json& record) {
  const auto whole = [&](const char* name, bool small) -> std::optional<int> {
    const Json* v = record.is_object() ? rd::Member(record, name) : nullptr;
    if (!v) return std::nullopt;
    if (small) {
      const auto n = rd::Int16(*v);
      return n ? std::optional<int>(*n) : std::nullopt;
    }
    const auto n = rd::Int32(*v);
    return n ? std::optional<int>(*n) : std::nullopt;
  };
  const auto layer = whole("higherLayer", false), rank = whole("myRank", true), diamonds = whole("rankReward", false),
             q4 = whole("haveQ4Device", false);
  const Json* returned = record.is_object() ? rd::Member(record, "deviceReward") : nullptr;
  if (!layer || !rank || !diamonds || !q4 || !returned || !returned->is_array() || *layer < 0 || *diamonds < 0 ||
      *q4 < 0) {
    engine::Debug::LogError("赛季结算记录无法读取: " + record.dump());
    return std::nullopt;
  }
  // Rebuilt from the parsed integers, so CallMe can use get<int>() whatever form the readers
  // accepted.
  return Json{{"higherLayer", *layer},
              {"myRank", *rank},
              {"rankReward", *diamonds},
              {"haveQ4Device", *q4},
              {"deviceReward", *returned}};
}

std::optional<UI_SeasonOverShow::Devices> UI_SeasonOverShow::ReadDeviceHas(const PlayFabManager::CloudResult& answer) {
  if (rd::IsEmpty(answer)) return std::nullopt;
  const Json result = PlayFabManager::jsonStringToHashtable(answer);
  Devices out;
  const Json* has = rd::Member(result, "deviceHas");
  if (!has) return out;
  if (!has->is_object()) {
    engine::Debug::LogError("赛季结算: deviceHas 不是对象");
    return out;
  }
  for (auto it = has->begin(); it != has->end(); ++it) {
    const auto fields = UIManager::StringToIntList(it.key());
    // One unreadable device is logged and skipped; the others in the answer are still delivered.
    if (!fields || fields->size() < 2 || !HasNumber(it.value(), "_float1") || !HasNumber(it.value(), "level")) {
      engine::Debug::LogError("赛季结算: 装置无法读取，已跳过: " + it.key());
      continue;
    }
    out.emplace_back(it.key(), SaveManager::DeviceAttFromServer(it.value()));
  }
  return out;
}

// A rank from 1 to 100 gives 99 whatever the layer, and so does a layer above 100. Everything else
// is a random draw from the layer's row, so two calls with the same arguments can differ.
int UI_SeasonOverShow::HighUserPercent(int layer, int rank) {
  if (rank > 0 && rank <= kTopRanks) return kPercentTop;
  for (const PercentRow& row : kPercentRows)
    if (layer <= row.layerAtMost) return kPercentBase + engine::Random::Range(row.low, row.high);
  return kPercentTop;
}

void UI_SeasonOverShow::SetText(const engine::Ref<engine::TextBase>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// A value outside 0 to 5 matches no step and hides them all.
void UI_SeasonOverShow::ShowStep(int n) {
  const engine::Ref<engine::GameObject>* steps[kSteps] = {&type0, &type1, &type2, &type3, &type4, &type5};
  for (int i = 0; i < kSteps; ++i)
    if (*steps[i]) (*steps[i])->SetActive(i == n);
}

// An unreadable record returns before anything changes, leaving the panel and the previous record
// as they were.
void UI_SeasonOverShow::CallMe(const Json& record) {
  const auto read = ReadRecord(record);
  if (!read) return;
  if (btn_getDeviceOverToNext) btn_getDeviceOverToNext->SetActive(false);
  seasonOverGet = *read;
  b_diamondGot = false;
  ShowStep(0);
  // The record counts layers and ranks from 0 and the panel from 1: higherLayer 7 is shown as 8,
  // and myRank 0 as 1. An unranked -1 becomes 0 for the percentage and "1000+" in the rank text.
  const int layer = seasonOverGet["higherLayer"].get<int>() + 1;
  const int myRank = seasonOverGet["myRank"].get<int>();
  _canGetDiamond = seasonOverGet["rankReward"].get<int>();
  const int q4 = seasonOverGet["haveQ4Device"].get<int>();
  const auto returned = seasonOverGet["deviceReward"].size();
  SetText(tx_highLayer, std::to_string(layer));
  SetText(tx_highUserPer, GetHighUserPerDes(layer, myRank + 1));
  SetText(tx_myRank, myRank < 0 ? std::string("1000+") : std::to_string(myRank + 1));
  SetText(tx_rankRewardDiamond, std::to_string(_canGetDiamond));
  SetText(tx_haveQ4DeviceCount, std::to_string(q4));
  if (tx_getQ4DeviceBox) {
    // The scene text is saved before the first replacement overwrites its marker; without the
    // copy, a second record would find nothing to replace.
    if (getQ4DeviceBoxTemplate_.empty()) getQ4DeviceBoxTemplate_ = tx_getQ4DeviceBox->text();
    tx_getQ4DeviceBox->SetText(UIManager::ReplaceF1(getQ4DeviceBoxTemplate_, std::to_string(returned)));
  }
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  else gameObject()->SetActive(true);
}

std::string UI_SeasonOverShow::GetHighUserPerDes(int layer, int rank) {
  if (highUserPerTemplate_.empty() && tx_highUserPer) highUserPerTemplate_ = tx_highUserPer->text();
  // A template without the marker falls back to the bare marker, so the number is still shown.
  const std::string text = highUserPerTemplate_.find(kMarker) == std::string::npos ? kMarker : highUserPerTemplate_;
  return UIManager::ReplaceF1(text, std::to_string(HighUserPercent(layer, rank)));
}

void UI_SeasonOverShow::GetServer_GetDeviceAndDiamond() {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) return;
  // Raised before the request goes out; the answer callback and the last callback lower it again.
  UIManager::openWait = true;
  engine::Ref<UI_SeasonOverShow> self(this);
  pf->CallWithLimit(
      "SeasonOverGetAndReturnItem", Json{{"rc_set", "get"}}, kResendLimit,
      [self](const PlayFabManager::CloudResult& answer) {
        UIManager::openWait = false;
        if (self) self->SettleAnswered(answer);
      },
      {}, [] { engine::Debug::Log("失败！"); }, [] { UIManager::openWait = false; });
}

// A malformed answer and an empty one both stop before pending_ is touched. An answer without
// devices goes on, so the next button still appears.
void UI_SeasonOverShow::SettleAnswered(const PlayFabManager::CloudResult& answer) {
  UIManager::openWait = false;
  if (PlayFabManager::me) PlayFabManager::me->_networkReconnectCount = 0;
  std::optional<Devices> devices;
  try {
    devices = ReadDeviceHas(answer);
  } catch (const platform::backend::MalformedAnswer& e) {
    engine::Debug::LogError(std::string("赛季结算回答无法读取: ") + e.what());
    return;
  }
  if (!devices) {
    engine::Debug::Log("赛季结算: 返回为null");
    return;
  }
  pending_ = std::move(*devices);
  StartCoroutine(LayOutDevices());
}

// Each device is followed by a half-second pause, the last included: three devices bring up the
// next button after 1.5 scaled seconds, none at once. The loop uses an index on the member because
// the routine is suspended between devices.
engine::Routine UI_SeasonOverShow::LayOutDevices() {
  if (SaveManager::me) SaveManager::me->b_seasonGetOverIsOver = true;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    AddDevice(pending_[i].first, pending_[i].second);
    co_await engine::WaitForSeconds(kDeviceStep);
  }
  pending_.clear();
  if (btn_getDeviceOverToNext) btn_getDeviceOverToNext->SetActive(true);
}

// The save data is written before the cell is made, so a device whose cell can't be created still
// belongs to the player. A key already owned gets the new attributes but no second entry in
// list_HaveDevice.
void UI_SeasonOverShow::AddDevice(const std::string& key, const AttDic& att) {
  engine::Debug::Log("获取装置" + key);
  SaveManager* s = SaveManager::me;
  if (!s) return;
  const bool owned = std::find(s->list_HaveDevice.begin(), s->list_HaveDevice.end(), key) != s->list_HaveDevice.end();
  if (owned || s->dic_DevKey_Att.ContainsKey(key))
    engine::Debug::LogWarning("赛季结算: 装置已拥有，记录已替换: " + key);
  s->dic_DevKey_Att[key] = att;
  if (!owned) s->list_HaveDevice.push_back(key);
  UI_DeviceBag* bag = UI_DeviceBag::me;
  UI_DeviceHead* cell = bag ? bag->CreatHeadAndDetail(key, false) : nullptr;
  if (!cell) {
    engine::Debug::LogError("赛季结算: 装置格子无法创建: " + key);
    return;
  }
  if (grid_getDevice) cell->transform()->SetParent(grid_getDevice.get(), false);
  cell->status = UI_DeviceHead::kInAllBag;
}

void UI_SeasonOverShow::BtnGetDiamond() {
  // The server granted them with the settlement; the bag mirrors them once.
  if (b_diamondGot) return;
  // Set even when there are no diamonds to credit; CallMe resets it for the next record.
  b_diamondGot = true;
  if (SaveManager::me && _canGetDiamond > 0) SaveManager::me->SetItemToLocal(kDiamond, _canGetDiamond, true, false);
}

void UI_SeasonOverShow::BtnDeviceHeadRebackToBag() {
  UI_DeviceBag* bag = UI_DeviceBag::me;
  if (!grid_getDevice || !bag || !bag->bagGrid) {
    engine::Debug::LogError("赛季结算: 没有装置背包");
    return;
  }
  // Cells are collected first because SetParent changes the child list that the first loop walks.
  std::vector<UI_DeviceHead*> cells;
  for (engine::Transform* t : grid_getDevice->children())
    if (auto* c = t->gameObject()->GetComponent<UI_DeviceHead>()) cells.push_back(c);
  for (UI_DeviceHead* c : cells) {
    c->transform()->SetParent(bag->bagGrid.get(), false);
    c->status = UI_DeviceHead::kInBag;
  }
}
