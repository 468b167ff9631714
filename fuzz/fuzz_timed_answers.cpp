// The answers of the timed rewards as the client applies them. Reader 0, the
// auto-battle add answer: the remaining seconds are never negative on the clock
// and the pending uses are cleared only by an applied answer. Reader 1, the
// offline income ask: the pile shows only from 3 minutes and bags are laid at
// most once, for at most 48 minutes. Reader 2, the income collect: counts change
// only by the answer's readable records. Reader 3, the build start: a refused
// answer leaves the line waiting and the box held. Reader 4, the take: a refused
// one keeps the line and its key. Reader 5, the random boxes' data: a refused one
// keeps the ready lists and points. Nothing throws.
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "battle/flow/BattleGoldBagManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FixedTransport.h"
#include "fuzz/FuzzSupport.h"
#include "levels/UI_AutoBattle.h"
#include "levels/UI_AutoIncome.h"
#include "levels/UI_Build.h"
#include "levels/UI_BuildLine.h"
#include "levels/UI_BuildSet.h"
#include "levels/UI_EnemyRandomBox.h"
#include "platform/backend/BackendClient.h"
#include "state/SaveManager.h"

namespace {
using Json = PlayFabManager::Json;
constexpr int kReaders = 6;
}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"({"error":false,"usingQuality":1,"remainSecond":2400})");
  fuzz::WriteAnswerSeeds(dir, 1, kReaders,
                         R"({"_differMinutes":480,"canGetItem":[{"item":"1","count":367200},{"item":"36","count":"NaN"}],
                            "getData":{"1":2295,"36":2}})");
  fuzz::WriteAnswerSeeds(dir, 2, kReaders, R"([{"item":"1","count":367200},{"item":"3","count":5}])");
  fuzz::WriteAnswerSeeds(dir, 3, kReaders,
                         R"({"makeMinutes":60,"baodi":3,"overKey":"0|2|3","quality":2,
                            "buildBoxJson":"{\"weapon\":{},\"device\":{\"0\":{\"status\":\"making\"}}}"})");
  fuzz::WriteAnswerSeeds(dir, 4, kReaders,
                         R"({"item":["1|5000"],"device":[{"devKey":"0|2|1000003","devAtt":{"_float1":0.04,"level":1}}]})");
  fuzz::WriteAnswerSeeds(dir, 5, kReaders,
                         R"({"A_Data":[{"1":5000,"20":30}],"S_Data":[{"21":2}],"SS_Data":[],"havePoint":35,"_canGetChildID":4})");
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, "0");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const auto in = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!in) return 0;
  // Calls the readers make on their way (a data read, the next build) get no answer body.
  platform::backend::BackendClient::Get().SetTransport(
      std::make_unique<fuzz::FixedTransport>(platform::backend::Reply::Ok(Json{{"FunctionName", "x"}})));
  SaveManager* s = SaveManager::EnsureHolder();
  engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
  s->dicDevice_biuLine_buildBox.emplace();
  if (in->reader == 0) {
    auto* ab = engine::GameObject::Create("ab")->AddComponent<UI_AutoBattle>();
    ab->_selectUseCount = 2;
    ab->Server_AutoBattleTimeAdd_OverSet(in->answer);
    fuzz::Check(ab->_selectUseCount == 0 || ab->_selectUseCount == 2, "the pending uses changed by halves");
    fuzz::Check(ab->_doingQuality >= 0 && ab->_doingQuality <= 2, "a card quality out of range");
  } else if (in->reader == 1) {
    std::vector<int> bags;
    BattleGoldBagManager::Ac_CreatMallGold = [&bags](int m) { bags.push_back(m); };
    auto* ai = engine::GameObject::Create("ai")->AddComponent<UI_AutoIncome>();
    // Hidden, as the panel starts: only an answer shows the pile.
    ai->btn_callAutoIncome = engine::GameObject::Create("call", nullptr, false);
    ai->OverSet(in->answer);
    ai->OverSet(in->answer);
    fuzz::Check(bags.size() <= 1, "bags laid twice");
    for (int m : bags) fuzz::Check(m >= 0 && m <= 48, "bags past eight hours");
    if (ai->btn_callAutoIncome->activeSelf()) fuzz::Check(ai->lastMinutes >= UI_AutoIncome::_notActiveMinutes, "a pile below 3 minutes");
  } else if (in->reader == 2) {
    auto* ai = engine::GameObject::Create("ai")->AddComponent<UI_AutoIncome>();
    s->dic_HaveItems[1] = 7;
    ai->OverSet_GetAllAutoItem(in->answer, true);
    long long sum = 7;
    for (const auto& [item, n] : ai->lastCollected)
      if (item == 1) sum += n;
    fuzz::Check(sum < 0 || sum > 2147483647LL || s->dic_HaveItems[1] == static_cast<int>(sum), "gold changed beside the records");
  } else if (in->reader == 3 || in->reader == 4) {
    auto* build = engine::GameObject::Create("UI_Build")->AddComponent<UI_Build>();
    auto* line = engine::GameObject::Create("line")->AddComponent<UI_BuildLine>();
    build->devBuild.emplace_back(line);
    s->dic_HaveItems[13] = 2;
    (*s->dicDevice_biuLine_buildBox)[0]["status"] = "over";
    (*s->dicDevice_biuLine_buildBox)[0]["overKey"] = "0|1|1";
    if (in->reader == 3) {
      line->SetStatusActive("waitBuild");
      auto* set = engine::GameObject::Create("set")->AddComponent<UI_BuildSet>();
      set->Build_OverSet(0, in->answer);
      if (line->myStatus == "waitBuild") fuzz::Check(s->dic_HaveItems[13] == 2, "a refused start took the box");
      else fuzz::Check(s->dic_HaveItems[13] == 1, "a start took other than one box");
    } else {
      line->Cloud_OpenBoxOverSet(in->answer);
      const std::string key = line->LineValue("overKey");
      fuzz::Check(key.empty() || key == "0|1|1", "the take changed the key");
      if (!key.empty()) fuzz::Check(line->myStatus.empty(), "a refused take changed the line");
    }
  } else {
    auto* box = engine::GameObject::Create("box")->AddComponent<UI_EnemyRandomBox>();
    box->serverDic_boxQ_CanGetList["A"] = {"1|1"};
    box->_havePoint = 7;
    if (!box->OverSet_UpDataAndGetNewData(in->answer, true))
      fuzz::Check(box->_havePoint == 7 && box->serverDic_boxQ_CanGetList["A"].size() == 1, "a refused answer changed the boxes");
    fuzz::Check(box->_canGetChildID >= 0 && box->_canGetChildID <= 9, "a cycle position out of range");
  }
  engine::Engine::Get().StepFrames(2, 1.0f / 60);
  platform::backend::BackendClient::Get().SetTransport(nullptr);
  engine::ProcessState::ResetAll();
  return 0;
}
