/*
 * Checks the descriptor, copies its members, sorts the copy and returns only the names.
 */
#include "toolkit/attributes/EnumMemberNames.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Exceptions.h"

namespace TavuEngine {

std::vector<std::string> EnumMemberNames(const TypeDescriptor* enumType) {
  if (!enumType) throw engine::ArgumentNullException("enumType");
  if (!enumType->IsEnum || !enumType->EnumMembers)
    throw engine::ArgumentException("Type provided must be an Enum. (Parameter 'enumType')");
  const auto members = enumType->EnumMembers();
  std::vector<EnumEntry> sorted(members.begin(), members.end());
  // Compared as unsigned, a negative value sorts after the positive ones: -1 becomes 4294967295,
  // so -1, 0, 1 come out as 0, 1, -1.
  std::stable_sort(sorted.begin(), sorted.end(), [](const EnumEntry& a, const EnumEntry& b) {
    return static_cast<std::uint32_t>(a.value) < static_cast<std::uint32_t>(b.value);
  });
  std::vector<std::string> names;
  names.reserve(sorted.size());
  for (const EnumEntry& e : sorted) names.emplace_back(e.name);
  return names;
}

}  // namespace TavuEngine
