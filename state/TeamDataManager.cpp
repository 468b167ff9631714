/*
 * Loads the player's own line-ups once the backend is ready, sends them back after changes, and
 * fills a second set of containers from an opponent's answer. An upload of the normal team is
 * delayed: a request arms a countdown in Update, and the cells of the battle field are read when
 * it runs out. An opponent fetch is a coroutine that waits on the static flag
 * b_serverGetDataDoing, so the answer and error callbacks have to clear it. The opponent's answer
 * goes through the ReplaceData_ methods in a set order, because placements are checked against the
 * hero list built first. Unreadable entries are skipped one by one, while an answer that cannot be
 * parsed ends the load with a log line.
 */
#include "state/TeamDataManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "backend/PlayFabManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "data/ListText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

namespace read = platform::backend::read;
using Json = TeamDataManager::Json;

constexpr const char* kSeason = "season";
// Keeps a "P" cell apart from the plain cell with the same number: "P=7" becomes 107 and "=7"
// stays 7. The two ranges stay distinct as long as plain numbers are below 100.
constexpr int kRaisedCellOffset = 100;

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// "a=b" as two whole numbers.
std::optional<std::pair<int, int>> NumberPair(const std::string& entry) {
  // The split is at the first '=', so "12=3" gives {12, 3}. One unreadable half rejects the whole
  // entry.
  const std::size_t eq = entry.find('=');
  if (eq == std::string::npos) return std::nullopt;
  const auto a = read::Int32(Json(entry.substr(0, eq)));
  const auto b = read::Int32(Json(entry.substr(eq + 1)));
  if (!a || !b) return std::nullopt;
  return std::make_pair(*a, *b);
}

// A missing member and one of another JSON kind both come back as nullptr, so callers need a
// single test.
const Json* ObjectMember(const Json& object, const char* name) {
  const Json* m = read::Member(object, name);
  return m && m->is_object() ? m : nullptr;
}

// The hero objects of an opponent's team in answer order, with their keys; negative keys skipped.
std::vector<std::pair<int, const Json*>> Heroes(const Json& teamData) {
  // The pairs point into teamData and must not outlive it.
  std::vector<std::pair<int, const Json*>> out;
  if (!teamData.is_object()) return out;
  for (auto it = teamData.begin(); it != teamData.end(); ++it) {
    // JSON object keys are text, so the key is wrapped in a Json value to go through the same
    // number reader as the other fields.
    const auto chKey = read::Int32(Json(it.key()));
    if (!chKey || *chKey < 0 || !it.value().is_object()) continue;
    out.emplace_back(*chKey, &it.value());
  }
  return out;
}

// A missing member and one without a text form both give "", which the weapon and device readers
// take as no weapon.
std::string TextMember(const Json& object, const char* name) {
  const Json* m = read::Member(object, name);
  return m ? read::Text(*m).value_or("") : "";
}

}  // namespace

void TeamDataManager::Start() { StartCoroutine(Cloud_MyNormalModeTeamPlaceIE()); }

// Each new request sets _time back to 0, so the upload waits for ten seconds without a change:
// requests at 0 s, 4 s and 9 s lead to one save just after 19 s.
void TeamDataManager::Update() {
  if (!b_goServerUpTeam) return;
  _time += engine::Time::deltaTime();
  if (_time > _maxTime) {
    // Dropped before the upload starts, otherwise the next frame would send the team again.
    b_goServerUpTeam = false;
    Cloud_SaveNowTeam("normal");
  }
}

// ---------------------------------------------------------------- own line-up load

engine::Routine TeamDataManager::Cloud_MyNormalModeTeamPlaceIE() {
  while (!PlayFabManager::me || !PlayFabManager::me->B_ServerLoadOver()) co_await engine::NextFrame{};
  // The answer may arrive when this component is gone, so the callback holds a Ref and tests it
  // before use.
  engine::Ref<TeamDataManager> self(this);
  // Resent after a growing pause rather than at once without end.
  PlayFabManager::me->CallAgain(
      "GetNormalModeTeamData", {{"rc_get", "get"}},
      [self](const PlayFabManager::CloudResult& answer) {
        if (self) self->ReplaceData_Place_MyTeam(answer);
      },
      [] { engine::Debug::Log("服务器出错获取[敌方数据]失败！重试"); });
}

