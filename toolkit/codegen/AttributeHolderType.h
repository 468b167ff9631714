#pragma once
#include <deque>
#include <string>

#include "toolkit/codegen/AttributeDeclaration.h"
#include "toolkit/codegen/CommentHolder.h"
#include "toolkit/codegen/IAttributeHolderType.h"

namespace TavuEngine::IO {

class AttributeHolderType : public CommentHolder, public virtual IAttributeHolderType {
 public:
  std::deque<AttributeDeclaration>& Attributes() override { return _attributes; }
  // "[A, B(x, n = y)]", dequeuing every attribute and parameter; the empty
  // text when none is queued.
  std::string GetAttributeCodeLine() override;

 private:
  std::deque<AttributeDeclaration> _attributes;
};

}  // namespace TavuEngine::IO
