// The reward reader as the bag applies a reward answer: no item count goes
// below 0, the list shows each granted item id once with a non-negative total,
// at most one hero is handed to the hero bag, and nothing throws.
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "heroes/UI_Bag.h"
#include "heroes/UI_ChBag.h"
#include "state/SaveManager.h"

namespace {
constexpr int kReaders = 1;
}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"({"item":["5|10","5|20","7|1"]})");
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"({"item":[],"talent":[1,"2"],"role":["7",3]})");
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"({"item":["2|3"],"weapon":[{"weaKey":"12|3|77","weaData":{}}]})");
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"({"item":["x|1","5","-1|2","4|-3"],"role":"9"})");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const auto in = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!in) return 0;
  SaveManager* s = SaveManager::EnsureHolder();
  s->dic_HaveItems[5] = 3;
  int heroes = 0;
  UI_ChBag::Action_CreatRoleAndShow = [&heroes](int line) {
    fuzz::Check(line >= 0, "a negative hero line was granted");
    ++heroes;
  };
  auto* bag = engine::GameObject::Create("UI_Bag")->AddComponent<UI_Bag>();
  bag->CreatLocalAndShowMoreTypeItems(in->answer.value_or(UI_Bag::Json()));
  for (const auto& [id, count] : s->dic_HaveItems) fuzz::Check(count >= 0, "item " + std::to_string(id) + " below 0");
  std::set<std::string> ids;
  for (const std::string& e : bag->lastShown) {
    if (e.empty() || e[0] == 't' || e[0] == 'w') continue;
    const auto bar = e.find('|');
    fuzz::Check(bar != std::string::npos && e[bar + 1] != '-', "a listed item without a total: " + e);
    fuzz::Check(ids.insert(e.substr(0, bar)).second, "an item listed twice: " + e);
  }
  fuzz::Check(heroes <= 1, "more than one hero from one answer");
  engine::ProcessState::ResetAll();
  return 0;
}
