#pragma once
#include <string>
#include <vector>

#include "toolkit/attributes/EnumMemberNames.h"
#include "toolkit/attributes/PropertyAttribute.h"

namespace TavuEngine {

// One text element per member of an enumeration, labelled by its name.
class EnumArrayAttribute : public PropertyAttribute {
 public:
  explicit EnumArrayAttribute(const TypeDescriptor* enumType) : EnumNames(EnumMemberNames(enumType)) {}
  std::vector<std::string> EnumNames;
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::EnumArrayAttribute, "TavuEngine", "EnumArrayAttribute")