void TeamDataManager::ReGet() { StartCoroutine(Cloud_MyNormalModeTeamPlaceIE()); }

void TeamDataManager::ReplaceData_Place_MyTeam(const std::optional<Json>& answer) {
  // Emptied before the parse, so no placement of an earlier load remains even when the answer
  // cannot be read.
  dic_chKey_mapCubeID_My.clear();
  try {
    const Json data = PlayFabManager::jsonStringToHashtable(answer);
    if (data.empty()) {
      engine::Debug::Log("新账号，无上阵");
    } else if (const Json* place = read::Member(data, "normal_place"); place && place->is_array()) {
      const SaveManager* s = SaveManager::me;
      for (const Json& e : *place) {
        const std::string id_chKey = read::Text(e).value_or("");
        if (id_chKey.empty()) {
          engine::Debug::Log("Error!!! string.IsNullOrEmpty(id_chKey)");
          continue;
        }
        const auto pair = NumberPair(id_chKey);
        if (!pair) continue;
        // The entry names the cell first and the map is keyed by hero: "12=3" is stored as hero 3
        // on cell 12.
        const auto [_mapCubeID, chKey] = *pair;
        bool cellUsed = false;
        // A cell holds one hero and the first entry for it wins. The map is keyed by hero, so
        // finding a used cell takes a scan of the values.
        for (const auto& [k, cell] : dic_chKey_mapCubeID_My) cellUsed = cellUsed || cell == _mapCubeID;
        if (cellUsed) {
          engine::Debug::Log("Error!!! dic_chKey_mapCubeID_My.ContainsValue(_mapCubeID) ");
          continue;
        }
        // Without a SaveManager no hero counts as owned, and the normal entries are all dropped
        // here.
        if (!s || !Contains(s->haveChList, chKey)) {
          engine::Debug::Log("Error!!! !dic_ChKey_TankLine.ContainsKey(chKey) " + std::to_string(chKey));
          continue;
        }
        // A hero listed twice keeps the first cell: after "12=3", an entry "14=3" changes nothing.
        dic_chKey_mapCubeID_My.TryAdd(chKey, _mapCubeID);
      }
      if (const Json* season = read::Member(data, "season_team"); season && season->is_array()) {
        std::vector<int>& team = dic_TeamDataOtherMode[kSeason];
        for (const Json& e : *season) {
          const auto chKey = read::Int32(e);
          // Season entries are bare hero keys without a cell. Repeats are dropped and the answer's
          // order is kept.
          if (chKey && !Contains(team, *chKey)) team.push_back(*chKey);
        }
      }
      engine::Debug::Log("获取阵容完毕");
    }
  } catch (const platform::backend::MalformedAnswer& e) {
    engine::Debug::LogError(std::string("阵容数据无法读取: ") + e.what());
  }
  // Reached after the catch too, so an unreadable answer also counts as loaded and code waiting
  // for the flag is not held up.
  b_serverGetTeamDataOver = true;
}

// ---------------------------------------------------------------- saving

std::optional<int> TeamDataManager::CellNumber(const std::string& mapeCubeName) {
  const std::size_t eq = mapeCubeName.find('=');
  if (eq == std::string::npos) return std::nullopt;
  const auto n = read::Int32(Json(mapeCubeName.substr(eq + 1)));
  if (!n) return std::nullopt;
  return mapeCubeName.find('P') != std::string::npos ? *n + kRaisedCellOffset : *n;
}

