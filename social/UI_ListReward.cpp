/*
 * Drives the lobby's milestone reward list. For a chosen type, CallMe gathers the progress number,
 * the list of claimed lines and the milestone rows, and CreatAllChild fits the row widgets to
 * them. Server_Complet collects the rows ready to claim and sends them in one request; OverSet
 * then credits the returned items and refreshes the rows. Progress and claimed lists come mainly
 * from SaveManager, while _selectTypeID carries the chosen type from opening to claiming. Other
 * code can reach the live screen through the action_ hooks, which are set in Awake and dropped in
 * OnDestroy.
 */
#include "social/UI_ListReward.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelData.h"
#include "levels/UI_BuildSet.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopShowItem.h"

namespace {
// Common end time handed to TimeShow for the five timed buttons, which disappear when no time is
// left.
constexpr const char* kEventsEnd = "2021-11-28 10:09:34";
// Width of one row, used to size the grid: five rows make it 1600 wide.
constexpr float kRowWidth = 320;
// Resends after an error before the network pop-up: four sends in all.
constexpr int kResendLimit = 2;
constexpr int kBuildItem0 = 13, kBuildItem1 = 14;
namespace rd = platform::backend::read;

// The result is never null: a missing table gives an empty list, so callers use rows-> without a
// test. The rows are copied, so changing the list does not touch the loaded table.
MilestoneRows RowsOf(const std::shared_ptr<LevelStageRewardDataClassObject>& holder) {
  if (!holder || !holder->Table || !holder->Table->Rows) return std::make_shared<std::vector<LevelStageRewardDataClass>>();
  return std::make_shared<std::vector<LevelStageRewardDataClass>>(*holder->Table->Rows);
}

// An empty string and "0" both mean no item. Only the first two items decide; item3 is carried
// along by GetData but does not make a level a milestone. RewardList and GetData must both use
// this test, or their row numbers would drift apart.
bool RewardBearing(const LevelDataClass& row) {
  return (!row.item1.empty() && row.item1 != "0") || (!row.item2.empty() && row.item2 != "0");
}
}  // namespace

void UI_ListReward::Awake() {
  // The hooks hold a Ref and test it on each call, so a call after the screen is gone does
  // nothing.
  engine::Ref<UI_ListReward> self(this);
  action_CallMe = [self](int t) {
    if (self) self->CallMe(t);
  };
  action_Server_Complet = [self] {
    if (self) self->Server_Complet();
  };
  action_GetSetItem = [self](engine::Transform* g, const std::vector<std::string>& items) {
    if (self) self->GetSetItem(g, items);
  };
}

void UI_ListReward::OnDestroy() {
  action_CallMe = nullptr;
  action_Server_Complet = nullptr;
  action_GetSetItem = nullptr;
}

void UI_ListReward::Start() {
  const std::string now = SaveManager::me ? SaveManager::me->serverNowTime : std::string();
  // The season and boss-fight buttons are not in this list, so no end time hides them. Unassigned
  // buttons are skipped here because TimeShow uses btn without a test.
  for (auto* b : {btn_runeUpCount.get(), btn_buildCount.get(), btn_openBoxCount.get(), btn_useDiamond.get(), btn_useMoney.get()})
    if (b) TimeShow(b, now, kEventsEnd);
  // The lobby is built anew after each battle, so its start sees the latest progress.
  BtnCheckRedPoint();
}

void UI_ListReward::TimeShow(engine::Button* btn, const std::string& nowDay, const std::string& endDay) {
  engine::Transform* box = btn->gameObject()->transform()->Find("timeBox");
  // A button without a "timeBox" child is not timed and keeps its current state.
  if (!box || !SaveManager::me) return;
  // The remaining time must be above 0; at exactly 0 the button is already hidden.
  if (SaveManager::me->TwoDifferTimeMinutes(nowDay, endDay) > 0) {
    if (auto* t = box->gameObject()->GetComponentInChildren<engine::Text>(true))
      t->SetText(SaveManager::me->GetDifferTimeStringNotMinutes(nowDay, endDay));
    btn->gameObject()->SetActive(true);
  } else {
    btn->gameObject()->SetActive(false);
  }
}

// Type 0 depends on three selections, so the type number alone cannot tell whether the list is
// current. _NowHeap stores the values compared here. Without a SaveManager the answer is false and
// the list is rebuilt.
bool UI_ListReward::B_Type0MathSame() const {
  const SaveManager* s = SaveManager::me;
  return s && _selectTypeID0_Layer == s->_xunhuanSelectBattleLine && _selectTypeID0_MinusType == s->_xunhuanTypeMinus &&
         _selectTypeID0_Diff == s->_xunhuanSelectBattleDiff;
}

