// The player state's readers of server answers, the first byte picking the
// reader and how the answer arrives (as the cloud script's JSON text, as a
// JSON value, or missing). The own line-up: only owned heroes, each cell once,
// the Season team without repeats, and the load marked done. The opponent's
// team, read over a first opponent: an answer that cannot be read or is empty
// leaves every copy as it was; otherwise placed heroes are in the team, each
// cell once, every hero has three talent slots, talent levels are at least 1,
// genius lines are not repeated. Either way the fetch ends. The item refresh
// (over the backend client): gold and diamonds stay, only item ids 0..255
// change. The refused gains of a coin report: counts only fall, never below
// zero, and no item appears. The exchange rates: kept exactly when the answer
// is an object's JSON text.
#include <algorithm>
#include <map>
#include <memory>

#include "backend/PlayFabManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/FixedTransport.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/BackendClient.h"
#include "state/ItemManager.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"

namespace {

using Json = TeamDataManager::Json;
using CloudResult = std::optional<Json>;

constexpr int kReaders = 5;
const std::vector<int> kOwned = {0, 2, 16, 17, 21, 26};

std::map<int, int> Counts() {
  std::map<int, int> out;
  for (const auto& [id, count] : SaveManager::me->dic_HaveItems) out[id] = count;
  return out;
}

// The counts cover the cases the checks tell apart: 1 and 2, which a refresh may not touch, an
// item held at 0, and 255, the highest id a refresh may change.
void FillItems() {
  for (const auto& [id, count] : {std::pair{1, 100}, {2, 50}, {3, 7}, {40, 0}, {255, 9}})
    SaveManager::me->dic_HaveItems[id] = count;
}

// The backend client answers every call with the answer.
void AnswerCalls(const char* function, const CloudResult& answer) {
  Json reply = {{"FunctionName", function}};
  if (answer) reply["FunctionResult"] = *answer;
  platform::backend::BackendClient::Get().SetTransport(
      std::make_unique<fuzz::FixedTransport>(platform::backend::Reply::Ok(reply)));
}

// Runs the refresh that a new ItemManager makes over the client. Counts, snapshot and reply must
// be in place before the component gets its frames.
void CheckItemRefresh(const CloudResult& answer) {
  FillItems();
  const auto before = Counts();
  AnswerCalls("GetUserItems", answer);
  engine::GameObject::Create("ItemManager")->AddComponent<ItemManager>();
  engine::Engine::Get().StepFrames(3);
  // The entry point steps two more frames later; without the transport they cannot get this answer
  // again.
  platform::backend::BackendClient::Get().SetTransport(nullptr);
  for (const auto& [id, count] : Counts()) {
    // An item that was not there before counts as changed; testing count first keeps at from
    // throwing on it. With the first seed, 3 may go from 7 to 5, but 1 has to stay at 100 and 300
    // may not appear.
    const bool changed = !before.count(id) || before.at(id) != count;
    if (!changed) continue;
    fuzz::Check(id != 1 && id != 2, "the item refresh changed the count of " + std::to_string(id));
    fuzz::Check(id >= 0 && id <= 255, "the item refresh set the unknown item " + std::to_string(id));
  }
}

// Sends a coin report whose reply names the gains refused, and compares the counts with those held
// before the call.
void CheckRefusedGains(const CloudResult& answer) {
  FillItems();
  const auto before = Counts();
  AnswerCalls("UpLoadCoins", answer);
  SaveManager::me->Server_UPLoadToServerCoins("3|2");
  engine::Engine::Get().StepFrames(3);
  platform::backend::BackendClient::Get().SetTransport(nullptr);
  const auto after = Counts();
  fuzz::Check(after.size() == before.size(), "taking back refused gains made an item");
  // A refused 2 of item 3 may bring 7 down to 5. A refused 20 of item 255, of which 9 are held,
  // must not go below 0, and a refused -5 of item 1 must not raise 100 to 105.
  for (const auto& [id, count] : after)
    fuzz::Check(count >= 0 && count <= before.at(id),
                "taking back refused gains left item " + std::to_string(id) + " at " + std::to_string(count));
}

// A first opponent, so that a refused answer has something to leave unchanged.
const char* const kFirstOpponent = R"({
  "teamData":{"16":{"weaponKey":"wea_16","level":3,"talent":["2=1|1|3","5|0|un"],"tansferID":"t1"},
              "26":{"weaponKey":"wea_26","level":"4"}},
  "weaData":{"wea_16":{"level":2,"devSlot0":"dev_1"},"wea_26":{"level":1}},
  "devData":{"dev_1":{"level":1,"_float1":"0.5"}},
  "lordData":{"genius":[1,4]},
  "chongtu_place":["3=16","4=26"]})";

