// The ChongTu page of the level pop-up: two opponents (players from the
// ranking or robots), the attempts left and the purchase of extra attempts.
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "data/ListText.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "levels/UI_LevelPop.h"
#include "levels/LevelModeCounts.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"
#include "state/ItemManager.h"
#include "ui/LG.h"
#include "ui/LiteralText.h"
#include "ui/UIManager.h"
#include "ui/UI_GoldExpPannel.h"
#include "ui/UI_PopCom.h"
#include "ui/UI_PopShowItem.h"

namespace rd = platform::backend::read;
using Json = UI_LevelPop::Json;

namespace {

// Item ids looked up in dic_HaveItems: the diamond and gold prices of extra attempts are checked
// against these two holdings.
constexpr int kDiamond = 20, kGold = 1;
constexpr int kDuelScene = 0, kRobotScene = 17;
// These codes serve twice: SetRobot_EnemyTeamHeads picks the robot row by them, and WireFight
// hands them on as the battle's difficulty. A duel with a ranked player passes kHardHard in either
// slot.
constexpr int kNormalHard = 2, kHardHard = 3;
constexpr const char* kRankName = "Rank_ChongTu";

void Prompt(const std::string& term, int style = 0) {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St(term), style);
}

// An item without an entry, or a missing SaveManager, counts as 0 held, so a price check then
// fails instead of reading through null.
int Held(int item) {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(item) : nullptr;
  return n ? *n : 0;
}

// A 16-bit member of the ChongTu record; 0 when absent, logged when unreadable.
int Int16Of(const Json& record, const char* key) {
  const Json* v = rd::Member(record, key);
  if (!v) return 0;
  const auto n = rd::Int16(*v);
  if (!n) engine::Debug::LogError(std::string("ChongTu record: ") + key + " is not a number");
  return n.value_or(0);
}

