// The post-login load: six calls in three steps, and the appliers of their answers.
#include <algorithm>

#include "backend/LoadLayout.h"
#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "levels/UI_SeasonOverShow.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/LG.h"

namespace rd = platform::backend::read;
using L = LoadLayout;
using Json = PlayFabManager::Json;

namespace {

// The highest position read below is 14, so 15 elements are needed before arr[i] may be indexed.
// Extra elements are ignored.
constexpr int kUserItemsPositions = 15;

std::string Pos(const char* function, int position) { return std::string(function) + "[" + std::to_string(position) + "]"; }

// Null or the text "0" marks a position that has nothing to apply. The caller then leaves the
// matching player data untouched.
bool Skipped(const Json& position) {
  if (position.is_null()) return true;
  const auto text = rd::Text(position);
  return text && *text == "0";
}

// Signs and decimal points fail along with letters: "-5", "1.5" and the empty text are all
// refused.
bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// The answer decoded as the container the function sends; a text that is
// not such JSON breaks the layout.
Json Decoded(const PlayFabManager::CloudResult& answer, bool object, const char* function) {
  // The decoder's exception is turned into a layout failure that carries the function's name, so
  // the log line from Guarded tells which answer was broken.
  try {
    return object ? rd::Object(answer) : rd::Array(answer);
  } catch (const platform::backend::MalformedAnswer& e) {
    L::Fail(function, e.what());
  }
}

// An applier that meets a broken layout sends the player back to login; no
// exception may leave a network callback, or the load would wait forever.
template <class Fn>
bool Guarded(PlayFabManager& m, const char* function, Fn&& apply) {
  try {
    // The result tells the caller whether to count the step. What apply wrote before it threw is
    // not rolled back, so appliers that must not leave half a state read their values first and
    // store them last.
    apply();
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string(function) + " 数据格式错误，返回登录: " + e.what());
  }
  m.ErrorToRetrun(true);
  return false;
}

// Appends without clearing, so a caller that wants a fresh list passes an empty one. The index
// goes into the path, which gives a failure text such as "GetUserItems[3].overLevelStage[2]".
void AppendInt16s(std::vector<int>& to, const Json& array, const std::string& where) {
  L::Array(array, where);
  for (std::size_t i = 0; i < array.size(); ++i) to.push_back(L::Int16(array[i], where + "[" + std::to_string(i) + "]"));
}

// L::Fail leaves by exception, so the return is reached only with a holder. Call this inside
// Guarded, which turns the exception into the return to login.
SaveManager* Holder(const char* function) {
  if (!SaveManager::me) L::Fail(function, "没有玩家数据对象");
  return SaveManager::me;
}

}  // namespace

// ---------------------------------------------------------------- the routine

void PlayFabManager::StartGetData() { StartCoroutine(GetDataRoutine()); }

// startCheck is raised by GetDataRoutine and dropped here, so loadingServerOver is set once per
// load and B_ServerLoadOver is not asked again afterwards.
void PlayFabManager::Update() {
  if (startCheck && B_ServerLoadOver()) {
    loadingServerOver = true;
    startCheck = false;
  }
  // Real time: the game speed and a pause must not stretch the poll.
  PollStep(engine::Time::unscaledDeltaTime());
}

// Sends one call of the load. It does not touch _getServerCount: onAnswer has to raise it, or the
// routine stays in its current step. A failed call is not resent but sends the player back to
// login.
void PlayFabManager::SendLoad(const std::string& functionName, Json args, const std::string& failLine,
                              std::function<void(PlayFabManager&, const CloudResult&)> onAnswer) {
  engine::Ref<PlayFabManager> self(this);
  ExecuteCloudScript(
      functionName, std::move(args),
      [self, onAnswer](const CloudResult& answer) {
        if (self) onAnswer(*self, answer);
      },
      [self, failLine](const BackendError& e) {
        if (!self) return;
        engine::Debug::LogError(failLine + " " + e.ErrorMessage);
        self->ErrorToRetrun(true);
      });
}

// Steps are gated by _getServerCount, which starts at -1. The heroes raise it to 0, then items,
// levels and day data raise it to 3, then store and tasks raise it to 5. Calls within one step are
// under way together and may answer in any order, so their appliers must not rely on each other.
engine::Routine PlayFabManager::GetDataRoutine() {
  // The holder has to exist before the first call, because the appliers fail the load when they
  // find none.
  SaveManager* holder = SaveManager::EnsureHolder();
  if (!saveGameObject) saveGameObject = holder->gameObject();
  loadingServerOver = false;
  // Reset before anything is sent: a second load that started from the old count of 5 would run
  // straight through the three waits.
  _getServerCount = -1;
  startCheck = true;

  SendLoad("LoadHaveRole", {{"rc_getRole", "get"}}, "角色数据,获取失败！", [](PlayFabManager& m, const CloudResult& a) {
    if (m.LoadServer_HaveRole_OverSet(a)) m._getServerCount += 1;
  });
  while (_getServerCount < 0) co_await engine::NextFrame{};

  SendLoad("GetUserItems", {{"itemType", "all"}}, "item,获取失败！", [](PlayFabManager& m, const CloudResult& a) {
    // Counted only when the items were applied in full; a broken layout leaves the count alone and
    // goes back to login.
    if (m.LoadServer_HaveItems_OverSet(a)) m._getServerCount += 1;
  });
  SendLoad("GetLevelOpenData", {{"rc_getLevelOpenData", "get"}}, "关卡数据,获取失败！",
           [](PlayFabManager& m, const CloudResult& a) {
             // Counted on arrival, whatever the applier returns. A broken layout still leads to
             // login through Guarded.
             m._getServerCount += 1;
             m.LoadServer_LevelOpen_OverSet(a);
           });
  SendLoad("GetDay", {{"rc_get", "get"}}, "每日每周数据，获取失败！", [](PlayFabManager& m, const CloudResult& a) {
    // An empty answer is a valid state here and counts as done. The test must come first, because
    // the applier would fail on an answer it can't decode.
    if (rd::IsEmpty(a) || m.LoadServerGetDay_Overset(a)) m._getServerCount += 1;
  });
  while (_getServerCount < 3) co_await engine::NextFrame{};

  // Nothing is counted here, since the applier raises the count itself. Raising it here too would
  // end the last wait without the tasks.
  SendLoad("GetStoreData", {{"rc_get", "get"}}, "商店数据获取失败", [](PlayFabManager& m, const CloudResult& a) {
    m.GetServer_GetStoreData_OverSet(a);
  });
  SendLoad("GetTaskData", {{"rc_get", "get"}}, "任务数据，获取失败！", [](PlayFabManager& m, const CloudResult& a) {
    if (m.LoadServer_GetTaskData_Overset(a)) {
      m._getServerCount += 1;
      engine::Debug::Log("任务数据: 获取完毕");
    }
  });
  while (_getServerCount <= 4) co_await engine::NextFrame{};
  // Reached only after the count has passed 4, when the heroes, items, day data and tasks have
  // been dealt with.
  ResendKeptResults();
}

