#pragma once
#include <string>

#include "toolkit/attributes/IndentAttribute.h"

namespace TavuEngine {

// Shows Label in place of the field's own name.
class CustomLabelAttribute : public IndentAttribute {
 public:
  explicit CustomLabelAttribute(std::string label, bool indent = false)
      : IndentAttribute(indent), label_(std::move(label)) {}
  const std::string& Label() const { return label_; }

 private:
  std::string label_;
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::CustomLabelAttribute, "TavuEngine", "CustomLabelAttribute")