// Writes each entry as one text, such as "16=3" for hero 16 at level 3, so that maps with keys of
// different types compare as JSON arrays in the map's own order.
template <class Map>
Json Keys(const Map& map) {
  Json out = Json::array();
  for (const auto& [k, v] : map) out.push_back(Json(k).dump() + "=" + Json(v).dump());
  return out;
}

// Puts the opponent's copies into one value, so before and after compare with a single ==. A
// dictionary added to the manager for opponents has to be added here too, or a refused answer
// could change it unnoticed.
Json Copies(const TeamDataManager& t) {
  Json weapons = Json::object(), slots = Json::object(), devices = Json::object(), talents = Json::object();
  for (const auto& [k, att] : t.dic_WeaKey_Att) weapons[k] = Keys(att);
  for (const auto& [k, s] : t.dic_WeaKey_SlotID_DevKey) slots[k] = Keys(s);
  for (const auto& [k, att] : t.dic_DevKey_Att) devices[k] = Keys(att);
  for (const auto& [k, s] : t.dic_ChKey_TalentIDs) talents[std::to_string(k)] = Keys(s);
  return {{"team", t.inTeamList},          {"level", Keys(t.dic_ChKey_Level)},
          {"place", Keys(t.dic_chKey_mapCubeID)}, {"weaponKey", Keys(t.dic_chKey_WeaKey)},
          {"weapons", weapons},            {"slots", slots},
          {"devices", devices},            {"talents", talents},
          {"talentLevel", Keys(t.dic_TalentLine_Level)}, {"genius", t.list_AddedGeniusLine},
          {"transfer", Keys(t.dic_ChKey_tansfer)}};
}

