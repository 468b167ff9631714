// Level results of the modes besides the idle loop (Normal, Challenge, Season,
// PaTa, JinJi, ChongTu), the BossFight points and the ticket check. Every
// result call is kept until answered (PlayFabManager's kept results).
#include <algorithm>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/UI_Victory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "levels/UI_BuildSet.h"
#include "levels/LevelData.h"
#include "levels/UI_Build.h"
#include "levels/UI_LevelMode_BossFight.h"
#include "levels/UI_LevelMode_Challenge.h"
#include "levels/UI_LevelMode_Season.h"
#include "levels/LevelModeCounts.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/GoldActionManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopShowItem.h"

namespace rd = platform::backend::read;

namespace {

// Level numbers carry their mode in the base, so subtracting the base gives the table row.
constexpr int kChallengeBase = 10000, kPataBase = 20000, kSeasonOwnLast = 54999;
constexpr const char* kSeasonRemain = "remainCount";
constexpr int kPataTicket = 19;
constexpr int kSeasonJinJiResendLimit = 4;
constexpr int kNormalResendLimit = 3;
// The sweep popup gets at least this many entries; unused ones are filled with "0".
constexpr int kSweepListSize = 5;

// Takes the second number of a level ID: "1|10003" gives 10003. An empty, unreadable or one-part
// ID gives 0.
int LevelNumber(const std::string& levelID) {
  const auto parts = levelID.empty() ? std::nullopt : UIManager::StringToIntList(levelID);
  return parts && parts->size() >= 2 ? (*parts)[1] : 0;
}

// Null means nothing will be sent and no callback will come, so the caller has to lower its own
// waiting flags.
PlayFabManager* Pf(const char* script) {
  if (!PlayFabManager::me) engine::Debug::LogWarning(std::string(script) + ": 没有网络对象，未发送");
  return PlayFabManager::me;
}

}  // namespace

// Reads the items of an answer one by one, so one bad record costs only itself. Anything other
// than a list gives no items.
SaveManager::ItemRecords SaveManager::ReadItemRecords(const Json& list, const char* script) {
  ItemRecords out;
  if (!list.is_array()) return out;
  for (const Json& r : list) {
    const auto record = PlayFabManager::ItemRecord(r);
    // A count of zero or less is treated as unreadable, so an answer can only add items, never
    // remove them.
    if (!record || record->second <= 0) {
      engine::Debug::LogError(std::string(script) + " 回答中的物品无法读取: " + r.dump());
      continue;
    }
    // The original JSON is kept beside the parsed pair because KeepItemAnswer hands it on
    // unchanged.
    out.push_back({record->first, record->second, r});
  }
  return out;
}

// Turns a malformed answer into an empty list, so the callers can loop over it without handling
// exceptions.
SaveManager::Json SaveManager::AnswerList(const std::optional<Json>& result, const char* script) {
  try {
    return rd::Array(result);
  } catch (const platform::backend::MalformedAnswer& e) {
    engine::Debug::LogError(std::string(script) + " 回答无法读取: " + e.what());
    return Json::array();
  }
}

void SaveManager::KeepItemAnswer(const ItemRecords& records) {
  // Starts from an empty array, not null, so an answer without items still differs from the null
  // that SaveLevelToServer sets while waiting.
  serverBackLevelItemArr = Json::array();
  for (const ItemRecord& r : records) serverBackLevelItemArr.push_back(r.record);
}

// The common path for modes whose answer is a plain item list: read it, keep it for the panel,
// then add it to the local counts. The records are returned for callers with more to do.
SaveManager::ItemRecords SaveManager::TakeItemAnswer(const std::optional<Json>& result, const char* script) {
  const ItemRecords records = ReadItemRecords(AnswerList(result, script), script);
  KeepItemAnswer(records);
  for (const ItemRecord& r : records) SetItemToLocal(r.item, r.count, true, true);
  return records;
}

// ---- Normal ----

