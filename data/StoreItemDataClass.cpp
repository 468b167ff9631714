/*
 * Splits a store slot's linkageID at the equals sign into a chain name and a step number.
 */
#include "data/StoreItemDataClass.h"

#include "data/ListText.h"

std::optional<LinkageStep> ParseLinkage(const StoreItemDataClass& slot) {
  if (slot.linkageID.empty()) return std::nullopt;
  std::vector<std::string> parts = ListText::Split(slot.linkageID, '=');
  // Text without an equals sign is no linkage.
  if (parts.size() < 2) return std::nullopt;
  return LinkageStep{parts[0], ListText::IntOr0(parts[1])};
}