void UI_ListReward::CallMe(int _typeID) {
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling_ShowBlur(gameObject());
  // The panel has already been brought to the front; only the rebuild is skipped when the same
  // list is still in place.
  if (_typeID == _selectTypeID && (_typeID != 0 || B_Type0MathSame())) return;
  _selectTypeID = _typeID;
  const int progress = _NowHeap(_typeID);
  // Points at the live list and not at a copy, so lines added to it after a claim are visible
  // through the same pointer. It is null for an unknown type or without a SaveManager.
  const std::vector<int>* claimed = RewardList(_typeID);
  const MilestoneRows rows = GetData(_typeID);
  SetDes(_typeID);
  CreatAllChild(progress, rows, claimed);
}

int UI_ListReward::_NowHeap(int type) {
  SaveManager* s = SaveManager::me;
  if (!s) return 0;
  // A missing object, key or number counts as no progress.
  auto counter = [](const PlayFabManager::Json& data, const char* key) {
    const PlayFabManager::Json* v = data.is_object() ? rd::Member(data, key) : nullptr;
    const auto n = v ? rd::Int16(*v) : std::nullopt;
    return n ? static_cast<int>(*n) : 0;
  };
  switch (type) {
    case 0:
      // Remembers the selection this list is built for, which B_Type0MathSame checks at the next
      // opening.
      _selectTypeID0_Layer = s->_xunhuanSelectBattleLine;
      _selectTypeID0_MinusType = s->_xunhuanTypeMinus;
      _selectTypeID0_Diff = s->_xunhuanSelectBattleDiff;
      return s->_xunhuanSelectBattleLine + 1;
    case 6: return counter(s->hasSeasonData, "weekCount");
    case 7: return counter(s->hasBossFightData, "dayCount");
    default: return 0;
  }
}

std::vector<int>* UI_ListReward::RewardList(int type) {
  SaveManager* s = SaveManager::me;
  if (!s) return nullptr;
  switch (type) {
    case 0: {
      type0Claimed_.clear();
      int count = 0;
      if (const auto levels = LevelData::GetXunHuanDataObject(); levels && levels->Table && levels->Table->Rows)
        for (int i = 0; i <= s->_xunhuanSelectBattleLine && i < levels->Count(); ++i)
          if (RewardBearing((*levels)[i])) ++count;
      for (int i = 0; i < count; ++i) type0Claimed_.push_back(i);
      return &type0Claimed_;
    }
    case 1: return &s->overChongTuCountRewardList;
    case 2: return &s->overJiJinRewardList;
    case 3: return &s->overBuildCountRewardList;
    case 4: return &s->overOpenBoxRewardList;
    case 5: return &s->overUseMoneyRewardList;
    case 6: return &s->overSeasonWeekRewardList;
    case 7: return &s->overTalentWashRewardList;
    case 8: return &s->overRuneUpRewardList;
    case 9: return &s->overUseDiamondRewardList;
    default: return nullptr;
  }
}

MilestoneRows UI_ListReward::GetData(int type) {
  SaveManager* s = SaveManager::me;
  if (!s) return RowsOf(nullptr);
  if (type == 6) return RowsOf(s->dataSeasonWeekCountReward);
  if (type == 7) return RowsOf(s->dataTalentWashReward);
  auto rows = std::make_shared<std::vector<LevelStageRewardDataClass>>();
  // Types other than 0, 6 and 7 get an empty list, which makes CreatAllChild remove the rows on
  // screen.
  if (type != 0) return rows;
  if (const auto levels = LevelData::GetXunHuanDataObject(); levels && levels->Table && levels->Table->Rows)
    for (int i = 0; i < levels->Count(); ++i) {
      const LevelDataClass level = (*levels)[i];
      if (!RewardBearing(level)) continue;
      LevelStageRewardDataClass r{};
      // Keeps the level's own number although levels without rewards are skipped: rewards on
      // levels 0 and 3 need 1 and 4.
      r._needStar = i + 1;
      r.item1 = level.item1;
      r.item2 = level.item2;
      r.item3 = level.item3;
      rows->push_back(r);
    }
  return rows;
}

void UI_ListReward::SetDes(int type) {
  const char* term = type == 0 ? "L_lisre_needopbox" : type == 6 ? "L_lisre_needseasonc" : type == 7 ? "L_lisre_needbossftc" : nullptr;
  // Types without a term leave the text as it is.
  if (term && tx_des) tx_des->SetText(LG::St(term));
}

