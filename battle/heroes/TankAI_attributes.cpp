// Hero attribute assembly: the hero row, its weapon, the player's progress on the
// hero (level, technology, stars, soul, traits, talents) and the battle-wide
// bonuses, combined in float and truncated term by term where counts are made.
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <set>

#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/SeasonBar.h"
#include "data/MyDataClass.h"
#include "data/TalentDataClass.h"
#include "data/TraitsDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_Traits.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"
#include "ui/AudioControl.h"

namespace {

// Missing keys already reported, so that each is logged once per run.
std::set<std::string>& MissingLogged() {
  // Built on first use, so it exists whenever a read or the hook below needs it, whatever the
  // order of static initialization.
  static std::set<std::string> logged;
  return logged;
}
// The hook empties the set; after it has run, a key that is still missing is logged once more.
const bool kRegistered = engine::ProcessState::Register([] { MissingLogged().clear(); });

// Cuts toward zero: 2.9 gives 2 and -0.5 gives 0.
int Trunc(float v) { return static_cast<int>(v); }

float RoundEven(double v) { return static_cast<float>(std::nearbyint(v)); }

// A missing or unloaded table counts as 0 rows, so the range checks of the callers fail and
// nothing is read from it.
template <class Holder>
int Rows(const std::shared_ptr<Holder>& h) {
  return h && h->Table ? h->Count() : 0;
}

}  // namespace

// A missing key counts as 0 and is logged once. The map's name is part of the log key, so the same
// key missing from two maps is reported for each.
float TankAI::Read(const AttDic& dic, const char* what, const std::string& key) {
  if (const float* v = dic.Find(key)) return *v;
  const std::string id = std::string(what) + " " + key;
  if (MissingLogged().insert(id).second)
    engine::Debug::LogWarning("hero attributes: " + id + " is missing, read as 0");
  return 0;
}

float TankAI::Read(const KeyDic& dic, const char* what, int key) {
  if (auto it = dic.find(key); it != dic.end()) return it->second;
  const std::string id = std::string(what) + " " + std::to_string(key);
  if (MissingLogged().insert(id).second)
    engine::Debug::LogWarning("hero attributes: " + id + " is missing, read as 0");
  return 0;
}

// Sums the hero's traits by effect number. Opponents and heroes without a key keep an all-zero
// map, as traits are read from the player's save alone.
TankAI::KeyDic TankAI::AWGetTraitsDic() {
  UI_Traits::LoadTables();
  KeyDic dic;
  const bool opponent = myMapCube && myMapCube->iAmEbase;
  if (!opponent && chKey >= 0 && SaveManager::me) {
    const int rows = Rows(UI_Traits::TraitsData);
    for (int line : SaveManager::me->Get_ChKey_TraitsID(chKey)) {
      if (line < 0 || line >= rows) continue;
      const TraitsDataClass row = (*UI_Traits::TraitsData)[line];
      // Traits with the same effect number add up: 0.05 and 0.03 give 0.08.
      dic[row._skillD] += row._float;
    }
  }
  const int keys = Rows(UI_Traits::TraitsPassData);
  // Fills in the effects nobody gave with 0 and leaves existing sums alone, so Read does not
  // report them as missing.
  for (int k = 0; k < keys; ++k) dic.try_emplace(k, 0.0f);
  return dic;
}

