// The Season camp bonus: every hero the player owns makes its camp stronger
// by its level and star.
#include <string>

#include "battle/flow/GameManager.h"
#include "battle/hud/SeasonBox.h"
#include "data/TankDataClass.h"
#include "engine/ui/Graphic.h"
#include "state/SaveManager.h"

namespace {

constexpr const char* kDamageUp = "damageUp";
constexpr const char* kHpUp = "hpUp";
constexpr int kDefaultStar = 1;

// Per-level rates of the five level bands, by quality tier (3+, 2, below 2).
constexpr float kLevelRates[3][5] = {
    {0.01f, 0.015f, 0.02f, 0.025f, 0.03f}, {0.003f, 0.006f, 0.009f, 0.012f, 0.015f}, {0.001f, 0.002f, 0.003f, 0.004f, 0.005f}};
// Levels covered by each of the first four bands; the fifth has no upper end.
constexpr float kBandLength = 100;

// Picks the row of kLevelRates and the star formula. Any quality below 2, negative ones included,
// lands in the last tier.
int Tier(int quality) { return quality >= 3 ? 0 : quality == 2 ? 1 : 2; }

}  // namespace

std::map<int, engine::OrderedMap<std::string, float>> SeasonBox::BarAttDicInit() {
  std::map<int, engine::OrderedMap<std::string, float>> dic;
  for (int camp = 0; camp < _maxCampCount; ++camp) dic[camp] = {{kDamageUp, 0.0f}, {kHpUp, 0.0f}};
  return dic;
}

// Each band's rate applies only to the levels inside it. Level 250 at quality 3 gives 100 * 0.01 +
// 100 * 0.015 + 50 * 0.02 = 3.5. Zero or negative levels give 0.
float SeasonBox::LevelGetBarAtt_DamageAndHp(int level, int quality) {
  const float* rates = kLevelRates[Tier(quality)];
  float value = 0;
  float left = static_cast<float>(level);
  for (int band = 0; band < 5 && left > 0; ++band) {
    const float part = band == 4 ? left : std::min(left, kBandLength);
    value += part * rates[band];
    left -= part;
  }
  return value;
}

// Linear pieces that steepen after stars 3 and 6 and meet at those stars. At quality 3, star 3
// gives 3, star 4 gives 5, star 6 gives 9 and star 7 gives 13.
float SeasonBox::StarGetBarAtt_DamageAndHp(int star, int quality) {
  const float s = static_cast<float>(star);
  switch (Tier(quality)) {
    case 0: return star <= 3 ? s : star <= 6 ? 3 + (s - 3) * 2 : 9 + (s - 6) * 4;
    case 1: return star <= 3 ? s * 0.4f : star <= 6 ? 1.2f + (s - 3) * 0.6f : 3 + (s - 6);
    default: return star <= 3 ? s * 0.2f : star <= 6 ? 0.6f + (s - 3) * 0.3f : 1.5f + (s - 6) * 0.5f;
  }
}

void SeasonBox::ResetBarAtt() {
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  // Rebuilding from zero makes repeated calls safe from double counting. Outside Season the zeros
  // stay and the labels are not refreshed.
  gm->dic_barAtt_LevelFloat = BarAttDicInit();
  const SaveManager* s = SaveManager::me;
  if (!GameManager::B_IsSeason() || !s) return;
  const int rows = s->dataTankM && s->dataTankM->Table ? s->dataTankM->Count() : 0;
  for (int chKey : s->haveChList) {
    if (chKey < 0 || chKey >= rows) continue;
    const TankDataClass row = (*s->dataTankM)[chKey];
    const int quality = static_cast<int>(row.quality);
    const int* level = s->dic_ChKey_Level.Find(chKey);
    const int* star = s->dic_ChKey_Star.Find(chKey);
    // An owned hero without saved entries counts as level 0 and star 1, so at quality 3 it still
    // adds 1.0, shown as 100%.
    const float add = LevelGetBarAtt_DamageAndHp(level ? *level : 0, quality) +
                      StarGetBarAtt_DamageAndHp(star ? *star : kDefaultStar, quality);
    auto it = gm->dic_barAtt_LevelFloat.find(static_cast<int>(row.camp));
    // Heroes of a camp outside 0 to 3 add nothing.
    if (it == gm->dic_barAtt_LevelFloat.end()) continue;
    it->second[kDamageUp] += add;
    it->second[kHpUp] += add;
  }
  ShowNowPercent();
}

// Reading damageUp is enough, because ResetBarAtt adds the same amount to both keys. The fraction
// is cut, not rounded: 3.5 shows as +350%. Missing labels are skipped.
void SeasonBox::ShowNowPercent() {
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  for (int camp = 0; camp < _maxCampCount; ++camp) {
    const auto it = gm->dic_barAtt_LevelFloat.find(camp);
    const float* v = it == gm->dic_barAtt_LevelFloat.end() ? nullptr : it->second.Find(kDamageUp);
    const std::string text = "+" + std::to_string(static_cast<int>(v ? *v * 100 : 0)) + "%";
    for (auto* list : {&tx_percents, &tx_percents_inMp})
      if (camp < static_cast<int>(list->size()) && (*list)[camp]) (*list)[camp]->SetText(text);
  }
}