void SaveManager::Server_SaveLevelNormal(const std::string& levelID, int star) {
  PlayFabManager* pf = Pf("SaveLevelNormal");
  if (!pf) {
    saveLevelDataDoing = false;
    return;
  }
  b_levelHavePerItem = true;
  // The answer can come after this manager is gone, so the callback asks the Ref before it touches
  // any member.
  engine::Ref<SaveManager> self(this);
  pf->SendKeptResult("SaveLevelNormal", {{"rc_saveLevel", levelID}, {"rc_saveLevelStar", star}}, kNormalResendLimit,
                     [self](const PlayFabManager::CloudResult& result) {
                       SaveManager* s = self.get();
                       if (s && rd::AnswerText(result)) {
                         s->TakeItemAnswer(result, "SaveLevelNormal");
                         engine::Debug::Log("已保存[通关收益]到服务器！！");
                       } else {
                         engine::Debug::LogError("服务器保存[通关收益]失败！");
                       }
                       // Outside the branches, so a failed answer ends the wait just as a good one
                       // does.
                       saveLevelDataDoing = false;
                     });
}

// ---- Challenge ----

void SaveManager::Server_SaveLevelChallenge(const std::string& levelID, bool b_frmAD) {
  b_levelHavePerItem = true;
  int type = 0;
  try {
    // The row is the level number less 10000, so "1|10003" reads row 3. If the lookup throws, type
    // stays 0 and the result is still sent.
    type = Loaded(dataLevelChallengeM, "dataLevelChallengeM")[LevelNumber(levelID) - kChallengeBase]._ticketNeed;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("SaveLevelChallenge: ") + e.what());
  }
  PlayFabManager* pf = Pf("SaveLevelChallenge");
  if (!pf) {
    saveLevelDataDoing = false;
    return;
  }
  engine::Ref<SaveManager> self(this);
  pf->SendKeptResultAgain(
      "SaveLevelChallenge", {{"rc_saveLevel", levelID}, {"rc_levelTye", std::to_string(type)}, {"rc_lookAD", b_frmAD}},
      [self, b_frmAD, type](const PlayFabManager::CloudResult& result) {
        SaveManager* s = self.get();
        if (s) s->OverSet_SaveLevelChallenge(result, b_frmAD);
        // The panel counts the play the server spent for this won type.
        if (s && !b_frmAD && rd::AnswerText(result) && LevelData::me && LevelData::me->pannel_challenge)
          LevelData::me->pannel_challenge->MinusLocalCount(type);
        saveLevelDataDoing = false;
      });
}

void SaveManager::OverSet_SaveLevelChallenge(const std::optional<Json>& result, bool b_frmAD) {
  if (rd::AnswerText(result)) {
    const ItemRecords records = ReadItemRecords(AnswerList(result, "SaveLevelChallenge"), "SaveLevelChallenge");
    // The ad replay leaves the first answer on the panel.
    if (!b_frmAD) KeepItemAnswer(records);
    for (const ItemRecord& r : records) {
      // The counts grow in both cases. On a replay each item is also shown singly, because the
      // panel keeps the first answer.
      SetItemToLocal(r.item, r.count, true, true);
      if (b_frmAD) GoldActionManager::Action_ShowOnlyOneItem(r.item, r.count, engine::Vector2());
    }
  } else {
    engine::Debug::LogError("服务器保存[通关收益]失败！");
  }
  // What follows ends the ad replay, whether or not its answer was good: the wait mask goes and
  // the victory panel's ad button is locked.
  if (!b_frmAD) return;
  UIManager::openWait = false;
  GameManager* gm = GameManager::gameManager;
  if (gm && gm->victoryPanel)
    if (auto* panel = gm->victoryPanel->GetComponent<UI_Victory>()) panel->LockLookADBtn();
}

// ---- Season ----

