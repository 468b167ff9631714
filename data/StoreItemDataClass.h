/*
 * Declares the row of a store slot and the parsed form of its linkageID, which the row itself
 * keeps as plain text.
 */
#pragma once
#include <optional>
#include <string>

#include "data/DataTable.h"
#include "data/RowEnums.h"

// Store slot.
#define StoreItemDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(std::string, playfabID, "") \
  X(::StoreItemType, type, ::StoreItemType::item) \
  X(int, _line, 0) \
  X(int, _count, 0) \
  X(::ItemQuality, quality, ::ItemQuality::Q1_Wh) \
  X(int, _needItem, 0) \
  X(int, _needCount, 0) \
  X(int, _needUserLv, 0) \
  X(float, _prop, 0.0f) \
  X(::GfitPackType, giftPackType, ::GfitPackType::no) \
  X(int, _buyLimit, 0) \
  X(int, _refreshNeedDay, 0) \
  X(std::string, linkageID, "") \
  X(std::string, des, "") \
  X(std::string, tip_des, "")
// A column added to or taken from the list must change the count asserted below as well, or the
// build stops.
VARO_ROW(StoreItemDataClass, StoreItemDataClass_FIELDS)
static_assert(StoreItemDataClass::kFieldCount == 17);

// A linkage pack's chain name and step ("chain=step"); null when not a linkage pack.
struct LinkageStep {
  // The text before the first equals sign.
  std::string chain;
  // The number after it; ParseLinkage always sets it from the text.
  int step = 0;
};
std::optional<LinkageStep> ParseLinkage(const StoreItemDataClass& slot);
