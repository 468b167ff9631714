#pragma once
#include "toolkit/attributes/PropertyAttribute.h"
#include "toolkit/collections/TypeDescriptor.h"

namespace TavuEngine {

// Shows a list, queue or stack as a list of ElementType.
class CustomListAttribute : public PropertyAttribute {
 public:
  explicit CustomListAttribute(const TypeDescriptor* type) : ElementType(type) {}
  const TypeDescriptor* ElementType;
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::CustomListAttribute, "TavuEngine", "CustomListAttribute")