void ShowObject(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

// Fills the page in steps: wait for a running level save, copy the day record, fetch opponents if
// needed, then fill and wire both slots. It is a coroutine because the save and the fetch finish
// in later frames.
engine::Routine UI_LevelPop::GetSetChongTuData() {
  while (SaveManager::me && SaveManager::me->getWave && SaveManager::saveLevelDataDoing) co_await engine::NextFrame{};
  // Has to run before the test below, since it can both restore chongEnemyTeam from the record and
  // raise b_canRefeshChongTu when the record holds "lastRank".
  GetChongTuData();
  if (SaveManager* s = SaveManager::me; s && (!s->chongEnemyTeam.is_object() || SaveManager::b_canRefeshChongTu)) {
    // Raised before the call because GetData_EnemyUser clears it at once when there is no
    // PlayFabManager. Raised afterwards, it would keep the loop below waiting forever.
    b_getChongtu_EnemyData = true;
    GetData_EnemyUser(kRankName);
    while (b_getChongtu_EnemyData) co_await engine::NextFrame{};
  }
  // A fetch that failed or was refused leaves no team: robots take both slots,
  // rather than the page waiting (masked) for a team that never comes.
  SaveManager* holder = SaveManager::me;
  // SaveManager::me is read again because frames may have passed since the pointer above was
  // taken.
  if (!holder) co_return;
  const Json teams = holder->chongEnemyTeam.is_object() ? holder->chongEnemyTeam : Json::object();
  int found = 0;
  for (auto it = teams.begin(); it != teams.end(); ++it, ++found) {
    // The first team goes to the normal slot and any later one to the hard slot. With three teams
    // the third replaces the second, because both the heads and the listeners of a slot are reset
    // on each fill.
    const int slot = found == 0 ? 0 : 1;
    SetEnemyTeamHeads(slot, it.value());
    WireFight((slot == 0 ? btn_chongNormal : btn_chongHard).get(), slot, it.key(), kDuelScene, kHardHard);
  }
  // Robots fill what the teams left open: with no team both slots, with one team just the hard
  // slot, with two none. The empty player id makes WireFight leave out the opponent selection.
  if (found == 0) {
    SetRobot_EnemyTeamHeads(heads_normal, kNormalHard);
    WireFight(btn_chongNormal.get(), 0, "", kRobotScene, kNormalHard);
  }
  if (found <= 1) {
    SetRobot_EnemyTeamHeads(heads_hard, kHardHard);
    WireFight(btn_chongHard.get(), 1, "", kRobotScene, kHardHard);
  }
  UIManager::openWait = false;
}

// Gives a slot's button its listeners in the order store the battle, select the opponent, go to
// battle. Keep that order when adding a step, so that the battle entry comes after the state it
// starts from has been written.
void UI_LevelPop::WireFight(engine::GameObject* go, int slot, const std::string& playerId, int scene, int difficulty) {
  auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  // The page can be filled repeatedly on the same buttons. Without this, one press would also run
  // the listeners of earlier fills, with their old opponents.
  button->onClick.RemoveAllListeners();
  engine::Ref<UI_LevelPop> self(this);
  button->onClick.AddListener([self, slot] {
    // The robot line is read from the pop-up at the press, not captured at wiring, so it follows
    // the latest GetChongTuData.
    if (self) self->ChontTuSetGetWay(slot == 0 ? self->_chongN_teamEnemyDataLine : self->_chongH_teamEnemyDataLine);
  });
  if (!playerId.empty())
    button->onClick.AddListener([playerId] {
      if (TeamDataManager::me) TeamDataManager::me->SetSelectPlayfabID(playerId);
    });
  button->onClick.AddListener([scene, difficulty] {
    SaveManager* s = SaveManager::me;
    // Row 0 of the ChongTu table is the level for both slots. With no such row the press ends
    // here, as there is nothing to hand to the lobby.
    if (!LobbyManager::me || !s || !s->dataLevelChongTuM || s->dataLevelChongTuM->Count() == 0) return;
    LobbyManager::me->CheckTicAndGoBattle(scene, LevelMode::ChongTu, (*s->dataLevelChongTuM)[0], difficulty, 0);
  });
}

// Copies the day record into the page fields and shows the attempts and the time left. Without a
// record it reads an empty object, so the lines and remaining attempts become 0 and the time text
// is cleared.
void UI_LevelPop::GetChongTuData() {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  const Json& r = s->hasChongTuData;
  const bool record = r.is_object();
  const Json empty = Json::object();
  const Json& c = record ? r : empty;
  _chongE_teamEnemyDataLine = Int16Of(c, "teamLine_easy");
  _chongN_teamEnemyDataLine = Int16Of(c, "teamLine_normal");
  _chongH_teamEnemyDataLine = Int16Of(c, "teamLine_hard");
  _chongE_levelDataLine = Int16Of(c, "levelLine_easy");
  _chongN_levelDataLine = Int16Of(c, "levelLine_normal");
  _chongH_levelDataLine = Int16Of(c, "levelLine_hard");
  _chongRemainCount = Int16Of(c, "remainCount");
  // Unlike the fields above, a purchase count missing from the record keeps its present value
  // instead of falling to 0, which would reset the price to its first step.
  if (rd::Member(c, "useDiamondCount")) _chongUseDiamondCount = Int16Of(c, "useDiamondCount");
  if (rd::Member(c, "useGoldCount")) _chongUseGoldCount = Int16Of(c, "useGoldCount");
  // A missing or malformed team leaves chongEnemyTeam as it was; GetSetChongTuData then decides by
  // that older value whether to fetch.
  if (const Json* team = rd::Member(c, "enemyTeam"); team && team->is_object()) s->chongEnemyTeam = *team;
  // The mere presence of "lastRank" forces a fetch even when a team is already stored.
  // GetEnemyUserData_OverSet removes the member and lowers the flag once an answer is accepted.
  if (rd::Member(c, "lastRank")) SaveManager::b_canRefeshChongTu = true;
  if (tx_remainCount) tx_remainCount->SetText(std::to_string(_chongRemainCount));
  if (!tx_reaminChongTuTime) return;
  const Json* end = rd::Member(c, "remainTime");
  const auto text = end ? rd::Text(*end) : std::nullopt;
  if (!text) {
    tx_reaminChongTuTime->SetText("");
    return;
  }
  LevelModeCounts::ShowTimeLeft(tx_reaminChongTuTime.get(), *text);
}

// Asks the server for opponents. GetSetChongTuData spins on b_getChongtu_EnemyData, so each way
// out for a living pop-up must clear it: no manager, an answer, or final failure.
void UI_LevelPop::GetData_EnemyUser(const std::string& rankName) {
  engine::Ref<UI_LevelPop> self(this);
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) {
    b_getChongtu_EnemyData = false;
    UIManager::openWait = false;
    return;
  }
  // The answer may carry the week's place reward the server has paid: a lost
  // one is asked for again under its request id, with a growing pause.
  pf->CallAgain(
      "GetEnemyUserData", Json{{"rc_rankName", rankName}},
      [self](const PlayFabManager::CloudResult& answer) {
        if (!self) return;
        // Cleared before the answer is examined, so that an empty, unreadable or refused one still
        // ends the wait and the page goes on with the teams it has, or with robots.
        self->b_getChongtu_EnemyData = false;
        if (!answer || answer->is_null() || (answer->is_string() && answer->get<std::string>().empty())) return;
        try {
          self->GetEnemyUserData_OverSet(PlayFabManager::jsonStringToHashtable(answer));
        } catch (const std::exception& e) {
          engine::Debug::LogError(std::string("GetEnemyUserData: the answer is unreadable: ") + e.what());
        }
      },
      {}, {},
      [self] {
        if (self) self->b_getChongtu_EnemyData = false;
        UIManager::openWait = false;
      });
}

