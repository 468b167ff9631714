#pragma once
#include "toolkit/attributes/PropertyAttribute.h"
#include "toolkit/collections/TypeDescriptor.h"

namespace TavuEngine {

// Shows an array wrapper's elements as an array of ElementType.
class ArrayAttribute : public PropertyAttribute {
 public:
  explicit ArrayAttribute(const TypeDescriptor* type) : ElementType(type) {}
  const TypeDescriptor* ElementType;
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::ArrayAttribute, "TavuEngine", "ArrayAttribute")