namespace {
// The cells of the battle field that hold a hero and have a name, with that hero's key.
template <class Fn>
void ForPlacedHeroes(Fn fn) {
  // Without a GameManager fn is not called, and the callers see an empty field.
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  for (const auto& cube : gm->mapCubeList) {
    if (!cube || !cube->tankGO || cube->mapeCubeName.empty()) continue;
    // The cell's own tankAI reference is preferred, then a lookup on the placed object. When
    // neither gives a TankAI, the cell's _tankLine serves as the hero key.
    const TankAI* tank = cube->tankAI ? cube->tankAI.get() : cube->tankGO->GetComponent<TankAI>();
    fn(*cube, tank ? tank->chKey : cube->_tankLine);
  }
}

// Also false without a SaveManager, which is why SaveLocalMyTeamData may use SaveManager::me
// unchecked after this test.
bool InXunHuan() { return SaveManager::me && SaveManager::me->levelMode == LevelMode::XunHuan; }
}  // namespace

void TeamDataManager::ServerSaveXunHuanTeam() {
  if (!InXunHuan()) return;
  // Restarts a countdown that is already running, so a burst of changes ends in one upload.
  _time = 0;
  b_goServerUpTeam = true;
}

void TeamDataManager::SaveLocalMyTeamData() {
  if (!InXunHuan()) return;
  engine::Debug::Log("【local保存阵容】");
  dic_chKey_mapCubeID_My.clear();
  // This is the SaveManager's list of the player's own heroes, not the member inTeamList here,
  // which belongs to the opponent.
  std::vector<int>& team = SaveManager::me->inTeamList;
  team.clear();
  ForPlacedHeroes([&](const MapCube& cube, int chKey) {
    // A hero on a cell whose name has no number gets no placement but still joins the team list
    // below.
    if (const auto cell = CellNumber(cube.mapeCubeName)) dic_chKey_mapCubeID_My.TryAdd(chKey, *cell);
    if (!Contains(team, chKey)) team.push_back(chKey);
  });
}

std::vector<std::string> TeamDataManager::GetNowPlaceTeam() {
  std::vector<std::string> out;
  ForPlacedHeroes([&](const MapCube& cube, int chKey) {
    const std::string& name = cube.mapeCubeName;
    std::string cell;
    // The entries have the "cell=hero" form that the load reads. A "P" cell needs its number
    // parsed to add the offset, so hero 3 on "P=7" gives "107=3", while for a plain cell the text
    // after '=' is copied as it stands.
    if (name.find('P') != std::string::npos) {
      const auto n = CellNumber(name);
      // Leaves the lambda for this one cell; the walk goes on with the next.
      if (!n) return;
      cell = std::to_string(*n);
    } else {
      const std::size_t eq = name.find('=');
      cell = eq == std::string::npos ? std::string() : name.substr(eq + 1);
    }
    out.push_back(cell + "=" + std::to_string(chKey));
  });
  return out;
}

// Season heroes have no cell, so a 0 fills that half and both types share one entry form: heroes 4
// and 9 give "0=4" and "0=9". With no Season team stored the list is empty.
std::vector<std::string> TeamDataManager::GetNowSeasonTeam() {
  std::vector<std::string> out;
  if (const auto* team = dic_TeamDataOtherMode.Find(kSeason))
    for (int chKey : *team) out.push_back("0=" + std::to_string(chKey));
  return out;
}

void TeamDataManager::Cloud_SaveNowTeam(const std::string& type) {
  std::vector<std::string> entries;
  if (type == "normal") entries = GetNowPlaceTeam();
  else if (type == kSeason) entries = GetNowSeasonTeam();
  std::string joined;
  // Only the inner quotes are written here; SaveToServer_TeamData adds the outer ones. Entries 7=3
  // and 107=4 become 7=3','107=4 and are sent as ['7=3','107=4'], and an empty team is sent as
  // [''].
  for (std::size_t i = 0; i < entries.size(); ++i) joined += (i ? "','" : "") + entries[i];
  engine::Debug::Log("【server保存阵容】  " + joined);
  SaveToServer_TeamData(type, joined);
}

