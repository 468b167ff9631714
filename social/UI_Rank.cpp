/*
 * Loads leaderboards from the backend on demand and shows the chosen one with its reward bands and
 * the player's own place. BtnCallMe and the delayed call from Start lead to GetData, which runs
 * LoadGroup; that sends a group's requests, waits until the last has ended and calls
 * SetDataAndShow to build the rows. The two counters say whether a group is already held. _nowType
 * is read again after the wait, so the type chosen last is the one passed on.
 */
#include "social/UI_Rank.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "data/ItemDataClass.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "levels/UI_LevelMode_BossFight.h"
#include "levels/UI_LevelMode_Season.h"
#include "platform/backend/AnswerReaders.h"
#include "social/UI_RankChild.h"
#include "state/SaveManager.h"
#include "data/ListText.h"
#include "ui/LG.h"
#include "ui/ScrollManager.h"
#include "ui/UIManager.h"

namespace rd = platform::backend::read;

namespace {

constexpr int kShownPlaces = 1000;

void SetText(const engine::Ref<engine::TextBase>& tx, const std::string& text) {
  if (tx) tx->SetText(text);
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void RefreshScroll(const engine::Ref<engine::GameObject>& grid) {
  if (!grid) return;
  if (auto* sm = grid->GetComponent<ScrollManager>()) sm->ReSetScollSize();
}

std::string CurrentText(engine::TextBase* label) { return label ? label->text() : std::string(); }

engine::GameObject* Part(const std::string& name, engine::Transform* parent) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent);
}

// The part names must match those that CreatRewardIE and SetItemHead look up. im_rank123 starts
// hidden because SetItemHead takes a hidden medal as one still to be filled.
engine::GameObject* BuildRewardRow(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Part(tmpl.name, parent);
  Part("tx_wave", go->transform())->AddComponent<engine::Text>();
  for (const char* cell : {"im_head1", "im_head2"}) {
    auto* c = Part(cell, go->transform());
    Part("im_icon", c->transform())->AddComponent<engine::Image>();
    Part("im_quality", c->transform())->AddComponent<engine::Image>();
    Part("tx_count", c->transform())->AddComponent<engine::Text>();
  }
  Part("im_lordHead", go->transform())->AddComponent<engine::Image>();
  Part("im_rank123", go->transform())->AddComponent<engine::Image>()->gameObject()->SetActive(false);
  return go;
}

const bool kRewardRowRegistered = engine::Templates::Register(UI_Rank::kRewardRowBuilder, BuildRewardRow);

}  // namespace

// The names serve three ends: the board asked of the backend, the key of rankName_myRank, and the
// "JinJi" test by which BoardOverSet picks its counter. Types without a board, such as
// kFirstClear, give null, which must be tested before a string is made of it.
const char* UI_Rank::GetRankName(int type) {
  switch (type) {
    case kBossFight: return "Rank_BossFight";
    case kSeason: return "Rank_Season";
    case kJinJiL: return "Rank_JinJi_L";
    case kJinJiM: return "Rank_JinJi_M";
    case kJinJiH: return "Rank_JinJi_H";
    case kChongTu: return "Rank_ChongTu";
    default: return nullptr;
  }
}

std::optional<UI_Rank::Json>* UI_Rank::BoardOf(int type) {
  switch (type) {
    case kBossFight: return &bossFightRankData;
    case kSeason: return &seasonRankData;
    case kJinJiL: return &jinjiRank_0_Data;
    case kJinJiM: return &jinjiRank_1_Data;
    case kJinJiH: return &jinjiRank_2_Data;
    case kChongTu: return &chongtu_Data;
    default: return nullptr;
  }
}

std::shared_ptr<MyDataClassObject> UI_Rank::RewardTableOf(int type) const {
  switch (type) {
    case kBossFight: return dataRankReward_BossFight;
    case kSeason: return dataRankReward_Season;
    case kJinJiL: return dataRankReward_JinJiL;
    case kJinJiM: return dataRankReward_JinJiM;
    case kJinJiH: return dataRankReward_JinJiH;
    case kChongTu: return dataRankReward_ChongTu;
    default: return nullptr;
  }
}

// Goes by the place counted from 0: 0 gives the first entry, 1 the second, 2 and 3 the third, 4
// and 5 the fourth, and 6 or more gives 0. Start fills the list, so before that the result is 0.
int UI_Rank::LordHead(int i) const {
  auto at = [this](std::size_t k) { return k < list_LordHeadRewrds.size() ? list_LordHeadRewrds[k] : 0; };
  if (i <= 0) return at(0);
  if (i == 1) return at(1);
  if (i <= 3) return at(2);
  if (i <= 5) return at(3);
  return 0;
}

