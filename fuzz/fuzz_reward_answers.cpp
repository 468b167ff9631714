// The reward reader as the bag applies a reward answer: no item count goes
// below 0, the list shows each granted item id once with a non-negative total,
// at most one hero is handed to the hero bag, the bag owns only collectable
// heroes, each once with a level, and nothing throws.
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "heroes/UI_Bag.h"
#include "data/TankDataClass.h"
#include "data/WeaponDataClass.h"
#include "heroes/UI_ChBag.h"
#include "engine/core/Engine.h"
#include "levels/UI_LevelStageButton.h"
#include "levels/UI_LevelStageReward.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"

namespace {
// Reader 0: the bag itself; reader 1: a chapter chest's claim answer handed to it.
constexpr int kReaders = 2;
// Hero rows: 0 (Q0), 1 (Q3, owned), 2 a summon row.
constexpr int kHeroRows = 3, kOwned = 1, kSummon = 2;

void LoadHeroes(SaveManager& s) {
  auto heroes = std::make_shared<std::vector<TankDataClass>>(kHeroRows);
  (*heroes)[kOwned].quality = Quality::Q3;
  (*heroes)[kSummon].iAmSummon = true;
  s.dataTankM = std::make_shared<TankDataClassObject>();
  // Table has to exist before Rows is assigned through it.
  s.dataTankM->Table = std::make_shared<TankDataClassTable>();
  s.dataTankM->Table->Rows = heroes;
  s.dataWeaponM = std::make_shared<WeaponDataClassObject>();
  s.dataWeaponM->Table = std::make_shared<WeaponDataClassTable>();
  s.dataWeaponM->Table->Rows = std::make_shared<std::vector<WeaponDataClass>>(1);
  // The owned hero needs both lines: the final checks demand a level for every key in haveChList,
  // even when the answer grants nothing.
  s.haveChList = {kOwned};
  s.dic_ChKey_Level[kOwned] = 3;
}
}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  // Item 5 comes twice here and starts at 3 in the target, which aims at the rule that an id is
  // listed once.
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"({"item":["5|10","5|20","7|1"]})");
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"({"item":[],"talent":[1,"2"],"role":["7",3]})");
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"({"item":["2|3"],"weapon":[{"weaKey":"12|3|77","weaData":{}}]})");
  // Malformed entries, a negative id and a negative count, mixed in one list.
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"({"item":["x|1","5","-1|2","4|-3"],"role":"9"})");
  // This and the next two seeds cover the hero rows: row 0 is not yet owned, row 1 is owned
  // already, and the last names the summon row before row 0.
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"({"item":[],"role":[0]})");
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"({"item":[],"role":["1"]})");
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"({"item":[],"role":[2,0]})");
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, R"({"item":["20|300","57|1"]})");
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, "0");
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, "[1,2]");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const auto in = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!in) return 0;
  SaveManager* s = SaveManager::EnsureHolder();
  s->dic_HaveItems[5] = 3;
  LoadHeroes(*s);
  engine::GameObject::Create("UI_ChBag")->AddComponent<UI_ChBag>();
  int heroes = 0;
  // The current handler is copied before it is replaced, so the wrapper can count a grant and pass
  // it on; calling the static member from inside the wrapper would recurse. The copy may be empty,
  // hence the test before the call.
  const auto grant = UI_ChBag::Action_CreatRoleAndShow;
  // heroes is captured by reference, so this handler may run only while this function's locals are
  // alive.
  UI_ChBag::Action_CreatRoleAndShow = [&heroes, grant](int line) {
    fuzz::Check(line >= 0, "a negative hero line was granted");
    ++heroes;
    if (grant) grant(line);
  };
  auto* bag = engine::GameObject::Create("UI_Bag")->AddComponent<UI_Bag>();
  if (in->reader == 1) {
    // The chest turns claimed only when the reader got an object.
    auto* hub = engine::GameObject::Create("UI_LevelStageReward")->AddComponent<UI_LevelStageReward>();
    auto* chest = engine::GameObject::Create("chest")->AddComponent<UI_LevelStageButton>();
    chest->_selectDataLine = 3;
    hub->ClaimAnswered(chest, in->answer);
    // The claim gets three frames to play out before its outcome is read.
    for (int i = 0; i < 3; ++i) engine::Engine::Get().StepFrames(1, 1.0f / 60.0f);
    const bool claimed = !s->overStageRewardList.empty();
    // The rule runs one way: a claimed chest needs an answer that is present and not empty, while
    // an unclaimed one passes with any answer.
    fuzz::Check(!claimed || (in->answer && !platform::backend::read::IsEmpty(in->answer)),
                "an empty claim answer marked the chest claimed");
  } else {
    // A missing answer is handed over as JSON null.
    bag->CreatLocalAndShowMoreTypeItems(in->answer.value_or(UI_Bag::Json()));
  }
  for (const auto& [id, count] : s->dic_HaveItems) fuzz::Check(count >= 0, "item " + std::to_string(id) + " below 0");
  std::set<std::string> ids;
  for (const std::string& e : bag->lastShown) {
    // Only the remaining entries are held to the "id|total" form.
    if (e.empty() || e[0] == 't' || e[0] == 'w') continue;
    const auto bar = e.find('|');
    // For "5|33" the bar is at 1 and the character after it is '3'; a '-' there would be a
    // negative total. The npos test must stay first, as it keeps the index from being used when
    // there is no bar.
    fuzz::Check(bar != std::string::npos && e[bar + 1] != '-', "a listed item without a total: " + e);
    // insert reports false for an id already in the set, so a second "5|..." entry fails.
    fuzz::Check(ids.insert(e.substr(0, bar)).second, "an item listed twice: " + e);
  }
  fuzz::Check(heroes <= 1, "more than one hero from one answer");
  for (int key : s->haveChList) {
    // With three rows and row 2 the summon, only keys 0 and 1 pass.
    fuzz::Check(key >= 0 && key < kHeroRows && key != kSummon, "the bag owns hero " + std::to_string(key));
    fuzz::Check(std::count(s->haveChList.begin(), s->haveChList.end(), key) == 1, "a hero owned twice");
    fuzz::Check(s->dic_ChKey_Level.contains(key), "an owned hero without a level");
  }
  // Kept after the checks, which still read the save state and the bag.
  engine::ProcessState::ResetAll();
  return 0;
}