// Rows come back in the grid's child order, which CreatAllChild relies on to match a widget with
// its data line. Children without the row component are left out.
std::vector<UI_ListRewardChild*> UI_ListReward::Rows() const {
  std::vector<UI_ListRewardChild*> out;
  if (!grid) return out;
  for (engine::Transform* t : grid->transform()->children())
    if (auto* c = t->gameObject()->GetComponent<UI_ListRewardChild>()) out.push_back(c);
  return out;
}

// Existing widgets are refilled, missing ones are built and surplus ones removed. With five on
// screen and three needed, 0 to 2 are refilled and 3 and 4 destroyed. rows must not be null;
// claimed may be.
void UI_ListReward::CreatAllChild(int progress, const MilestoneRows& rows, const std::vector<int>* claimed) {
  if (!grid) return;
  std::vector<UI_ListRewardChild*> have = Rows();
  const int n = static_cast<int>(rows->size());
  for (int i = 0; i < n; ++i) {
    UI_ListRewardChild* row = i < static_cast<int>(have.size()) ? have[i] : UI_ListRewardChild::Build(grid->transform());
    row->InitMe(i, progress, rows, claimed, i == n - 1);
  }
  // Removal is immediate so that a call to Rows() later in the same frame no longer finds the
  // surplus widgets.
  for (int i = n; i < static_cast<int>(have.size()); ++i) engine::Object::DestroyImmediate(have[i]->gameObject());
  if (auto* rt = grid->GetComponent<engine::RectTransform>()) {
    // The width follows the row count and the height is kept. Resetting the position brings a
    // scrolled list back to its start.
    rt->SetSizeDelta(engine::Vector2{n * kRowWidth, rt->sizeDelta().y});
    rt->localPosition = engine::Vector3{0, 0, 0};
  }
}

void UI_ListReward::GetSetItem(engine::Transform* iconGrid, const std::vector<std::string>& items) {
  // Blank entries are dropped before cells are numbered, so the icons close up: "0" followed by a
  // real item puts that item in cell 0.
  std::vector<std::string> kept;
  for (const auto& c : items)
    if (!c.empty() && c != "0") kept.push_back(c);
  // SetIconSprite only turns cells on, so those left from an earlier call have to be hidden first.
  HideAllIcon(iconGrid);
  for (int i = 0; i < static_cast<int>(kept.size()); ++i) {
    const auto numbers = UIManager::StringToIntList(kept[i]);
    // An entry needs an item id and a count. A malformed one still uses up its index, so its cell
    // stays hidden and later icons keep their places.
    if (!numbers || numbers->size() < 2) {
      engine::Debug::Log("表格里该掉落物品的格式填写有误");
      continue;
    }
    SetIconSprite(iconGrid, i, (*numbers)[0], (*numbers)[1]);
  }
}

void UI_ListReward::HideAllIcon(engine::Transform* iconGrid) {
  if (!iconGrid) return;
  for (int i = 0; i < 3 && i < static_cast<int>(iconGrid->childCount()); ++i) iconGrid->GetChild(i)->gameObject()->SetActive(false);
}

void UI_ListReward::SetIconSprite(engine::Transform* iconGrid, int _child, int _itemID, int _count) {
  // A count below 1 or an index past the last cell shows nothing.
  if (_count < 1 || !iconGrid || _child >= static_cast<int>(iconGrid->childCount())) return;
  engine::Transform* cell = iconGrid->GetChild(_child);
  cell->gameObject()->SetActive(true);
  // The cell's parts are found by position: child 1 is the icon and child 2 the count. The count
  // is written before the item lookup, so an item outside the table still shows its number.
  if (cell->childCount() > 2)
    if (auto* t = cell->GetChild(2)->gameObject()->GetComponent<engine::Text>()) t->SetText(UIManager::ToThousand(_count));
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataItemM || !s->dataItemM->Table || _itemID < 0 || _itemID >= s->dataItemM->Count()) return;
  const ItemDataClass item = (*s->dataItemM)[_itemID];
  if (cell->childCount() > 1)
    if (auto* im = cell->GetChild(1)->gameObject()->GetComponent<engine::Image>()) im->sprite.name = item.icon.name;
}

void UI_ListReward::ActiveRedPoint(int _typeID, bool b_ON) {
  // Only types 6 and 7 have a dot here; for other types the call does nothing.
  engine::Button* btn = _typeID == 7 ? btn_bossFightCount.get() : _typeID == 6 ? btn_seasonWeekCount.get() : nullptr;
  if (!btn) return;
  if (engine::Transform* red = btn->gameObject()->transform()->Find("redPoint")) red->gameObject()->SetActive(b_ON);
}

