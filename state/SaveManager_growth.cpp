/*
 * Turns a hero's saved level, technology, star and soul progress into attribute bonuses, and
 * answers smaller questions about hero and talent progress. The AWGet methods look up the progress
 * value, hand it with the hero row's growth texts to the shared growth rules, and return an AttDic
 * keyed by attribute name. Damage is routed by PutDamage according to the hero's main kind. The
 * level, star and soul bonuses are zero in Season mode, while technology has no such check.
 * Getters over the saved dictionaries return a fixed default when the hero or talent has no entry.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "data/ListText.h"
#include "data/TalentBookRules.h"
#include "state/SaveManager.h"

#include "data/HeroStar.h"

namespace {
constexpr int kTechBandSize = 300;
constexpr int kTechValuesNeeded = 10;
constexpr int kLevelCapRow = 11;
constexpr int kFullStarAbove = 8;
// Also the star value that the kept-collecting mark 999 is read as, and the ceiling for passive
// skill stars.
constexpr int kFullStarTopValue = 9;
constexpr int kKeptCollectingStar = 999;

// The numbers of a growth text; a part that is not a number counts as 0.
std::vector<double> Values(const std::string& text) {
  // The result has one number per part, so an unreadable part keeps its place and later indexes do
  // not shift.
  std::vector<double> out;
  for (const std::string& part : ListText::Split(text, '|')) out.push_back(ListText::ParseDouble(part).value_or(0));
  return out;
}

// Damage goes to the hero's main damage kind.
void PutDamage(SaveManager::AttDic& att, ZhuDamage zhu, float value) {
  // YuanSu fills only damageYS and WuLi only damageWL. A hero of any other kind gets the full
  // value in both. Both keys are written each time, so no old value survives in att.
  att["damageWL"] = zhu == ZhuDamage::YuanSu ? 0.0f : value;
  att["damageYS"] = zhu == ZhuDamage::WuLi ? 0.0f : value;
}
}  // namespace

// Holds the five keys that the level, star and soul bonuses write, all at zero, so callers can
// read the same keys in either case.
SaveManager::AttDic SaveManager::NULLDic() {
  return AttDic{{"defenWLUP", 0.0f}, {"defenYSUP", 0.0f}, {"hpUP", 0.0f}, {"damageWL", 0.0f}, {"damageYS", 0.0f}};
}

// ---------------------------------------------------------------- level

SaveManager::AttDic SaveManager::AWGetLevelUpAtt(const TankDataClass& data, int _level, int) {
  if (levelMode == LevelMode::Season) return NULLDic();
  int level = _level;
  // Without the loaded table there is no cap to compare with, and the given level is used as it
  // stands.
  if (dataMyM && dataMyM->Table) {
    const int cap = static_cast<int>(Loaded(dataMyM, "dataMyM")[kLevelCapRow]._count);
    // A level above the cap counts as level 1; it is not lowered to the cap. With a cap of 80,
    // level 80 stays 80 and level 81 becomes 1.
    if (level > cap) level = 1;
  }
  AttDic att;
  att["defenWLUP"] = GetRoleLevelUpFloat(level, data.growing_defenWL_Q4);
  att["defenYSUP"] = GetRoleLevelUpFloat(level, data.growing_defenYS_Q4);
  att["hpUP"] = GetRoleLevelUpFloat(level, data.growing_Hp_Q4);
  PutDamage(att, data.zhu, GetRoleLevelUpFloat(level, data.growing_Dmg_Q4));
  return att;
}

// The growth rules live once, with the hero row (data/TankDataClass).
float SaveManager::GetRoleLevelUpFloat(int level, const std::string& growing) {
  return LevelGrowthGain(growing, level);
}

// ---------------------------------------------------------------- technology

SaveManager::AttDic SaveManager::AWGetTechLevelUpAtt(const TankDataClass& data) {
  const int* hpLevel = dic_TechnologyLine_Level.Find(1);
  const int* dmgLevel = dic_TechnologyLine_Level.Find(2);
  AttDic att;
  att["hpUP"] = GetRoleTechLevelUpFloat(hpLevel ? *hpLevel : 0, data.growing_Hp_Tech);
  PutDamage(att, data.zhu, GetRoleTechLevelUpFloat(dmgLevel ? *dmgLevel : 0, data.growing_Dmg_Tech));
  return att;
}

float SaveManager::GetRoleTechLevelUpFloat(int level, const std::string& growing) {
  return TechGrowthGain(growing, level);
}

// Gives the single value of the band the level falls in, not a total. Each band spans 300 levels:
// level 299 reads value 0, level 650 reads value 2 (650 / 300), and a negative level reads value
// 0.
float SaveManager::GetTechLevelUpNowOneAtt(int _level, const std::string& growing) {
  const std::vector<double> v = growing.empty() ? std::vector<double>{} : Values(growing);
  // More than ten values are accepted, and the last band then moves up with the list length. Fewer
  // are logged and give no bonus.
  if (static_cast<int>(v.size()) < kTechValuesNeeded) {
    engine::Debug::LogError("该角色的成长幅度未填写10个值");
    return 0;
  }
  // Past the last band the last value goes on.
  const int index = std::clamp(std::max(_level, 0) / kTechBandSize, 0, static_cast<int>(v.size()) - 1);
  return static_cast<float>(v[index]);
}

// ---------------------------------------------------------------- star and soul

SaveManager::AttDic SaveManager::AWGetStarUpAtt(const TankDataClass& data, int _star) {
  if (levelMode == LevelMode::Season) return NULLDic();
  int star = _star;
  // 999 is tested before the general check for 10 and above, which would otherwise turn it into
  // star 1. So 9 and 999 both read star 9, while 10 reads star 1.
  if (star == kKeptCollectingStar)
    star = kFullStarTopValue;
  else if (star >= 10)
    star = 1;
  AttDic att;
  att["defenWLUP"] = GetRoleStarUpFloat(star, data.starUp_defenWL);
  att["defenYSUP"] = GetRoleStarUpFloat(star, data.starUp_defenYS);
  att["hpUP"] = GetRoleStarUpFloat(star, data.starUp_Hp);
  PutDamage(att, data.zhu, GetRoleStarUpFloat(star, data.starUp_Dmg));
  return att;
}

float SaveManager::GetRoleStarUpFloat(int _star, const std::string& growing) { return StarUpValue(growing, _star); }

SaveManager::AttDic SaveManager::AWGetSoulAtt(const TankDataClass& data, int _chKey) {
  int s = GetSoulLevel(_chKey);
  // The level is tested before the cap is applied, so a hero without soul gets zeros and the
  // growth texts are never read for level 0.
  if (s <= 0 || levelMode == LevelMode::Season) return NULLDic();
  // Here a level above the maximum is lowered to it, unlike the level and star bonuses, which fall
  // back to 1.
  s = std::min(s, _maxSublimeLevel);
  AttDic att;
  // Soul levels are read by the same rule as stars, only from the soulLvUp texts.
  att["defenWLUP"] = GetRoleStarUpFloat(s, data.soulLvUp_defenWL);
  att["defenYSUP"] = GetRoleStarUpFloat(s, data.soulLvUp_defenYS);
  att["hpUP"] = GetRoleStarUpFloat(s, data.soulLvUp_Hp);
  PutDamage(att, data.zhu, GetRoleStarUpFloat(s, data.soulLvUp_Dmg));
  return att;
}

int SaveManager::GetSoulLevel(int _chKey) {
  const int* s = dic_ChKey_SoulLevel.Find(_chKey);
  return s ? *s : 0;
}

// ---------------------------------------------------------------- quality, level, star

int SaveManager::GetTankQuality(int _tankLine) {
  const int q = static_cast<int>(Loaded(dataTankM, "dataTankM")[_tankLine].quality);
  // Any soul level above 0 makes a hero whose quality value is below Q4 read as Q3. Q4 and above
  // are returned unchanged.
  if (q < static_cast<int>(Quality::Q4) && GetSoulLevel(_tankLine) > 0) return static_cast<int>(Quality::Q3);
  return q;
}

// The quality as the table has it, with no regard to soul level. The duplicate rules below use
// this one, so gaining soul does not change their amounts.
int SaveManager::Get_ChKey_Quality(int chKey) {
  return static_cast<int>(Loaded(dataTankM, "dataTankM")[chKey].quality);
}

int SaveManager::Get_ChKey_Level(int chKey) {
  // A hero without an entry counts as level 1, and likewise as star 1 below, but as having 0 star
  // chips.
  const int* v = dic_ChKey_Level.Find(chKey);
  return v ? *v : 1;
}

int SaveManager::Get_ChKey_Star(int chKey) {
  const int* v = dic_ChKey_Star.Find(chKey);
  return v ? *v : 1;
}

int SaveManager::Get_ChKey_StarChips(int chKey) {
  const int* v = dic_ChKey_StarChips.Find(chKey);
  return v ? *v : 0;
}

// Returns a copy, so changing the list does not change the save; Add_ChKey_TraitsID does that.
std::vector<int> SaveManager::Get_ChKey_TraitsID(int chKey) {
  const auto* v = dic_ChKey_TraitsID.Find(chKey);
  return v ? *v : std::vector<int>{};
}

void SaveManager::Add_ChKey_TraitsID(int chKey, int _dataLine) {
  std::vector<int>& traits = dic_ChKey_TraitsID[chKey];
  // Adding a trait the hero already has leaves the list as it is, so repeated calls are harmless
  // and the order of first adding is kept.
  if (std::find(traits.begin(), traits.end(), _dataLine) == traits.end()) traits.push_back(_dataLine);
}

// ---------------------------------------------------------------- duplicates

bool SaveManager::B_FullStar(int _tankLine) { return Get_ChKey_Star(_tankLine) > kFullStarAbove; }

// Same as a soul level of at least _maxSublimeLevel.
bool SaveManager::B_FullSoul(int _tankLine) { return GetSoulLevel(_tankLine) > _maxSublimeLevel - 1; }

int SaveManager::GetFullStarItem(int _tankLine) {
  switch (Get_ChKey_Quality(_tankLine)) {
    case 1: return 2000;
    case 2: return 5000;
    case 3: return 10000;
    case 4: return 15000;
    default: return 500;
  }
}

int SaveManager::SoulSublimeNeed(int _tankLine) { return HeroStar::SoulSublimeNeed(Get_ChKey_Quality(_tankLine)); }

void SaveManager::AddSoul(int _tankLine, int _add) { dic_ChKey_SoulChips[_tankLine] += _add; }

int SaveManager::RemainSoul(int _tankLine) {
  const int* v = dic_ChKey_SoulChips.Find(_tankLine);
  return v ? *v : 0;
}

// ---------------------------------------------------------------- passive skills

SaveManager::AttDic SaveManager::FromeStarSkillUp(const PassiveSkillDataClass& DataPassv, int _star, float _float,
                                                  int _int) {
  // A skill that does not grow with stars keeps both numbers; the integer only changes type, since
  // AttDic holds floats.
  if (!DataPassv.levelAdd) return AttDic{{"_float", _float}, {"_int", static_cast<float>(_int)}};
  const int s = std::min(_star, kFullStarTopValue);
  double a = 0;
  // Tested from the highest threshold down, so star 7 takes the 6 branch and gets 0.5.
  if (s >= 9)
    a = 1.0;
  else if (s >= 6)
    a = 0.5;
  else if (s >= 3)
    a = 0.2;
  // A negative effect shrinks with the bonus, down to 0.3 of its size, and
  // stays negative.
  const double f = _float >= 0 ? (1 + a) * _float : std::max(1 - a, 0.3) * _float;
  // The fraction is cut toward zero: 5 at star 6 gives 7.5 and so 7. For the float above, star 6
  // turns 10 into 15 and -10 into -5, and star 9 turns -10 into -3.
  const int i = static_cast<int>(std::trunc((1 + a) * _int));
  return AttDic{{"_float", static_cast<float>(f)}, {"_int", static_cast<float>(i)}};
}

// ---------------------------------------------------------------- talent stars

int SaveManager::_ChipToTalentStar(int _haveChip, int _quality) { return TalentStarFromCopies(_haveChip, _quality); }

int SaveManager::_TalentStar(int _talentLine) {
  const int* chips = dic_TalentLine_Chip.Find(_talentLine);
  // A talent never collected is star 1, and the talent table is not needed to say so.
  if (!chips) return 1;
  return _ChipToTalentStar(*chips, static_cast<int>(Loaded(dataTalent, "dataTalent")[_talentLine].quality));
}

int SaveManager::_HaveTalentChip(int _talentLine) {
  const int* v = dic_TalentLine_Chip.Find(_talentLine);
  return v ? *v : 0;
}

int SaveManager::_TalentStarNeedChip(int _star, int _quality) { return TalentStarNeedCopies(_star, _quality); }

float SaveManager::_TalentStarAddAtt(int _talentLine, int _star, bool b_main) {
  const TalentDataClass row = Loaded(dataTalent, "dataTalent")[_talentLine];
  // b_main selects between two star texts of the same talent row; the star rule applied to them is
  // the same.
  return TalentStarValue(b_main ? row.starAddAtts : row.starAddAtts_3, _star);
}

void SaveManager::AddMiusTalentEXPToLocal(int _count, bool add, bool) {
  constexpr int kTalentExp = 7;
  if (add)
    SetItemToLocalNoTip(kTalentExp, _count, true, false);
  else
    SetItemToLocal(kTalentExp, _count, false, false);
}

// ---------------------------------------------------------------- transfer, group skills, classes

std::optional<std::vector<std::string>> SaveManager::GetTansferList(int chKey, const std::string& tansfer) {
  // A local copy that must outlive column, which points into it.
  const TankDataClass row = Loaded(dataTankM, "dataTankM")[chKey];
  const std::string* column = nullptr;
  if (tansfer == "At1") column = &row.At1;
  else if (tansfer == "At2") column = &row.At2;
  else if (tansfer == "At3") column = &row.At3;
  else if (tansfer == "Bt1") column = &row.Bt1;
  else if (tansfer == "Bt2") column = &row.Bt2;
  else if (tansfer == "Bt3") column = &row.Bt3;
  // An unknown transfer ID, an empty cell and "0" all mean there is no such transfer, and none of
  // them is logged as an error.
  if (!column || column->empty() || *column == "0") return std::nullopt;
  std::vector<std::string> parts = ListText::Split(*column, '|');
  if (parts.size() != 3) {
    engine::Debug::LogError("该角色的dataTank表中转职数据填写错误，必须填写3个，目前少了或多了  chKey：" +
                            std::to_string(chKey) + "，转职ID：" + tansfer);
    return std::nullopt;
  }
  return parts;
}

// Tells whether a hero of this camp and job belongs to the target group. The named groups are
// settled in the switch; the remaining values encode camp and job by number.
bool SaveManager::GroTargetFactor(GroTarget target, Camp camp, Job job) {
  const int t = static_cast<int>(target);
  const bool melee = job == Job::zhanDun || job == Job::zhanJian;
  const bool a = camp == Camp::A;
  const bool b = camp == Camp::B;
  switch (target) {
    case GroTarget::All: return true;
    case GroTarget::AllEnemy: return false;
    case GroTarget::All_A: return a;
    case GroTarget::All_B: return b;
    case GroTarget::A_yuancheng: return !melee && a;
    case GroTarget::B_yuancheng: return !melee && b;
    case GroTarget::All_yuancheng: return !melee;
    case GroTarget::A_jinzhan: return melee && a;
    case GroTarget::B_jinzhan: return melee && b;
    case GroTarget::All_jinzhan: return melee;
    default: break;
  }
  // Values 10 to 17 are camp A and 18 to 25 camp B, with the job number as the offset. Value 12
  // matches job 2 of camp A, and 20 matches job 2 of camp B. Reordering Job or GroTarget would
  // break this.
  if (t >= 10 && t <= 17) return a && static_cast<int>(job) == t - 10;
  if (t >= 18 && t <= 25) return b && static_cast<int>(job) == t - 18;
  return false;
}

void SaveManager::GetJobList() {
  jobList = std::vector<Job>{Job::zhanDun, Job::zhanJian, Job::sheJu,  Job::sheQiang,
                             Job::teBing,  Job::teHuo,    Job::zhiBu, Job::zhiYi};
}
