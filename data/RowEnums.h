#pragma once
#include <cstdint>

#include "data/DataTable.h"

// Enumerations of the table rows. Values are stored as 32-bit numbers in the
// table assets; the value names are part of the data format.

// Rarity of heroes and talents.
#define QUALITY_VALUES(X) \
  X(Q0, 0) \
  X(Q1, 1) \
  X(Q2, 2) \
  X(Q3, 3) \
  X(Q4, 4)
VARO_ENUM(Quality, QUALITY_VALUES)
#undef QUALITY_VALUES

// Hero class; zhiYi and zhiBu are the supports.
#define JOB_VALUES(X) \
  X(zhanDun, 0) \
  X(zhanJian, 1) \
  X(sheQiang, 2) \
  X(sheJu, 3) \
  X(teHuo, 4) \
  X(teBing, 5) \
  X(zhiYi, 6) \
  X(zhiBu, 7)
VARO_ENUM(Job, JOB_VALUES)
#undef JOB_VALUES

// Camp colour.
#define CAMP_VALUES(X) \
  X(A, 0) \
  X(B, 1) \
  X(C, 2) \
  X(D, 3)
VARO_ENUM(Camp, CAMP_VALUES)
#undef CAMP_VALUES

// Cells a hero may stand on.
#define PLACE_VALUES(X) \
  X(Table, 0) \
  X(Ground, 1) \
  X(All, 2)
VARO_ENUM(Place, PLACE_VALUES)
#undef PLACE_VALUES

// Damage kind: WuLi physical (WL), YuanSu elemental (YS).
#define ZHUDAMAGE_VALUES(X) \
  X(WuLi, 0) \
  X(YuanSu, 1) \
  X(All, 2)
VARO_ENUM(ZhuDamage, ZHUDAMAGE_VALUES)
#undef ZHUDAMAGE_VALUES

// Target choice of heroes, weapons, enemies and skills.
#define TARGET_VALUES(X) \
  X(firstEnemy, 0) \
  X(longDisEnemy, 1) \
  X(nearDisEnemy, 2) \
  X(me, 3) \
  X(partnerMinHp, 4) \
  X(weaponTarget, 5) \
  X(partnerAllGround, 6) \
  X(randomOneEnemy, 7) \
  X(longDisInBattleEnemy, 8) \
  X(allEnemys, 9)
VARO_ENUM(Target, TARGET_VALUES)
#undef TARGET_VALUES

// How an attack gathers its targets.
#define ATTACKMODE_VALUES(X) \
  X(one, 0) \
  X(myRange, 1) \
  X(targetRange, 2) \
  X(inLine, 3) \
  X(sectorRange, 4) \
  X(allPartner, 5) \
  X(weaponMode, 6) \
  X(pingPong, 7) \
  X(allEnemys, 8)
VARO_ENUM(AttackMode, ATTACKMODE_VALUES)
#undef ATTACKMODE_VALUES

// Role shown with a hero.
#define DINGWEI_VALUES(X) \
  X(Damage, 0) \
  X(Defen, 1) \
  X(Heal, 2) \
  X(Contorl, 3) \
  X(ALL, 4) \
  X(Summon, 5)
VARO_ENUM(DingWei, DINGWEI_VALUES)
#undef DINGWEI_VALUES

// Attribute a weapon entry raises; skill marks a skill entry.
#define WEAPONENTRY_VALUES(X) \
  X(damageWL, 0) \
  X(damageYS, 1) \
  X(rangeP, 2) \
  X(ratetimeP, 3) \
  X(hp, 4) \
  X(defenWL, 5) \
  X(defenYS, 6) \
  X(critP, 7) \
  X(critDamageP, 8) \
  X(blockP, 9) \
  X(dodgeP, 10) \
  X(hitRateP, 11) \
  X(penetWLP, 12) \
  X(penetYSP, 13) \
  X(dianciConver, 14) \
  X(dianciAddTo, 15) \
  X(dianciUp, 16) \
  X(dianciPenet, 17) \
  X(renengConver, 18) \
  X(renengAddTo, 19) \
  X(renengUp, 20) \
  X(renengPenet, 21) \
  X(skill, 22)