// ---------------------------------------------------------------- heroes and levels

bool PlayFabManager::LoadServer_HaveRole_OverSet(const CloudResult& answer) {
  constexpr const char* F = "LoadHaveRole";
  return Guarded(*this, F, [&] {
    SaveManager& s = *Holder(F);
    // Without a first element the hero step would never end: a missing or
    // short answer is a broken one.
    if (rd::IsEmpty(answer)) L::Fail(F, "没有回答");
    const Json arr = Decoded(answer, false, F);
    if (arr.empty()) L::Fail(Pos(F, 0), "缺少");
    // "1" in the first position marks a new game. No records are read, and the plain return counts
    // as success, so the routine moves on.
    if (rd::Text(arr[0]) == std::optional<std::string>("1")) {
      SaveManager::itsNewGame = true;
      return;
    }
    // For an existing player the second position holds the hero records, so a shorter array can't
    // be applied.
    if (arr.size() < 2) L::Fail(Pos(F, 1), "缺少");
    const Json& records = L::Object(arr[1], Pos(F, 1));
    for (auto it = records.begin(); it != records.end(); ++it) {
      const std::string where = Pos(F, 1) + "." + it.key();
      const Json& r = L::Object(it.value(), where);
      // The hero's number comes from tankLine and not from the member name, so two members can
      // name the same hero. The test below catches that.
      const int chKey = L::Int16(L::Need(r, "tankLine", where), where + ".tankLine");
      // The first record wins and the repeated one is logged and skipped, whereas repeated items
      // or levels fail the load.
      if (s.dic_ChKey_TalentIDs.contains(chKey) || s.dic_ChKey_Level.contains(chKey)) {
        engine::Debug::LogError("dic_ChKey_TalentID_QualityID 已存在角色" + std::to_string(chKey));
        continue;
      }
      if (const Json* talent = L::Optional(r, "talent")) {
        L::Array(*talent, where + ".talent");
        SaveManager::Dic<int, int> slots;
        for (std::size_t i = 0; i < talent->size(); ++i) {
          const std::string w = where + ".talent[" + std::to_string(i) + "]";
          std::string t = L::Text((*talent)[i], w);
          // Only the part before the bar is the talent: "12|3" is stored as 12. Without a bar,
          // find gives npos and substr keeps the whole text. The slot is the position in the
          // array.
          t = t.substr(0, t.find('|'));
          slots[static_cast<int>(i)] = L::Int32(Json(t), w);
        }
        s.dic_ChKey_TalentIDs[chKey] = std::move(slots);
      }
      if (const Json* v = L::Optional(r, "weaponKey")) s.dic_chKey_WeaKey[chKey] = L::Text(*v, where + ".weaponKey");
      if (const Json* v = L::Optional(r, "tansferID")) s.dic_ChKey_tansfer[chKey] = L::Text(*v, where + ".tansferID");
      // Only locked heroes get an entry. This dictionary is keyed by the number as text, unlike
      // its neighbours, which use the number itself.
      if (const Json* v = L::Optional(r, "lock"); v && L::Text(*v, where + ".lock") == "1")
        s.dic_chKey_LockStatus[std::to_string(chKey)] = 1;
      // A record without a level means level 1. The value is stored for each accepted hero, which
      // is why the repeat test above can rely on dic_ChKey_Level.
      int level = 1;
      if (const Json* v = L::Optional(r, "level")) level = L::Int16(*v, where + ".level");
      if (const Json* v = L::Optional(r, "star")) s.dic_ChKey_Star[chKey] = L::Int16(*v, where + ".star");
      if (const Json* v = L::Optional(r, "starChip")) s.dic_ChKey_StarChips[chKey] = L::Int16(*v, where + ".starChip");
      if (const Json* v = L::Optional(r, "traits")) {
        std::vector<int> traits;
        AppendInt16s(traits, *v, where + ".traits");
        s.dic_ChKey_TraitsID[chKey] = std::move(traits);
      }
      if (const Json* v = L::Optional(r, "soulChip")) s.dic_ChKey_SoulChips[chKey] = L::Int32(*v, where + ".soulChip");
      if (const Json* v = L::Optional(r, "soulLevel")) s.dic_ChKey_SoulLevel[chKey] = L::Int16(*v, where + ".soulLevel");
      s.dic_ChKey_Level[chKey] = level;
      // The level and the hero list are written after the last read that can fail, so a hero with
      // a broken record never enters the list.
      s.haveChList.push_back(chKey);
    }
    engine::Debug::Log("角色：数据获取完毕");
  });
}

