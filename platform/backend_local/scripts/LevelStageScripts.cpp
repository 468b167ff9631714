// The chapter chests along the level route: each line of the stage reward
// table is claimed once, after the level its previousLevel names is cleared.
#include <string>

#include "data/LevelStageRewardDataClass.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/LevelRecords.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local {

namespace stages {

namespace {

namespace read = backend::read;

constexpr const char* kScript = "GetLevelStageReward";
constexpr const char* kTable = "DataLevelStageReward(Cloud)";
constexpr const char* kAccount = "account";
constexpr const char* kClaimed = "overLevelStage";
constexpr long long kLargestItem = 32767;

bool Claimed(const Json& account, long long line) {
  const Json* claimed = read::Member(account, kClaimed);
  if (!claimed || !claimed->is_array()) return false;
  for (const Json& one : *claimed)
    if (const auto n = read::Int64(one); n && *n == line) return true;
  return false;
}

// The row's "item|count" entries; "0" and malformed cells grant nothing.
grants::ItemCounts Items(const LevelStageRewardDataClass& row) {
  grants::ItemCounts items;
  for (const std::string* cell : {&row.item1, &row.item2, &row.item3, &row.item4, &row.item5}) {
    const auto parts = SplitEntry(*cell, '|');
    if (parts.size() != 2) continue;
    const auto item = CanonicalInteger(parts[0]);
    const auto count = CanonicalInteger(parts[1]);
    if (item && count && *item >= 0 && *item <= kLargestItem && *count > 0)
      items.emplace_back(static_cast<int>(*item), *count);
  }
  return items;
}

// "GetLevelStageReward" {rc_dataLine}: the line's items as a reward, granted once the server
// has the clear its previousLevel names; "0" for an unknown, early or claimed line.
Json GetLevelStageReward(CloudContext& ctx, const CloudArgs& args) {
  const auto line = CanonicalInteger(args.Text("rc_dataLine"));
  if (!line) throw ArgumentError("argument rc_dataLine is not a whole number");
  const auto rows = ctx.tables.Rows<LevelStageRewardDataClass>(kTable);
  if (!rows || *line < 0 || *line >= static_cast<long long>(rows->size())) return answer::Zero();
  const LevelStageRewardDataClass& row = (*rows)[static_cast<std::size_t>(*line)];
  const auto stored = records::Get(ctx.db, ctx.playerId, kAccount);
  Json account = stored && stored->is_object() ? *stored : Json::object();
  if (Claimed(account, *line) || !levels::Cleared(ctx, row.previousLevel)) return answer::Zero();
  const grants::ItemCounts items = Items(row);
  Json claimed = account.contains(kClaimed) && account[kClaimed].is_array() ? account[kClaimed] : Json::array();
  claimed.push_back(*line);
  account[kClaimed] = claimed;
  records::Put(ctx.db, ctx.playerId, kAccount, account);
  grants::Apply(ctx, kScript, items);
  engine::Debug::Log("backend: stage chest " + std::to_string(*line) + " claimed");
  // The reward reader's form: {"item": ["id|count", ...]}.
  Json entries = Json::array();
  for (const auto& [item, count] : items) entries.push_back(std::to_string(item) + "|" + std::to_string(count));
  return answer::JsonText(Json{{"item", entries}});
}

}  // namespace

}  // namespace stages

void RegisterLevelStageScripts(CloudScriptRegistry& registry) {
  registry.Register("GetLevelStageReward", stages::GetLevelStageReward);
}

}  // namespace platform::local