VARO_ENUM(WeaponEntry, WEAPONENTRY_VALUES)
#undef WEAPONENTRY_VALUES

// Movement class of an enemy.
#define RUNMODE_VALUES(X) \
  X(Ground, 0) \
  X(Fly, 1) \
  X(LongGround, 2)
VARO_ENUM(RunMode, RUNMODE_VALUES)
#undef RUNMODE_VALUES

// Box enemies are left out of the idle-loop display waves.
#define ENEMYTYPE_VALUES(X) \
  X(Normal, 0) \
  X(BoxEnemy, 1) \
  X(BoxEnemyOnce, 2)
VARO_ENUM(EnemyType, ENEMYTYPE_VALUES)
#undef ENEMYTYPE_VALUES

// When a skill trigger fires.
#define TRIGGERIS_VALUES(X) \
  X(attacking, 0) \
  X(heroHp_1P, 1) \
  X(attackingAlwaysBuff, 2) \
  X(atkEvery, 3) \
  X(timeEvery, 4) \
  X(always, 5) \
  X(attackingAlwaysAtk, 6) \
  X(myHP_EveryDownPer, 7) \
  X(tablePartnerHPIsMin, 8)
VARO_ENUM(TriggerIs, TRIGGERIS_VALUES)
#undef TRIGGERIS_VALUES

// Whom a group bonus reaches (A and B are camps; jinzhan melee, yuancheng ranged).
#define GROTARGET_VALUES(X) \
  X(All, 0) \
  X(AllEnemy, 1) \
  X(All_A, 2) \
  X(All_B, 3) \
  X(A_yuancheng, 4) \
  X(B_yuancheng, 5) \
  X(All_yuancheng, 6) \
  X(A_jinzhan, 7) \
  X(B_jinzhan, 8) \
  X(All_jinzhan, 9) \
  X(A_zhanDun, 10) \
  X(A_zhanJian, 11) \
  X(A_sheQiang, 12) \
  X(A_sheJu, 13) \
  X(A_teHuo, 14) \
  X(A_teBing, 15) \
  X(A_zhiYi, 16) \
  X(A_zhiBu, 17) \
  X(B_zhanDun, 18) \
  X(B_zhanJian, 19) \
  X(B_sheQiang, 20) \
  X(B_sheJu, 21) \
  X(B_teHuo, 22) \
  X(B_teBing, 23) \
  X(B_zhiYi, 24) \
  X(B_zhiBu, 25)
VARO_ENUM(GroTarget, GROTARGET_VALUES)
#undef GROTARGET_VALUES

// How a value is shown: percentage, whole number or plain number.
#define DESTYPE_VALUES(X) \
  X(isPer, 0) \
  X(isInt, 1) \
  X(isNotPer, 2)
VARO_ENUM(DesType, DESTYPE_VALUES)
#undef DESTYPE_VALUES

// Kind of a technology node.
#define TECHNOLOGYTYPE_VALUES(X) \
  X(_per, 0) \
  X(_int, 1) \
  X(_time, 2)
VARO_ENUM(TechnologyType, TECHNOLOGYTYPE_VALUES)
#undef TECHNOLOGYTYPE_VALUES

// Item kind.
#define ITEMTYPE_VALUES(X) \
  X(exp, 0) \
  X(gold, 1) \
  X(gemChip, 2) \
  X(weaponChip, 3) \
  X(bprint, 4) \
  X(bprintHigh, 5) \
  X(other, 6) \
  X(randomBox, 7) \
  X(moreBox, 8) \
  X(timeBox, 9) \
  X(timeOverBox, 10) \
  X(weaponDog, 11) \
  X(bossItem, 12)
VARO_ENUM(ItemType, ITEMTYPE_VALUES)
#undef ITEMTYPE_VALUES