// Checks the whole answer before writing anything. One team that is not an object, or one
// unreadable reward entry, refuses it all, so teams and reward are taken together or not at all.
bool UI_LevelPop::GetEnemyUserData_OverSet(const Json& answer) {
  SaveManager* s = SaveManager::me;
  const Json* teams = answer.is_object() ? rd::Member(answer, "playerTeamDate") : nullptr;
  bool ok = teams && teams->is_object();
  for (auto it = ok ? teams->begin() : Json::const_iterator{}; ok && it != teams->end(); ++it) ok = it->is_object();
  // The reward is optional: without "rankItemArr" the list stays empty and the answer is still
  // accepted.
  const Json* reward = ok ? rd::Member(answer, "rankItemArr") : nullptr;
  std::vector<std::pair<int, int>> items;
  if (reward) {
    ok = reward->is_array();
    for (std::size_t i = 0; ok && i < reward->size(); ++i) {
      const auto record = PlayFabManager::ItemRecord((*reward)[i]);
      if (!record) ok = false;
      else items.push_back(*record);
    }
  }
  if (!ok || !s) {
    engine::Debug::LogError("GetEnemyUserData: the answer holds no opponent record");
    return false;
  }
  s->chongEnemyTeam = *teams;
  if (!s->hasChongTuData.is_object()) s->hasChongTuData = Json::object();
  // The record gets the teams too, because GetChongTuData copies "enemyTeam" from it at the next
  // fill and would otherwise bring the former opponents back.
  s->hasChongTuData["enemyTeam"] = *teams;
  // The reward it announced is paid now; the next fill need not fetch again.
  s->hasChongTuData.erase("lastRank");
  SaveManager::b_canRefeshChongTu = false;
  if (items.empty()) return true;
  std::vector<std::string> shown;
  for (const auto& [item, count] : items) {
    // Rewards are credited one at a time while their "item|count" texts are gathered, so the
    // player sees a single pop-up: item 20 with count 50 is listed as "20|50".
    s->SetItemToLocalNoTip(item, count, true, true);
    shown.push_back(std::to_string(item) + "|" + std::to_string(count));
  }
  if (UI_PopShowItem::me) UI_PopShowItem::me->CallItemShowCom(shown, "", LG::St("L_queding"), LG::St("L_gongxihuode"));
  return true;
}

// Shows a ranked player's team, slot 0 being the normal one and any other value the hard one.
// Apart from "DisplayName", the members' keys carry the heroes; their values are not read.
void UI_LevelPop::SetEnemyTeamHeads(int _id, const Json& teamHas) {
  if (!teamHas.is_object()) return;
  const auto& heads = _id != 0 ? heads_hard : heads_normal;
  engine::Ref<engine::TextBase>& name = _id != 0 ? tx_hardName : tx_normalName;
  // All heads are hidden first because ShowChongTuRoleIcons just switches heads on; a smaller team
  // would otherwise keep heads of the previous one.
  for (const auto& h : heads) ShowObject(h.get(), false);
  std::vector<int> lines;
  std::string shownName;
  for (auto it = teamHas.begin(); it != teamHas.end(); ++it) {
    if (it.key() == "DisplayName") {
      shownName = rd::Text(it.value()).value_or("");
      continue;
    }
    // The hero's table line is the part of the key before the first bar: "12|3" gives 12. A key
    // that does not start with a number is logged and skipped, and the other heroes still show.
    const auto line = rd::Int16(Json(ListText::Split(it.key(), '|')[0]));
    if (line) lines.push_back(*line);
    else engine::Debug::LogError("ChongTu opponent: " + it.key() + " names no hero");
  }
  LiteralText::Show(name.get(), shownName);
  ShowChongTuRoleIcons(heads, lines);
}