// Sums the talents in the hero's slots by attribute number. The three arguments are extra levels
// for slots 0, 1 and 2, which GetSetAtt takes from the traits.
TankAI::KeyDic TankAI::AWGetTalentDic(int add0, int add1, int add2) {
  KeyDic dic;
  SaveManager* save = SaveManager::me;
  if (save && chKey >= 0) {
    const bool opponent = myMapCube && myMapCube->iAmEbase;
    const TeamDataManager* team = TeamDataManager::me;
    // An opponent's slots and levels come from the team data, the player's from the save; without
    // team data an opponent simply has no talents.
    const auto* slots = opponent ? (team ? team->dic_ChKey_TalentIDs.Find(chKey) : nullptr)
                                 : save->dic_ChKey_TalentIDs.Find(chKey);
    const auto* levels = opponent ? (team ? &team->dic_TalentLine_Level : nullptr) : &save->dic_TalentLine_Level;
    const int talentRows = Rows(save->dataTalent);
    if (slots) {
      for (const auto& [slot, line] : *slots) {
        if (line < 0) continue;
        if (line >= talentRows) {
          engine::Debug::LogWarning("hero attributes: talent line " + std::to_string(line) + " is not in the table");
          continue;
        }
        const TalentDataClass row = (*save->dataTalent)[line];
        int extra = 0;
        if (slot == 0 && add0 >= 1) extra = add0;
        if (slot == 1 && add1 >= 1) extra = add1;
        if (slot == 2 && add2 > 0) extra = add2;
        const int* own = levels ? levels->Find(line) : nullptr;
        // A talent with no stored level counts as level 1, so 2 extra levels make it 3.
        const int level = extra + (own ? *own : 1);
        const int star = save->_TalentStar(line);
        // The first two attributes count only for heroes the talent is recommended for, or when it
        // suits all; the third below works for any hero that carries it.
        bool recommended = row.b_recomAll;
        if (!recommended && UI_TalentHome::me) {
          auto it = UI_TalentHome::me->dic_talentLine_Recomlines.find(line);
          recommended = it != UI_TalentHome::me->dic_talentLine_Recomlines.end() &&
                        std::find(it->second.begin(), it->second.end(), chKey) != it->second.end();
        }
        if (recommended) {
          dic[row.attID_main] += save->_TalentStarAddAtt(line, star, true) +
                                 UI_TalentHome::GetTalentTuPoAtt(row.tupoAtts, level) +
                                 SaveManager::ParseFloat(row._att);
          if (row._att_2 != 0) dic[row.attID_2] += row._att_2;
        }
        // The level part starts at the second level: a base of 0.10 with 0.02 per level gives 0.14
        // at level 3, before the star bonus.
        if (row._att_3 != 0)
          dic[row.attID_3] += row._att_3 + row._oneLvAtt_3 * static_cast<float>(level - 1) +
                              save->_TalentStarAddAtt(line, star, false);
      }
    }
  }
  const int keys = save ? Rows(save->dataTalentPassvie) : 0;
  for (int k = 0; k < keys; ++k) dic.try_emplace(k, 0.0f);
  return dic;
}

// Relies on _weaLine, so GetSetAtt must set the line before it calls this.
TankAI::AttDic TankAI::GetWeaAtt() {
  if (!SaveManager::me) return {};
  return SaveManager::me->GetNewWeaAttDic(_weaLine, SaveManager::me->GetSoulLevel(chKey));
}

// A hero without a key has level 0; one whose level is not recorded, or whose data source is
// absent, has level 1.
int TankAI::AWGetTankLevel() {
  if (chKey < 0) return 0;
  const bool opponent = myMapCube && myMapCube->iAmEbase;
  const engine::OrderedMap<int, int>* levels = nullptr;
  if (opponent)
    levels = TeamDataManager::me ? &TeamDataManager::me->dic_ChKey_Level : nullptr;
  else if (SaveManager::me)
    levels = &SaveManager::me->dic_ChKey_Level;
  const int* level = levels ? levels->Find(chKey) : nullptr;
  return level ? *level : 1;
}

// Runs before GetSetAtt writes the talent values. Some fields here, such as _critSave_BaoLieBN,
// are not written there again, so this is what clears them between two assemblies.
void TankAI::TalentAttToZero() {
  for (float* f :
       {&_upHealDamage, &_upTriSkillPer, &_talentBuff_FenLifyPer, &_talentBuff_HouFa, &_talentBuff_CaiJue,
        &_upSkillDmgP, &_upSkillZY, &_upSkillEFPXiaoLv, &_talentBuff_ZhenDang, &_talentBuff_KeXueHGY,
        &_devBuff_KuangNu, &_talentBuff_LieShaBN, &_talentBuff_LianDaiSf, &_talentBuff_AnShaF1,
        &_talentBuff_BaoLieBenN, &_addSlowDra, &_addStunDra, &_talentBuff_CiGu, &_critSave_BaoLieBN,
        &_talentBuff_ZhongJi, &_talentBuff_PoJiaZhongJ, &_talentBuff_PoJiaF1, &_up_BurningDmg,
        &_talentBuff_JingZhunZJ, &_bossKiler_Up, &_devBuff_FenLieDPer, &_devBuff_FenLieSamllPer,
        &_devBuff_AtkThreePer, &_upFireDeEnm, &_upslowDeEnm, &_upStunDeEnm, &_talentBuff_ErCiChuFa,
        &_devBuff_Leidian, &_buff_oneEupNorDmg, &_buff_sunsha_Per5F, &_buff_sunsha_Per10F, &_devBuff_LingDZZF1,
        &_talentBuff_ShuangYZ, &_talentBuff_ChuanBoGL, &_talentBuff_ErCiShangH, &_talentBuff_ruodianBaoPo,
        &_talentBuff_YiXueProp, &_talentBuff_JuFeng, &_talentBuff_erLianZJ, &_talentBuff_LqHuiJi,
        &_talentBuff_JiFZT, &_talentBuff_HuiMZT, &_talentBuff_JingJiCK, &_talentBuff_XianFa, &_talentBuff_FuChou,
        &_talentBuff_XuRuo})
    *f = 0;
}

