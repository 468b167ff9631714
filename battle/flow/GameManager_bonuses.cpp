// Bonuses of all heroes at once: the permanent ones rebuilt at each set-up from
// technology and handbook, and the round buffs that count down per XunHuan round.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "data/ListText.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "state/SaveManager.h"
#include "store/UI_ADBusinessman.h"
#include "ui/UIManager.h"

namespace {
// Static fields outlive one GameManager object, so the values they start from are given to
// ProcessState as a reset callback. A new static field of this file with per-battle meaning needs
// its start value here too.
const bool kRegistered = engine::ProcessState::Register([] {
  GameManager::_goldMultiplier = 0;
  GameManager::b_adStatus_oneTankDead = false;
  GameManager::b_adStatus_homeHitDamaged = false;
});

constexpr int kMachineGunTechnology = 4;
constexpr int kSuperBossPointUnit = 100000;

// Names that FixForeverAttZero guarantees in dic_foreverAtt_Float. A key missing here gets no zero
// entry unless technology or handbook adds it.
const std::vector<std::string>& ForeverKeys() {
  static const std::vector<std::string> keys = {
      "damage", "defen",   "rateTimeP", "hpUP",      "critDamageP", "crit",     "skillDamage", "offsetDefen",
      "gold",   "hpRecover", "sk_Gun",  "sk_Gun_Up", "sk_BingD",    "sk_BingD_Up", "sk_HuiFuZZ"};
  return keys;
}

// Per-level values of the successive technology bands; none without a "|".
std::vector<float> BandValues(const std::string& attEvery100) {
  // "3|5" yields {3, 5}, so band 0 is worth 3 per level and band 1 is worth 5. A lone "3" yields
  // an empty list, which both callers take as no bonus.
  std::vector<float> values;
  if (attEvery100.find('|') == std::string::npos) return values;
  for (const std::string& piece : ListText::Split(attEvery100, '|')) values.push_back(SaveManager::ParseFloat(piece));
  return values;
}

// A band the text does not reach gives nothing: the data is short, not the level.
float BandValue(const std::vector<float>& values, int band, const std::string& attEvery100) {
  // The band must be zero or more, since a negative one would pass this test and turn into a huge
  // index. Both callers derive it from a level in a way that keeps it non-negative.
  if (band < static_cast<int>(values.size())) return values[static_cast<std::size_t>(band)];
  engine::Debug::LogError("科技数值缺少第" + std::to_string(band + 1) + "段，按0计算: " + attEvery100);
  return 0;
}

engine::TextBase* ChildText(engine::Transform* icon, const std::string& name) {
  engine::Transform* child = UIManager::GetChild(icon, name);
  return child ? child->gameObject()->GetComponent<engine::TextBase>() : nullptr;
}

// The exact value 1 stands for a doubling and shows "x2". Other values become a percentage cut to
// a whole number: 0.5 gives "+50%", 0.255 gives "+25%".
std::string UpText(float _upAtt) {
  if (_upAtt == 1.0f) return "x2";
  const float percent = _upAtt * 100.0f;
  return "+" + std::to_string(static_cast<int>(percent)) + "%";
}

}  // namespace

// ---- permanent bonuses ----

void GameManager::ResetForeverAtt(bool b_frmAwake) {
  (void)kRegistered;
  // The table is emptied before anything is added, because technology and handbook both use +=.
  // Without this a second set-up would count their bonuses twice.
  dic_foreverAtt_Float = {};
  _goldMultiplier = 0;
  FixForeverAttZero();
  if (B_NotNeedRoundBuff()) ClearAllRoundBuff();
  if (B_NeedTechAndHanbookAtt()) {
    GetUserSKillAttUp_1();
    GetHandBookAttUp_2();
  }
  // Heroes are recomputed last, once the table is complete. During awake this step is left out.
  if (!b_frmAwake) AllTankAttReset();
}