// An empty answer means no level records and succeeds without touching the player data. Otherwise
// each record pairs a level id with its stars.
bool PlayFabManager::LoadServer_LevelOpen_OverSet(const CloudResult& answer) {
  constexpr const char* F = "GetLevelOpenData";
  if (rd::IsEmpty(answer)) return true;
  return Guarded(*this, F, [&] {
    SaveManager& s = *Holder(F);
    const Json arr = Decoded(answer, false, F);
    for (std::size_t i = 0; i < arr.size(); ++i) {
      const std::string where = Pos(F, static_cast<int>(i));
      const Json& r = L::Object(arr[i], where);
      const std::string id = L::Text(L::Need(r, "levelInfo", where), where + ".levelInfo");
      const int stars = L::Int32(L::Need(r, "starInfo", where), where + ".starInfo");
      // Ids without a bar are passed over, but only after both members were read, so a missing
      // starInfo fails the load even for such a record.
      if (id.find('|') == std::string::npos) continue;
      if (!s.dic_levelOpen.TryAdd(id, stars)) L::Fail(where, "关卡重复: " + id);
    }
  });
}

// ---------------------------------------------------------------- items and account state

namespace {

void ApplyItems(SaveManager& s, const Json& records, const std::string& at) {
  L::Array(records, at);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string where = at + "[" + std::to_string(i) + "]";
    const Json& r = L::Object(records[i], where);
    const std::string idText = L::AnyText(L::Need(r, "item", where));
    // An id with other characters costs that one record. The remaining checks are stricter: a
    // missing member, a count out of range or a repeated id fails the load.
    if (!AllDigits(idText)) {
      engine::Debug::LogError(idText + "此itemID包含特殊字符");
      continue;
    }
    const int id = L::Int32(Json(idText), where + ".item");
    const Json& countValue = L::Need(r, "count", where);
    int count = 0;
    // The text "NaN" is loaded as 0, so one spoiled count doesn't send the player back to login.
    // The item still gets its entry.
    if (countValue.is_string() && countValue.get<std::string>() == "NaN") {
      engine::Debug::LogError("服务器中道具" + std::to_string(id) + "的count是NaN");
    } else {
      count = L::Int32(countValue, where + ".count");
    }
    if (!s.dic_HaveItems.TryAdd(id, count)) L::Fail(where, "道具重复: " + std::to_string(id));
  }
}

// Each member is optional, and a missing one keeps the current value. The name and group go to
// static fields of PlayFabManager, the rest into the save data.
void ApplyAccount(SaveManager& s, const Json& account, const std::string& at) {
  L::Object(account, at);
  if (const Json* v = L::Optional(account, "userName")) PlayFabManager::userName = L::Text(*v, at + ".userName");
  if (const Json* v = L::Optional(account, "userGroup")) PlayFabManager::userGroup = L::Text(*v, at + ".userGroup");
  if (const Json* v = L::Optional(account, "lordHead")) {
    const std::string head = L::Text(*v, at + ".lordHead");
    // An empty text means no head was chosen, so _lordHeadID keeps its value; converting it would
    // fail the load.
    if (!head.empty()) s._lordHeadID = L::Int16(Json(head), at + ".lordHead");
  }
  // Maps each server member to the list it fills. A further list of the same form needs just one
  // more row, because the loop below does the reading and the range checks.
  const std::pair<const char*, std::vector<int>*> lists[] = {
      {"lordHeadHaveIDArr", &s.list_haveLordHeadIDs},
      {"overLevelStage", &s.overStageRewardList},
      {"overStarStage", &s.overStarRewardList},
      {"overChongTuCountReward", &s.overChongTuCountRewardList},
      {"overJiJinStage", &s.overJiJinRewardList},
      {"overBuildCountReward", &s.overBuildCountRewardList},
      {"overOpenBoxReward", &s.overOpenBoxRewardList},
      {"overUseMoneyReward", &s.overUseMoneyRewardList},
      {"victorySeasonReward", &s.overSeasonWeekRewardList},
      {"overTalentWashReward", &s.overTalentWashRewardList},
      {"overRuneUpReward", &s.overRuneUpRewardList},
      {"overUseDiamondReward", &s.overUseDiamondRewardList},
  };
  for (const auto& [member, list] : lists)
    if (const Json* v = L::Optional(account, member)) AppendInt16s(*list, *v, at + "." + member);
}

// Line (decimal text) to a value, into a dictionary that takes each line once.
template <class Read>
void ApplyLines(SaveManager::Dic<int, int>& to, const Json& object, const std::string& at, Read readValue) {
  L::Object(object, at);
  // The range check on the value is left to readValue, which also receives the full path for its
  // failure text. This lets Int16 and Int32 tables share the loop.
  for (auto it = object.begin(); it != object.end(); ++it) {
    const int line = L::KeyInt16(it.key(), at);
    if (!to.TryAdd(line, readValue(it.value(), at + "." + it.key()))) L::Fail(at, "行重复: " + it.key());
  }
}

