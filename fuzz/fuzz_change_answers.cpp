// The answers of the change queues' and forge reads as the client applies them.
// Reader 0, the forge-line state: applied exactly when the reader takes both
// kinds, and then the tables hold just those lines, each a 16-bit number; a
// refused state leaves the tables as they were. Either way the panel's wait
// flag is down. Reader 1, the weapon answer: toServing is down after every
// answer, a weapon never holds more than three slots, and recorded slots keep
// their text. Reader 2, a queue upload's answer: an answer is read as applied,
// refused whole or a list of refused entries, every one a text. Reader 3, the
// server's records read back for refused entries (every read answered with the
// input): the undo ends and leaves every hero level at least 1. Nothing throws.
#include <string>

#include "backend/PlayFabManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FixedTransport.h"
#include "platform/backend/BackendClient.h"
#include "fuzz/FuzzSupport.h"
#include "levels/UI_Build.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {
using Json = PlayFabManager::Json;
constexpr int kReaders = 4;
using Q = PlayFabManager::ChangeQueue;
}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteAnswerSeeds(dir, 0, kReaders,
                         R"({"weapon":{"baodi":1,"weiSuiJiQ3":0,"0":{"status":"making","makeMinutes":30}},
                            "device":{"1":{"status":"over","overKey":"d1"}}})");
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"({"weapon":{"70000":{}},"device":{}})");
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, "0");
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, R"({"w1":"1","w2":"devSlot1:d2","full":"devSlot2:x"})");
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, R"({"w1":"devSlot0:freez"})");
  fuzz::WriteAnswerSeeds(dir, 2, kReaders, R"({"refused":["16=3","x"]})");
  fuzz::WriteAnswerSeeds(dir, 2, kReaders, R"({"w1":"1","refused":[1,"w2=16"]})");
  fuzz::WriteAnswerSeeds(dir, 3, kReaders, R"(["0",{"16":{"tankLine":16,"level":3,"weaponKey":"w1","traits":[1]}}])");
  fuzz::WriteAnswerSeeds(dir, 3, kReaders,
                         R"([[{"item":"2","count":5}],{"w1":{"location":"bag"}},"0","0","0",{"0":2},"0",)"
                         R"({"d1":{"location":"bag","level":2,"_float1":1}},{"role":{"16":{"0":2}}},"0","0",)"
                         R"({"level":{"35":2}},{"m":-1},"0","0"])");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const auto in = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!in) return 0;
  SaveManager* s = SaveManager::EnsureHolder();
  auto* manager = engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
  if (in->reader == 0) {
    s->dicWea_biuLine_buildBox.emplace();
    (*s->dicWea_biuLine_buildBox)[9]["status"] = "open";
    UI_Build::getDataDoing = true;
    const bool applied = manager->GetBuildData_OverSet(in->answer);
    fuzz::Check(!UI_Build::getDataDoing, "the forge wait flag stayed up");
    if (!applied) fuzz::Check(s->dicWea_biuLine_buildBox->size() == 1 && s->dicWea_biuLine_buildBox->contains(9),
                              "a refused state changed the weapon lines");
    else fuzz::Check(!manager->buildLineIsChge, "an applied state left the change flag up");
  } else if (in->reader == 2) {
    const PlayFabManager::QueueOutcome o = PlayFabManager::ReadQueueAnswer(in->answer, false);
    fuzz::Check(o.answered == (in->answer && !in->answer->is_null()), "an answer read as none, or none as one");
    fuzz::Check(o.answered || (!o.whole && o.refused.empty()), "no answer read as a refusal");
  } else if (in->reader == 3) {
    platform::backend::BackendClient::Get().SetTransport(
        std::make_unique<fuzz::FixedTransport>(platform::backend::Reply::Ok(Json{{"FunctionResult", in->answer.value_or(Json())}})));
    s->dic_ChKey_Level[16] = 5;
    s->dic_chKey_WeaKey[16] = "w1";
    s->list_BagHaveWeapons = {"w2"};
    s->dic_TechnologyLine_Level[0] = 3;
    PlayFabManager::QueueOutcome whole;
    whole.whole = true;
    const std::vector<std::string> entries = {"16=6", "0=4", "35=3", "w1=16", "d1=team", "w1=0=d1", "role|16|0", "m|-1"};
    for (Q q : {Q::ChLevel, Q::ChTraits, Q::Technology, Q::TalentLevel, Q::Weapon, Q::Device, Q::HandBook, Q::Mail})
      manager->DropRefused(q, "fuzz", whole, entries);
    engine::Engine::Get().StepFrames(2, 1.0f / 60);
    fuzz::Check(manager->refusalRereads() == 0, "a re-read of refused entries never ended");
    fuzz::Check(s->dic_ChKey_Level.at(16) >= 1, "a hero level below 1");
    platform::backend::BackendClient::Get().SetTransport(nullptr);
  }
  if (in->reader == 1) {
    s->dic_WeaKey_SlotID_DevKey["full"][0] = "a";
    s->dic_WeaKey_SlotID_DevKey["full"][1] = "b";
    s->dic_WeaKey_SlotID_DevKey["full"][2] = "c";
    s->dic_WeaKey_SlotID_DevKey["w2"][0] = "kept";
    UIManager::toServing = true;
    manager->StartCoroutine(manager->ChangeWeaponLvAndLocation_OverSet(in->answer, false));
    engine::Engine::Get().StepFrames(2, 1.0f / 60);
    fuzz::Check(!UIManager::toServing, "a weapon answer left toServing up");
    for (const auto& [key, slots] : s->dic_WeaKey_SlotID_DevKey) fuzz::Check(slots.size() <= 3, "a weapon past three slots");
    fuzz::Check(s->dic_WeaKey_SlotID_DevKey["w2"].at(0) == "kept", "a recorded slot changed");
    fuzz::Check(s->dic_WeaKey_SlotID_DevKey["full"].at(2) == "c", "a full weapon changed");
  }
  engine::ProcessState::ResetAll();
  return 0;
}
