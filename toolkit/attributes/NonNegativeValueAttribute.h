#pragma once
#include "toolkit/attributes/IncrementAttribute.h"

namespace TavuEngine {

// As IncrementAttribute, and the value never falls below 0.
class NonNegativeValueAttribute : public IncrementAttribute {
 public:
  explicit NonNegativeValueAttribute(float increment = 0.5f, bool indent = false, std::string label = "")
      : IncrementAttribute(increment, indent, std::move(label)) {}
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::NonNegativeValueAttribute, "TavuEngine", "NonNegativeValueAttribute")
