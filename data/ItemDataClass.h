/*
 * Generates the item record with its table and holder from one field list. Rows are looked up by
 * position, so inserting or removing one in the middle shifts the ids after it.
 */
#pragma once
#include <string>

#include "data/DataTable.h"
#include "data/RowEnums.h"

// Item; its row index is the item id.
#define ItemDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(::ItemType, type, ::ItemType::exp) \
  X(::ItemQuality, quality, ::ItemQuality::Q1_Wh) \
  X(std::string, id, "") \
  X(std::string, idTips, "") \
  X(TavuEngine::ImageRef, icon, {}) \
  X(std::string, getWay, "") \
  X(int, _useWay, 0) \
  X(std::string, des, "") \
  X(std::string, tip_des, "")
VARO_ROW(ItemDataClass, ItemDataClass_FIELDS)
static_assert(ItemDataClass::kFieldCount == 11);