void SaveManager::ToServer_SaveLevelSeason(const std::string& levelID) {
  PlayFabManager* pf = Pf("SaveLevelSeason");
  if (!pf) {
    saveLevelDataDoing = false;
    return;
  }
  engine::Ref<SaveManager> self(this);
  pf->SendKeptResult("SaveLevelSeason", {{"rc_saveLevel", levelID}}, kSeasonJinJiResendLimit,
                     [self, levelID](const PlayFabManager::CloudResult& result) {
                       if (SaveManager* s = self.get()) s->OverSet_SaveLevelSeason(result, levelID);
                       saveLevelDataDoing = false;
                     });
}

// Applies a Season win. The items are handled alike for all levels, then the level number decides
// which play count changes.
void SaveManager::OverSet_SaveLevelSeason(const std::optional<Json>& result, const std::string& levelID) {
  const auto text = rd::AnswerText(result);
  // With no answer text neither the items nor any count changes.
  if (!text) {
    engine::Debug::LogError("服务器保存[通关收益]失败！");
    return;
  }
  engine::Debug::Log("秘境返回re = " + *text);
  // Stays an empty object if reading fails, so the lookup of "item" finds nothing and the win is
  // handled as one without items.
  Json answer = Json::object();
  try {
    answer = rd::Object(result);
  } catch (const platform::backend::MalformedAnswer& e) {
    engine::Debug::LogError(std::string("SaveLevelSeason 回答无法读取: ") + e.what());
  }
  const Json* list = rd::Member(answer, "item");
  const ItemRecords records = ReadItemRecords(list ? *list : Json::array(), "SaveLevelSeason");
  KeepItemAnswer(records);
  for (const ItemRecord& r : records) {
    SetItemToLocal(r.item, r.count, true, true);
    // Items 14 and 13 also start the build set's make action, with 1 and 0. The action is tested
    // first because it may not be set.
    if (r.item == 14 && UI_BuildSet::Action_StartMake) UI_BuildSet::Action_StartMake(1);
    if (r.item == 13 && UI_BuildSet::Action_StartMake) UI_BuildSet::Action_StartMake(0);
  }
  // Splits the Season range: "1|50003" is the Season's own level and raises weekCount below, while
  // "1|55003" belongs to the loop and uses remainCount.
  if (LevelNumber(levelID) > kSeasonOwnLast) {
    // A paid Season win of the loop spends its play of the day on the server, without "MinusModeCount".
    if (!records.empty()) {
      // A missing count reads as 0 and the result never falls below 0, so 3 becomes 2 and 0 stays
      // 0.
      LevelModeCounts::Write(hasSeasonData, kSeasonRemain,
                             std::max(LevelModeCounts::Read(hasSeasonData, kSeasonRemain).value_or(0) - 1, 0));
      if (UI_LevelMode_Season::me) UI_LevelMode_Season::me->ReadCount();
    }
    // Keeps loop levels out of the weekly count.
    return;
  }
  // Writing by key needs an object; this replaces whatever else is held before the first count is
  // written.
  if (!hasSeasonData.is_object()) hasSeasonData = Json::object();
  const Json* week = rd::Member(hasSeasonData, "weekCount");
  // A missing or unreadable count is taken as 0, so the first win of that kind gives 1.
  hasSeasonData["weekCount"] = (week ? rd::Int32(*week).value_or(0) : 0) + 1;
}

// ---- PaTa ----

void SaveManager::Server_SaveLevelPata(const std::string& levelID, int star, bool droppedCheck, int _saoDangCount) {
  PlayFabManager* pf = Pf("SaveLevelPata");
  if (!pf) {
    saveLevelDataDoing = false;
    // A sweep waits behind a mask, so it has to be lifted here too, as no callback will run.
    if (_saoDangCount > 0) UIManager::openWait = false;
    return;
  }
  engine::Ref<SaveManager> self(this);
  pf->SendKeptResultOnce(
      "SaveLevelPata",
      {{"rc_saveLevel", levelID}, {"rc_saveLevelStar", star}, {"rc_saoDang", std::to_string(_saoDangCount)}},
      [self, levelID, droppedCheck, _saoDangCount](const PlayFabManager::CloudResult& result) {
        // Runs before the flags fall, so whoever waits on them finds the items already counted.
        if (SaveManager* s = self.get()) s->Server_SaveLevelPata_Over(result, levelID, droppedCheck, _saoDangCount);
        // The sweep's wait mask ends with any answer.
        if (_saoDangCount > 0) UIManager::openWait = false;
        saveLevelDataDoing = false;
      },
      [droppedCheck, _saoDangCount]() {
        // The same two flags are released when the call gets no answer, or the game would go on
        // waiting.
        saveLevelDataDoing = false;
        if (_saoDangCount > 0) UIManager::openWait = false;
        // Kept for the next login; said once, not for a resend.
        if (!droppedCheck && UIManager::uiManager)
          UIManager::uiManager->CallPrompt(LG::St("L_tip_networkerbcready"), 3);
      });
}

