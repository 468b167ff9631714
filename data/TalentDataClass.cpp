/*
 * Reads the bonus lists of a talent row and sums them into a map keyed by attribute id. List
 * lengths are checked before indexing, so short table text yields 0.
 */
#include "data/TalentDataClass.h"

#include "data/TalentBookRules.h"

#include <algorithm>

#include "data/ListText.h"
#include "engine/core/Log.h"

namespace {
constexpr int kBreakThroughEntries = 5;
constexpr int kBreakThroughTopLevel = 20;
constexpr int kBreakThroughStep = 5;
}  // namespace

float TalentBreakThroughBonus(const TalentDataClass& talent, int level) {
  return TalentBreakThroughValue(talent.tupoAtts, level);
}

float TalentBreakThroughValue(const std::string& tupoAtts, int level) {
  std::vector<float> v = ListText::FloatList(tupoAtts);
  if (static_cast<int>(v.size()) < kBreakThroughEntries) return 0;
  // Level 12 gives entry 2; levels below 5 use entry 0 and 20 or more use entry 4.
  int index = std::max(0, std::min(level, kBreakThroughTopLevel)) / kBreakThroughStep;
  return v[static_cast<std::size_t>(index)];
}

float TalentStarValue(const std::string& starList, int star) {
  if (star <= 0) return 0;
  std::vector<float> v = ListText::FloatList(starList);
  if (static_cast<int>(v.size()) < star) {
    engine::Debug::LogError("请检查表格,无该星对应属性");
    return 0;
  }
  return v[static_cast<std::size_t>(star - 1)];
}

// Adds to what the map already holds, so several talents can share one map and attribute id.
void AddTalentBonuses(const TalentDataClass& t, int level, int star, bool recommended, std::map<int, float>& bonuses) {
  if (recommended) {
    bonuses[t.attID_main] +=
        ListText::FloatOr0(t._att) + TalentBreakThroughBonus(t, level) + TalentStarValue(t.starAddAtts, star);
    if (t._att_2 != 0) bonuses[t.attID_2] += t._att_2;
  }
  // A zero _att_3 also skips its level growth and star bonus. Level 1 adds no growth.
  if (t._att_3 != 0)
    bonuses[t.attID_3] +=
        t._att_3 + t._oneLvAtt_3 * static_cast<float>(level - 1) + TalentStarValue(t.starAddAtts_3, star);
}
