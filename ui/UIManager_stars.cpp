// The hero star row and the filling of skill descriptions.
#include <algorithm>
#include <cmath>

#include "battle/heroes/TankAI.h"
#include "data/HeroStar.h"
#include "data/PassiveSkillDataClass.h"
#include "data/SkillTriggerDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

int UIManager::GetChStar(int allChip, int qualityID) { return HeroStar::GetChStar(allChip, qualityID); }
int UIManager::NextLevelNeedChip(int nextStar, int qualityID) {
  return HeroStar::NextLevelNeedChip(nextStar, qualityID);
}
int UIManager::NextStarUpNeed(int allChip, int qualityID) { return HeroStar::NextStarUpNeed(allChip, qualityID); }
int UIManager::RemainChChip(int allChip, int qualityID) { return HeroStar::RemainChChip(allChip, qualityID); }

// Clamps at both ends: 5 gives the same sprite as 2, and -1 the same as 0.
engine::Sprite UIManager::StarTierSprite(int tier) const {
  if (tier >= 2) return sp_star2;
  return tier == 1 ? sp_star1 : sp_star0;
}

// Folds the star total into a row of three, with a new sprite for each further three. The map
// always holds one entry, keyed by how many stars to light: a total of 5 gives 2 with sp_star1,
// and 8 gives 2 with sp_star2.
std::map<int, engine::Sprite> UIManager::GetShowStarAndSprite(int allChips, int qualityID) const {
  const int star = GetChStar(allChips, qualityID);
  if (star <= 3) return {{star, sp_star0}};
  if (star <= 6) return {{star - 3, sp_star1}};
  // The cap keeps the count within the row: a total of 11 would leave 5 and is cut to 3.
  return {{std::min(star - 6, 3), sp_star2}};
}

namespace {
// Lights the first count children and hides the rest, touching three at most. A count of 0 or less
// hides them all, and a row with fewer children is filled as far as it goes.
void DrawStars(engine::Transform* starParent, int count, const engine::Sprite& sprite) {
  if (!starParent) return;
  for (int i = 0; i < 3 && i < starParent->childCount(); ++i) {
    engine::Transform* child = starParent->GetChild(i);
    if (i < count) {
      child->gameObject()->SetActive(true);
      if (auto* image = child->gameObject()->GetComponent<engine::Image>()) image->sprite = sprite;
    } else {
      child->gameObject()->SetActive(false);
    }
  }
}
}  // namespace

void UIManager::ShowRoleStar(int allChips, int qualityID, engine::Transform* starParent) const {
  const auto shown = GetShowStarAndSprite(allChips, qualityID);
  // begin() needs no emptiness check because every branch of GetShowStarAndSprite returns one
  // entry.
  DrawStars(starParent, shown.begin()->first, shown.begin()->second);
}

void UIManager::ShowTargetStar(int showStar, int qID, engine::Transform* starParent) const {
  DrawStars(starParent, showStar, StarTierSprite(qID));
}

namespace {
std::string Percent(float x) { return UIManager::FloatToText(UIManager::FloatFixLast(x * 100, 1)) + "%"; }
}  // namespace

std::string UIManager::GetFixedSkillDes(const std::string& skillDes, const SkillTriggerDataClass& skillTrData, int star,
                                        const std::map<int, int>* talentDic, float upDmg, float upZY,
                                        const TankAI* tankAI, float lobby_upTriSkillPer) {
  std::string des = skillDes;
  if (skillTrData.triggerIs == TriggerIs::attacking) {
    // talentDic serves here just as a switch: when it is given, the lobby bonus is used even if
    // tankAI is present too. With a bonus of 0.2 and _tiFloat 0.5 the text shows 60 percent.
    const float p = talentDic ? lobby_upTriSkillPer : tankAI ? tankAI->_upTriSkillPer : 0.0f;
    des = ReplaceF3(des, Percent((p + 1) * skillTrData._tiFloat));
  } else if (skillTrData.triggerIs == TriggerIs::timeEvery) {
    const float a = tankAI ? tankAI->_upSkillEFP + tankAI->_upSkillEFPXiaoLv + tankAI->_upSkillEFPJianHua : 0.0f;
    // The summed reduction is capped at one half, so an interval of 8 with a sum of 0.7 shows 4,
    // not 2.4.
    des = ReplaceF3(des, FloatToText(FloatFixLast((1 - std::min(a, 0.5f)) * skillTrData._tiFloat, 1)));
  }
  SaveManager* save = SaveManager::me;
  // Without the passive table the text goes back with just the trigger number filled in.
  if (!save || !save->dataPassiveSkillM || !save->dataPassiveSkillM->Table) return des;
  for (const int pID : {skillTrData.pID1, skillTrData.pID2, skillTrData.pID3}) {
    if (pID <= 0) continue;
    const PassiveSkillDataClass row = (*save->dataPassiveSkillM)[pID];
    const SaveManager::AttDic grown = save->FromeStarSkillUp(row, star, row._float, row._int);
    const float f = grown.at("_float");
    const int g = static_cast<int>(grown.at("_int"));
    // Damage rows take upDmg and are tested first, so a row with both flags ignores upZY.
    const float m = row.b_getSkillDmg ? upDmg : row.b_getSkillZY ? upZY : 0.0f;
    if (f != 0) {
      // The bonus is always in the hero's favour on the number line: with m at 0.5, 0.2 grows to
      // 0.3 while -0.2 shrinks to -0.1.
      const float v = !row.levelAdd ? f : f >= 0 ? (1 + m) * f : (1 - m) * f;
      des = ReplaceF1(des, Percent(v));
      // The first levelAdd row that yields a number ends the filling, so later passive ids no
      // longer touch the text.
      if (row.levelAdd) return des;
    }
    if (g != 0) {
      std::string text;
      // Three forms: the plain number, thousandths shown as a percentage (150 with no bonus gives
      // 15), or the number scaled by the bonus and truncated (10 with 0.25 gives 12).
      if (!row.levelAdd)
        text = std::to_string(g);
      else if (row._special == 1)
        text = FloatToText(FloatFixLast((m + static_cast<float>(g)) / 1000 * 100, 1)) + "%";
      else
        text = std::to_string(static_cast<int>((1 + m) * static_cast<float>(g)));
      des = ReplaceF2(des, text);
      if (row.levelAdd) return des;
    }
  }
  return des;
}