// The bonus belongs to the hero's camp and is used as a factor of 1 plus this value, so 0 on a
// missing entry changes nothing.
float TankAI::FrmBarLevelAtt_HP() {
  if (!gameManager) return 0;
  auto it = gameManager->dic_barAtt_LevelFloat.find(static_cast<int>(myCamp));
  if (it == gameManager->dic_barAtt_LevelFloat.end()) return 0;
  const float* v = it->second.Find("hpUp");
  return v ? *v : 0.0f;
}

// The damage counterpart of the hp bonus, with the same neutral 0 for a missing manager, camp or
// key.
float TankAI::FrmBarLevelAtt_Damage() {
  if (!gameManager) return 0;
  auto it = gameManager->dic_barAtt_LevelFloat.find(static_cast<int>(myCamp));
  if (it == gameManager->dic_barAtt_LevelFloat.end()) return 0;
  const float* v = it->second.Find("damageUp");
  return v ? *v : 0.0f;
}

// Builds all attributes from scratch, so it can be called again after any growth change. The steps
// depend on each other: traits raise talent levels, talents and bars feed hp, hp feeds damage, and
// the raw snapshot comes after the clamps. Running buffs are lost.
void TankAI::GetSetAtt() {
  SaveManager* save = SaveManager::me;
  if (!save) {
    engine::Debug::LogError("hero attributes: no player state");
    return;
  }
  // 1-3: clean hero, traits and talents.
  StopMyBuff();
  const KeyDic traits = AWGetTraitsDic();
  auto T = [&](int k) { return Read(traits, "trait", k); };
  // Traits are read before talents because effects 15 to 17 are the extra levels for the three
  // talent slots.
  const int add0 = Trunc(T(15)), add1 = Trunc(T(16)), add2 = Trunc(T(17));
  const KeyDic talents = AWGetTalentDic(add0, add1, add2);
  auto L = [&](int k) { return Read(talents, "talent", k); };
  SaveManager::dic_ChKey_TraitsAddTalentSlotID[chKey] = {add0, add1, add2};

  // 4: weapon line and kind.
  _weaLine = chKey >= 0 && chKey < Rows(save->dataTankM) ? (*save->dataTankM)[chKey].weaponLine
                                                         : receivedTankData.weaponLine;
  // Zero-initialized, so a weapon line outside the table leaves defaults rather than random
  // values.
  WeaponDataClass weaponRow{};
  if (_weaLine >= 0 && _weaLine < Rows(save->dataWeaponM)) weaponRow = (*save->dataWeaponM)[_weaLine];
  _weaTypeID = weaponRow.typeID;
  weaAtkMode = weaponRow.atkMode;

  // 5: growth maps.
  const TankDataClass& row = receivedTankData;
  // Must follow the assignment of _weaLine above, or the previous weapon's attributes would be
  // read.
  const AttDic weapon = GetWeaAtt();
  _level = AWGetTankLevel();
  const int quality = chKey >= 0 && chKey < Rows(save->dataTankM) ? save->GetTankQuality(chKey)
                                                                  : static_cast<int>(row.quality);
  const AttDic lv = save->AWGetLevelUpAtt(row, _level, quality);
  const AttDic tech = save->AWGetTechLevelUpAtt(row);
  _star = save->Get_ChKey_Star(chKey);
  const AttDic star = save->AWGetStarUpAtt(row, _star);
  const AttDic soul = save->AWGetSoulAtt(row, chKey);
  // Both branches give a temporary that the reference keeps alive to the end of the method, so
  // perm is a snapshot and is valid without a manager.
  const AttDic& perm = gameManager ? gameManager->dic_foreverAtt_Float : AttDic{};
  auto W = [&](const char* k) { return Read(weapon, "weapon", k); };
  // No permanent bonuses at all is the normal state before any is earned: read as 0 without a log.
  auto P = [&](const char* k) { return perm.empty() ? 0.0f : Read(perm, "permanent", k); };
  auto Bar = [&](const char* k, float up) { return GameManager::GetSeasonBarEquipAtt(k, barList, up); };

  // 6-8: taunt limit, bar bonus up, talent fields.
  _attackMeCount = row.atkMeCount + Trunc(L(51)) + Trunc(Bar("atkMeCount", 0)) + Trunc(T(10));
  _equipAttUp = T(11);
  TalentAttToZero();
  _upTriSkillPer = L(9);
  _talentBuff_YiXueProp = L(10);
  _talentBuff_ShuangYZ = L(11);
  _upHealDamage = L(12);
  _talentBuff_XianFa = L(13);
  _talentBuff_ChuanBoGL = L(14);
  _talentBuff_PoJiaF1 = L(15);
  _talentBuff_FenLifyPer = L(16);
  _talentBuff_JingJiCK = L(17);
  _talentBuff_LianDaiSf = L(18);
  _talentBuff_HouFa = L(19);
  _talentBuff_FuChou = L(20);
  _talentBuff_CaiJue = L(21);
  _talentBuff_ErCiShangH = L(22);
  _upSkillDmgP = L(23);
  _upSkillZY = L(24);
  _upSkillEFPXiaoLv = L(25);
  _talentBuff_ZhenDang = L(26);
  _devBuff_KuangNu = L(27);
  _talentBuff_LieShaBN = L(28);
  _addSlowDra = L(30);
  _addStunDra = L(31);
  _talentBuff_CiGu = L(33);
  _talentBuff_XuRuo = L(34);
  _talentBuff_LqHuiJi = L(35);
  _talentBuff_BaoLieBenN = L(36);
  _talentBuff_ZhongJi = L(37);
  _talentBuff_PoJiaZhongJ = L(38);
  _up_BurningDmg = L(39);
  _talentBuff_AnShaF1 = L(40);
  _talentBuff_JiFZT = L(41);
  _talentBuff_HuiMZT = L(42);
  _talentBuff_KeXueHGY = L(43);
  _talentBuff_JingZhunZJ = L(45);
  _devBuff_LingDZZF1 = L(46);
  _bossKiler_Up = L(47);
  _devBuff_FenLieDPer = L(48);
  _devBuff_AtkThreePer = L(49);
  _devBuff_Leidian = L(50);
  _upFireDeEnm = L(52);
  _upslowDeEnm = L(53);
  _upStunDeEnm = L(54);
  _talentBuff_ErCiChuFa = L(55);
  _buff_oneEupNorDmg = L(56);
  _buff_sunsha_Per5F = L(57);
  _buff_sunsha_Per10F = L(58);
  _talentBuff_JuFeng = L(59);
  _devBuff_FenLieSamllPer = L(60);
  _talentBuff_ruodianBaoPo = L(61);
  _talentBuff_KaiTangYJ = L(62);
  _talentBuff_erLianZJ = L(63);
  // Both flags follow their talent, so a washed-out talent turns them off again.
  buff_antiHalo = _talentBuff_JingJiCK > 0;
  groBuff_KuangNuTrue = _devBuff_KuangNu > 0;

  // 9: hp.
  const float H = (row.hp + W("hp") + Read(lv, "level", "hpUP") + Read(tech, "technology", "hpUP")) *
                  (1 + Read(star, "star", "hpUP") + Read(soul, "soul", "hpUP") + T(0)) *
                  (1 + L(0) + Bar("hpUP", _equipAttUp) + P("hpUP")) * (1 + FrmBarLevelAtt_HP());
  // The hero starts at full hp, and _lastTriSkillHP starts from the same value.
  _hp = _allhp = _lastTriSkillHP = H;

  // 10: damage of both kinds.
  const float dmgFactor = (1 + L(1) + P("damage") + Bar("damage", _equipAttUp)) * (1 + FrmBarLevelAtt_Damage());
  // A share of the final hp is added outside all damage factors: 1000 hp with talent 29 at 0.02
  // adds a plain 20. The hero row gives no damage of its own, unlike hp and defence.
  _damageWL = H * L(29) + (W("damageWL") + Read(lv, "level", "damageWL") + Read(tech, "technology", "damageWL")) *
                              (1 + Read(star, "star", "damageWL") + Read(soul, "soul", "damageWL") + T(1)) *
                              dmgFactor;
  _damageYS = H * L(29) + (W("damageYS") + Read(lv, "level", "damageYS") + Read(tech, "technology", "damageYS")) *
                              (1 + Read(star, "star", "damageYS") + Read(soul, "soul", "damageYS") + T(1)) *
                              dmgFactor;

  // 11: defence (technology and bars do not touch it).
  _defenWL = (row.defenWL + Read(lv, "level", "defenWLUP") + W("defenWL")) *
             (1 + Read(star, "star", "defenWLUP") + Read(soul, "soul", "defenWLUP") + T(2)) * (1 + L(2) + P("defen"));
  _defenYS = (row.defenYS + Read(lv, "level", "defenYSUP") + W("defenYS")) *
             (1 + Read(star, "star", "defenYSUP") + Read(soul, "soul", "defenYSUP") + T(2)) * (1 + L(2) + P("defen"));

  // 12-20.
  _upRatetimeP_Get = L(3) + W("ratetimeP") + P("rateTimeP") + T(3) + Bar("rateTimeP", _equipAttUp);
  _offsetDefen = P("offsetDefen");
  // Adds to the talent value written above. Since that is an assignment, a second call of this
  // method does not pile the bonuses up.
  _upSkillDmgP = _upSkillDmgP + Bar("skillDamageUp", _equipAttUp) + P("skillDamage") + T(8);
  _dianCi_Conver = W("dianciConver");
  _dianCi_AddTo = W("dianciAddTo");
  _dianCi_Up = W("dianciUp");
  _dianCi_penetP = W("dianciPenet");
  _reNeng_Conver = W("renengConver");
  _reNeng_AddTo = W("renengAddTo");
  _reNeng_Up = W("renengUp");
  _reNeng_penetP = W("renengPenet");
  _ratetime = W("ratetime");
  _crit = 0;
  _dodge = L(32) + row._dodge + W("dodgeP") + T(9);
  _attackMeCountSave = static_cast<float>(_attackMeCount);
  // The base of 1.5 and the growth part stay separate; with 0.3 from growth the snapshot shows
  // 1.8.
  _critDamageP = 1.5f;
  _crit_Get = L(5) + W("critP") + T(5) + P("crit");
  _critDamageP_Get = L(6) + W("critDamageP") + T(6) + P("critDamageP");
  _penetWLP = W("penetWLP");
  _penetYSP = W("penetYSP");
  _block = L(7) + row._block + W("blockP") + T(7);
  // Range bonuses add up before they multiply: 5 with a total of 0.2 gives 6. The range sphere
  // gets the same radius, so detection and attack range agree.
  _radiusSave = W("range") * (1 + L(4) + W("rangeP") + T(4));
  if (auto* sphere = RangeSphere()) sphere->radius = _radiusSave;
  // Every hero recovers at least 2% of full hp as a base: 1000 hp with 0.01 from talents gives 30.
  _hpRecover = _allhp * (L(8) + 0.02f + P("hpRecover"));

  // 21: buff modifiers go with the buffs stopped above.
  use_shieldAll_Value = 0;
  _upSkillEFP = 0;
  wuDi = false;
  _damageWLAdd = _damageYSAdd = 0;
  _upDefenWLP = _upDefenYSP = 0;
  _upRatetimeP = _upDamageP = _upBlockP = 0;

  // 22: trait fields.
  _buff_deBuffUp = T(12);
  buff_Bullet_SpeedUp = T(13);
  _fashiKlier_addDmg = T(14);
  _traitsBuff_rateUp = T(18);
  _traitsBuff_RangeUp = T(19);
  _traitsBuff_Heal = T(20);
  _buff_slientEny = T(21);
  _buff_debuffDodge = T(22);
  _buff_addBuffDuration = T(23);
  // Replaces the earlier talent value with talent plus trait, so talent 25 is not counted twice.
  _upSkillEFPXiaoLv = L(25) + T(24);
  _buff_downHeal = T(25);
  _buff_breakBlock = _buff_breakBlock_AddInt + Trunc(T(26));

  // 23: clamps. A hero of no hp at all would be born dead and divide 0 by 0.
  if (_damageWL < 0) _damageWL = 0;
  if (_damageYS < 0) _damageYS = 0;
  if (_allhp <= 0) _hp = _allhp = 1;

  // 24-27.
  weaTarget = weaponRow.target;
  targetLong = weaponRow.target == Target::longDisEnemy;
  _onceAtkCount = _weaTypeID == 7 ? 9 : 1;
  // Taken after the clamps and before any battle buff, so the snapshot holds the hero's own
  // values.
  SaveRawAttData();
  _zhuDamage = AWGetWeaponZhuDamage();
  // The first attack comes early: with an interval of 2 the timer starts at 1.9, and only 0.1 is
  // left to run.
  _timer = 0.95f * _ratetime;
}