// Rarity of items and store slots.
#define ITEMQUALITY_VALUES(X) \
  X(Q1_Wh, 0) \
  X(Q2_Gr, 1) \
  X(Q3_Bl, 2) \
  X(Q4_Va, 3) \
  X(Q5_Or, 4) \
  X(Q6_Red, 5)
VARO_ENUM(ItemQuality, ITEMQUALITY_VALUES)
#undef ITEMQUALITY_VALUES

// What a store slot grants.
#define STOREITEMTYPE_VALUES(X) \
  X(item, 0) \
  X(weapon, 1) \
  X(talent, 2)
VARO_ENUM(StoreItemType, STOREITEMTYPE_VALUES)
#undef STOREITEMTYPE_VALUES

// Kind of gift pack.
#define GFITPACKTYPE_VALUES(X) \
  X(no, 0) \
  X(foreverPack, 1) \
  X(dayPack, 2) \
  X(weekPack, 3) \
  X(offer136Pack, 4) \
  X(monthPack, 5) \
  X(firstPayPack, 6) \
  X(linkagePack, 7) \
  X(chapterPack, 8)
VARO_ENUM(GfitPackType, GFITPACKTYPE_VALUES)
#undef GFITPACKTYPE_VALUES

// What a task counts.
#define TASKTYPE_VALUES(X) \
  X(assignLevelOver, 0) \
  X(typeLevelOver, 1) \
  X(roleToTeam, 2) \
  X(teamHaveRole, 3) \
  X(roleLevelTo, 4) \
  X(weaponLevelTo, 5) \
  X(userLevelTo, 6) \
  X(techLevelTo, 7) \
  X(setTalent, 8) \
  X(setGenius, 9) \
  X(setTech, 10) \
  X(buildWeapon, 11) \
  X(buildDevice, 12) \
  X(buildRune, 13) \
  X(buyRole, 14) \
  X(buyWeapon, 15) \
  X(buyItem, 16) \
  X(buyTalentNorBox, 17) \
  X(buyTalentGodBox, 18) \
  X(runeUpLevelCount, 19) \
  X(weaponJingLianCount, 20) \
  X(roleUpLevelCount, 21) \
  X(weaponUpLevelCount, 22) \
  X(deviceUpLevelCount, 23) \
  X(talentUpLevelCount, 24) \
  X(weaponToTeam, 25) \
  X(setRuneToTeam, 26) \
  X(setDeviceToTeam, 27) \
  X(changeTalent, 28) \
  X(tansferRole, 29) \
  X(saleBossItem, 30) \
  X(weaponFuMoCount, 31) \
  X(ADCount, 32)
VARO_ENUM(TaskType, TASKTYPE_VALUES)
#undef TASKTYPE_VALUES

// When a hero chat line may be said.
#define ROLECHATTRIGGER_VALUES(X) \
  X(WaveStart, 0) \
  X(WaveOver, 1) \
  X(HPMin, 2) \
  X(AtkStart, 3) \
  X(SkillStart, 4) \
  X(InBattle, 5)
VARO_ENUM(RoleChatTrigger, ROLECHATTRIGGER_VALUES)
#undef ROLECHATTRIGGER_VALUES

// Kind of a choice detail.
#define CHOICETYPE_VALUES(X) \
  X(ch, 0) \
  X(people, 1) \
  X(gold, 2)
VARO_ENUM(ChoiceType, CHOICETYPE_VALUES)
#undef CHOICETYPE_VALUES

// Shapes a choice opens.
#define SHAPEOPEN_VALUES(X) \
  X(Ba_Jin, 0) \
  X(Min_Ping, 1) \
  X(Ba_Ping, 2) \
  X(Ba_Min, 3) \
  X(Jin_Ping, 4) \
  X(Jin_Min, 5) \
  X(All, 6)
VARO_ENUM(ShapeOpen, SHAPEOPEN_VALUES)
#undef SHAPEOPEN_VALUES