void UI_LevelPop::SetRobot_EnemyTeamHeads(const std::vector<engine::Ref<engine::GameObject>>& heads, int _myHard) {
  for (const auto& h : heads) ShowObject(h.get(), false);
  // Code 2 takes the normal line, 1 the easy line, and any other value the hard line.
  const int line = _myHard == 2 ? _chongN_teamEnemyDataLine : _myHard == 1 ? _chongE_teamEnemyDataLine
                                                                          : _chongH_teamEnemyDataLine;
  const SaveManager* s = SaveManager::me;
  if (!s || !s->dataTuYangEnemysM || !s->dataTuYangEnemysM->Table || line < 0 || line >= s->dataTuYangEnemysM->Count())
    return;
  // An unreadable tankIDs text becomes an empty list, which leaves the heads hidden.
  ShowChongTuRoleIcons(heads, UIManager::StringToIntList((*s->dataTuYangEnemysM)[line].tankIDs).value_or(std::vector<int>{}));
}

void UI_LevelPop::ShowChongTuRoleIcons(const std::vector<engine::Ref<engine::GameObject>>& heads,
                                       const std::vector<int>& roleList) {
  const SaveManager* s = SaveManager::me;
  // Stops at the shorter list: five heads and three heroes fill the first three heads, and surplus
  // heroes are dropped.
  for (std::size_t i = 0; i < heads.size() && i < roleList.size(); ++i) {
    engine::GameObject* head = heads[i].get();
    if (!head) continue;
    ShowObject(head, true);
    engine::Transform* image = UIManager::GetChild(head->transform(), "head");
    auto* img = image ? image->gameObject()->GetComponent<engine::Image>() : nullptr;
    const int line = roleList[i];
    if (img && s && s->dataTankM && s->dataTankM->Table && line >= 0 && line < s->dataTankM->Count())
      img->sprite = UIManager::GetRoleSmallSprite((*s->dataTankM)[line].headCath);
  }
}

// Writes the chosen battle into SaveManager: mode, level id, level row 0 with its wave, and the
// robot row. It runs for ranked opponents as well, whose id WireFight's next listener adds.
void UI_LevelPop::ChontTuSetGetWay(int robotLine) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  s->_difficult = 1;
  s->_getLevelID = "0|0";
  s->levelMode = LevelMode::ChongTu;
  if (s->dataLevelChongTuM && s->dataLevelChongTuM->Table && s->dataLevelChongTuM->Count() > 0) {
    s->_getLevelData = (*s->dataLevelChongTuM)[0];
    s->getWave = UIManager::GetLevelWaveData(s->_getLevelData.waveData);
  }
  SaveManager::ty_withList = true;
  if (s->dataTuYangEnemysM && s->dataTuYangEnemysM->Table && robotLine >= 0 && robotLine < s->dataTuYangEnemysM->Count())
    s->ty_tuyangData = (*s->dataTuYangEnemysM)[robotLine];
  else
    engine::Debug::LogError("ChongTu: no robot row " + std::to_string(robotLine));
}

// The price grows by 20 per purchase up to a count of 5, then by 60: 0 gives 20, 5 gives 120, 6
// gives 180. Both formulas yield 120 at 5, so there is no jump where they meet.
int UI_LevelPop::NeedDimond(int _buyCount) { return _buyCount <= 5 ? 20 * _buyCount + 20 : 60 * _buyCount - 180; }

// Same shape as NeedDimond with its own count: 0 gives 1000, 5 gives 6000, 6 gives 9000.
int UI_LevelPop::NeedGold(int _buyCount) { return _buyCount <= 5 ? 1000 * _buyCount + 1000 : 3000 * _buyCount - 9000; }