// Both kinds are required here. Unlike ReadBuildLines, which skips an invalid line name with a
// warning, this applier fails the load on one.
void ApplyForge(SaveManager& s, const Json& forge, const std::string& at) {
  L::Object(forge, at);
  for (const char* kind : {"weapon", "device"}) {
    const std::string where = at + "." + kind;
    const Json& lines = L::Object(L::Need(forge, kind, at), where);
    auto& target = std::string(kind) == "weapon" ? s.dicWea_biuLine_buildBox : s.dicDevice_biuLine_buildBox;
    // The tables are optional. Creating the table first means that a kind without lines ends as an
    // empty table and not as a missing one.
    if (!target) target.emplace();
    for (auto it = lines.begin(); it != lines.end(); ++it) {
      const std::string& name = it.key();
      // This member stands among the lines but is a plain count, kept per kind. It must be taken
      // out before KeyInt16, which would fail on its name.
      if (name == "baodi") {
        s.dic_baodiType_count[kind] = L::Int16(it.value(), where + ".baodi");
        continue;
      }
      // Matched by exact name, so a new member beside the lines has to be added here before the
      // server sends it.
      if (name == "newGameBuild" || name == "weiSuiJiQ3" || name == "weiSuiJiQ4") continue;
      const int line = L::KeyInt16(name, where);
      const Json& box = L::Object(it.value(), where + "." + name);
      SaveManager::Dic<std::string, std::string> record;
      for (auto m = box.begin(); m != box.end(); ++m) record[m.key()] = L::AnyText(m.value());
      if (!target->TryAdd(line, std::move(record))) L::Fail(where, "行重复: " + name);
    }
  }
}

void ApplyDevices(SaveManager& s, const Json& devices, const std::string& at) {
  L::Object(devices, at);
  for (auto it = devices.begin(); it != devices.end(); ++it) {
    const std::string& devKey = it.key();
    // A record without a key could not be found again, so it is skipped and not treated as a
    // broken layout.
    if (devKey.empty()) continue;
    const std::string where = at + "." + devKey;
    const Json& r = L::Object(it.value(), where);
    // The reader's required members.
    L::Number(L::Need(r, "_float1", where), where + "._float1");
    L::Number(L::Need(r, "level", where), where + ".level");
    if (const Json* v = L::Optional(r, "_float2")) L::Number(*v, where + "._float2");
    if (const Json* v = L::Optional(r, "_oneFloat1Att")) L::Number(*v, where + "._oneFloat1Att");
    // The conversion runs after the number checks above, so a wrong type is reported with its full
    // path before the attributes are built. A repeated key fails the load.
    if (!s.dic_DevKey_Att.TryAdd(devKey, PlayFabManager::GetDataToSetDevAtt(r))) L::Fail(at, "装置重复: " + devKey);
    if (const Json* v = L::Optional(r, "location"); v && rd::Text(*v) == std::optional<std::string>("bag"))
      s.list_HaveDevice.push_back(devKey);
    if (const Json* v = L::Optional(r, "lock"); v && rd::Text(*v) == std::optional<std::string>("1"))
      s.dic_devKey_LockStatus[devKey] = 1;
  }
}

// Weapon records (position 1; the member name is the weapon key): the attributes,
// the bag list for a weapon in the bag, and the lock a toggle stored.
void ApplyWeapons(SaveManager& s, const Json& weapons, const std::string& at) {
  L::Object(weapons, at);
  for (auto it = weapons.begin(); it != weapons.end(); ++it) {
    const std::string& weaKey = it.key();
    if (weaKey.empty()) continue;
    const Json& r = L::Object(it.value(), at + "." + weaKey);
    if (!s.dic_WeaKey_Att.TryAdd(weaKey, s.WeaponAttFromServer(r))) L::Fail(at, "武器重复: " + weaKey);
    // Only a weapon marked "bag" enters the bag list; elsewhere it still has its attributes, lock
    // and slots.
    if (const Json* v = L::Optional(r, "location"); v && rd::Text(*v) == std::optional<std::string>("bag"))
      s.list_BagHaveWeapons.push_back(weaKey);
    if (const Json* v = L::Optional(r, "lock"); v && rd::Text(*v) == std::optional<std::string>("1"))
      s.dic_weaKey_LockStatus[weaKey] = 1;
    // Slot texts "shape=devKey" ("null" for an empty slot); a slot's shape is its
    // number until the server re-rolled it.
    SaveManager::Dic<int, std::string> slots;
    // Each weapon gets exactly three slot texts, even when the record names none of them, so
    // readers can rely on slots 0 to 2.
    for (int slot = 0; slot < 3; ++slot) {
      const std::string n = std::to_string(slot);
      const Json* shape = L::Optional(r, "slotShape" + n);
      const Json* device = L::Optional(r, "devSlot" + n);
      const auto dev = device ? rd::Text(*device) : std::nullopt;
      // With devSlot1 "abc" and no slotShape1, slot 1 becomes "1=abc". With slotShape1 4 and no
      // device it becomes "4=null". An empty device text counts as no device.
      slots[slot] = std::to_string(shape ? L::Int16(*shape, at + "." + weaKey + ".slotShape" + n) : slot) + "=" +
                    (dev && !dev->empty() ? *dev : std::string("null"));
    }
    s.dic_WeaKey_SlotID_DevKey[weaKey] = std::move(slots);
  }
}

