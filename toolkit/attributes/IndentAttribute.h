#pragma once
#include "toolkit/attributes/PropertyAttribute.h"
#include "toolkit/collections/TypeDescriptor.h"

namespace TavuEngine {

// Base of the decorations: each may also indent its field.
class IndentAttribute : public PropertyAttribute {
 public:
  explicit IndentAttribute(bool indent = true) : indent_(indent) {}
  bool Indent() const { return indent_; }

 private:
  bool indent_;
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::IndentAttribute, "TavuEngine", "IndentAttribute")