// Fills gaps only, so an existing value survives a call made after bonuses were added.
void GameManager::FixForeverAttZero() {
  for (const std::string& key : ForeverKeys())
    if (!dic_foreverAtt_Float.contains(key)) dic_foreverAtt_Float[key] = 0;
}

// XunHuan is the one mode that keeps round buffs. In other modes ResetForeverAtt clears them.
bool GameManager::B_NotNeedRoundBuff() { return !B_IsXunHuan(); }

bool GameManager::B_NeedTechAndHanbookAtt() { return !B_IsSeason(); }

// The keys of dic_TechnologyLine_Level are row indexes into the technology table, so each is
// checked against the row count before the lookup. A bad index is logged and skipped, and the rest
// are still examined. The search ends at the first row of the machine-gun type, so at most one row
// contributes.
void GameManager::GetUserSKillAttUp_1() {
  const SaveManager* s = SaveManager::me;
  if (!s || !s->dataTechnologyM || !s->dataTechnologyM->Table) return;
  const int rows = s->dataTechnologyM->Count();
  for (const auto& [line, level] : s->dic_TechnologyLine_Level) {
    if (line < 0 || line >= rows) {
      engine::Debug::LogError("科技表没有该行: " + std::to_string(line));
      continue;
    }
    const TechnologyDataClass row = (*s->dataTechnologyM)[line];
    if (row._attType != kMachineGunTechnology) continue;
    AddTechnologyAtt(row.attEvery100, level);
    break;
  }
}

// Sums the levels band by band, each at its own per-level value. With "3|5" and a level of
// LevelsPerItem + 1, the first pass adds 3 * LevelsPerItem and the second adds 5 * 1. A level
// above MaxLevel adds nothing at all instead of being capped, and a level of zero or less never
// enters the loop.
void GameManager::AddTechnologyAtt(const std::string& attEvery100, int _level) {
  if (_level > MaxLevel) return;
  const std::vector<float> values = BandValues(attEvery100);
  if (values.empty()) return;
  for (int b = 0; b < _level; b += LevelsPerItem) {
    const int e = std::min(b + LevelsPerItem, _level);
    dic_foreverAtt_Float[sk_Gun] += BandValue(values, b / LevelsPerItem, attEvery100) * static_cast<float>(e - b);
  }
}

// Handbook values are added, not assigned, so the technology share already stored under sk_Gun is
// kept.
void GameManager::GetHandBookAttUp_2() {
  if (!SaveManager::me) return;
  for (const auto& [key, value] : SaveManager::me->dic_handBookAtt_Float) dic_foreverAtt_Float[key] += value;
}

// Gives the per-level value of the band that _level lies in, not the accumulated bonus that
// AddTechnologyAtt builds. The text is taken from row 0 of the table.
float GameManager::TechnologyNowLevelAdd(int _level) {
  const SaveManager* s = SaveManager::me;
  if (_level > MaxLevel || !s || !s->dataTechnologyM || !s->dataTechnologyM->Table || s->dataTechnologyM->Count() < 1)
    return 0;
  const std::string text = (*s->dataTechnologyM)[0].attEvery100;
  const std::vector<float> values = BandValues(text);
  if (values.empty()) return 0;
  // Rounds up so that the last level of a band still belongs to it: LevelsPerItem is band 0,
  // LevelsPerItem + 1 is band 1, and 2 * LevelsPerItem is still band 1.
  const int band = _level <= LevelsPerItem ? 0 : (_level + LevelsPerItem - 1) / LevelsPerItem - 1;
  return BandValue(values, band, text);
}

// ---- round buffs ----

void GameManager::AwakGetRoundBuff() {
  SaveManager* s = SaveManager::me;
  if (!s || s->levelMode != LevelMode::XunHuan) return;
  // Saved buffs are replayed with b_frmAwake set, which applies the value and the icon but leaves
  // the saved counts alone. Otherwise each load would add the remaining rounds to themselves.
  const auto rounds = s->dic_allTankUp_reaminRound;
  for (const auto& [key, count] : rounds) {
    if (count <= 0) continue;
    const float* value = s->dic_allTankUp_RoundAtt.Find(key);
    UpAllTankAttMoreRound(key, value ? *value : 0, count, true);
  }
}

