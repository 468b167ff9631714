/*
 * Generates the tree node's record, table and holder from one field list, so visiting order is the
 * order declared here.
 */
#pragma once
#include <string>

#include "data/DataTable.h"

// Genius tree node.
#define GeniusDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(int, _layer, 0) \
  X(float, _float, 0.0f) \
  X(std::string, des, "") \
  X(std::string, head, "") \
  X(std::string, tip_des, "")
VARO_ROW(GeniusDataClass, GeniusDataClass_FIELDS)
static_assert(GeniusDataClass::kFieldCount == 7);
