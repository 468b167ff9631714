/*
 * Shows another player's heroes, lord head and name in one panel. Rows open it through two static
 * callbacks, the name and head id first, since CallMe draws the name as soon as it runs. A record
 * that carries its heroes is drawn directly, while a leaderboard entry goes through the cache or a
 * cloud call, and both of these end in ShowAnswer. fetchSerial ties the asynchronous steps
 * together: a fetch that is no longer the latest may still fill the cache but leaves the view
 * alone.
 */
#include "social/UI_RankUserContent.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/BackendClient.h"
#include "ui/LiteralText.h"
#include "ui/ScrollManager.h"
#include "ui/UIManager.h"

namespace rd = platform::backend::read;

namespace {

// Sort key for ShowRole. A hero whose level is missing or unreadable counts as 0 and so lands
// behind those with a positive level.
int LevelOf(const UI_RankUserContent::Json& hero) {
  const auto* level = rd::Member(hero, "level");
  const auto v = level ? rd::Int16(*level) : std::nullopt;
  return v.value_or(0);
}

// Real seconds: the time scale may be 0 while a panel is open.
engine::Routine ResendLater(float seconds, std::function<void()> fn) {
  // Both parameters are taken by value, so the coroutine frame owns them for the whole wait; a
  // reference to the caller's temporary function would dangle.
  co_await engine::WaitForSecondsRealtime(seconds);
  fn();
}

}  // namespace

// CallMe asks this before reading the cache and TeamOverSet before filling it, so both follow the
// same types. Type 2, for instance, is fetched anew at every opening.
bool UI_RankUserContent::HasCache(int type) { return type == 1 || (type >= 3 && type <= 7); }

void UI_RankUserContent::Awake() {
  engine::Ref<UI_RankUserContent> self(this);
  Ac_SetLoardName = [self](int id, const std::string& name) {
    if (self) self->SetLordNameAndID(id, name);
  };
  Ac_CallMe = [self](const Json& record, bool frmLeaderboard, int type) {
    if (self) self->CallMe(record, frmLeaderboard, type);
  };
}

// Emptying the callbacks lets a row see that no panel is there: UI_ScoreChild tests them before it
// calls.
void UI_RankUserContent::OnDestroy() {
  Ac_SetLoardName = nullptr;
  Ac_CallMe = nullptr;
}

// Only stores the values; drawing waits for CallMe. On the leaderboard path ShowAnswer later
// replaces the id with the answer's own lordHead.
void UI_RankUserContent::SetLordNameAndID(int lordID, const std::string& name) {
  _lordID = lordID;
  userName = name;
}

// With frmLeaderboard false the record is itself the collection of heroes, without weapons or
// devices, and type is not used. With true it is a leaderboard entry, of which only PlayerId is
// read.
void UI_RankUserContent::CallMe(const Json& record, bool frmLeaderboard, int type) {
  iAmOpen = true;
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  LiteralText::Show(tx_userName.get(), userName);
  if (!frmLeaderboard) {
    ShowRole(record, nullptr, nullptr);
    ShowLordHead(_lordID);
    return;
  }
  const Json* id = rd::Member(record, "PlayerId");
  const auto player = id ? rd::Text(*id) : std::nullopt;
  if (!player || player->empty()) {
    engine::Debug::LogWarning("UI_RankUserContent: a leaderboard entry without PlayerId");
    return;
  }
  if (HasCache(type)) {
    const auto& cache = dic_type_user_roleHas[type];
    if (auto it = cache.find(*player); it != cache.end()) {
      // A cached answer is shown at once; a fetch still running may not replace it.
      ++fetchSerial;
      // The fetch retired by the new serial will no longer end the waiting state, because it
      // compares serials first, so that has to happen here.
      b_getDataDoing = false;
      if (obj_idlePannel) obj_idlePannel->SetActive(false);
      ShowAnswer(it->second);
      return;
    }
  }
  Fetch(*player, type);
}

void UI_RankUserContent::BtnClose() {
  iAmOpen = false;
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
}

void UI_RankUserContent::Fetch(const std::string& player, int type) {
  if (obj_idlePannel) obj_idlePannel->SetActive(true);
  b_getDataDoing = true;
  // Raising the serial retires a fetch still in flight. The request id is made here, outside Send,
  // so that resends can carry the same one.
  Send(++fetchSerial, player, type, platform::backend::BackendClient::NewRequestId(), 0);
}