// The higher of the two damage kinds counts as the main one. The negated test also catches a value
// that is not a number, which a plain comparison with 0 would let through.
float TankAI::AWGetWeaponZhuDamage() {
  const float zhu = std::max(_damageWL, _damageYS);
  if (!(zhu > 0)) engine::Debug::LogWarning("ID:" + std::to_string(chKey) + "角色主属性伤害为0，请检查表格");
  return zhu;
}

void TankAI::SaveRawAttData() {
  // Built as a new map and moved in at the end, so no key from an earlier snapshot lingers.
  AttDic raw;
  raw["_hp"] = _hp;
  raw["_damageWL"] = RoundEven(_damageWL);
  raw["_damageYS"] = RoundEven(_damageYS);
  raw["_defenWL"] = RoundEven(_defenWL);
  raw["_defenYS"] = RoundEven(_defenYS);
  // Limited to 0 to 100, then kept to three decimals: 1.23456 becomes 1.235. Doubles are used for
  // this so that the scaling by 1000 loses little.
  const double rate = std::clamp(static_cast<double>(GameManager::GetRateTime(*this)), 0.0, 100.0);
  raw["_ratetime"] = static_cast<float>(std::nearbyint(rate * 1000.0) / 1000.0);
  raw["_range"] = _radiusSave;
  raw["_dodge"] = _dodge;
  raw["_hitRate"] = _hitRate;
  raw["_attackMeCount"] = _attackMeCountSave;
  raw["_crit"] = _crit + _crit_Get;
  raw["_critDamageP"] = _critDamageP_Get + _critDamageP;
  raw["penetWLP"] = _penetWLP;
  raw["penetYSP"] = _penetYSP;
  raw["_block"] = _block;
  raw["_upSkillDmg"] = _upSkillDmgP;
  raw["_upSkillZY"] = _upSkillZY;
  // _upSkillEFP is 0 when GetSetAtt gets here, so the snapshot shows the growth part alone.
  raw["_upSkillEFP"] = _upSkillEFPXiaoLv + _upSkillEFP;
  dicSaveRaw_attName_att = std::move(raw);
}

