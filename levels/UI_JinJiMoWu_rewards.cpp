/*
 * Claims tickets, the end reward and death boxes through cloud scripts and mirrors what was
 * granted into SaveManager. A button handler sends the request, and its callback hands the answer
 * to the matching OverSet method, which checks it before changing local counts and then refreshes
 * the screen. Callbacks hold a Ref to the screen and test it, since the screen may be gone when an
 * answer arrives; the wait display is cleared either way. The reward buttons follow SaveManager's
 * claim records, so these are updated after a grant. Opening and closing the screen also swaps the
 * lobby and event music.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "levels/UI_JinJiMoWu.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_GetWay.h"
#include "ui/UI_PopCom.h"
#include "ui/UI_PopShowItem.h"

namespace rd = platform::backend::read;
using Json = platform::backend::Json;

namespace {

constexpr int kTicket = 18;
constexpr int kDiamond = 20;
constexpr int kTicketsPerPurchase = 10;
// The first purchase costs this; with n purchases already made the next costs 50 * n, so 1 gives
// 50 and 2 gives 100.
constexpr int kFirstPrice = 20;
constexpr int kPricePerPurchase = 50;
// Above this many resends in a row the death box gives up to the network pop-up.
constexpr int kDeadBoxResendLimit = 4;

void Prompt(const std::string& term, int kind = 0) {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St(term), kind);
}

// An item without an entry, or no SaveManager yet, counts as 0 held.
int Held(int item) {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(item) : nullptr;
  return n ? *n : 0;
}

void SetText(const engine::Ref<engine::TextBase>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetShown(engine::Component* widget, bool shown) {
  if (widget) widget->gameObject()->SetActive(shown);
}

// The replace handler keeps dump from throwing on invalid UTF-8, so a bad answer can still be
// logged.
std::string Printable(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The granted records of an answer's "itemArr": an item id and a count of at
// least 0 each; anything else is logged and left out, so a bad entry never
// lowers a count.
std::vector<std::pair<int, int>> GrantedItems(const Json& answer, const std::string& script) {
  std::vector<std::pair<int, int>> out;
  const Json* list = rd::Member(answer, "itemArr");
  if (!list) return out;
  if (!list->is_array()) {
    engine::Debug::LogError(script + ": itemArr is not a list: " + Printable(*list));
    return out;
  }
  for (const Json& record : *list) {
    const auto item = PlayFabManager::ItemRecord(record);
    if (!item || item->second < 0) {
      engine::Debug::LogError(script + ": skipped the item record " + Printable(record));
      continue;
    }
    out.push_back(*item);
  }
  return out;
}

// The answer as an object; nullopt (logged) when it is none.
std::optional<Json> AnswerObject(const std::optional<Json>& result, const std::string& script) {
  // A malformed answer throws, and a well-formed one may be something other than an object; both
  // fall through to the same log line.
  try {
    Json object = PlayFabManager::jsonStringToHashtable(result);
    if (object.is_object()) return object;
  } catch (const platform::backend::MalformedAnswer&) {
  }
  engine::Debug::LogError(script + ": the answer is not an object");
  return std::nullopt;
}

int RankOf(const Json& answer, const char* member) {
  const Json* value = rd::Member(answer, member);
  const auto rank = value ? rd::Int32(*value) : std::nullopt;
  if (!rank) engine::Debug::LogError(std::string("GetJinJiEndReward: no rank in ") + member);
  return rank.value_or(-1);
}

void Restart(engine::GameObject* music) {
  auto* source = music ? music->GetComponent<engine::AudioSource>() : nullptr;
  if (!source) return;
  // Stop first, so the track starts from its beginning even if it was already playing.
  source->Stop();
  source->Play();
}

void Stop(engine::GameObject* music) {
  if (auto* source = music ? music->GetComponent<engine::AudioSource>() : nullptr) source->Stop();
}

// The purchase and death-box buttons are bound once, the first time the screen shows.
void BindRewardButtons(UI_JinJiMoWu& screen) {
  if (screen.b_rewardButtonsBound) return;
  screen.b_rewardButtonsBound = true;
  engine::Ref<UI_JinJiMoWu> self(&screen);
  if (screen.btn_addCount)
    screen.btn_addCount->onClick.AddListener([self] {
      if (self) self->BtnCallAddCount();
    });
  if (screen.btn_oneMonsterDeadBoxReward)
    screen.btn_oneMonsterDeadBoxReward->onClick.AddListener([self] {
      if (self) self->Server_GetMonsterDeadBoxReward();
    });
}

}  // namespace

// ---------------------------------------------------------------- tickets

void UI_JinJiMoWu::ResetTicket() {
  // Both this and BtnOPenSet bind; the flag makes the later one do nothing, so a tap does not run
  // a handler twice.
  BindRewardButtons(*this);
  SetText(tx_haveTicket, std::to_string(Held(kTicket)));
}

// Checks the funds before asking: with 2 purchases made the price is 100, and holding 99 diamonds
// opens UI_GetWay for tickets and a prompt, without sending anything.
void UI_JinJiMoWu::BtnCallAddCount() {
  const SaveManager* s = SaveManager::me;
  if (!s) return;
  const long long bought = s->_buyJinJiTicketCount;
  // Wide enough for any count the day record gives; a price held fits an int.
  const long long wanted = bought <= 0 ? kFirstPrice : kPricePerPurchase * bought;
  if (Held(kDiamond) < wanted) {
    if (UI_GetWay::me) UI_GetWay::me->CallSetMe(kTicket);
    Prompt("L_needitemno");
    return;
  }
  const int price = static_cast<int>(wanted);
  UI_PopCom* pop = UI_PopCom::me;
  if (!pop) return;
  pop->CallPopCom(LG::St("L_lv_jinjibuycount") + " <color=#ffffff>" + std::to_string(price) + "</color>",
                  LG::St("L_goumai"));
  // The pop-up is shared, so an earlier listener left on its OK button would run too, perhaps
  // buying at an old price.
  pop->buttonOK.onClick.RemoveAllListeners();
  engine::Ref<UI_JinJiMoWu> self(this);
  // The price is captured by value, so the amount shown is the amount later taken from the local
  // count.
  pop->buttonOK.onClick.AddListener([self, price] {
    if (self) self->BuyJinJiCount(price);
  });
}

void UI_JinJiMoWu::BuyJinJiCount(int price) {
  UIManager::openWait = true;
  engine::Ref<UI_JinJiMoWu> self(this);
  // A purchase is never resent: a lost answer may have been a purchase made.
  PlayFabManager::ExecuteCloudScript(
      "BuyJinJiCount", Json{{"rc_buy", "buy"}},
      [self, price](const PlayFabManager::CloudResult& result) {
        UIManager::openWait = false;
        if (self) self->BuyOverSet(result, price);
      },
      [](const PlayFabManager::BackendError&) {
        UIManager::openWait = false;
        Prompt("L_tip_poserror");
      });
}

// Only a boolean true counts as bought. No result, false or another type shows the error prompt
// and leaves the counts alone; a non-boolean is logged as well.
void UI_JinJiMoWu::BuyOverSet(const std::optional<Json>& result, int price) {
  if (UI_PopCom::me && UI_PopCom::me->b_isOpen) UI_PopCom::me->BtnCloseSet();
  SaveManager* s = SaveManager::me;
  const auto bought = result ? rd::Bool(*result) : std::nullopt;
  if (result && !bought) engine::Debug::LogError("BuyJinJiCount: the answer is no boolean: " + Printable(*result));
  if (!s || !bought.value_or(false)) {
    Prompt("L_tip_poserror");
    return;
  }
  s->_buyJinJiTicketCount += 1;
  s->SetItemToLocal(kDiamond, price, false, false);
  s->SetItemToLocal(kTicket, kTicketsPerPurchase, true, false);
  ResetTicket();
}

// ---------------------------------------------------------------- end reward

void UI_JinJiMoWu::EndSet() {
  if (!btn_overRewardBox) return;
  const bool claimed = SaveManager::me && SaveManager::me->_jinjiEndRewardStatus == -1;
  SetRedPoint(!claimed);
  SetShown(btn_overRewardBox.get(), true);
  // EndSet runs again after a claim; without clearing, the old listener would stay and a tap would
  // send another claim.
  btn_overRewardBox->onClick.RemoveAllListeners();
  engine::Ref<UI_JinJiMoWu> self(this);
  if (claimed) {
    btn_overRewardBox->onClick.AddListener([] { Prompt("L_yilingqu"); });
    SetText(tx_rewardBoxTip, LG::St("L_yilingqu"));
    return;
  }
  SetText(tx_rewardBoxTip, "");
  btn_overRewardBox->onClick.AddListener([self] {
    if (self) self->Server_GetEndItem();
  });
}

void UI_JinJiMoWu::SetRedPoint(bool shown) {
  if (!btn_overRewardBox) return;
  if (engine::Transform* red = UIManager::GetChild(btn_overRewardBox->transform(), "redPoint"))
    red->gameObject()->SetActive(shown);
}

void UI_JinJiMoWu::Server_GetEndItem() {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) {
    engine::Debug::LogError("GetJinJiEndReward: no backend service");
    return;
  }
  UIManager::openWait = true;
  engine::Ref<UI_JinJiMoWu> self(this);
  // Resent under its one request id, so a claim whose answer was lost is granted once.
  pf->CallAgain("GetJinJiEndReward", Json{{"rc_get", "get"}}, [self](const PlayFabManager::CloudResult& result) {
    UIManager::openWait = false;
    if (self) self->Server_GetEndItemOverSet(result);
  });
}

// Both failure paths return before the status changes, so the button still offers the claim
// afterwards.
void UI_JinJiMoWu::Server_GetEndItemOverSet(const std::optional<Json>& result) {
  if (rd::IsEmpty(result)) {
    Prompt("L_tip_errcaozuopf", 3);
    engine::Debug::LogError("该领主已领取过奖励，Url读取BUG或者新活动没清空玩家数据");
    return;
  }
  const auto reward = AnswerObject(result, "GetJinJiEndReward");
  if (!reward) {
    Prompt("L_tip_errcaozuopf", 3);
    return;
  }
  if (showEndRank) showEndRank->SetActive(true);
  SetText(tx_showEndRank1, GetRankPosName(RankOf(*reward, "rank1_position")));
  SetText(tx_showEndRank2, GetRankPosName(RankOf(*reward, "rank2_position")));
  SetText(tx_showEndRank3, GetRankPosName(RankOf(*reward, "rank3_position")));
  // Rebuilt from checked records only, so reading the two members back as int below holds.
  Json granted = Json::array();
  for (const auto& [item, count] : GrantedItems(*reward, "GetJinJiEndReward"))
    granted.push_back(Json{{"item", item}, {"count", count}});
  // One branch or the other adds the items; running both would count the grant twice.
  if (UI_PopShowItem::me) {
    UI_PopShowItem::me->CallItemShowComAndAdd(granted);
  } else if (SaveManager* s = SaveManager::me) {
    // Without the reward pop-up the grant is still mirrored.
    for (const Json& r : granted) s->SetItemToLocal(r["item"].get<int>(), r["count"].get<int>(), true, false);
  }
  // EndSet reads this status, so it must be written first to show the claimed state.
  if (SaveManager::me) SaveManager::me->_jinjiEndRewardStatus = -1;
  EndSet();
}

// Positions count from 0, so 0 shows "1" and 41 shows "42". The widening keeps the + 1 from
// overflowing at the largest int.
std::string UI_JinJiMoWu::GetRankPosName(int position) {
  return position < 0 ? "1000+" : std::to_string(static_cast<long long>(position) + 1);
}

// ---------------------------------------------------------------- death boxes

void UI_JinJiMoWu::CheckShowMonsterHeadBox() {
  if (!btn_oneMonsterDeadBoxReward) return;
  const SaveManager* s = SaveManager::me;
  const std::string& player = PlayFabManager::playfabID;
  bool unclaimed = false;
  if (pointParent && s && !player.empty()) {
    for (engine::Transform* anchor : pointParent->transform()->children()) {
      // The point drawn now: a point being replaced this frame still sits before it.
      UI_JinJiMoWuPoint* point = nullptr;
      for (engine::Transform* child : anchor->children())
        if (!child->gameObject()->destroyQueued()) {
          point = child->gameObject()->GetComponent<UI_JinJiMoWuPoint>();
          break;
        }
      if (!point || !point->b_iamDead) continue;
      const auto& ranked = point->rank_userIDs;
      if (!point->rank_dic_userID_damage.contains(player) &&
          std::find(ranked.begin(), ranked.end(), player) == ranked.end())
        continue;
      const auto& claimed = s->list_jinjiPointDeadBoxGetOver;
      if (std::find(claimed.begin(), claimed.end(), point->_myID) == claimed.end()) unclaimed = true;
    }
  }
  SetShown(btn_oneMonsterDeadBoxReward.get(), unclaimed);
}

void UI_JinJiMoWu::Server_GetMonsterDeadBoxReward() {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) {
    engine::Debug::LogError("JinJiGetMonsterDeadBoxReward: no backend service");
    return;
  }
  if (UIManager::uiManager) UIManager::uiManager->CallWaitBuyPannle(true, LG::St("L_kaisuodoing"));
  engine::Ref<UI_JinJiMoWu> self(this);
  // The request names no point; the pointJs of the answer tells which points to mark as claimed.
  pf->CallWithLimit("JinJiGetMonsterDeadBoxReward", Json{{"rc_get", "get"}}, kDeadBoxResendLimit,
                    [self](const PlayFabManager::CloudResult& result) {
                      // The wait panel is closed on both branches: OpenBox_OverSet does it first,
                      // and the other branch does it when the screen is gone.
                      if (self) self->OpenBox_OverSet(result);
                      else if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
                    });
}

void UI_JinJiMoWu::OpenBox_OverSet(const std::optional<Json>& result) {
  if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
  // An answer arrived, whatever it holds, so the reconnect count starts again from 0.
  if (PlayFabManager::me) PlayFabManager::me->_networkReconnectCount = 0;
  if (!rd::AnswerText(result)) {
    engine::Debug::LogError("失败：宝箱obj == null");
    return;
  }
  if (rd::IsEmpty(result)) {
    engine::Debug::LogError("失败：宝箱数据有误");
    return;
  }
  const auto box = AnswerObject(result, "JinJiGetMonsterDeadBoxReward");
  SaveManager* s = SaveManager::me;
  if (!box || !s) return;
  std::vector<std::string> shown;
  for (const auto& [item, count] : GrantedItems(*box, "JinJiGetMonsterDeadBoxReward")) {
    s->SetItemToLocalNoTip(item, count, true, true);
    // The pop-up takes "item|count" text, for example "18|10" for ten tickets.
    shown.push_back(std::to_string(item) + "|" + std::to_string(count));
  }
  if (UI_PopShowItem::me)
    UI_PopShowItem::me->CallItemShowCom(shown, LG::St("L_jishajiangjin"), LG::St("L_queding"),
                                        LG::St("L_gongxihuode"));
  // Hidden at once; the claimed list filled below lets CheckShowMonsterHeadBox leave these points
  // out the next time it runs.
  SetShown(btn_oneMonsterDeadBoxReward.get(), false);
  const Json* points = rd::Member(*box, "pointJs");
  if (!points || !points->is_object()) {
    if (points) engine::Debug::LogError("JinJiGetMonsterDeadBoxReward: pointJs is not an object");
    return;
  }
  auto& claimed = s->list_jinjiPointDeadBoxGetOver;
  for (const auto& entry : points->items()) {
    // Object keys are text, so the key is wrapped as a JSON string for rd::Int32 to read as a
    // point number: "25" gives 25.
    const auto point = rd::Int32(Json(entry.key()));
    if (!point) {
      engine::Debug::LogError("JinJiGetMonsterDeadBoxReward: skipped the point " + entry.key());
      continue;
    }
    if (std::find(claimed.begin(), claimed.end(), *point) == claimed.end()) claimed.push_back(*point);
  }
}

// ---------------------------------------------------------------- opening, closing, music

void UI_JinJiMoWu::BtnOPenSet() {
  BindRewardButtons(*this);
  MusicJinJi(true);
}

void UI_JinJiMoWu::BtnCloseSet() { MusicJinJi(false); }

// The running track stops before the other starts, so the two do not overlap; a missing music
// object or audio source is skipped.
void UI_JinJiMoWu::MusicJinJi(bool on) {
  if (on) {
    Stop(music_lobby.get());
    Restart(music_jinji.get());
  } else {
    Stop(music_jinji.get());
    Restart(music_lobby.get());
  }
}
