/*
 * Builds a row record of eleven text fields, with its table and holder classes, from one field
 * list. The days and the seven item lines stay unparsed strings, empty by default.
 */
#pragma once
#include <string>

#include "data/DataTable.h"

// Daily package row; no table of it is loaded.
#define DailyPackageDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(std::string, startDay, "") \
  X(std::string, endDay, "") \
  X(std::string, day1_itemLine, "") \
  X(std::string, day2_itemLine, "") \
  X(std::string, day3_itemLine, "") \
  X(std::string, day4_itemLine, "") \
  X(std::string, day5_itemLine, "") \
  X(std::string, day6_itemLine, "") \
  X(std::string, day7_itemLine, "")
VARO_ROW(DailyPackageDataClass, DailyPackageDataClass_FIELDS)
static_assert(DailyPackageDataClass::kFieldCount == 11);
