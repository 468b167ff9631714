#pragma once
#include <string>
#include <vector>

#include "toolkit/collections/TypeDescriptor.h"

namespace TavuEngine {

// The names of an enumeration's members ordered by their values taken as
// unsigned numbers; members sharing a value keep their declared order. A null
// descriptor raises ArgumentNull, one of no enumeration Argument.
std::vector<std::string> EnumMemberNames(const TypeDescriptor* enumType);

}  // namespace TavuEngine