// Puts a buff into effect, records its rounds and shows its icon. For "gold" the multiplier grows
// by 1 whatever _up is; _up then serves just the record and the icon text.
void GameManager::UpAllTankAttMoreRound(const std::string& attName, float _up, int _round, bool b_frmAwake) {
  if (attName == "damage") {
    _allTankDamageUp = _up;
  } else if (attName == "offseteDefen") {
    _allTankOffsetDefenUp = _up;
  } else if (attName == "gold") {
    _beifenGoldMultiplier = _goldMultiplier;
    ++_goldMultiplier;
  }
  // A round count of -1 applies the value without recording it or touching the icon, so
  // MinusOneRoundAllTankAtt has no new count to run down.
  if (_round == -1) return;
  if (!b_frmAwake && SaveManager::me) {
    SaveManager& s = *SaveManager::me;
    if (int* left = s.dic_allTankUp_reaminRound.Find(attName)) {
      // Repeated buffs extend the time but do not stack in strength: 2 rounds left plus 3 new ones
      // make 5, with the newest _up for all of them. A negative remainder is raised to 0 first so
      // it cannot eat into the new rounds.
      if (*left < 0) *left = 0;
      *left += _round;
      s.dic_allTankUp_RoundAtt[attName] = _up;
    } else {
      s.dic_allTankUp_reaminRound[attName] = _round;
      s.dic_allTankUp_RoundAtt[attName] = _up;
    }
  }
  SetRoundBuffIcon(attName, _up);
}

void GameManager::MinusOneRoundAllTankAtt() {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  // The keys are collected beforehand because the loop below writes to the same dictionary.
  std::vector<std::string> keys;
  for (const auto& [key, count] : s->dic_allTankUp_reaminRound) keys.push_back(key);
  for (const std::string& key : keys) {
    const int r = s->dic_allTankUp_reaminRound.at(key) - 1;
    // The new count must be stored before the removal, since SetRoundBuffIcon reads it to decide
    // whether to hide the icon. A count of 2 becomes 1 and just updates the text; a count of 1
    // becomes 0 and ends the buff.
    s->dic_allTankUp_reaminRound[key] = std::max(r, 0);
    if (r <= 0)
      RemoveOneAllTankAtt(key);
    else
      RefeshRoundBuffIconRemain(key, r);
  }
}

void GameManager::RemoveOneAllTankAtt(const std::string& attName) {
  if (attName == "damage") {
    _allTankDamageUp = 0;
  } else if (attName == "offseteDefen") {
    _allTankOffsetDefenUp = 0;
  } else if (attName == "gold") {
    if (_beifenGoldMultiplier > 0) _goldMultiplier = _beifenGoldMultiplier;
  } else if (attName == "gameSpeed") {
    // A backup of zero or less is not taken, so the saved time scale cannot be set to a standstill
    // here.
    if (_beifenTimeScale > 0) _saveTimeScale = _beifenTimeScale;
  }
  // Just the value is erased. The count entry stays at 0, and a later buff of the same name adds
  // its rounds to it.
  if (SaveManager::me) SaveManager::me->dic_allTankUp_RoundAtt.erase(attName);
  SetRoundBuffIcon(attName, 0);
}

// Works on the running values and the icons. The saved counts and values are not changed, so
// AwakGetRoundBuff can restore them in XunHuan mode.
void GameManager::ClearAllRoundBuff() {
  _allTankDamageUp = 0;
  _allTankOffsetDefenUp = 0;
  for (auto& icon : roundBuffIcons)
    if (icon) icon->gameObject()->SetActive(false);
}

// The results are positions in roundBuffIcons, so the order of that list must match. "damage" has
// no line of its own and shares slot 0 with unlisted names.
int GameManager::_GetRoundBuffCildID(const std::string& attName) {
  if (attName == "offseteDefen") return 1;
  if (attName == "gameSpeed") return 2;
  if (attName == "gold") return 3;
  return 0;
}