// Builds three levels: type, line, then slot to value. A type is put together in a local table and
// stored once all its lines were read.
void ApplyHandbook(SaveManager& s, const Json& handbook, const std::string& at) {
  L::Object(handbook, at);
  for (auto t = handbook.begin(); t != handbook.end(); ++t) {
    const std::string where = at + "." + t.key();
    const Json& lines = L::Object(t.value(), where);
    SaveManager::Dic<int, SaveManager::Dic<int, int>> type;
    for (auto it = lines.begin(); it != lines.end(); ++it) {
      // Names with an equals sign are not line numbers. They are passed over here because KeyInt16
      // would fail the load on them.
      if (it.key().find('=') != std::string::npos) continue;
      const int line = L::KeyInt16(it.key(), where);
      const std::string w = where + "." + it.key();
      const Json& slots = L::Object(it.value(), w);
      SaveManager::Dic<int, int> four;
      // Each line ends with four entries, and a slot the server left out reads as 0.
      for (int slot = 0; slot < 4; ++slot) {
        const Json* v = L::Optional(slots, std::to_string(slot));
        four[slot] = v ? L::Int16(*v, w + "." + std::to_string(slot)) : 0;
      }
      if (!type.TryAdd(line, std::move(four))) L::Fail(where, "行重复: " + it.key());
    }
    s.dicHandBook_Type_Line_QIDOrStatus[t.key()] = std::move(type);
  }
}

template <class Read>
void ApplyNamed(SaveManager::Dic<std::string, int>& to, const Json& object, const std::string& at, Read readValue) {
  // Works like ApplyLines but keeps the member name as the key, so there is no number to parse and
  // any name is accepted.
  L::Object(object, at);
  for (auto it = object.begin(); it != object.end(); ++it)
    if (!to.TryAdd(it.key(), readValue(it.value(), at + "." + it.key()))) L::Fail(at, "重复: " + it.key());
}

}  // namespace

// Applies the answer by position; a skipped position leaves its data alone. Positions 2 and 4 are
// not read. A failure in one position stops the later ones, and the false result keeps the step
// uncounted.
bool PlayFabManager::LoadServer_HaveItems_OverSet(const CloudResult& answer) {
  constexpr const char* F = "GetUserItems";
  return Guarded(*this, F, [&] {
    SaveManager& s = *Holder(F);
    // An empty answer is a failure here, unlike for the levels, since even a player without items
    // gets the fixed row of positions.
    if (rd::IsEmpty(answer)) L::Fail(F, "没有回答");
    const Json arr = Decoded(answer, false, F);
    if (arr.size() < kUserItemsPositions) L::Fail(F, "只有" + std::to_string(arr.size()) + "项");
    // Gives null for a skipped position, otherwise a pointer into arr. The pointers stay valid
    // because arr is const and lives to the end of this lambda.
    auto at = [&](int i) -> const Json* { return Skipped(arr[i]) ? nullptr : &arr[i]; };
    // Both readers are wrapped to return int, the value type of the dictionaries that ApplyLines
    // and ApplyNamed fill.
    auto int16 = [](const Json& v, const std::string& w) { return static_cast<int>(L::Int16(v, w)); };
    auto int32 = [](const Json& v, const std::string& w) { return static_cast<int>(L::Int32(v, w)); };
    if (const Json* p = at(0)) ApplyItems(s, *p, Pos(F, 0));
    if (const Json* p = at(1)) ApplyWeapons(s, *p, Pos(F, 1));
    if (const Json* p = at(3)) ApplyAccount(s, *p, Pos(F, 3));
    if (const Json* p = at(5)) ApplyLines(s.dic_TechnologyLine_Level, *p, Pos(F, 5), int16);
    if (const Json* p = at(6)) ApplyForge(s, *p, Pos(F, 6));
    if (const Json* p = at(7)) ApplyDevices(s, *p, Pos(F, 7));
    if (const Json* p = at(8)) ApplyHandbook(s, *p, Pos(F, 8));
    if (const Json* p = at(9)) ApplyNamed(s.dic_SaveUse_Count, *p, Pos(F, 9), int32);
    if (const Json* p = at(10)) {
      const std::string w = Pos(F, 10);
      L::Object(*p, w);
      // Once this position is present both times are required, so a record with one of them fails
      // the load.
      s.seasonOverTime = L::Text(L::Need(*p, "SeasonOverTime", w), w + ".SeasonOverTime");
      s.bossFightOverTime = L::Text(L::Need(*p, "BossFightOverTime", w), w + ".BossFightOverTime");
    }
    if (const Json* p = at(11)) {
      const std::string w = Pos(F, 11);
      L::Object(*p, w);
      if (const Json* v = L::Optional(*p, "chip")) ApplyLines(s.dic_TalentLine_Chip, *v, w + ".chip", int32);
      if (const Json* v = L::Optional(*p, "level")) ApplyLines(s.dic_TalentLine_Level, *v, w + ".level", int32);
    }
    if (const Json* p = at(12)) ApplyNamed(s.dic_newsKey_status, *p, Pos(F, 12), int16);
    if (const Json* p = at(13)) {
      countryCode = L::Text(*p, Pos(F, 13));
      engine::Debug::Log("serverCountryCode:" + countryCode);
      // The code is also written to the local store, where it remains available after this
      // session.
      platform::SaveStore::Save<std::string>("serverCountryCode", countryCode);
    }
    if (const Json* p = at(14)) {
      const std::string w = Pos(F, 14);
      L::Object(*p, w);
      const std::string now = L::Text(L::Need(*p, "nowTime", w), w + ".nowTime");
      const int week = L::Int16(L::Need(*p, "nowWeek", w), w + ".nowWeek");
      // Both values were read before either is stored, so a broken nowWeek can't leave a new time
      // beside an old week.
      s.SetServerNowTime(now);
      s.serverWeek = week;
    }
    // Runs after the positions above, so that it sees the item counts just loaded.
    s.FixItemZero();
  });
}

