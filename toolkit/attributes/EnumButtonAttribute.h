#pragma once
#include "toolkit/attributes/IndentAttribute.h"

namespace TavuEngine {

// Chooses an enumeration value with buttons.
class EnumButtonAttribute : public IndentAttribute {
 public:
  explicit EnumButtonAttribute(bool indent = false) : IndentAttribute(indent) {}
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::EnumButtonAttribute, "TavuEngine", "EnumButtonAttribute")