void TankAI::AwakeTraitsSkill() {
  // The effect and the buff share the same length, 23, so the glow ends with the bonus; change
  // both together.
  if (_traitsBuff_rateUp > 0) {
    CreatEffect("Effect/EF_buff_speedStream", 23, transform()->position());
    Call_Buff_UpAtkSpeed(_traitsBuff_rateUp, 23, "_traitsBuff_rateUp");
  }
  if (_traitsBuff_RangeUp > 0) {
    CreatEffect("Effect/EF_buff_ChongNQ", 23, transform()->position());
    Call_Buff_UpRange(_traitsBuff_RangeUp, 23, "_traitsBuff_RangeUp");
  }
  // The trait is a share of full hp: 0.1 of 1000 heals 100. Heroes on the table are left out.
  if (_traitsBuff_Heal > 0 && myPlace != Place::Table) SetHeal(AllHp() * _traitsBuff_Heal);
}

void TankAI::CallBarLevelUpEffect() {
  // Manager and audio are checked separately, so the sound still plays when there is no manager to
  // show the effect.
  if (gameManager) gameManager->InstantiateEffect("Effect/EF_buff_tiSheng", 4, transform()->position(), nullptr);
  if (AudioControl::me) AudioControl::me->GoGUIAudio("jibanAwake");
}