void TeamDataManager::SaveToServer_TeamData(const std::string& type, const std::string& arryToString) {
  if (!PlayFabManager::me) {
    engine::Debug::LogError("保存[阵容]失败！没有后端对象");
    return;
  }
  engine::Ref<TeamDataManager> self(this);
  // Resent after a growing pause rather than at once without end.
  PlayFabManager::me->CallAgain(
      "SaveSpecialModeTeam", {{"rc_teamArray", "['" + arryToString + "']"}, {"rc_type", type}},
      [type](const PlayFabManager::CloudResult& answer) {
        // A missing answer and one that does not read as a bool both count as not stored.
        const bool stored = answer && read::Bool(*answer).value_or(false);
        if (!stored) {
          engine::Debug::Log("保存[阵容]失败！");
        } else {
          engine::Debug::Log("保存[阵容]成功");
          // Stays set after a refused save, so the edit still counts as unsaved. The flag is
          // static, so this works without a live component.
          if (type == kSeason) b_seasonTeamNeedUpdate = false;
        }
        if (onTeamSaved) onTeamSaved(type, stored);
      });
}

// ---------------------------------------------------------------- the opponent

void TeamDataManager::SetSelectPlayfabID(const std::string& PlyafabID) { selectPlayfabID = PlyafabID; }

// SetSelectPlayfabID has to come first, as the stored id decides whom to fetch.
void TeamDataManager::SetEnemyBaseData() {
  UIManager::openWait = true;
  if (selectPlayfabID.empty()) {
    // Nothing will be fetched: the lobby's wait must end now.
    engine::Debug::LogWarning("没有选择对手，不获取敌方数据");
    EndFetch();
    UIManager::openWait = false;
    return;
  }
  StartCoroutine(SetEnemyBaseDataIE(selectPlayfabID));
}

// The id is taken by value because the coroutine runs on over later frames, when a referenced
// string could have changed or gone.
engine::Routine TeamDataManager::SetEnemyBaseDataIE(std::string playerid) {
  // Raised before the request goes out. Set afterwards, it could overwrite the clearing done by an
  // early answer, and the loop below would not end.
  b_serverGetDataDoing = true;
  inTeamList.clear();
  Cloud_ToGetThisUserData(playerid);
  while (b_serverGetDataDoing) co_await engine::NextFrame{};
  // Reached after a failed fetch as well, because the error paths drop the same flag.
  UIManager::openWait = false;
}

void TeamDataManager::EndFetch() { b_serverGetDataDoing = false; }

void TeamDataManager::Cloud_ToGetThisUserData(const std::string& playerid) {
  engine::Ref<TeamDataManager> self(this);
  PlayFabManager::ExecuteCloudScript(
      "GetPlayerTeamData", {{"rc_playerid", playerid}, {"rc_getType", "chongtu"}},
      [self, playerid](const PlayFabManager::CloudResult& answer) {
        // If the component is gone there is nothing to fill, but the static flag must still fall
        // for whoever polls it.
        if (self) self->Cloud_ToGetThisUserData_OverSet(answer, playerid);
        else b_serverGetDataDoing = false;
      },
      [](const PlayFabManager::BackendError&) {
        b_serverGetDataDoing = false;
        engine::Debug::LogError("服务器出错获取[敌方数据]失败！");
      });
}