// Gives callers outside the load the same conversion that ApplyDevices uses, without needing a
// player data object.
engine::OrderedMap<std::string, float> PlayFabManager::GetDataToSetDevAtt(const Json& record) {
  return SaveManager::DeviceAttFromServer(record);
}

engine::OrderedMap<std::string, float> PlayFabManager::GetDataToSetWeaAtt(const Json& record) {
  // The weapon conversion runs on the player data object, so it needs one. Without it the caller
  // gets an empty map and a log line, not an exception.
  if (!SaveManager::me) {
    engine::Debug::LogError("GetDataToSetWeaAtt: 没有玩家数据对象");
    return {};
  }
  return SaveManager::me->WeaponAttFromServer(record);
}

// ---------------------------------------------------------------- day, store and tasks

namespace {

// Flattens each package into a map of texts keyed by names such as "day1_itemLine". The map is
// stored whole per line, so a package loaded again replaces the earlier one.
void ApplyDailyPackages(SaveManager& s, const Json& package, const std::string& at) {
  L::Object(package, at);
  for (auto it = package.begin(); it != package.end(); ++it) {
    const int line = L::KeyInt16(it.key(), at);
    const std::string where = at + "." + it.key();
    const Json& r = L::Object(it.value(), where);
    SaveManager::Dic<std::string, std::string> status;
    const Json& data = L::Object(L::Need(r, "data", where), where + ".data");
    // Days run from 1 to 7, and a day the server leaves out gets no entry. Readers must look a day
    // up before using it.
    for (int day = 1; day <= 7; ++day) {
      const std::string name = "day" + std::to_string(day) + "_itemLine";
      if (const Json* v = L::Optional(data, name)) status[name] = L::Text(*v, where + ".data." + name);
    }
    if (const Json* v = L::Optional(data, "name")) status["name"] = LG::St(L::Text(*v, where + ".data.name"));
    // The count is checked as a number and then turned back into text, because the map holds only
    // texts.
    status["count"] = std::to_string(L::Int16(L::Need(r, "count", where), where + ".count"));
    const Json* canGet = L::Optional(r, "canGet");
    // A missing canGet is stored as an empty text, so the key exists for each package.
    status["canGet"] = canGet ? L::AnyText(*canGet) : std::string();
    status["_huiguiMinutes"] = L::AnyText(L::Need(r, "_huiguiMinutes", where));
    s.dic_dailyLine_Status[line] = std::move(status);
  }
}

// Sorts the saved records by name into their own fields or into the shared text table. A name that
// matches no branch is ignored, so an additional record doesn't break the load, while a known one
// is checked strictly.
void ApplySaveTime(SaveManager& s, const Json& saveTime, const std::string& at) {
  L::Object(saveTime, at);
  auto& t = s.dic_saveTime_data;
  for (auto it = saveTime.begin(); it != saveTime.end(); ++it) {
    const std::string& name = it.key();
    const std::string w = at + "." + name;
    const Json& v = it.value();
    // Checks that the record is an object, that the member exists and that it is text. Branches
    // that use only this helper need no object check of their own.
    auto text = [&](const char* member) { return L::Text(L::Need(L::Object(v, w), member, w), w + "." + member); };
    // The one test by substring: each name containing "ADBox" gets its own pair of keys, so
    // "ADBox1" yields "ADBox1_lastTime" and "ADBox1_noCDCountRemain".
    if (name.find("ADBox") != std::string::npos) {
      t[name + "_lastTime"] = text("lastTime");
      t[name + "_noCDCountRemain"] = text("_noCDCountRemain");
    } else if (name == "Q1TimeTalentBox") {
      t["normalTalentBox_LastTime"] = text("lastTime");
      t["freeCount"] = text("freeCount");
    } else if (name == "Q3TimeTalentBox") {
      t["goodTalentBox_LastTime"] = text("lastTime");
    } else if (name == "TXTalentBox") {
      L::Object(v, w);
      const Json* count = L::Optional(v, "baodiCount");
      const Json* got = L::Optional(v, "baodiGet");
      // These two values belong together and are stored only as a pair. The Q3 count below always
      // gets an entry, with "0" when the server sent none.
      if (count && got) {
        t["TXTalentBox_BaoDiCountQ4"] = L::Text(*count, w + ".baodiCount");
        t["TXTalentBox_BaoDiGetQ4"] = L::Text(*got, w + ".baodiGet");
      }
      const Json* q3 = L::Optional(v, "baodiCountQ3");
      t["TXTalentBox_BaoDiCountQ3"] = q3 ? L::Text(*q3, w + ".baodiCountQ3") : std::string("0");
    } else if (name == "chongTu") {
      // Kept as the raw object; just its being an object is checked here, so readers must test the
      // members themselves.
      s.hasChongTuData = L::Object(v, w);
    } else if (name == "chall") {
      s.hasChallData = L::Object(v, w);
    } else if (name == "season") {
      s.hasSeasonData = L::Object(v, w);
      // The season's unsettled result; a malformed one is dropped (logged), the rest loads.
      if (auto over = s.hasSeasonData.find("seasonOver"); over != s.hasSeasonData.end()) {
        // A readable result is replaced by the record that ReadRecord returns, so later readers
        // see its form and not the server's.
        if (const auto record = UI_SeasonOverShow::ReadRecord(*over)) *over = *record;
        else s.hasSeasonData.erase(over);
      }
    } else if (name == "bossFight") {
      s.hasBossFightData = L::Object(v, w);
    } else if (name == "jinjiMoWu") {
      L::Object(v, w);
      // The purchase count is required in this record, while the reward status and the box points
      // may be missing.
      s._buyJinJiTicketCount = L::Int16(L::Need(v, "buyCount", w), w + ".buyCount");
      if (const Json* r = L::Optional(v, "rewardStatus")) s._jinjiEndRewardStatus = L::Int16(*r, w + ".rewardStatus");
      if (const Json* d = L::Optional(v, "deadBoxRewardOverPoints")) {
        L::Object(*d, w + ".deadBoxRewardOverPoints");
        // Only the member names matter: each is a point number, and its value is not looked at.
        for (auto p = d->begin(); p != d->end(); ++p)
          s.list_jinjiPointDeadBoxGetOver.push_back(L::KeyInt16(p.key(), w + ".deadBoxRewardOverPoints"));
      }
    } else if (name == "xunhuan") {
      L::Object(v, w);
      if (const Json* x = L::Optional(v, "layer")) s._xunhuanSelectBattleLine = L::Int32(*x, w + ".layer");
      if (const Json* x = L::Optional(v, "diff")) s._xunhuanSelectBattleDiff = L::Int32(*x, w + ".diff");
      if (const Json* x = L::Optional(v, "typeID")) s._xunhuanTypeMinus = L::Int32(*x, w + ".typeID");
      if (const Json* x = L::Optional(v, "rebattleCount")) s.xunhuanLevelRebattleCount = L::Text(*x, w + ".rebattleCount");
    } else if (name == "gachaPoint") {
      L::Object(v, w);
      // The three numbers are told apart only by their index in the list, so this order must stay:
      // _nowPoint, _nowPointType2, _heapGachaPijiu.
      for (const char* m : {"_nowPoint", "_nowPointType2", "_heapGachaPijiu"})
        s.list_GachaPointDetail.push_back(L::Int16(L::Need(v, m, w), w + "." + m));
      t["remainGachaFree"] = text("_remainFree");
    } else if (name == "ADBuildRemain") {
      L::Object(v, w);
      if (const Json* x = L::Optional(v, "0")) t["BuildLine0_remainADCount"] = L::Text(*x, w + ".0");
      if (const Json* x = L::Optional(v, "1")) t["BuildLine1_remainADCount"] = L::Text(*x, w + ".1");
    } else if (name == "dayADgetOverCount") {
      t["dayADgetOverCount"] = L::Text(v, w);
    } else if (name == "ADBusinessman_UseCount") {
      L::Object(v, w);
      for (auto o = v.begin(); o != v.end(); ++o) {
        // Offer numbers are read as 32 bits, unlike the table lines elsewhere, which must fit in
        // 16.
        const int offer = L::KeyInt32(o.key(), w);
        if (!s.dic_ADBuSpecifyID_remain.TryAdd(offer, L::Int32(o.value(), w + "." + o.key())))
          L::Fail(w, "重复: " + o.key());
      }
    } else if (name == "autoBattle") {
      t["autoBattle_usingQuality"] = text("usingQuality");
      t["autoBattle_remainSecond"] = text("remainSecond");
    }
  }
}

// Fills a fresh dictionary, so the caller's assignment replaces the old limits. Adding to the
// existing table would fail on each line already there.
SaveManager::Dic<int, int> StoreLimits(const Json& object, const std::string& at) {
  SaveManager::Dic<int, int> out;
  ApplyLines(out, object, at, [](const Json& v, const std::string& w) { return static_cast<int>(L::Int16(v, w)); });
  return out;
}

}  // namespace

