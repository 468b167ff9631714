/*
 * Declares the enemy record once as a field list, from which the row macro makes the struct, its
 * field visitor, its table and its holder. Small helpers then read meaning out of raw fields: the
 * drop text becomes pairs, and one slow-defence number answers both immunity questions.
 */
#pragma once
#include <string>
#include <vector>

#include "data/DataTable.h"
#include "data/RowEnums.h"

// Enemy row; its row index is the enemy line.
#define EnemyDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, prefab, "") \
  X(std::string, tip, "") \
  X(::ZhuDamage, zhuDamage, ::ZhuDamage::WuLi) \
  X(::RunMode, runMode, ::RunMode::Ground) \
  X(::Target, atkTarget, ::Target::firstEnemy) \
  X(::AttackMode, atkMode, ::AttackMode::one) \
  X(int, _costOre, 0) \
  X(float, _damageWL, 0.0f) \
  X(float, _damageYS, 0.0f) \
  X(float, _hp, 0.0f) \
  X(float, _defenWL, 0.0f) \
  X(float, _defenYS, 0.0f) \
  X(float, _defenWLPer, 0.0f) \
  X(float, _defenYSPer, 0.0f) \
  X(float, _range, 0.0f) \
  X(float, _rateTime, 0.0f) \
  X(float, _crit, 0.0f) \
  X(float, _dodge, 0.0f) \
  X(float, _hitRate, 0.0f) \
  X(float, _defenDianCiP, 0.0f) \
  X(float, _defenReNengP, 0.0f) \
  X(float, _defenCritP, 0.0f) \
  X(float, _defenFushiP, 0.0f) \
  X(float, _defenBurningP, 0.0f) \
  X(float, _defenSlowP, 0.0f) \
  X(float, _defenBleedP, 0.0f) \
  X(float, _moveSpeed, 0.0f) \
  X(int, _giveGold, 0) \
  X(int, _giveOre, 0) \
  X(int, _skillID1, 0) \
  X(int, _skillID2, 0) \
  X(int, _skillID3, 0) \
  X(float, _levelUpPer, 0.0f) \
  X(std::string, bulletPrefab, "") \
  X(std::string, icon, "") \
  X(std::string, des, "") \
  X(std::string, tip_des, "") \
  X(bool, isBoss, false) \
  X(bool, isSuperBoss, false) \
  X(std::string, awkHandbookLevel, "") \
  X(std::string, buffEffect, "") \
  X(std::string, bossItem, "") \
  X(::EnemyType, type, ::EnemyType::Normal) \
  X(bool, isInHandBook, false)
// The visitor passes each field's name as text, so renaming a field also changes the key that
// readers see. Adding or removing one needs the count asserted below changed too, or the build
// stops.
VARO_ROW(EnemyDataClass, EnemyDataClass_FIELDS)
static_assert(EnemyDataClass::kFieldCount == 45);

// One parsed entry of bossItem; a chance of 2.5 means 2.5 in 100, not a fraction of one.
struct ItemChance {
  int item = 0;
  float chance = 0;  // percent
};
// The boss drop table: "|"-list of item id and chance joined by "="; "0" or empty: none.
std::vector<ItemChance> BossDrops(const EnemyDataClass& enemy);
// _defenSlowP from 1 makes the enemy immune to slows, from 100 also to stuns.
inline bool IgnoresSlows(const EnemyDataClass& e) { return e._defenSlowP >= 1.0f; }
// The two limits share one scale: 0.5 stops neither effect, 50 stops slows only, and 100 stops
// both.
inline bool IgnoresStuns(const EnemyDataClass& e) { return e._defenSlowP >= 100.0f; }