void UI_Rank::Start() {
  list_LordHeadRewrds = {1, 2, 3, 4};
  engine::Ref<UI_Rank> self(this);
  Invoke("GetData", [self] {
    if (self) self->GetData(kBossFight);
  }, kFirstLoadDelay);
}

void UI_Rank::BtnCallMe(int type) {
  // Hidden before GetData, because CreatReward shows it again for types that have a board; in the
  // other order a list already held could lose its button.
  Show(btn_callReward, false);
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling_ShowBlur(gameObject());
  GetData(type);
  // The remaining time is copied from the label on the mode's own screen as it reads now, so it
  // does not count down here. Other types, or a screen that is not there, leave the text empty.
  std::string remain;
  if (type == kSeason && UI_LevelMode_Season::me) remain = CurrentText(UI_LevelMode_Season::me->tx_reaminSeasonTime.get());
  if (type == kBossFight && UI_LevelMode_BossFight::me)
    remain = CurrentText(UI_LevelMode_BossFight::me->tx_reaminSeasonTime.get());
  SetText(tx_remainTime, remain);
  SetText(tx_inRewardRemainTime, remain);
  if (im_rankType) im_rankType->sprite = UIManager::GetRankTypeSprite(type);
}

void UI_Rank::GetData(int type) {
  _nowType = type;
  // A choice made during a load only changes _nowType; the running load hands that type to
  // SetDataAndShow when it ends, and no second set of requests goes out.
  if (co_load.running()) return;
  co_load = StartCoroutine(LoadGroup(type >= kJinJiL && type <= kJinJiH));
}

engine::Routine UI_Rank::LoadGroup(bool jinji) {
  // Above 0 the group counts as held and is shown without requests. BoardOverSet and SendRankData
  // raise the same member while this coroutine waits, hence the reference.
  int& counter = jinji ? _jinjiDataGetOverCount : _dataGetOverCount;
  if (PlayFabManager::b_rankNeedUpData) {
    PlayFabManager::b_rankNeedUpData = false;
    counter = 0;
    // An unset level equals no level id, and 0 below matches no type, so fresh data is drawn even
    // for the list already on screen.
    lastLevelID.reset();
    _lastSelectType = 0;
  }
  if (counter > 0) {
    SetDataAndShow(_nowType);
    co_load = {};
    co_return;
  }
  Show(im_load, true);
  counter = 0;
  // Shared with the callbacks, because an answer may come after the screen and this coroutine are
  // gone.
  auto load = std::make_shared<Load>();
  if (jinji) {
    for (int type : {kJinJiL, kJinJiM, kJinJiH}) SendBoard(type, load);
  } else {
    SendRankData(load);
    for (int type : {kBossFight, kSeason, kChongTu}) SendBoard(type, load);
  }
  // Every request ends, answered or not, so the load always ends; a group with
  // a failed request counts as not fetched and the next choice fetches it again.
  while (load->pending > 0) co_await engine::NextFrame{};
  if (load->failed) counter = 0;
  Show(im_load, false);
  SetDataAndShow(_nowType);
  co_load = {};
}

// One request of a load: it ends with its answer, a null or unreadable answer
// (logged, the load failed) or an error (the load failed).
void UI_Rank::Request(const char* function, Json args, std::shared_ptr<Load> load, std::function<void(const Json&)> use) {
  ++load->pending;
  engine::Ref<UI_Rank> self(this);
  const std::string name = function;
  PlayFabManager::ExecuteCloudScript(
      name, std::move(args),
      [self, load, name, use](const PlayFabManager::CloudResult& re) {
        // Comes first so that no return or exception below can leave LoadGroup waiting forever.
        // The self test then guards the call of use, whose lambdas hold a bare this.
        --load->pending;
        if (!self) return;
        if (!re || re->is_null()) {
          engine::Debug::Log(name + " object re = null");
          load->failed = true;
          return;
        }
        try {
          use(PlayFabManager::jsonStringToHashtable(re));
        } catch (const std::exception& e) {
          engine::Debug::LogWarning(name + " answer unreadable: " + e.what());
          load->failed = true;
        }
      },
      [load](const PlayFabManager::BackendError&) {
        --load->pending;
        load->failed = true;
      },
      {}, false);
}

void UI_Rank::SendRankData(std::shared_ptr<Load> load) {
  Request("GetRankData", Json{{"rc_get", "get"}}, load, [this](const Json& data) {
    ++_dataGetOverCount;
    if (const Json* tg = rd::Member(data, "tongguan"); tg && tg->is_object()) tgRankData = *tg;
  });
}

void UI_Rank::SendBoard(int type, std::shared_ptr<Load> load) {
  const char* name = GetRankName(type);
  if (!name) {
    engine::Debug::Log("rankName == null");
    return;
  }
  Request("GetPlayFabRankData", Json{{"rc_rankName", name}}, load, [this, type](const Json& data) { BoardOverSet(type, data); });
}