// Both parts are optional: an answer without lordData or dailyPackage still succeeds, and the
// routine counts it.
bool PlayFabManager::LoadServerGetDay_Overset(const CloudResult& answer) {
  constexpr const char* F = "GetDay";
  return Guarded(*this, F, [&] {
    SaveManager& s = *Holder(F);
    const Json day = Decoded(answer, true, F);
    if (const Json* lord = L::Optional(day, "lordData")) {
      const std::string w = std::string(F) + ".lordData";
      if (const Json* genius = L::Optional(L::Object(*lord, w), "genius")) {
        std::vector<int> lines;
        AppendInt16s(lines, *genius, w + ".genius");
        // Each line once, in the order taken.
        std::vector<int> kept;
        // Negative lines and repeats are dropped: 5, -1, 3, 5 becomes 5, 3.
        for (int line : lines)
          if (line >= 0 && std::find(kept.begin(), kept.end(), line) == kept.end()) kept.push_back(line);
        // Assigned even when empty, so an empty list from the server differs from no list at all.
        // SaveToServer_Genius later sends this list.
        s.list_AddedGeniusLine = std::move(kept);
      }
    }
    const Json* daily = L::Optional(day, "dailyPackage");
    if (!daily) return;
    const std::string w = std::string(F) + ".dailyPackage";
    L::Object(*daily, w);
    // A dailyPackage record must contain its package table, while saveTime may be missing.
    ApplyDailyPackages(s, L::Need(*daily, "package", w), w + ".package");
    if (const Json* saveTime = L::Optional(*daily, "saveTime")) {
      ApplySaveTime(s, *saveTime, w + ".saveTime");
      engine::Debug::Log("saveTime数据: 获取完毕");
    }
  });
}

