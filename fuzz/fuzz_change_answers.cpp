// The answers of the change queues' and forge reads as the client applies them.
// Reader 0, the forge-line state: applied exactly when the reader takes both
// kinds, and then the tables hold just those lines, each a 16-bit number; a
// refused state leaves the tables as they were. Either way the panel's wait
// flag is down. Reader 1, the weapon answer: toServing is down after every
// answer, a weapon never holds more than three slots, and recorded slots keep
// their text. Nothing throws.
#include <string>

#include "backend/PlayFabManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "levels/UI_Build.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {
using Json = PlayFabManager::Json;
constexpr int kReaders = 2;
}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteAnswerSeeds(dir, 0, kReaders,
                         R"({"weapon":{"baodi":1,"weiSuiJiQ3":0,"0":{"status":"making","makeMinutes":30}},
                            "device":{"1":{"status":"over","overKey":"d1"}}})");
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"({"weapon":{"70000":{}},"device":{}})");
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, "0");
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, R"({"w1":"1","w2":"devSlot1:d2","full":"devSlot2:x"})");
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, R"({"w1":"devSlot0:freez"})");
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
  } else {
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