void TeamDataManager::Cloud_ToGetThisUserData_OverSet(const std::optional<Json>& answer, const std::string& playerid) {
  (void)playerid;
  // Declared outside the try block because the pointers taken below refer into it until the last
  // reader is done.
  Json data;
  try {
    data = PlayFabManager::jsonStringToHashtable(answer);
  } catch (const platform::backend::MalformedAnswer& e) {
    engine::Debug::LogError(std::string("敌方数据无法读取: ") + e.what());
    EndFetch();
    return;
  }
  if (data.empty()) {
    engine::Debug::LogError(" object re = null");
    EndFetch();
    return;
  }
  // Stands in for a missing teamData, so that readers such as ReplaceData_Role still run and empty
  // their containers of the previous opponent. It is static so that the reference stays valid.
  static const Json kNoHeroes = Json::object();
  const Json* team = ObjectMember(data, "teamData");
  const Json& teamData = team ? *team : kNoHeroes;
  const Json* weaData = ObjectMember(data, "weaData");
  const Json* place = read::Member(data, "chongtu_place");
  // Must run before ReplaceData_Place, which accepts only heroes found in the inTeamList filled
  // here.
  ReplaceData_Role(teamData);
  ReplaceData_Place(place && place->is_array() ? place : nullptr);
  ReplaceData_Weapon(teamData, weaData);
  ReplaceData_Device(teamData, weaData, ObjectMember(data, "devData"));
  ReplaceData_Talent(teamData);
  ReplaceData_Genius(ObjectMember(data, "lordData"));
  ReplaceData_Tranfer(teamData);
  // The flag falls after the last reader, so code polling it does not see a half-filled opponent.
  EndFetch();
  engine::Debug::Log("敌方玩家数据获取完毕!");
}

void TeamDataManager::ReplaceData_Role(const Json& teamData) {
  dic_chKey_WeaKey = {};
  dic_ChKey_Level = {};
  inTeamList.clear();
  for (const auto& [chKey, hero] : Heroes(teamData)) {
    dic_chKey_WeaKey[chKey] = TextMember(*hero, "weaponKey");
    const Json* level = read::Member(*hero, "level");
    const auto n = level ? read::Number(*level) : std::nullopt;
    // A level no int holds (1e300, infinity) counts as unreadable, as a missing one does.
    const bool fits = n && std::isfinite(*n) && *n > static_cast<double>(INT_MIN) - 1 &&
                      *n < static_cast<double>(INT_MAX) + 1;
    // The cast cuts the fraction, so 12.9 becomes 12. The range test reaches almost one past the
    // int limits because 2147483647.5 still cuts to a valid int, while casting a larger value is
    // undefined.
    dic_ChKey_Level[chKey] = fits ? static_cast<int>(*n) : 0;
    inTeamList.push_back(chKey);
  }
}

void TeamDataManager::ReplaceData_Place(const Json* chongtu_place) {
  if (!chongtu_place) return;
  dic_chKey_mapCubeID = {};
  // Cells already taken, kept beside the map because that is keyed by hero.
  std::vector<int> cells;
  for (const Json& e : *chongtu_place) {
    const auto pair = NumberPair(read::Text(e).value_or(""));
    if (!pair) continue;
    const auto [cell, chKey] = *pair;
    if (chKey < 0 || Contains(cells, cell)) continue;
    if (!Contains(inTeamList, chKey)) {
      engine::Debug::Log("Error !inTeamList.Contains(chKey) " + std::to_string(chKey));
      continue;
    }
    // A cell counts as taken only when the hero was really put there. With "5=1", "6=1" and "6=2",
    // hero 1 stays on 5, its second entry fails, and cell 6 is still free for hero 2.
    if (dic_chKey_mapCubeID.TryAdd(chKey, cell)) cells.push_back(cell);
  }
}

void TeamDataManager::ReplaceData_Weapon(const Json& teamData, const Json* weaData) {
  // Cleared before the test below, so an answer without weapon data leaves no attributes of the
  // previous opponent.
  dic_WeaKey_Att = {};
  if (!weaData || !SaveManager::me) return;
  for (const auto& [chKey, hero] : Heroes(teamData)) {
    const std::string weaKey = TextMember(*hero, "weaponKey");
    const Json* weapon = read::Member(*weaData, weaKey);
    // Attributes are stored per weapon key, so two heroes naming the same weapon share one entry,
    // read once. The lookup above may run with an empty key; its result is dropped here.
    if (weaKey.empty() || !weapon || !weapon->is_object() || dic_WeaKey_Att.ContainsKey(weaKey)) continue;
    dic_WeaKey_Att[weaKey] = SaveManager::me->WeaponAttFromServer(*weapon);
  }
}