// Adds the items of a tower answer. For a sweep it then takes the tickets and opens the item
// popup.
void SaveManager::Server_SaveLevelPata_Over(const std::optional<Json>& result, const std::string& levelID,
                                            bool droppedCheck, int _saoDangCount) {
  if (!rd::AnswerText(result)) {
    engine::Debug::LogError("服务器保存[通关爬塔收益]失败！");
    return;
  }
  std::vector<std::string> shown;
  const ItemRecords records = ReadItemRecords(AnswerList(result, "SaveLevelPata"), "SaveLevelPata");
  for (const ItemRecord& r : records) {
    SetItemToLocalNoTip(r.item, r.count, true, true);
    // The popup takes its entries as text, such as "7|3" for three of item 7.
    shown.push_back(std::to_string(r.item) + "|" + std::to_string(r.count));
    if (droppedCheck && UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_tip_networkerbc"), 2);
  }
  // A refused sweep (the empty answer) spent nothing on the server: nor here.
  if (_saoDangCount > 0 && records.empty()) engine::Debug::LogError("扫荡被服务器拒绝");
  if (_saoDangCount > 0 && !records.empty()) {
    // Stays 0 if the level row cannot be read, so no tickets are taken locally while the items
    // already added stand.
    int need = 0;
    try {
      // "1|20004" reads row 4.
      need = Loaded(dataLevelPataM, "dataLevelPataM")[LevelNumber(levelID) - kPataBase]._ticketNeed;
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("SaveLevelPata: ") + e.what());
    }
    // Tickets are paid per sweep: 3 sweeps of a level that needs 2 take 6 of item 19. SetItemType
    // holds the count at 0 or more.
    SetItemToLocal(kPataTicket, _saoDangCount * need, false, false);
    // Called after the spend, so the lobby works from the new ticket count.
    if (LobbyManager::me) LobbyManager::me->MathPataTicket();
    while (static_cast<int>(shown.size()) < kSweepListSize) shown.push_back("0");
    if (UI_PopShowItem::me) UI_PopShowItem::me->CallItemShowCom(shown, "", LG::St("L_queding"), LG::St("L_tip_saodangover"));
  }
  engine::Debug::Log("已保存[通关爬塔收益]到服务器！！");
}

// ---- JinJi ----

void SaveManager::Server_SaveLevelJinJi(const std::string& levelID, int star, int _monsterLevel, bool droppedCheck) {
  (void)droppedCheck;
  PlayFabManager* pf = Pf("SaveLevelJinJi");
  if (!pf) {
    saveLevelDataDoing = false;
    return;
  }
  engine::Ref<SaveManager> self(this);
  pf->SendKeptResult("SaveLevelJinJi",
                     {{"rc_saveLevel", levelID},
                      {"rc_saveLevelStar", star},
                      {"rc_monsterLevel", std::to_string(_monsterLevel)},
                      {"rc_enemyPoint", _jinjiMode_EnemyPointID}},
                     kSeasonJinJiResendLimit, [self](const PlayFabManager::CloudResult& result) {
                       SaveManager* s = self.get();
                       if (s && rd::AnswerText(result)) {
                         s->TakeItemAnswer(result, "SaveLevelJinJi");
                         engine::Debug::Log("已保存[通关进击魔物收益]到服务器！！");
                       } else {
                         engine::Debug::LogError("服务器保存[通关进击魔物收益]失败！");
                       }
                       saveLevelDataDoing = false;
                     });
}

