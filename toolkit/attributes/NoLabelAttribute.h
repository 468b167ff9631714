#pragma once
#include "toolkit/attributes/IndentAttribute.h"

namespace TavuEngine {

// Shows the field without a label.
class NoLabelAttribute : public IndentAttribute {
 public:
  explicit NoLabelAttribute(bool indent = false) : IndentAttribute(indent) {}
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::NoLabelAttribute, "TavuEngine", "NoLabelAttribute")
