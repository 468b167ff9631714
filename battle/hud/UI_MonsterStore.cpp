#include "battle/hud/UI_MonsterStore.h"

#include "engine/core/Random.h"
#include "state/SaveManager.h"

namespace {
constexpr int kOffered = 3;
constexpr int kRanges[][2] = {{4, 7}, {16, 22}, {26, 30}};
}  // namespace

void UI_MonsterStore::Start() {
  if (const SaveManager* s = SaveManager::me) _storeLevel = s->_userLevel;
  b_awakeOver = true;
}

std::vector<int> UI_MonsterStore::GetRandomMonsterList() const {
  const SaveManager* s = SaveManager::me;
  const int count = s && s->dataEnemyM && s->dataEnemyM->Table ? s->dataEnemyM->Count() : 0;
  std::vector<int> pool;
  for (const auto& range : kRanges)
    for (int line = range[0]; line <= range[1] && line < count; ++line) pool.push_back(line);
  std::vector<int> out;
  while (static_cast<int>(out.size()) < kOffered && !pool.empty()) {
    const auto at = pool.begin() + engine::Random::Range(0, static_cast<int>(pool.size()));
    out.push_back(*at);
    pool.erase(at);
  }
  return out;
}
