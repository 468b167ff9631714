#pragma once
#include "toolkit/attributes/CustomLabelAttribute.h"

namespace TavuEngine {

// Shows the value without letting it be edited.
class NotEditableAttribute : public CustomLabelAttribute {
 public:
  explicit NotEditableAttribute(bool indent = false, std::string label = "")
      : CustomLabelAttribute(std::move(label), indent) {}
};

}  // namespace TavuEngine

TAVU_TYPE_NAME(TavuEngine::NotEditableAttribute, "TavuEngine", "NotEditableAttribute")
