// Rules read from the cleared levels (stars, player level, next layers of the
// tower, idle loop and Season, the guide time, idle gold, first-clear drops)
// and the two small local records: the seen tip pages and the usage counters.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

constexpr int kNormalLast = 9999;
constexpr int kPataBase = 20000, kPataLast = 29999;
constexpr int kXunHuanBase = 40000, kXunHuanLast = 49999;
constexpr int kSeasonBase = 50000, kSeasonOwnLast = 54999, kSeasonLast = 59999;
constexpr const char* kGuideEndLevel = "1|40011";
constexpr const char* kFirstXunHuanLevel = "1|40000";
constexpr const char* kNewGameInfoKey = "NewGameInfo";
constexpr int kNewGameInfoPages = 9;
constexpr int kFirstClearMark = 888, kFirstClearOnlyMark = 777;

struct LevelKey {
  int difficulty = 0;
  int number = 0;
};

// Difficulty and level number of an opened-level key; none for a key
// without "|" (or without a second number), which the rules skip.
std::optional<LevelKey> ReadKey(const std::string& key) {
  if (key.find('|') == std::string::npos) return std::nullopt;
  const auto parts = UIManager::StringToIntList(key);
  if (!parts || parts->size() < 2) return std::nullopt;
  return LevelKey{(*parts)[0], (*parts)[1]};
}

template <class Dic, class Fn>
void EachKey(const Dic& levels, Fn fn) {
  for (const auto& [key, stars] : levels)
    if (auto k = ReadKey(key)) fn(*k, stars);
}

// Highest level number of difficulty 1 within [low, high]; none when absent.
template <class Dic>
std::optional<int> HighestOfDifficulty1(const Dic& levels, int low, int high) {
  std::optional<int> best;
  EachKey(levels, [&](const LevelKey& k, int) {
    if (k.difficulty != 1 || k.number < low || k.number > high) return;
    if (!best || k.number > *best) best = k.number;
  });
  return best;
}

int VariantBase(int number) {
  for (int base : {40500, 40400, 40300, 40200, 40100})
    if (number >= base) return base;
  return kXunHuanBase;
}

}  // namespace

int SaveManager::GetAllStar() const {
  int sum = 0;
  EachKey(dic_levelOpen, [&](const LevelKey& k, int stars) {
    if (k.number <= kNormalLast) sum += stars;
  });
  return sum;
}

bool SaveManager::AwakeSetUserLevel() {
  if (_oneLvNeedStar <= 0) return false;
  const int level = GetAllStar() / _oneLvNeedStar + 1;
  const bool rose = _userLevel < level;
  if (rose) _userLevel = level;
  // The team level is the player level, the level the server judges by (the
  // comment board's gate, first-clear records); the lobby start sets both.
  _teamLevel = _userLevel;
  return rose;
}

int SaveManager::GetReMainStar(int _addStar) const {
  return _addStar + GetAllStar() - _oneLvNeedStar * (_userLevel - 1);
}

void SaveManager::GetNextPataLayer() {
  const auto highest = HighestOfDifficulty1(dic_levelOpen, kPataBase, kPataLast);
  if (!highest) {
    _pataNextLayer = 0;
    return;
  }
  const int h = *highest - kPataBase;
  const int rows = dataLevelPataM ? dataLevelPataM->Count() : 0;
  _pataNextLayer = h < rows ? h + 1 : h;
}

int SaveManager::GetNowXHMyMaxLayer() const {
  const auto highest = HighestOfDifficulty1(dic_levelOpen, kXunHuanBase, kXunHuanLast);
  return highest ? *highest - kXunHuanBase : 0;
}

int SaveManager::GetNextXunHuanLayer() {
  const int m = GetNowXHMyMaxLayer();
  _xunhuanNextLayer = m <= 0 ? 0 : m + 1;
  return _xunhuanNextLayer;
}

std::string SaveManager::GetNowXHMyMaxDiffLayer() const {
  if (dic_levelOpen.empty()) return kFirstXunHuanLevel;
  std::vector<int> byDifficulty[3];
  int base = kXunHuanBase;
  EachKey(dic_levelOpen, [&](const LevelKey& k, int) {
    if (k.difficulty < 1 || k.difficulty > 3 || k.number < kXunHuanBase || k.number > kXunHuanLast) return;
    byDifficulty[k.difficulty - 1].push_back(k.number);
    base = std::max(base, VariantBase(k.number));
  });
  engine::Debug::Log("最高_maxTypeMinus = " + std::to_string(base));
  for (int d = 3; d >= 1; --d) {
    int best = -1;
    for (int n : byDifficulty[d - 1])
      if (n >= base) best = std::max(best, n);
    if (best < 0) continue;
    const std::string id = std::to_string(d) + "|" + std::to_string(std::max(best, kXunHuanBase));
    engine::Debug::Log("当前最高通关id是 " + id);
    return id;
  }
  return kFirstXunHuanLevel;
}

int SaveManager::GetNextSeasonLayer() const {
  const auto highest = HighestOfDifficulty1(dic_levelOpen, kSeasonBase, kSeasonOwnLast);
  return highest ? *highest - kSeasonBase + 1 : 0;
}

bool SaveManager::B_OverOneSeason() const {
  return HighestOfDifficulty1(dic_levelOpen, kSeasonBase, kSeasonLast).has_value();
}

bool SaveManager::B_inNewGameGuideTime() const { return !dic_levelOpen.contains(kGuideEndLevel); }

int SaveManager::_NowOneMinutesGold() const {
  // Idle gold per minute from the idle-income rows of the opened levels; none before the table loads.
  if (!dataAutoIncome || !dataAutoIncome->Table) return 0;
  return IdleGoldPerMinute(*dataAutoIncome->Table,
                           [this](const std::string& id) { return dic_levelOpen.contains(id); });
}

bool SaveManager::B_ItemIsFirstItem(const std::vector<std::string>& itemDetailList) {
  if (itemDetailList.size() != 3) return false;
  const int mark = ParseInt(itemDetailList[2]);
  return mark == kFirstClearMark || mark == kFirstClearOnlyMark;
}

void SaveManager::SaveNewGameInfoOver(int _id) {
  engine::PlayerPrefs::SetInt(kNewGameInfoKey + std::to_string(_id), _id);
  if (std::find(newGameInfoOver.begin(), newGameInfoOver.end(), _id) == newGameInfoOver.end())
    newGameInfoOver.push_back(_id);
}

void SaveManager::LoadNewGameInfoOver() {
  for (int page = 1; page <= kNewGameInfoPages; ++page) {
    const int seen = engine::PlayerPrefs::GetInt(kNewGameInfoKey + std::to_string(page), 0);
    if (seen > 0) newGameInfoOver.push_back(seen);
  }
}

void SaveManager::SaveUseLocalCount(const std::string& type, int _count) { dic_SaveUse_Count[type] += _count; }
