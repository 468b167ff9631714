// The ground gold bags' reader of outside input: the "UpLoadCoins_BattleGoldBag"
// answer, as JSON text (or raw text when it is not JSON). A reader never throws,
// the player's gold never falls, rises by the answer only when it is a whole
// number above 0, and every upload flag is down afterwards.
#include <limits>

#include "battle/flow/BattleGoldBagManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/FuzzSupport.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"

void MakeSeeds(const std::filesystem::path& dir) {
  for (const char* answer : {"150", "\"150\"", "0", "-3", "2.5", "\"x\"", "null", "[1]", "{\"a\":1}", "99999999999",
                             "2147483647", "\"\"", "true"})
    fuzz::WriteSeed(dir, answer);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  fuzz::Input in(data, size);
  const std::string text = in.Rest();
  auto parsed = platform::backend::Json::parse(text, nullptr, false);
  const platform::backend::Json answer = parsed.is_discarded() ? platform::backend::Json(text) : parsed;

  SaveManager* s = SaveManager::EnsureHolder();
  s->dic_HaveItems[1] = 1000;
  auto* bags = engine::GameObject::Create("bags")->AddComponent<BattleGoldBagManager>();
  bags->b_startingGet = true;
  bags->_heapMinutes = 7;
  BattleGoldBagManager::b_upCoinDoing = true;
  bags->OverSet(answer);

  const auto g = platform::backend::read::Int32(answer);
  const long long expected = 1000LL + (g && *g > 0 ? *g : 0);
  const long long now = s->dic_HaveItems[1];
  fuzz::Check(now >= 1000, "the gold fell");
  fuzz::Check(now == std::min<long long>(expected, std::numeric_limits<int>::max()),
              "the gold rose by something other than the grant");
  fuzz::Check(!BattleGoldBagManager::b_upCoinDoing && !bags->b_startingGet && bags->_heapMinutes == 0,
              "an upload flag stayed up");
  engine::ProcessState::ResetAll();
  return 0;
}