// Resent with the growing delay of CallAgain under the same request id, only
// while the view is open and this is still the fetch it waits for.
void UI_RankUserContent::Send(std::uint64_t serial, std::string player, int type, std::string requestId, int resends) {
  engine::Ref<UI_RankUserContent> self(this);
  PlayFabManager::ExecuteCloudScript(
      "GetPlayerTeamData", Json{{"rc_playerid", player}, {"rc_getType", "rank"}},
      [self, serial, player, type](const PlayFabManager::CloudResult& re) {
        // A null result is passed on as a null Json, so that TeamOverSet still ends the waiting
        // state before it gives up.
        if (self) self->TeamOverSet(serial, player, type, re ? *re : Json());
      },
      [self, serial, player, type, requestId, resends](const PlayFabManager::BackendError& e) {
        engine::Debug::LogWarning("服务器出错获取[排行]失败！" + e.ErrorMessage);
        // Retrying stops when the panel is gone or closed, a newer fetch has started, or
        // RefusedCall says so. The idle mark is cleared only by the latest fetch, because a newer
        // one would still need it.
        if (!self || !self->iAmOpen || serial != self->fetchSerial || PlayFabManager::RefusedCall(e)) {
          if (self && serial == self->fetchSerial) {
            self->b_getDataDoing = false;
            if (self->obj_idlePannel) self->obj_idlePannel->SetActive(false);
          }
          return;
        }
        // The conditions are tested again after the delay, since the panel may have been closed or
        // another player opened meanwhile. resends starts at 0 and rises by one per attempt, which
        // feeds AgainDelay.
        self->StartCoroutine(ResendLater(PlayFabManager::AgainDelay(resends), [self, serial, player, type, requestId, resends] {
          if (self && self->iAmOpen && serial == self->fetchSerial) self->Send(serial, player, type, requestId, resends + 1);
          else if (self && serial == self->fetchSerial) {
            self->b_getDataDoing = false;
            if (self->obj_idlePannel) self->obj_idlePannel->SetActive(false);
          }
        }));
      },
      requestId);
}

void UI_RankUserContent::TeamOverSet(std::uint64_t serial, const std::string& player, int type, const Json& re) {
  // Decided and acted on before the answer is examined, so a null, unreadable or incomplete answer
  // also ends the waiting state.
  const bool current = serial == fetchSerial;
  if (current) {
    b_getDataDoing = false;
    if (obj_idlePannel) obj_idlePannel->SetActive(false);
  }
  if (re.is_null()) {
    engine::Debug::Log(" object re = null");
    return;
  }
  Json answer;
  try {
    answer = PlayFabManager::jsonStringToHashtable(re);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("GetPlayerTeamData answer unreadable: ") + e.what());
    return;
  }
  const Json* team = rd::Member(answer, "teamData");
  // This test comes before the caching, so an answer without a teamData object is not kept and the
  // next opening asks again.
  if (!team || !team->is_object()) {
    engine::Debug::LogWarning("GetPlayerTeamData answer has no teamData");
    return;
  }
  // Cached under the player and board it was asked for, whichever fetch is current.
  if (HasCache(type)) dic_type_user_roleHas[type].emplace(player, answer);
  if (current) ShowAnswer(answer);
}

void UI_RankUserContent::ShowAnswer(const Json& answer) {
  const Json* team = rd::Member(answer, "teamData");
  const Json* weapons = rd::Member(answer, "weaData");
  const Json* devices = rd::Member(answer, "devData");
  ShowRole(team ? *team : Json::object(), weapons && weapons->is_object() ? weapons : nullptr,
           devices && devices->is_object() ? devices : nullptr);
  const Json* head = rd::Member(answer, "lordHead");
  const auto id = head ? rd::Int16(*head) : std::nullopt;
  // An absent or unreadable lordHead gives 0 and does not fall back to the id that
  // SetLordNameAndID stored.
  _lordID = id.value_or(0);
  ShowLordHead(_lordID);
}

void UI_RankUserContent::ShowLordHead(int id) {
  if (im_lordHead) im_lordHead->sprite = UIManager::GetLordHeadSprite(id);
}

void UI_RankUserContent::ShowRole(const Json& heroes, const Json* weapons, const Json* devices) {
  // Holds pointers into heroes, not copies, so sorting moves no hero data. Members that are not
  // objects are dropped here and take up no slot.
  std::vector<const Json*> list;
  if (heroes.is_object() || heroes.is_array())
    for (const Json& h : heroes)
      if (h.is_object()) list.push_back(&h);
  // Highest level first; equal levels keep the answer's order.
  std::stable_sort(list.begin(), list.end(), [](const Json* a, const Json* b) { return LevelOf(*a) > LevelOf(*b); });
  // With 5 heroes, slots 0 to 4 are filled and the rest are hidden. With 15 heroes and 13 slots,
  // the two lowest in the sorted list are left out.
  for (std::size_t i = 0; i < uI_ChildRankRoles.size() && i < static_cast<std::size_t>(kSlots); ++i) {
    UI_ChildRankRole* slot = uI_ChildRankRoles[i].get();
    if (!slot) continue;
    slot->gameObject()->SetActive(i < list.size());
    if (i >= list.size()) continue;
    // The hero's weaponKey names a member of weapons. If the key or that member is absent,
    // SetOneRole receives null for the weapon; devices are passed on whole.
    const Json* weapon = nullptr;
    if (weapons)
      if (const Json* key = rd::Member(*list[i], "weaponKey"))
        if (auto k = rd::Text(*key)) weapon = rd::Member(*weapons, *k);
    slot->SetOneRole(*list[i], weapon, devices);
  }
  if (grid)
    if (auto* sm = grid->GetComponent<ScrollManager>()) sm->ReSetScollSizeAndGrid();
}