// Visibility follows the saved remaining count, not _upAtt, so callers must update the count
// first.
void GameManager::SetRoundBuffIcon(const std::string& attName, float _upAtt) {
  const auto index = static_cast<std::size_t>(_GetRoundBuffCildID(attName));
  if (index >= roundBuffIcons.size() || !roundBuffIcons[index]) return;
  engine::Transform* icon = roundBuffIcons[index].get();
  const int* left = SaveManager::me ? SaveManager::me->dic_allTankUp_reaminRound.Find(attName) : nullptr;
  const int remain = left ? *left : 0;
  if (remain <= 0) {
    icon->gameObject()->SetActive(false);
    OFFRoundIconAni();
    return;
  }
  icon->gameObject()->SetActive(true);
  if (auto* up = ChildText(icon, "tx_up")) up->SetText(UpText(_upAtt));
  if (auto* rounds = ChildText(icon, "tx_remainRound")) rounds->SetText(std::to_string(remain));
  if (engine::Transform* parent = icon->parent())
    if (auto* animator = parent->gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

void GameManager::RefeshRoundBuffIconRemain(const std::string& attName, int _remainRound) {
  const auto index = static_cast<std::size_t>(_GetRoundBuffCildID(attName));
  if (index >= roundBuffIcons.size() || !roundBuffIcons[index]) return;
  if (auto* rounds = ChildText(roundBuffIcons[index].get(), "tx_remainRound"))
    rounds->SetText(std::to_string(_remainRound));
}

// The icons share one animator on their parent, so it is switched off only when no icon is active
// any more.
void GameManager::OFFRoundIconAni() {
  for (auto& icon : roundBuffIcons)
    if (icon && icon->gameObject()->activeSelf()) return;
  if (roundBuffIcons.empty() || !roundBuffIcons[0]) return;
  if (engine::Transform* parent = roundBuffIcons[0]->parent())
    if (auto* animator = parent->gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

// ---- round-status checks ----

void GameManager::SaveRoundTankStatus() {
  // Stays true when no hero qualifies, so an empty field counts as a round at full health.
  bool groundHpFull = true;
  for (TankAI* tank : list_CreatOverTanks)
    if (tank && tank->PlaceInGround() && !tank->b_iAmHideTank && tank->HpLess()) {
      groundHpFull = false;
      break;
    }
  CheckRoundStatusAndToADBusSet("groundHpFull", groundHpFull, 5, 5);
  CheckRoundStatusAndToADBusSet("tankDead", b_adStatus_oneTankDead, 2, 4);
  // Both event flags are cleared right after they are read, so each round is judged by its own
  // events.
  b_adStatus_oneTankDead = false;
  CheckRoundStatusAndToADBusSet("homeHpNotFull", b_adStatus_homeHitDamaged, 2, 3);
  b_adStatus_homeHitDamaged = false;
}

// Counts consecutive rounds in which a condition held. With a need of 2, the results true, false,
// true, true move the counter 1, 0, 1, 2; the last one calls SetNextType and starts again from 0.
void GameManager::CheckRoundStatusAndToADBusSet(const std::string& keyName, bool b_canAdd, int _needMaxRound,
                                                int _ADLine) {
  int& counter = dic_allTank_round[keyName];
  if (!b_canAdd) {
    counter = 0;
    return;
  }
  if (++counter < _needMaxRound) return;
  if (UI_ADBusinessman::me) UI_ADBusinessman::me->SetNextType(_ADLine);
  counter = 0;
}

// ---- BossFight result ----

std::int64_t GameManager::GetSuperBossAllPoint() {
  // One point per full 100000 damage, with a minimum of 1: 40000 gives 1, 250000 gives 2.
  _superBossAllPointSave =
      _superBossAllDamage < kSuperBossPointUnit ? 1 : _superBossAllDamage / kSuperBossPointUnit;
  return _superBossAllPointSave;
}