void TeamDataManager::ReplaceData_Device(const Json& teamData, const Json* weaData, const Json* devData) {
  dic_DevKey_Att = {};
  dic_WeaKey_SlotID_DevKey = {};
  if (!devData || !SaveManager::me) return;
  // Weapon data is needed just for the slot map. Without it, the device attributes below are still
  // read.
  if (weaData) {
    for (const auto& [chKey, hero] : Heroes(teamData)) {
      const std::string weaKey = TextMember(*hero, "weaponKey");
      const Json* weapon = read::Member(*weaData, weaKey);
      if (weaKey.empty() || !weapon || !weapon->is_object() || dic_WeaKey_SlotID_DevKey.ContainsKey(weaKey)) continue;
      dic_WeaKey_SlotID_DevKey[weaKey] = SaveManager::me->GetSlotIDSlotKey(*weapon);
    }
  }
  for (auto it = devData->begin(); it != devData->end(); ++it)
    if (!it.key().empty() && it.value().is_object()) dic_DevKey_Att[it.key()] = SaveManager::DeviceAttFromServer(it.value());
}

void TeamDataManager::ReplaceData_Talent(const Json& teamData) {
  dic_ChKey_TalentIDs = {};
  dic_TalentLine_Level = {};
  for (const auto& [chKey, hero] : Heroes(teamData)) {
    std::vector<int> lines;
    if (const Json* talents = read::Member(*hero, "talent"); talents && talents->is_array()) {
      for (const Json& t : *talents) {
        const std::string text = read::Text(t).value_or("");
        const std::vector<std::string> parts = ListText::Split(text, '|');
        const auto line = read::Int32(Json(parts[0].substr(0, parts[0].find('='))));
        if (!line || Contains(lines, *line)) continue;
        int level = 1;
        // The level is the third piece; when it is missing or contains "un", the level stays 1.
        if (parts.size() > 2 && parts[2].find("un") == std::string::npos) {
          const auto v = read::Number(Json(parts[2]));
          // Clamped as a double before the cast, so the value fits an int: 0 becomes 1, 2.7
          // becomes 2 and 5e12 becomes 1000000000.
          if (v && std::isfinite(*v)) level = std::max(1, static_cast<int>(std::clamp(*v, 1.0, 1e9)));
        }
        lines.push_back(*line);
        // Levels are keyed by talent line, not by hero, so the first hero that brings a line sets
        // its level.
        dic_TalentLine_Level.TryAdd(*line, level);
      }
    }
    Dic<int, int> slots;
    for (int slot = 0; slot < 3; ++slot) slots[slot] = slot < static_cast<int>(lines.size()) ? lines[slot] : -1;
    dic_ChKey_TalentIDs[chKey] = std::move(slots);
  }
}

void TeamDataManager::ReplaceData_Genius(const Json* lordData) {
  // Each opponent brings its own lines: the previous opponent's do not carry over.
  list_AddedGeniusLine.clear();
  const Json* genius = lordData ? read::Member(*lordData, "genius") : nullptr;
  if (!genius || !genius->is_array()) return;
  for (const Json& g : *genius)
    if (const auto line = read::Int32(g); line && !Contains(list_AddedGeniusLine, *line))
      list_AddedGeniusLine.push_back(*line);
}

void TeamDataManager::ReplaceData_Tranfer(const Json& teamData) {
  dic_ChKey_tansfer = {};
  // A hero without a readable value gets no entry, unlike in ReplaceData_Role, which stores a
  // default. Lookups must allow for a missing key.
  for (const auto& [chKey, hero] : Heroes(teamData))
    if (const Json* t = read::Member(*hero, "tansferID"))
      if (const auto text = read::Text(*t)) dic_ChKey_tansfer[chKey] = *text;
}
