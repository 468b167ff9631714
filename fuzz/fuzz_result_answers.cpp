// The result answers of the modes besides the idle loop, the first byte picking
// the reader and how the answer arrives. The item-record reader: every record
// it keeps has an id of 0 to 32767 and a positive count. The Season answer:
// counts never fall, the list it leaves holds only such records and the week
// count rises by one for a Season level of its own range. The victory panel's
// sum: one entry per item id, each the sum of that id's readable counts held
// at the int range.
#include <algorithm>
#include <cstdint>
#include <map>

#include "battle/hud/UI_Victory.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"

namespace {

using Json = SaveManager::Json;
namespace rd = platform::backend::read;
constexpr int kReaders = 3;

bool Readable(const Json& r, int& id, int& count) {
  const Json* item = r.is_object() ? rd::Member(r, "item") : nullptr;
  const Json* n = r.is_object() ? rd::Member(r, "count") : nullptr;
  const auto i = item ? rd::Int16(*item) : std::nullopt;
  const auto c = n ? rd::Int32(*n) : std::nullopt;
  if (!i || !c) return false;
  id = *i;
  count = *c;
  return true;
}

void CheckRecords(const Json& value) {
  for (const auto& r : SaveManager::ReadItemRecords(value, "fuzz")) {
    fuzz::Check(r.item >= 0 && r.item <= 32767 && r.count > 0, "an item record kept with " + r.record.dump());
    int id = 0, count = 0;
    fuzz::Check(Readable(r.record, id, count) && id == r.item && count == r.count, "a kept record differs from its text");
  }
}

void CheckSeasonAnswer(const std::optional<Json>& answer) {
  SaveManager* s = SaveManager::EnsureHolder();
  for (const auto& [id, count] : {std::pair{1, 100}, {2, 50}, {13, 0}, {14, 3}}) s->dic_HaveItems[id] = count;
  std::map<int, long long> before;
  for (const auto& [id, count] : s->dic_HaveItems) before[id] = count;
  s->hasSeasonData = Json{{"weekCount", 2}};
  s->serverBackLevelItemArr = Json::array();
  s->OverSet_SaveLevelSeason(answer, "1|50003");
  for (const auto& [id, count] : s->dic_HaveItems)
    fuzz::Check(count >= (before.count(id) ? before[id] : 0), "the Season answer lowered item " + std::to_string(id));
  fuzz::Check(s->serverBackLevelItemArr.is_array(), "the Season answer left no list");
  for (const Json& r : s->serverBackLevelItemArr) {
    int id = 0, count = 0;
    fuzz::Check(Readable(r, id, count) && id >= 0 && count > 0, "the Season answer kept the record " + r.dump());
  }
  const Json* week = rd::Member(s->hasSeasonData, "weekCount");
  const bool answered = rd::AnswerText(answer).has_value();
  fuzz::Check(week && rd::Int32(*week) == (answered ? 3 : 2), "the week count moved by other than one answer");
}

void CheckVictorySum(const Json& value) {
  std::map<std::string, long long> expected;
  if (value.is_array())
    for (const Json& r : value) {
      int id = 0, count = 0;
      if (!Readable(r, id, count)) continue;
      long long& e = expected[std::to_string(id)];
      e = std::clamp<long long>(e + count, INT32_MIN, INT32_MAX);
    }
  const auto sum = UI_Victory::SumAnswerItems(value);
  fuzz::Check(sum.size() == expected.size(), "the victory sum has other ids than the list");
  for (const auto& [key, count] : sum) {
    const auto it = expected.find(key);
    fuzz::Check(it != expected.end() && count == it->second, "the victory sum of " + key + " is wrong");
  }
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  const Json lists[] = {
      Json::parse(R"([{"item":"1","count":200},{"item":2,"count":"120"},{"item":"1","count":20}])"),
      Json::parse(R"([{"item":"-1","count":5},{"item":"3","count":-5},{"item":"40000","count":1},{"item":"9"},7])"),
      Json::array(), Json::object(), "0"};
  for (const Json& a : lists) {
    fuzz::WriteAnswerSeeds(dir, 0, kReaders, a);
    fuzz::WriteAnswerSeeds(dir, 2, kReaders, a);
  }
  const Json seasons[] = {Json::parse(R"({"item":[{"item":"14","count":1},{"item":"1","count":300}]})"),
                          Json::parse(R"({"item":"x"})"), Json::parse(R"({"weekCount":1})"), Json::array(), "0"};
  for (const Json& a : seasons) fuzz::WriteAnswerSeeds(dir, 1, kReaders, a);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const auto input = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!input) return 0;
  const Json value = input->value.is_discarded() ? Json() : input->value;
  if (input->reader == 0) CheckRecords(value);
  else if (input->reader == 1) CheckSeasonAnswer(input->answer);
  else CheckVictorySum(value);
  engine::Engine::Get().StepFrames(2);
  engine::ProcessState::ResetAll();
  return 0;
}
