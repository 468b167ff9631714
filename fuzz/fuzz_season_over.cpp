// The season's result panel. "R" first: the rest is a result record, which the
// reader either refuses or reads into the five members the panel shows (the
// rank within 16 bits, no count below 0), filling the panel. Otherwise the
// settle answer ("J" a JSON value, else a text): refused, it changes nothing;
// read, every device key it lays out is owned once with one attribute record
// holding "_float1", "_float2" and "level". Nothing throws.
#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "levels/UI_SeasonOverShow.h"
#include "state/SaveManager.h"

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteSeed(dir, "R" + std::string(R"({"higherLayer":4,"myRank":2,"rankReward":400,"haveQ4Device":1,"deviceReward":["5|4|2000000"]})"));
  fuzz::WriteSeed(dir, "R" + std::string(R"({"higherLayer":"0","myRank":-1,"rankReward":0,"haveQ4Device":0,"deviceReward":[]})"));
  fuzz::WriteSeed(dir, "R" + std::string(R"({"higherLayer":1,"myRank":70000,"rankReward":1,"haveQ4Device":0,"deviceReward":3})"));
  fuzz::WriteSeed(dir, "T" + std::string(R"({"deviceHas":{"0|4|2000000":{"_float1":"0.5","level":1},"1|4|2000001":{"_float1":2,"_float2":"0.25","_oneFloat1Att":0.1,"level":"1"}}})"));
  fuzz::WriteSeed(dir, "J" + std::string(R"({"deviceHas":{"1|4|7":{"_float1":2,"level":1},"9":{"level":1}}})"));
  fuzz::WriteSeed(dir, "T0");
  fuzz::WriteSeed(dir, "T{}");
  fuzz::WriteSeed(dir, "J{\"deviceHas\":[1]}");
  fuzz::WriteSeed(dir, "T{deviceHas");
}

namespace {
int Record(const std::string& text) {
  using Json = UI_SeasonOverShow::Json;
  const Json record = Json::parse(text, nullptr, false);
  if (record.is_discarded()) return 0;
  const auto read = UI_SeasonOverShow::ReadRecord(record);
  if (!read) return 0;
  fuzz::Check(read->size() == 5, "a read record holds " + read->dump());
  const int rank = (*read)["myRank"].get<int>();
  fuzz::Check(rank >= -32768 && rank <= 32767, "a rank out of 16 bits");
  fuzz::Check((*read)["rankReward"].get<int>() >= 0 && (*read)["haveQ4Device"].get<int>() >= 0, "a count below 0");
  auto* panel = engine::GameObject::Create("panel")->AddComponent<UI_SeasonOverShow>();
  panel->CallMe(record);
  fuzz::Check(panel->_canGetDiamond == (*read)["rankReward"].get<int>(), "the diamonds differ from the record");
  return 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  fuzz::Input in(data, size);
  const char first = static_cast<char>(in.Byte());
  if (first == 'R') {
    const int r = Record(in.Rest());
    engine::ProcessState::ResetAll();
    return r;
  }
  const auto answer = fuzz::JsonOrText(first == 'J', in.Rest());
  if (!answer) return 0;
  SaveManager* s = SaveManager::EnsureHolder();
  s->list_HaveDevice = {"1|4|7"};
  s->dic_DevKey_Att["1|4|7"]["level"] = 3;
  auto* panel = engine::GameObject::Create("panel")->AddComponent<UI_SeasonOverShow>();
  panel->SettleAnswered(answer);
  // Half a second per device, at the longest frame.
  engine::Engine::Get().StepFrames(static_cast<int>(2 * size + 4), 1.0f / 3);
  const std::set<std::string> owned(s->list_HaveDevice.begin(), s->list_HaveDevice.end());
  fuzz::Check(owned.size() == s->list_HaveDevice.size(), "a device key listed twice");
  fuzz::Check(owned.size() == s->dic_DevKey_Att.size(), "device keys and records out of step");
  for (const std::string& key : owned) {
    const auto* att = s->dic_DevKey_Att.Find(key);
    fuzz::Check(att && att->ContainsKey("level"), "a device without its level: " + key);
    // The one owned before may keep its old record; every returned one has the three.
    if (key != "1|4|7")
      fuzz::Check(att->ContainsKey("_float1") && att->ContainsKey("_float2"), "a returned device without its attributes: " + key);
  }
  if (!s->b_seasonGetOverIsOver) fuzz::Check(owned.size() == 1, "a refused answer added a device");
  engine::ProcessState::ResetAll();
  return 0;
}