bool Has(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

template <class Values>
bool Unique(const Values& values) {
  std::vector<int> seen;
  for (int v : values) {
    if (Has(seen, v)) return false;
    seen.push_back(v);
  }
  return true;
}

void CheckOwn(TeamDataManager& t, const CloudResult& answer) {
  t.ReplaceData_Place_MyTeam(answer);
  fuzz::Check(TeamDataManager::b_serverGetTeamDataOver, "the own line-up load was not marked done");
  std::vector<int> cells;
  // The dictionary is keyed by hero, so no hero can be in it twice, but two heroes could share a
  // cell. Of "3=17" and "3=21", which both name cell 3, at most one may remain there.
  for (const auto& [chKey, cell] : t.dic_chKey_mapCubeID_My) {
    fuzz::Check(Has(kOwned, chKey), "the hero " + std::to_string(chKey) + " is placed but not owned");
    cells.push_back(cell);
  }
  fuzz::Check(Unique(cells), "a cell of the own line-up holds two heroes");
  // No Season entry at all is accepted; one that is there must not repeat a hero, as 16 does in
  // the seed [16,"26",16].
  if (const auto* season = t.dic_TeamDataOtherMode.Find("season"))
    fuzz::Check(Unique(*season), "the Season team holds a hero twice");
}

void CheckOpponent(TeamDataManager& t, const CloudResult& answer) {
  t.Cloud_ToGetThisUserData_OverSet(CloudResult(Json::parse(kFirstOpponent)), "first");
  // If the first team were not read, the later comparison would only set empty copies against
  // empty copies.
  fuzz::Check(t.inTeamList.size() == 2, "the first opponent was not read");
  const Json before = Copies(t);

  // Set by hand, so that finding it false below shows that this very call ended the fetch.
  TeamDataManager::b_serverGetDataDoing = true;
  t.Cloud_ToGetThisUserData_OverSet(answer, "fuzz");
  fuzz::Check(!TeamDataManager::b_serverGetDataDoing, "the opponent fetch did not end");

  bool readable = true;
  Json data;
  // The answer is read a second time here to know which outcome to expect. Only MalformedAnswer
  // means refused; any other exception leaves the function and ends the run.
  try {
    data = PlayFabManager::jsonStringToHashtable(answer);
  } catch (const platform::backend::MalformedAnswer&) {
    readable = false;
  }
  // empty() is true for null, {} and [], so these count as refused too, and the first opponent
  // must still be there in full.
  if (!readable || data.empty()) {
    fuzz::Check(Copies(t) == before, "a refused opponent answer changed the copies: " + Copies(t).dump());
    return;
  }
  // Placements are judged only when the answer brings an array of them; without one nothing is
  // checked about the cells.
  const Json* place = platform::backend::read::Member(data, "chongtu_place");
  if (place && place->is_array()) {
    std::vector<int> cells;
    for (const auto& [chKey, cell] : t.dic_chKey_mapCubeID) {
      fuzz::Check(Has(t.inTeamList, chKey), "the hero " + std::to_string(chKey) + " is placed but not in the team");
      cells.push_back(cell);
    }
    fuzz::Check(Unique(cells), "a cell of the opponent holds two heroes");
  }
  for (const auto& [chKey, slots] : t.dic_ChKey_TalentIDs) {
    fuzz::Check(Has(t.inTeamList, chKey), "talents of a hero not in the team");
    fuzz::Check(slots.size() == 3, "a hero has " + std::to_string(slots.size()) + " talent slots");
  }
  for (const auto& [line, level] : t.dic_TalentLine_Level)
    fuzz::Check(level >= 1, "talent line " + std::to_string(line) + " at level " + std::to_string(level));
  fuzz::Check(Unique(t.list_AddedGeniusLine), "a genius line is repeated");
}

void CheckExchangeRates(const CloudResult& answer) {
  const Json before = {{"USD", 1}};
  SaveManager::me->has_exchangeRate = before;
  AnswerCalls("GetExchangeRate", answer);
  SaveManager::me->DownLoadExchangeRate();
  engine::Engine::Get().StepFrames(3);
  platform::backend::BackendClient::Get().SetTransport(nullptr);
  // The expected result is worked out apart from the reader under test. No text gives null and
  // broken text gives a discarded value; neither is an object, so both expect the earlier rates,
  // as does an array such as "[1]".
  const auto text = platform::backend::read::AnswerText(answer);
  const Json rates = text ? Json::parse(*text, nullptr, false) : Json();
  fuzz::Check(SaveManager::me->has_exchangeRate == (rates.is_object() ? rates : before),
              "the exchange rates read as " + SaveManager::me->has_exchangeRate.dump());
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  const Json own[] = {Json::parse(R"({"normal_place":["3=17","3=21","4=17","5=2","x","6=99"],)"
                                  R"("season_team":[16,"26",16]})"),
                      Json::object(), Json::parse(R"({"normal_place":[],"season_team":[]})"), "0", Json::array()};
  const Json opponents[] = {
      Json::parse(kFirstOpponent),
      Json::parse(R"({"teamData":{"-1":{},"7":{"level":1e300,"talent":["","|","9=|x|0.5","9|1|2"]}},
        "chongtu_place":["1=7","1=7","2=8"]})"),
      Json::parse(R"({"teamData":{"1":{"weaponKey":"w","tansferID":5}},"weaData":{"w":{"devSlot1":"d"}},
        "devData":{"d":{},"":{}},"lordData":{"genius":[3,3,"4"]}})"),
      Json::object(), "0"};
  const Json items[] = {
      Json::parse(R"([[{"item":"3","count":5},{"item":1,"count":9},{"item":"300","count":1},{"item":"7","count":"NaN"},
        {"item":"8","count":"x"},{"item":-1,"count":2}],"0"])"),
      Json::array({Json::array()}), Json::array(), "0"};
  const Json refused[] = {
      Json::parse(R"({"refused":[{"item":3,"count":2},{"item":"255","count":"20"},{"item":9,"count":1},
        {"item":1,"count":-5},{"item":2,"count":2147483647}]})"),
      Json::parse(R"({"refused":[]})"), Json::object(), "1"};
  auto seed = [&dir](int reader, const Json& a) { fuzz::WriteAnswerSeeds(dir, reader, kReaders, a); };
  for (const Json& a : own) seed(0, a);
  for (const Json& a : opponents) seed(1, a);
  for (const Json& a : items) seed(2, a);
  for (const Json& a : refused) seed(3, a);
  // Json(...) makes a string that holds JSON text, while Json::parse makes the object itself, so
  // both shapes are among the seeds.
  for (const Json& a : {Json(R"({"USD":1,"CNY":7.1})"), Json::parse(R"({"EUR":0.9})"), Json("[1]"), Json("0")})
    seed(4, a);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const auto input = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!input) return 0;
  const int reader = input->reader;
  const CloudResult& answer = input->answer;

  // The owned heroes must be set before CheckOwn reads a line-up, as a hero outside this list may
  // not be placed.
  SaveManager::EnsureHolder()->haveChList = kOwned;
  auto* team = engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
  switch (reader) {
    case 0:
      CheckOwn(*team, answer);
      break;
    case 1:
      CheckOpponent(*team, answer);
      break;
    case 2:
      CheckItemRefresh(answer);
      break;
    case 3:
      CheckRefusedGains(answer);
      break;
    default:
      CheckExchangeRates(answer);
      break;
  }
  engine::Engine::Get().StepFrames(2);
  // Nothing of an input may outlive it: the engine's objects dying at exit, after
  // the layout registry, read freed memory.
  engine::ProcessState::ResetAll();
  return 0;
}
