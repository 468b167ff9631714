/*
 * Declares a six-field row through one field list; adding a field there without raising the
 * asserted count stops the build.
 */
#pragma once
#include <string>

#include "data/DataTable.h"

// Upgrade step row.
#define UpAttributesClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(float, _cost, 0.0f) \
  X(float, _upDamage, 0.0f) \
  X(float, _upRatetime, 0.0f) \
  X(float, _upRange, 0.0f)
VARO_ROW(UpAttributesClass, UpAttributesClass_FIELDS)
static_assert(UpAttributesClass::kFieldCount == 6);
