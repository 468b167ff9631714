/*
 * Turns the text fields of a hero row into growth sums, star and soul bonuses, EXP needs and
 * trigger references. Growth lists hold a per-level value for each band, and the functions add
 * value times levels spent in the band. Transfer points go from name to field text to three
 * references, which are parsed separately.
 */
#include "data/TankDataClass.h"

#include <algorithm>

#include "data/HeroExpNeed.h"
#include "data/ListText.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kGrowthEmpty = "该角色的成长幅度未填写!!!";
constexpr const char* kGrowthShort = "该角色的成长幅度未填写5个值";
constexpr int kLevelBand = 100;
constexpr int kLevelBands = 5;
constexpr int kTechBand = 300;
constexpr int kTechValuesNeeded = 10;
constexpr int kMaxSoulLevel = 3;

}  // namespace

float LevelGrowthGain(const std::string& growth, int level) {
  if (growth.empty()) {
    engine::Debug::LogError(kGrowthEmpty);
    return 0;
  }
  std::vector<float> v = ListText::FloatList(growth);
  if (static_cast<int>(v.size()) < kLevelBands) {
    engine::Debug::LogError(kGrowthShort);
    return 0;
  }
  float gain = 0;
  // Levels 1-99 lie in band 0, 100-199 in band 1, ... 400-499 in band 4; the
  // level cap stays below 500, so nothing is added beyond.
  for (int band = 0; band < kLevelBands; ++band) {
    // Band 0 starts at level 1, so it has 99 levels. Level 150 gives 99 * v[0] + 51 * v[1]; a
    // level of 0 or less leaves every band empty.
    int first = std::max(1, band * kLevelBand);
    int last = std::min(level, band * kLevelBand + kLevelBand - 1);
    if (last >= first) gain += v[static_cast<std::size_t>(band)] * static_cast<float>(last - first + 1);
  }
  return gain;
}

float TechGrowthGain(const std::string& growth, int techLevel) {
  if (growth.empty()) {
    engine::Debug::LogError(kGrowthEmpty);
    return 0;
  }
  std::vector<float> v = ListText::FloatList(growth);
  if (static_cast<int>(v.size()) < kTechValuesNeeded || techLevel <= 0) return 0;
  // Subtracting 1 keeps level 300 in band 0. Level 650 gives 300 * v[0] + 300 * v[1] + 50 * v[2].
  // With ten values, levels past 3000 add nothing, since each band counts at most 300.
  const int lastBand = std::min(static_cast<int>(v.size()) - 1, (techLevel - 1) / kTechBand);
  float gain = 0;
  for (int i = 0; i <= lastBand; ++i)
    gain += v[static_cast<std::size_t>(i)] * static_cast<float>(std::min(kTechBand * i + kTechBand, techLevel) - kTechBand * i);
  return gain;
}

float StarUpValue(const std::string& bonus, int k) {
  if (bonus.empty() || k <= 0) return 0;
  std::vector<float> v = ListText::FloatList(bonus);
  if (static_cast<int>(v.size()) < k) {
    engine::Debug::LogError("该角色没有填" + std::to_string(k) + "的成长值");
    return 0;
  }
  return v[static_cast<std::size_t>(k - 1)];
}

float SoulLvUpValue(const std::string& bonus, int soulLevel) {
  // The cap comes before the lookup, so a three-entry list serves higher soul levels too; 0 or
  // less gives 0.
  return StarUpValue(bonus, std::min(soulLevel, kMaxSoulLevel));
}

int ExpNeedForLevel(const TankDataClass& hero, int targetLevel) {
  return HeroExpNeed(hero.expBase, hero.expGrowing, targetLevel);
}

// The result points into the row itself, so it must not outlive `hero`.
const std::string* TransferPointText(const TankDataClass& hero, std::string_view point) {
  if (point == "At1") return &hero.At1;
  if (point == "At2") return &hero.At2;
  if (point == "At3") return &hero.At3;
  if (point == "Bt1") return &hero.Bt1;
  if (point == "Bt2") return &hero.Bt2;
  if (point == "Bt3") return &hero.Bt3;
  return nullptr;
}

std::vector<std::string> TransferPointTriggers(const TankDataClass& hero, int chKey, std::string_view point) {
  const std::string* text = TransferPointText(hero, point);
  // An unknown point name and a point marked as none both return empty without a log entry.
  if (!text || ListText::IsNone(*text)) return {};
  std::vector<std::string> refs = ListText::Split(*text, '|');
  if (refs.size() != 3) {
    engine::Debug::LogError("该角色的dataTank表中转职数据填写错误，必须填写3个，目前少了或多了  chKey：" +
                            std::to_string(chKey) + "，转职ID：" + std::string(point));
    return {};
  }
  return refs;
}

TriggerRef ParseTriggerRef(std::string_view ref) {
  TriggerRef out;
  // Only a leading "=" is stripped: "=12" becomes row 12 of the hero table, "12" row 12 of the
  // transfer table.
  if (!ref.empty() && ref.front() == '=') {
    out.heroTable = true;
    ref.remove_prefix(1);
  }
  out.line = ListText::IntOr0(ref);
  return out;
}

std::optional<TriggerRef> ReadTriggerEntry(std::string_view entry) {
  std::string t;
  for (char c : entry)
    if (c != ' ') t += c;
  TriggerRef out;
  out.heroTable = t.find('=') != std::string::npos;
  // "= 12" is "=12" by now and becomes "12". If "=" was not first, as in "1=2", it survives the
  // erase and the digit check rejects the entry.
  if (out.heroTable) t.erase(0, 1);
  constexpr int kMaxEntry = 32767;
  // At most five digits reach std::stoi, so it cannot overflow; the range check then rejects
  // values such as 40000.
  if (t.empty() || t.size() > 5 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  out.line = std::stoi(t);
  if (out.line > kMaxEntry) return std::nullopt;
  return out;
}
