/*
 * Adds a step size, 0.5 by default, to the label and indent kept by its bases.
 */
#pragma once
#include <string>

#include "toolkit/attributes/CustomLabelAttribute.h"

namespace TavuEngine {

// Changes a number in steps of Increment.
class IncrementAttribute : public CustomLabelAttribute {
 public:
  // The label comes last here but first in the base constructor, so the two are passed on swapped.
  explicit IncrementAttribute(float increment = 0.5f, bool indent = false, std::string label = "")
      : CustomLabelAttribute(std::move(label), indent), increment_(increment) {}
  float Increment() const { return increment_; }

 private:
  float increment_;
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::IncrementAttribute, "TavuEngine", "IncrementAttribute")
