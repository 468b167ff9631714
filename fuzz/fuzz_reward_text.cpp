// Reward texts and the server's reward records as the reward pop-up and the
// gold and experience panel read them, on a fresh engine with a save holder.
// First byte even: newline-separated reward texts ("id|count", "w5|3",
// "g2|7=4_9") shown by the pop-up; odd: a JSON array of {"item","count"}
// records, added to the local counts and shown, then given to the panel. A
// reader never throws, and the shown list is used up.
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/FuzzSupport.h"
#include "state/SaveManager.h"
#include "ui/UI_GoldExpPannel.h"
#include "ui/UI_PopShowItem.h"

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteSeed(dir, std::string(1, '\0') +
                           "1|100\n1|50\n300|2\nw5|3\nr2|4\nt7|2\ng2|7=4_9\nbad\nwabc|1\nr70000|2\ng|\ng2|=\n1|2.5\n");
  fuzz::WriteSeed(dir, std::string(1, '\1') +
                           R"([{"item":"1","count":5},{"item":2,"count":"3"},{"item":"x","count":1},{"item":50,"count":"NaN"},
                               {"item":"7","count":2147483647},{"count":1},3])");
  fuzz::WriteSeed(dir, std::string(1, '\1') + R"([{"item":1,"count":-4},{"item":1,"count":9999999999}])");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  fuzz::Input in(data, size);
  const bool records = in.Byte() % 2 == 1;
  const std::string text = in.Rest();

  SaveManager::EnsureHolder();
  auto* popGo = engine::GameObject::Create("PopShowItem");
  auto* pop = popGo->AddComponent<UI_PopShowItem>();
  if (!records) {
    std::vector<std::string> list;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line) && list.size() < 64;) list.push_back(line);
    pop->CallItemShowCom(list, std::string("des"), std::string("OK"));
    fuzz::Check(list.empty(), "the shown list was not used up");
  } else {
    const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) {
      pop->CallItemShowComAndAdd(parsed);
      auto* panel = engine::GameObject::Create("GoldExp")->AddComponent<UI_GoldExpPannel>();
      panel->ResetHasGoldExp(parsed);
    }
  }
  engine::Engine::Get().StepFrames(3);
  // Nothing of an input may outlive it: the engine's objects dying at exit, after
  // the layout registry, read freed memory.
  engine::ProcessState::ResetAll();
  return 0;
}
