// Opening boxes: every held box of a box line opens at once, each drawing its
// row's items of the backend's box content with the player's seeded source.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "data/ItemDataClass.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/GameTables.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/scripts/ItemLedger.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/WeaponBoxes.h"

namespace platform::local {

namespace boxes {

namespace {

namespace read = backend::read;

constexpr const char* kScript = "OpenBox";
constexpr const char* kItemTable = "DataItem(Cloud)";
constexpr const char* kContent = "boxes.json";
constexpr int kLargestItemId = 255;
// The client reads each answered count as 16 bits.
constexpr std::int64_t kLargestRecordCount = 32767;

struct Prize {
  int item = 0;
  std::int64_t count = 0;
  std::int64_t weight = 0;
};

struct BoxRow {
  int draws = 0;
  std::vector<Prize> prizes;
  std::int64_t totalWeight = 0;
};

std::optional<std::int64_t> Whole(const Json& row, const char* name, std::int64_t min, std::int64_t max) {
  const Json* v = read::Member(row, name);
  const auto n = v ? read::Int64(*v) : std::nullopt;
  if (!n || *n < min || *n > max) return std::nullopt;
  return n;
}

// The box's row of the content: {"draws": n, "weights": [{"item", "count", "weight"}, ...]};
// nullopt (logged) when it is missing or broken.
std::optional<BoxRow> ReadBoxRow(CloudContext& ctx, int line) {
  const auto content = records::ReadContent(ctx.backend.settings(), kContent);
  const Json* row = content && content->is_object() ? read::Member(*content, std::to_string(line)) : nullptr;
  if (!row || !row->is_object()) {
    engine::Debug::LogError("backend: no box row for item " + std::to_string(line) + " in " + kContent);
    return std::nullopt;
  }
  BoxRow out;
  const auto draws = Whole(*row, "draws", 1, 100);
  const Json* weights = read::Member(*row, "weights");
  bool ok = draws && weights && weights->is_array() && !weights->empty();
  if (ok) {
    out.draws = static_cast<int>(*draws);
    for (const Json& w : *weights) {
      const auto item = w.is_object() ? Whole(w, "item", 0, kLargestItemId) : std::nullopt;
      const auto count = w.is_object() ? Whole(w, "count", 1, INT_MAX) : std::nullopt;
      const auto weight = w.is_object() ? Whole(w, "weight", 1, INT_MAX) : std::nullopt;
      if (!item || !count || !weight) {
        ok = false;
        break;
      }
      out.prizes.push_back({static_cast<int>(*item), *count, *weight});
      out.totalWeight += *weight;
    }
  }
  if (!ok) {
    engine::Debug::LogError("backend: the box row for item " + std::to_string(line) + " in " + kContent + " is broken");
    return std::nullopt;
  }
  return out;
}

const Prize& Draw(CloudContext& ctx, const BoxRow& row) {
  auto roll = static_cast<std::int64_t>(records::NextRandom(ctx.db, ctx.playerId, static_cast<std::uint64_t>(row.totalWeight)));
  for (const Prize& p : row.prizes) {
    if (roll < p.weight) return p;
    roll -= p.weight;
  }
  return row.prizes.back();
}

bool IsBoxLine(CloudContext& ctx, int line) {
  const auto rows = ctx.tables.Rows<ItemDataClass>(kItemTable);
  if (!rows || line >= static_cast<int>(rows->size())) return false;
  const ItemType type = (*rows)[static_cast<std::size_t>(line)].type;
  return type == ItemType::randomBox || type == ItemType::moreBox;
}

// The answer's records: per item in first-drawn order, a sum above what the client
// reads split over several records.
Json AnswerRecords(const grants::ItemCounts& sums) {
  grants::ItemCounts split;
  for (const auto& [item, total] : sums)
    for (std::int64_t left = total; left > 0; left -= kLargestRecordCount)
      split.emplace_back(item, std::min(left, kLargestRecordCount));
  return grants::ItemRecords(split);
}

// "OpenBox" {rc_boxLine}: a weapon box line buys one weapon box; any other line
// opens all held boxes of that item, and the answer lists what they held, or "0"
// when the line is no box the player holds.
Json OpenBox(CloudContext& ctx, const CloudArgs& args) {
  const std::string text = args.Text("rc_boxLine");
  const auto line = CanonicalInteger(text);
  if (line && *line >= 0 && *line <= INT_MAX)
    if (auto weapon = weaponboxes::Open(ctx, static_cast<int>(*line))) return *weapon;
  if (!line || *line < 0 || *line > kLargestItemId || !IsBoxLine(ctx, static_cast<int>(*line))) return answer::Zero();
  const int box = static_cast<int>(*line);
  const std::int64_t held = items::Count(ctx.db, ctx.playerId, box);
  if (held <= 0) return answer::Zero();
  const auto row = ReadBoxRow(ctx, box);
  if (!row) return answer::Zero();
  engine::OrderedMap<int, std::int64_t> drawn;
  for (std::int64_t b = 0; b < held; ++b)
    for (int d = 0; d < row->draws; ++d) {
      const Prize& p = Draw(ctx, *row);
      drawn[p.item] = std::min<std::int64_t>(drawn[p.item] + p.count, INT_MAX);
    }
  grants::ItemCounts sums(drawn.begin(), drawn.end());
  items::AddCount(ctx.db, ctx.playerId, box, -held);
  grants::Apply(ctx, kScript, sums);
  engine::Debug::Log("backend: " + std::to_string(held) + " boxes of item " + std::to_string(box) + " opened");
  return answer::JsonText(AnswerRecords(sums));
}

}  // namespace

}  // namespace boxes

void RegisterBoxScripts(CloudScriptRegistry& registry) { registry.Register("OpenBox", boxes::OpenBox); }

}  // namespace platform::local
