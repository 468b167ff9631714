// The answer of an entry roll as the re-roll panel applies it: any text (or JSON
// value) is either no result, leaving the price and the weapon as they were, or a
// key and a number, shown and paid once. Nothing throws.
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "heroes/UI_WeaponEntryChange.h"
#include "state/SaveManager.h"

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteSeed(dir, "TcritP++|0.08");
  fuzz::WriteSeed(dir, "Tskill+|3");
  fuzz::WriteSeed(dir, "T|0.5");
  fuzz::WriteSeed(dir, "TcritP+|1e39");
  fuzz::WriteSeed(dir, "J[\"critP+|0.1\"]");
}

// The first byte picks how the answer arrives: "J" a JSON value, else a text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  fuzz::Input in(data, size);
  const bool asJson = in.Byte() == 'J';
  const std::string text = in.Rest();
  const auto answer = fuzz::JsonOrText(asJson, text);
  if (!answer) return 0;
  SaveManager* s = SaveManager::EnsureHolder();
  s->dic_HaveItems[UI_WeaponEntryChange::_needItem1] = 1000;
  s->dic_HaveItems[UI_WeaponEntryChange::_needItem2] = 100;
  auto* panel = engine::GameObject::Create("reroll")->AddComponent<UI_WeaponEntryChange>();
  const bool shown = panel->GetNewEntry_OverSet(answer);
  const int gold = s->dic_HaveItems[UI_WeaponEntryChange::_needItem1];
  if (shown) {
    fuzz::Check(!panel->newEntryAttName.empty(), "a roll shown without a key");
    fuzz::Check(gold == 1000 - UI_WeaponEntryChange::_needItem1Count, "a roll not paid once");
  } else {
    fuzz::Check(gold == 1000, "a roll without result was paid");
  }
  engine::ProcessState::ResetAll();
  return 0;
}