// SendBoard has already tested the type, so the name is not null here. A missing myPosition keeps
// the earlier place, while a missing Leaderboard stores an empty array: the board then counts as
// fetched and shows im_No instead of staying absent.
void UI_Rank::BoardOverSet(int type, const Json& answer) {
  const std::string name = GetRankName(type);
  if (const Json* pos = rd::Member(answer, "myPosition")) {
    if (auto p = rd::Int32(*pos)) rankName_myRank[name] = *p;
    else engine::Debug::LogWarning("GetPlayFabRankData: myPosition of " + name + " is not a whole number");
  }
  Json list = Json::array();
  if (const Json* data = rd::Member(answer, "data"))
    if (const Json* board = rd::Member(*data, "Leaderboard"); board && board->is_array()) list = *board;
  if (auto* held = BoardOf(type)) *held = std::move(list);
  ++(name.find("JinJi") != std::string::npos ? _jinjiDataGetOverCount : _dataGetOverCount);
}

// Rows are rebuilt only on a change: for the first-clear list when the level differs from
// lastLevelID, for a board when the type differs from _lastSelectType. The player's place is
// refreshed each time a board is shown. The type is recorded last, since the steps before it
// compare against the previous one.
void UI_Rank::SetDataAndShow(int type) {
  if (type == kFirstClear) {
    const std::string level = SaveManager::me ? SaveManager::me->_getLevelID : std::string();
    if (lastLevelID != level && tgRankData) {
      CreatTGChild(*tgRankData, level);
      lastLevelID = level;
    }
  } else if (std::optional<Json>* board = BoardOf(type)) {
    CreatReward();
    SetShowMyRank(type);
    if (_lastSelectType != type) CreatNormalChild(*board);
  }
  SetTitle(type);
  _lastSelectType = type;
}

void UI_Rank::ClearRows() {
  if (!grid) return;
  for (engine::Transform* t : grid->transform()->children()) engine::GameObject::Destroy(t->gameObject());
}

void UI_Rank::CreatNormalChild(const std::optional<Json>& list) {
  if (!list || !list->is_array()) return;
  ClearRows();
  StartCoroutine(CreatNormalChildIE(*list));
}

// One row a frame, so a long board does not stall a frame.
engine::Routine UI_Rank::CreatNormalChildIE(Json list) {
  // The list is a copy owned by the coroutine, so a new answer can replace the board between
  // frames. Each row is held as a Ref across the wait and tested afterwards, since it may have
  // been destroyed meanwhile.
  const int type = _nowType;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const engine::Ref<engine::GameObject> go = grid ? engine::Templates::Instantiate(ui_rankChild, grid->transform()) : nullptr;
    co_await engine::WaitForEndOfFrame{};
    if (auto* row = go ? go->GetComponent<UI_RankChild>() : nullptr)
      row->SetMe(list[i], type, static_cast<int>(i), true);
  }
  RefreshScroll(grid);
  if (list.empty()) Show(im_No, true);
}

void UI_Rank::CreatTGChild(const Json& records, const std::string& levelID) {
  const Json* list = rd::Member(records, levelID);
  if (!list || !list->is_array()) {
    Show(im_No, true);
    return;
  }
  Show(im_No, false);
  ClearRows();
  const auto& tmpl = _nowType == kBossFight || _nowType == kSeason ? ui_rankChild : ui_rankChild_TG;
  // These rows are made in one go, with no frame between them. SetMe gets false because the
  // records carry first-clear fields rather than leaderboard ones.
  for (std::size_t i = 0; i < list->size() && grid; ++i) {
    engine::GameObject* go = engine::Templates::Instantiate(tmpl, grid->transform());
    if (auto* row = go ? go->GetComponent<UI_RankChild>() : nullptr)
      row->SetMe((*list)[i], _nowType, static_cast<int>(i), false);
  }
  RefreshScroll(grid);
  if (list->empty()) Show(im_No, true);
}

void UI_Rank::SetTitle(int type) {
  static const std::map<int, const char*> kTitles = {{kBossFight, "L_rank_lvanddmg"}, {kSeason, "L_rank_maxly"},
                                                     {kJinJiL, "L_rank_zuji0"},       {kJinJiM, "L_rank_zuji30"},
                                                     {kJinJiH, "L_rank_zuji60"},      {kChongTu, "L_zongjiangbei"}};
  SetText(tx_bigTitle, LG::St("L_paiming"));
  if (auto it = kTitles.find(type); it != kTitles.end()) {
    SetText(tx_titleFirst, LG::St(it->second));
    return;
  }
  SetText(tx_titleFirst, "");
  SetText(tx_bigTitle, LG::St("L_tongguanck"));
}