bool PlayFabManager::GetServer_GetStoreData_OverSet(const CloudResult& answer) {
  constexpr const char* F = "GetStoreData";
  // An answer with no text value is refused before the count is raised, so the routine's last wait
  // doesn't end on a store that never came.
  if (rd::AnswerText(answer) == std::nullopt) {
    engine::Debug::LogError("商店数据获取为NULL");
    ErrorToRetrun(true);
    return false;
  }
  // The store counts before it is applied: the lobby may open on a store
  // that is still being read.
  _getServerCount += 1;
  engine::Debug::Log("store data Ok");
  return Guarded(*this, F, [&] {
    SaveManager& s = *Holder(F);
    const Json store = Decoded(answer, true, F);
    const std::string f = F;
    // Read into a local list first, so a bad element leaves the earlier store lines in place.
    std::vector<int> lines;
    AppendInt16s(lines, L::Need(store, "randomStoreItem", F), f + ".randomStoreItem");
    s.list_RandomStoreLines = std::move(lines);
    s.saveRandomStoreLastTime =
        SaveManager::JSTimeFixToDashTime(L::Text(L::Need(store, "lastTime", F), f + ".lastTime"));
    s.dic_DiaLimitStoreLine_Remain =
        StoreLimits(L::Need(store, "limitDiamondStoreItem", F), f + ".limitDiamondStoreItem");
    s.dic_SeasonLimitStoreLine_Remain =
        StoreLimits(L::Need(store, "limitSeasonStoreItem", F), f + ".limitSeasonStoreItem");
    const std::string pw = f + ".limitPackStoreItem";
    const Json& packs = L::Object(L::Need(store, "limitPackStoreItem", F), pw);
    // Emptied before filling, so a pack group that the server no longer sends does not linger.
    s.dic_GiftPackLimitStoreLine_Remain = {};
    for (auto g = packs.begin(); g != packs.end(); ++g) {
      const std::string gw = pw + "." + g.key();
      const Json& group = L::Object(g.value(), gw);
      SaveManager::Dic<int, int> remain;
      // A repeated line keeps its first value.
      for (auto it = group.begin(); it != group.end(); ++it)
        remain.TryAdd(L::KeyInt16(it.key(), gw), L::Int16(it.value(), gw + "." + it.key()));
      s.dic_GiftPackLimitStoreLine_Remain[g.key()] = std::move(remain);
    }
    // The card data is the only optional member of the store; the four tables after it are
    // required.
    if (const Json* v = L::Optional(store, "vipCardData")) s.has_vipCardData = L::Object(*v, f + ".vipCardData");
    s.ArrDataStoreGiftPack = L::Array(L::Need(store, "DataStoreGiftPack", F), f + ".DataStoreGiftPack");
    s.ArrDataPack = L::Array(L::Need(store, "DataPack", F), f + ".DataPack");
    s.ArrDataStoreVIPCard = L::Array(L::Need(store, "DataStoreVIPCard", F), f + ".DataStoreVIPCard");
    s.hasSpecialHoliday = L::Object(L::Need(store, "SpecialHoliday", F), f + ".SpecialHoliday");
    // Set last, after each read that can fail. Since the count was raised before the store was
    // applied, this flag and not the count tells that the store data is complete.
    s.storeDataGetOver = true;
  });
}

bool PlayFabManager::LoadServer_GetTaskData_Overset(const CloudResult& answer) {
  constexpr const char* F = "GetTaskData";
  // No answer means no task records, which counts as success and lets the load finish.
  if (rd::AnswerText(answer) == std::nullopt) return true;
  return Guarded(*this, F, [&] {
    SaveManager& s = *Holder(F);
    const Json tasks = Decoded(answer, true, F);
    struct Kind {
      const char* name;
      SaveManager::Dic<int, bool>* over;
      SaveManager::Dic<int, int>* count;
    };
    // Ties each server name to its pair of dictionaries. A new task type needs a row here, since
    // the lookup below fails the load on a name it doesn't find.
    const Kind kinds[] = {{"main", &s.dic_TaskOverSave_Main, &s.dic_taskMainLine_overCount},
                          {"branch", &s.dic_TaskOverSave_Branch, &s.dic_taskBranLine_overCount},
                          {"daily", &s.dic_TaskOverSave_Daily, &s.dic_taskDailyLine_overCount},
                          {"week", &s.dic_TaskOverSave_Week, &s.dic_taskWeekLine_overCount}};
    for (auto t = tasks.begin(); t != tasks.end(); ++t) {
      const std::string w = std::string(F) + "." + t.key();
      const Kind* kind = nullptr;
      for (const Kind& k : kinds)
        if (t.key() == k.name) kind = &k;
      // Stricter than ApplySaveTime, which ignores names it doesn't know.
      if (!kind) L::Fail(w, "未知任务类型");
      const Json& lines = L::Object(t.value(), w);
      for (auto it = lines.begin(); it != lines.end(); ++it) {
        const int line = L::KeyInt16(it.key(), w);
        const std::string lw = w + "." + it.key();
        const Json& r = L::Object(it.value(), lw);
        const int over = L::Int16(L::Need(r, "overCount", lw), lw + ".overCount");
        // The status is optional: "1" stores true and any other text false. Without it the line
        // gets a count but no entry in the over table.
        if (const Json* status = L::Optional(r, "status"))
          kind->over->TryAdd(line, L::StrictText(*status, lw + ".status") == "1");
        // The count is present for each line, so a repeated line is caught here; the result of the
        // over table's TryAdd is not needed for that.
        if (!kind->count->TryAdd(line, over)) L::Fail(w, "行重复: " + it.key());
      }
    }
  });
}
