// The ChongTu page's readers of server answers, the first byte picking the
// reader: the opponent answer (read as the fetch reads it) either changes
// nothing or leaves an opponent record of team records, "lastRank" gone and no
// item count lowered; the purchase answer either changes nothing or adds one
// attempt and lowers at most one item, never raising any.
#include <map>
#include <string>

#include "backend/PlayFabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "levels/UI_LevelPop.h"
#include "state/SaveManager.h"

namespace {

using Json = UI_LevelPop::Json;
constexpr int kReaders = 2;

std::map<int, int> Counts() {
  std::map<int, int> out;
  for (const auto& [id, count] : SaveManager::me->dic_HaveItems) out[id] = count;
  return out;
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, Json::parse(R"({"playerTeamDate":{}})"));
  fuzz::WriteAnswerSeeds(dir, 0, kReaders,
                         Json::parse(R"({"playerTeamDate":{"p1":{"DisplayName":"Ann","16|3":2,"x":1}},
                                         "rankItemArr":[{"item":"20","count":600},{"item":"1","count":2500}]})"));
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, Json::parse(R"({"playerTeamDate":{"p":3},"rankItemArr":[{"item":-1}]})"));
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, Json("20|20"));
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, Json("1|9000"));
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, Json("20|x|3"));
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, Json(""));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const auto in = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!in) return 0;
  SaveManager* s = SaveManager::EnsureHolder();
  s->dic_HaveItems[1] = 9000;
  s->dic_HaveItems[20] = 200;
  const Json kept = Json::parse(R"({"old":{"DisplayName":"Old","1|1":1}})");
  s->chongEnemyTeam = kept;
  s->hasChongTuData = Json{{"remainCount", 5}, {"enemyTeam", kept}, {"lastRank", 3}};
  const Json record = s->hasChongTuData;
  const auto before = Counts();
  auto* pop = engine::GameObject::Create("Pop")->AddComponent<UI_LevelPop>();
  // As the page's fill leaves it: the counts it shows are the record's.
  pop->_chongRemainCount = 5;
  if (in->reader == 0) {
    bool applied = false;
    try {
      applied = pop->GetEnemyUserData_OverSet(PlayFabManager::jsonStringToHashtable(in->answer));
    } catch (const std::exception&) {
    }
    if (!applied) {
      fuzz::Check(s->chongEnemyTeam == kept && s->hasChongTuData == record, "a refused opponent answer changed the record");
      fuzz::Check(Counts() == before, "a refused opponent answer changed the items");
    } else {
      fuzz::Check(s->chongEnemyTeam.is_object(), "the opponents are not a record");
      for (const auto& team : s->chongEnemyTeam) fuzz::Check(team.is_object(), "an opponent without a team record");
      fuzz::Check(!s->hasChongTuData.contains("lastRank"), "the paid ranking stays announced");
      for (const auto& [id, count] : before) fuzz::Check(Counts()[id] >= count, "a reward lowered an item");
    }
  } else {
    const bool applied = pop->BuyChongCountOverSet("true", in->answer.value_or(Json()));
    const auto after = Counts();
    if (!applied) {
      fuzz::Check(s->hasChongTuData == record && after == before, "a refused purchase answer changed something");
    } else {
      fuzz::Check(s->hasChongTuData["remainCount"] == 6, "a purchase did not add one attempt");
      int lowered = 0;
      for (const auto& [id, count] : after) {
        const auto was = before.find(id);
        const int had = was == before.end() ? 0 : was->second;
        fuzz::Check(count <= had, "a purchase raised item " + std::to_string(id));
        lowered += count < had ? 1 : 0;
      }
      fuzz::Check(lowered <= 1, "a purchase lowered more than one item");
    }
  }
  engine::ProcessState::ResetAll();
  return 0;
}
