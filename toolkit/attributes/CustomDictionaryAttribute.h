#pragma once
#include "toolkit/attributes/PropertyAttribute.h"
#include "toolkit/collections/TypeDescriptor.h"

namespace TavuEngine {

// Shows a dictionary's pairs with keys of KeyType and values of ValueType.
class CustomDictionaryAttribute : public PropertyAttribute {
 public:
  CustomDictionaryAttribute(const TypeDescriptor* keyType, const TypeDescriptor* valueType)
      : KeyType(keyType), ValueType(valueType) {}
  const TypeDescriptor* KeyType;
  const TypeDescriptor* ValueType;
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::CustomDictionaryAttribute, "TavuEngine", "CustomDictionaryAttribute")
