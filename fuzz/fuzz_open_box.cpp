// The answer of "OpenBox" as the client applies it: any text (or JSON value) is
// either refused, leaving every count as it was, or a list of records whose counts
// are added after the box line is emptied. The reader never throws.
#include <algorithm>
#include <map>

#include "backend/PlayFabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "state/SaveManager.h"

namespace {
constexpr int kBox = 55;

std::map<int, int> Counts(const SaveManager& s) {
  std::map<int, int> out;
  for (const auto& [item, n] : s.dic_HaveItems) out[item] = n;
  return out;
}
}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteSeed(dir, "T" + std::string(R"([{"item":"1","count":32767},{"item":"1","count":27233},{"item":9,"count":20}])"));
  fuzz::WriteSeed(dir, "J" + std::string(R"([{"item":"20","count":"30"},{"item":"55","count":1}])"));
  fuzz::WriteSeed(dir, "T0");
  fuzz::WriteSeed(dir, "T[]");
  fuzz::WriteSeed(dir, "J" + std::string(R"([{"item":"-1","count":5},{"count":40000}])"));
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
  s->dic_HaveItems[kBox] = 3;
  s->dic_HaveItems[1] = 100;
  auto* manager = engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
  const auto before = Counts(*s);
  const auto records = PlayFabManager::OpenBoxRecords(answer);
  const bool applied = manager->OpenBox_OverSet(kBox, answer);
  if (!applied) {
    fuzz::Check(Counts(*s) == before, "a refused answer changed a count");
  } else {
    fuzz::Check(records.has_value(), "an answer was applied that the reader refuses");
    std::map<int, long long> expected(before.begin(), before.end());
    expected[kBox] = 0;
    for (const auto& [item, n] : *records) {
      fuzz::Check(item >= 0 && item <= 32767 && n >= 0 && n <= 32767, "a record out of 16 bits");
      expected[item] = std::min<long long>(expected[item] + n, 2147483647);
    }
    for (const auto& [item, n] : expected) fuzz::Check(s->dic_HaveItems[item] == n, "a count differs from the records");
  }
  // Nothing of an input may outlive it.
  engine::ProcessState::ResetAll();
  return 0;
}
