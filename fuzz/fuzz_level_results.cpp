// The level results' readers, the first byte picking the reader and how the
// input arrives. The kept results of the save store (the rest of the input as
// the stored text): every entry read has a script name, an argument record and
// a request id; keeping one more and forgetting every id leaves the store
// empty. The XunHuan result answer: counts never fall, the busy flag is
// lowered, and the returned list holds only item records with an id of 0 to
// 32767 and a positive count, each added to its count.
#include <map>

#include "backend/PlayFabManager.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"

namespace {

using Json = PlayFabManager::Json;
constexpr int kReaders = 2;

void CheckKeptResults(const std::string& text) {
  platform::SaveStore::Save<std::string>(PlayFabManager::kKeptResultsKey, text);
  const auto kept = PlayFabManager::KeptResults();
  for (const auto& k : kept) {
    fuzz::Check(!k.functionName.empty() && !k.requestId.empty(), "a kept result without its name or id");
    fuzz::Check(k.args.is_object(), "a kept result whose arguments are no record");
  }
  PlayFabManager::KeepResult({"SaveLevelXunHuan", Json::object(), "fuzz-id"});
  const auto more = PlayFabManager::KeptResults();
  fuzz::Check(!more.empty() && more.back().requestId == "fuzz-id", "a kept result was not kept");
  for (const auto& k : more) PlayFabManager::ForgetResult(k.requestId);
  fuzz::Check(PlayFabManager::KeptResults().empty(), "forgetting every kept result left some");
}

void CheckXunHuanAnswer(const std::optional<Json>& answer) {
  SaveManager* s = SaveManager::EnsureHolder();
  for (const auto& [id, count] : {std::pair{1, 100}, {2, 50}, {20, 7}, {55, 0}}) s->dic_HaveItems[id] = count;
  std::map<int, long long> before;
  for (const auto& [id, count] : s->dic_HaveItems) before[id] = count;
  // A missing answer leaves the list as it was: start from the list an earlier answer left.
  s->serverBackLevelItemArr = Json::array();
  SaveManager::saveLevelDataDoing = true;
  s->OverSet_SaveLevelXunHuan(answer);
  fuzz::Check(!SaveManager::saveLevelDataDoing, "the XunHuan answer left the save flag raised");
  for (const auto& [id, count] : s->dic_HaveItems)
    fuzz::Check(count >= (before.count(id) ? before[id] : 0), "the XunHuan answer lowered item " + std::to_string(id));
  fuzz::Check(s->serverBackLevelItemArr.is_array(), "the returned item list is no list");
  for (const Json& r : s->serverBackLevelItemArr) {
    const auto id = platform::backend::read::Int16(r.at("item"));
    const auto n = platform::backend::read::Int32(r.at("count"));
    fuzz::Check(id && *id >= 0 && n && *n > 0, "the returned list kept the record " + r.dump());
  }
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  const Json kept[] = {
      Json::parse(R"([{"function":"SaveLevelXunHuan","args":{"rc_saveLevel":"1|40000","rc_typeID":"40000"},
        "requestId":"a1"},{"function":"","args":{},"requestId":"b"},7,{"function":"X","args":[],"requestId":"c"}])"),
      Json::array(), Json::object(), "0"};
  for (const Json& k : kept) fuzz::WriteSeed(dir, std::string(1, char(0)) + k.dump());
  const Json answers[] = {
      Json::parse(R"([{"item":"1","count":200},{"item":2,"count":"120"},{"item":"20","count":20}])"),
      Json::parse(R"([{"item":"-1","count":5},{"item":"3","count":-5},{"item":"40000","count":1},{"item":"9"},7])"),
      Json::array(), Json::object(), "0"};
  for (const Json& a : answers) fuzz::WriteAnswerSeeds(dir, 1, kReaders, a);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const auto input = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!input) return 0;
  if (input->reader == 0) CheckKeptResults(input->text);
  else CheckXunHuanAnswer(input->answer);
  engine::Engine::Get().StepFrames(2);
  engine::ProcessState::ResetAll();
  return 0;
}
