#pragma once
#include <string>
#include <vector>

#include "toolkit/attributes/EnumMemberNames.h"
#include "toolkit/attributes/PropertyAttribute.h"

namespace TavuEngine {

// Shows a bool array as flags named by the members of an enumeration.
class BoolAsFlagAttribute : public PropertyAttribute {
 public:
  explicit BoolAsFlagAttribute(const TypeDescriptor* enumType) : EnumNames(EnumMemberNames(enumType)) {}
  std::vector<std::string> EnumNames;
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::BoolAsFlagAttribute, "TavuEngine", "BoolAsFlagAttribute")