void UI_ListReward::BtnCheckRedPoint() {
  for (int type : {6, 7}) {
    const MilestoneRows rows = GetData(type);
    const std::vector<int>* claimed = RewardList(type);
    const int progress = _NowHeap(type);
    for (int line = 0; line < static_cast<int>(rows->size()); ++line) {
      // Claimed lists hold row indexes, so the loop index is what is searched for. A milestone is
      // ready when its need is at or below progress: a need of 3 is met by a progress of 3.
      const bool got = claimed && std::find(claimed->begin(), claimed->end(), line) != claimed->end();
      if (!got && (*rows)[line]._needStar <= progress) {
        ActiveRedPoint(type, true);
        return;
      }
    }
  }
}

void UI_ListReward::LocalDataOverSet(int _typeID, int _myDataLine) {
  if (!SaveManager::me) return;
  // Adds to the same list that RewardList returns for this type, so the line counts as claimed
  // without a reload.
  if (_typeID == 6) SaveManager::me->overSeasonWeekRewardList.push_back(_myDataLine);
  if (_typeID == 7) SaveManager::me->overTalentWashRewardList.push_back(_myDataLine);
}

void UI_ListReward::Server_Complet() {
  std::vector<std::string> lines;
  for (UI_ListRewardChild* row : Rows())
    if (row->_statusID == 1) {
      lines.push_back(std::to_string(row->_myDataLine));
      LocalDataOverSet(_selectTypeID, row->_myDataLine);
    }
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "','" : "") + lines[i];
  if (!joined.empty()) PlayFabServer_Complet(joined);
}

void UI_ListReward::PlayFabServer_Complet(const std::string& arryToString) {
  if (!PlayFabManager::me) return;
  UIManager::openWait = true;
  // Expects lines already joined with the inner quotes, as Server_Complet does.
  lastSentLines = "['" + arryToString + "']";
  engine::Ref<UI_ListReward> self(this);
  // The screen's own counter: four sends in all, then the network pop-up.
  _networkReconnectCount = 0;
  PlayFabManager::me->CallWithLimit(
      "GetLevelStarReward", PlayFabManager::Json{{"rc_dataLines", lastSentLines}, {"rc_type", std::to_string(_selectTypeID)}},
      kResendLimit,
      [self](const PlayFabManager::CloudResult& answer) {
        // The wait flag is global, so it is cleared even if this screen no longer exists.
        UIManager::openWait = false;
        if (!self) return;
        self->_networkReconnectCount = 0;
        // An empty answer goes to the common error handling and does not reach OverSet.
        if (!answer) {
          if (PlayFabManager::me) PlayFabManager::me->ErrorToRetrun(true);
          return;
        }
        PlayFabManager::ArrayList arr;
        // An unreadable answer is logged and leaves arr without items; OverSet then credits
        // nothing but still refreshes the rows.
        try {
          arr = PlayFabManager::jsonToArrayList(answer);
        } catch (const std::exception& e) {
          engine::Debug::LogError(std::string("里程碑奖励回答无法读取：") + e.what());
        }
        self->OverSet(arr);
      },
      {}, [self] {
        if (self) ++self->_networkReconnectCount;
      },
      [] { UIManager::openWait = false; });
}

void UI_ListReward::OverSet(const PlayFabManager::ArrayList& arr) {
  SaveManager* s = SaveManager::me;
  std::vector<std::string> shown;
  if (arr.is_array())
    for (const auto& e : arr) {
      const auto item = PlayFabManager::ItemRecord(e);
      // An unreadable record is skipped and the others are still credited.
      if (!item) continue;
      if (s) s->SetItemToLocal(item->first, item->second, true, false);
      shown.push_back(std::to_string(item->first) + "|" + std::to_string(item->second));
      // Items 13 and 14 also trigger the build hook, with 0 and 1, provided it is set.
      if (item->first == kBuildItem0 && UI_BuildSet::Action_StartMake) UI_BuildSet::Action_StartMake(0);
      if (item->first == kBuildItem1 && UI_BuildSet::Action_StartMake) UI_BuildSet::Action_StartMake(1);
    }
  // The pop-up lists only what was read from the answer, and stays closed if that is nothing.
  if (UI_PopShowItem::me && !shown.empty())
    UI_PopShowItem::me->CallItemShowCom(shown, std::string(), LG::St("L_queding"), LG::St("L_gongxihuode"));
  // The rows work out their status again after the claim. The type's dot goes off because one
  // request covers all its rows that were ready.
  for (UI_ListRewardChild* row : Rows()) row->StatusCheckAndShow();
  ActiveRedPoint(_selectTypeID, false);
}