// ---- ChongTu ----

void SaveManager::Server_SaveLevelChongTu(const std::string& levelID) {
  PlayFabManager* pf = Pf("SaveLevelChongTu");
  if (!pf) {
    saveLevelDataDoing = false;
    return;
  }
  // The answer is only checked for being there: no items are read from it here. Both callbacks
  // lower the flag, so the wait ends with or without an answer.
  pf->SendKeptResultAgain(
      "SaveLevelChongTu", {{"rc_saveLevel", levelID}},
      [](const PlayFabManager::CloudResult& result) {
        if (!rd::AnswerText(result)) engine::Debug::LogError("服务器保存[通关收益]失败！");
        saveLevelDataDoing = false;
      },
      [] { saveLevelDataDoing = false; });
}

// ---- BossFight ----

void SaveManager::Server_SaveBossFight() {
  PlayFabManager* pf = Pf("SaveBossFight");
  // No flag to lower: a boss fight comes through SaveToServer_Failure, which does not raise
  // saveLevelDataDoing.
  if (!pf) return;
  pf->SendKeptResultAgain("SaveBossFight", {{"rc_point", std::to_string(GameManager::GetSuperBossAllPoint())}},
                          [](const PlayFabManager::CloudResult& result) {
                            // Only a JSON true changes the panel's two counts, so a refused result
                            // costs no play locally.
                            if (result && result->is_boolean() && result->get<bool>()) {
                              engine::Debug::Log("SaveBossFight 成功！");
                              if (LevelData::me && LevelData::me->pannel_bossFight) {
                                LevelData::me->pannel_bossFight->DayCountAdd();
                                LevelData::me->pannel_bossFight->MinusLocalCount();
                              }
                            } else
                              engine::Debug::LogError("SaveBossFight 失败");
                          });
}

// ---- ticket check ----

std::optional<int> SaveManager::TicketModeID(LevelMode mode) {
  switch (mode) {
    case LevelMode::XunHuan: return std::nullopt;
    case LevelMode::ChongTu: return 1;
    case LevelMode::PaTa: return 2;
    case LevelMode::Challenge: return 3;
    case LevelMode::JinJi: return 6;
    default: return 0;
  }
}

// Asks the server whether the player may enter. Nothing is returned to the caller, which goes on
// at once; a refusal acts later, through the callback.
void SaveManager::CheckTickets(LevelMode _levelMode, int _difficulty, int _dataLine) {
  const auto mode = TicketModeID(_levelMode);
  if (!mode) return;
  PlayFabManager::ExecuteCloudScript(
      "CheckTickets",
      {{"rc_modeID", std::to_string(*mode)},
       {"rc_difficulty", std::to_string(_difficulty)},
       {"rc_dataLine", std::to_string(_dataLine)}},
      [](const PlayFabManager::CloudResult& result) {
        // Only the text "1" lets the player stay. A missing answer text becomes "" and is treated
        // as a refusal.
        if (rd::AnswerText(result).value_or("") == "1") return;
        engine::Debug::LogError("失败：门票不足,踢回登入");
        if (PlayFabManager::me) PlayFabManager::me->ErrorToRetrun(true);
      },
      [](const PlayFabManager::BackendError& e) {
        engine::Debug::LogError("链接失败！" + e.ErrorMessage);
        // A failed connection says nothing about the tickets, so it shows the network prompt
        // instead of sending the player back.
        if (PlayFabManager::me) PlayFabManager::me->NetWorkErroPop();
      });
}

// Collects the level's drop cells in their given order, leaving out those marked "0". The strings
// are copied, so the list does not depend on levelData afterwards.
std::vector<std::string> SaveManager::GetLevelItemsData(const LevelDataClass& levelData) {
  std::vector<std::string> out;
  for (const std::string* t : LevelDropCells(levelData))
    if (*t != "0") out.push_back(*t);
  return out;
}