void UI_LevelPop::BtnCallAddCount() {
  if (ItemManager::me && ItemManager::me->goldExpCom) ItemManager::me->goldExpCom->Show_Gold_Diamond(false);
  UI_PopCom* pop = UI_PopCom::me;
  if (!pop) return;
  pop->CallPopComTwoButton(LG::St("L_lv_ctbuycount"), std::to_string(NeedDimond(_chongUseDiamondCount)) + LG::St("L_Item_20"),
                           std::to_string(NeedGold(_chongUseGoldCount)) + LG::St("L_Item_01"));
  // The pop-up is shared through UI_PopCom::me, so listeners left by its previous use must go
  // before the OK button is bound to diamonds and the other to gold.
  pop->buttonOK.onClick.RemoveAllListeners();
  pop->buttonOther.onClick.RemoveAllListeners();
  engine::Ref<UI_LevelPop> self(this);
  pop->buttonOK.onClick.AddListener([self] {
    if (self) self->BuyChongCount("true");
  });
  pop->buttonOther.onClick.AddListener([self] {
    if (self) self->BuyChongCount("false");
  });
}

// Checks the price against local holdings before asking the server. The text "true" means diamonds
// and anything else gold; after two diamond purchases the price is 60, so 59 held is refused with
// a prompt.
void UI_LevelPop::BuyChongCount(const std::string& b_useDiamond) {
  if (b_useDiamond == "true") {
    if (Held(kDiamond) < NeedDimond(_chongUseDiamondCount)) {
      Prompt("L_tip_no20");
      return;
    }
  } else if (Held(kGold) < NeedGold(_chongUseGoldCount)) {
    Prompt("L_tip_no1");
    return;
  }
  Server_BuyCount(b_useDiamond);
}

void UI_LevelPop::Server_BuyCount(const std::string& b_useDiamond) {
  if (UI_PopCom::me) UI_PopCom::me->BtnCloseSet();
  UIManager::openWait = true;
  engine::Ref<UI_LevelPop> self(this);
  PlayFabManager::ExecuteCloudScript(
      "BuyChongTuCount", Json{{"rc_buy", "buy"}, {"rc_useDimaond", b_useDiamond}},
      [self, b_useDiamond](const PlayFabManager::CloudResult& answer) {
        // The mask is lowered before the pop-up is tested, so it also goes away when the pop-up
        // was destroyed during the request.
        UIManager::openWait = false;
        if (self) self->BuyChongCountOverSet(b_useDiamond, answer.value_or(Json()));
      },
      [](const PlayFabManager::BackendError&) {
        UIManager::openWait = false;
        Prompt("L_tip_poserror");
      });
}

bool UI_LevelPop::BuyChongCountOverSet(const std::string& b_useDiamond, const Json& answer) {
  if (UI_PopCom::me && UI_PopCom::me->b_isOpen) UI_PopCom::me->BtnCloseSet();
  SaveManager* s = SaveManager::me;
  const auto text = rd::Text(answer);
  const auto parts = text ? ListText::Split(*text, '|') : std::vector<std::string>{};
  const auto item = parts.size() == 2 ? rd::Int16(Json(parts[0])) : std::nullopt;
  const auto amount = parts.size() == 2 ? rd::Int32(Json(parts[1])) : std::nullopt;
  // Demands exactly two numeric parts, neither negative. A failed check leaves the counts and
  // items untouched; a missing answer arrives here as null and ends the same way.
  if (!s || !item || !amount || *item < 0 || *amount < 0) {
    if (text && !text->empty()) engine::Debug::LogError("BuyChongTuCount: the answer is not item|amount: " + *text);
    Prompt("L_tip_poserror");
    return false;
  }
  if (!s->hasChongTuData.is_object()) s->hasChongTuData = Json::object();
  // The increment updates the page field and the record together, so the next GetChongTuData reads
  // back the same count and the next price follows from it.
  if (b_useDiamond == "true") s->hasChongTuData["useDiamondCount"] = ++_chongUseDiamondCount;
  else s->hasChongTuData["useGoldCount"] = ++_chongUseGoldCount;
  s->hasChongTuData["remainCount"] = ++_chongRemainCount;
  if (tx_remainCount) tx_remainCount->SetText(std::to_string(_chongRemainCount));
  s->SetItemToLocal(*item, *amount, false, false);
  Prompt("L_store_buyok", 2);
  return true;
}