void UI_Rank::CreatReward() {
  Show(btn_callReward, true);
  if (co_creatRankReward.running()) StopCoroutine(co_creatRankReward);
  co_creatRankReward = StartCoroutine(CreatRewardIE());
}

engine::Routine UI_Rank::CreatRewardIE() {
  // Runs before SetDataAndShow records the type: rebuilt exactly when the board changed.
  if (_lastSelectType == _nowType) co_return;
  const auto table = RewardTableOf(_nowType);
  if (!table || !table->Table || !gridReward) co_return;
  // Taken once, so rows added below do not count as old ones. With 5 rows present and 8 bands, all
  // shown, rows 0 to 4 are refilled at once and 5 to 7 are created, each followed by a wait for
  // the end of the frame.
  const int existing = gridReward->transform()->childCount();
  for (int i = 0; i < table->Count(); ++i) {
    const MyDataClass band = (*table)[i];
    if (!RankRewardShown(band)) continue;
    engine::Transform* row = nullptr;
    if (i < existing) {
      row = gridReward->transform()->GetChild(i);
    } else {
      const engine::Ref<engine::GameObject> go = engine::Templates::Instantiate(ui_rankChildReward, gridReward->transform());
      co_await engine::WaitForEndOfFrame{};
      row = go ? go->transform() : nullptr;
    }
    if (!row) continue;
    if (engine::Transform* wave = UIManager::GetChild(row, "tx_wave"))
      if (auto* tx = wave->gameObject()->GetComponent<engine::TextBase>()) tx->SetText(i <= 2 ? "" : band.type);
    SetItemHead(row, band.rankItem1, 1, i);
    SetItemHead(row, band.rankItem2, ListText::IsNone(band.rankItem2) ? -1 : 2, i);
  }
  RefreshScroll(gridReward);
  co_creatRankReward = {};
}

void UI_Rank::SetItemHead(engine::Transform* row, const std::string& cellText, int number, int index) {
  auto child = [row](const std::string& name) -> engine::GameObject* {
    engine::Transform* t = UIManager::GetChild(row, name);
    return t ? t->gameObject() : nullptr;
  };
  if (number < 0) {
    if (auto* go = child("im_head2")) go->SetActive(false);
    if (auto* go = child("im_lordHead")) go->SetActive(false);
    return;
  }
  if (number == 2)
    if (auto* go = child("im_lordHead")) go->SetActive(false);
  engine::GameObject* cell = child("im_head" + std::to_string(number));
  if (!cell) return;
  const std::vector<int> parts = ListText::IntList(cellText);
  const int line = parts.empty() ? 0 : parts[0];
  const int count = parts.size() > 1 ? parts[1] : 0;
  cell->SetActive(true);
  auto part = [cell](const char* name) -> engine::GameObject* {
    engine::Transform* t = UIManager::GetChild(cell->transform(), name);
    if (t) t->gameObject()->SetActive(true);
    return t ? t->gameObject() : nullptr;
  };
  engine::GameObject* icon = part("im_icon");
  engine::GameObject* countText = part("tx_count");
  engine::GameObject* quality = part("im_quality");
  // The first cell's call switches the medal on; the second call and later refills find it active
  // and leave its sprite, which depends only on index.
  if (index <= 2)
    if (auto* medal = child("im_rank123"); medal && !medal->activeSelf()) {
      medal->SetActive(true);
      if (auto* im = medal->GetComponent<engine::Image>()) im->sprite = UIManager::GetRankQiZhiSprite(index);
    }
  if (SaveManager::me && SaveManager::me->dataItemM && line >= 0 && line < SaveManager::me->dataItemM->Count()) {
    const ItemDataClass item = (*SaveManager::me->dataItemM)[line];
    if (auto* im = quality ? quality->GetComponent<engine::Image>() : nullptr) im->sprite = UIManager::GetQualityBg(item.quality);
    if (auto* im = icon ? icon->GetComponent<engine::Image>() : nullptr) im->sprite = engine::Sprite{item.icon.name};
  }
  if (auto* tx = countText ? countText->GetComponent<engine::TextBase>() : nullptr) tx->SetText(std::to_string(count));
}

void UI_Rank::SetShowMyRank(int type) {
  const char* name = GetRankName(type);
  if (!name) {
    Show(myRankBox, false);
    return;
  }
  Show(myRankBox, true);
  // Place 0 is shown as "1" and 999 as "1000". A place that is unknown, negative or beyond that
  // reads "1000+".
  const auto it = rankName_myRank.find(name);
  if (it != rankName_myRank.end() && it->second >= 0 && it->second < kShownPlaces)
    SetText(tx_myRank, std::to_string(it->second + 1));
  else
    SetText(tx_myRank, "1000+");
}
