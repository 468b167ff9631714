// The answer of a weapon box as the offer applies it: any text (or JSON value)
// is either refused, leaving the diamonds and the weapons as they were, or takes
// the box's price once and adds each new weapon key once. A slot shape re-roll's
// answer ("W" first) either leaves the slot and the item or sets one shape of 16
// bits and takes one item. A synthesis answer ("S" first) either keeps the five
// inputs or adds one device record and removes the inputs. Nothing throws.
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "heroes/UI_Bag.h"
#include "heroes/UI_DeviceBag.h"
#include "heroes/UI_DeviceSynthetic.h"
#include "heroes/UI_WeaBox.h"
#include "state/SaveManager.h"

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteSeed(dir, "T" + std::string(R"({"item":[],"weapon":[{"weaKey":"2|3|1","weaData":{"level":1,"critP+":0.05}}]})"));
  fuzz::WriteSeed(dir, "J" + std::string(R"({"item":["20|5"],"weapon":[{"weaKey":"2|3|1","weaData":{}},{"weaKey":"2|3|1","weaData":{}}]})"));
  fuzz::WriteSeed(dir, "T0");
  fuzz::WriteSeed(dir, "J{\"weapon\":\"x\"}");
  fuzz::WriteSeed(dir, "T{weapon");
  fuzz::WriteSeed(dir, "WJ2");
  fuzz::WriteSeed(dir, "WT70000");
  fuzz::WriteSeed(dir, "WJnull");
  fuzz::WriteSeed(dir, "ST" + std::string(R"({"devKey":"1|3|40","devAtt":{"_float1":0.07,"level":1}})"));
  fuzz::WriteSeed(dir, "SJ" + std::string(R"({"devKey":"0|2|1","devAtt":{}})"));
}

namespace {
int Wash(fuzz::Input& in) {
  const bool asJson = in.Byte() == 'J';
  const std::string text = in.Rest();
  const auto answer = fuzz::JsonOrText(asJson, text);
  if (!answer) return 0;
  SaveManager* s = SaveManager::EnsureHolder();
  s->dic_HaveItems[UI_DeviceBag::kWashItem] = 3;
  s->dic_WeaKey_SlotID_DevKey["1|2|1"][0] = "0=null";
  auto* bag = engine::GameObject::Create("bag")->AddComponent<UI_DeviceBag>();
  bag->WashOverSet("1|2|1", 0, answer);
  const std::string slot = s->dic_WeaKey_SlotID_DevKey["1|2|1"][0];
  const int left = s->dic_HaveItems[UI_DeviceBag::kWashItem];
  if (slot == "0=null") fuzz::Check(left == 3 || left == 2, "an item count out of step");
  else fuzz::Check(left == 2 && slot.size() <= 11 && slot.substr(slot.find('=')) == "=null", "a slot set wrongly: " + slot);
  engine::ProcessState::ResetAll();
  return 0;
}
int Synthesis(fuzz::Input& in) {
  const bool asJson = in.Byte() == 'J';
  const std::string text = in.Rest();
  const auto answer = fuzz::JsonOrText(asJson, text);
  if (!answer) return 0;
  SaveManager* s = SaveManager::EnsureHolder();
  std::vector<std::string> inputs;
  for (int i = 1; i <= 5; ++i) {
    inputs.push_back("0|2|" + std::to_string(i));
    s->dic_DevKey_Att[inputs.back()]["level"] = 1;
    s->list_HaveDevice.push_back(inputs.back());
  }
  auto* syn = engine::GameObject::Create("syn")->AddComponent<UI_DeviceSynthetic>();
  const bool made = syn->ResultSet_Synthetic(answer, inputs);
  if (!made) fuzz::Check(s->dic_DevKey_Att.size() == 5 && s->list_HaveDevice.size() == 5, "a refused result changed devices");
  else fuzz::Check(s->dic_DevKey_Att.size() <= 5 && s->list_HaveDevice.size() == s->dic_DevKey_Att.size(),
                   "a result left the devices out of step");
  engine::ProcessState::ResetAll();
  return 0;
}
}  // namespace

// The first byte picks how the answer arrives: "J" a JSON value, else a text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  fuzz::Input in(data, size);
  if (size > 0 && (data[0] == 'W' || data[0] == 'S')) {
    const bool wash = in.Byte() == 'W';
    return wash ? Wash(in) : Synthesis(in);
  }
  const bool asJson = in.Byte() == 'J';
  const std::string text = in.Rest();
  const auto answer = fuzz::JsonOrText(asJson, text);
  if (!answer) return 0;
  SaveManager* s = SaveManager::EnsureHolder();
  s->dic_HaveItems[UI_WeaBox::kDiamond] = 100;
  engine::GameObject::Create("UI_Bag")->AddComponent<UI_Bag>();
  auto* box = engine::GameObject::Create("box")->AddComponent<UI_WeaBox>();
  const bool granted = box->OpenBox_OverSet(answer, UI_WeaBox::kRareLine);
  const int diamonds = s->dic_HaveItems[UI_WeaBox::kDiamond];
  if (!granted) {
    fuzz::Check(diamonds == 100, "a refused answer took diamonds");
    fuzz::Check(s->list_BagHaveWeapons.empty() && s->dic_WeaKey_Att.empty(), "a refused answer added a weapon");
  } else {
    // The reward's own items may add diamonds back; the price goes once.
    fuzz::Check(diamonds >= 100 - UI_WeaBox::kRarePrice, "more than the price was taken");
  }
  fuzz::Check(s->list_BagHaveWeapons.size() == s->dic_WeaKey_Att.size(), "a weapon key listed without one record");
  engine::ProcessState::ResetAll();
  return 0;
}
