#include "toolkit/codegen/CommentHolder.h"

#include "toolkit/codegen/CodeLayout.h"

namespace TavuEngine::IO {

std::vector<std::string> CommentHolder::GetCodeCommentBlock() const {
  CodeLayoutGuard guard;
  CodeLayout::BeginCode();
  for (const std::string& line : _commentLines) CodeLayout::AppendLineFormat("// {0}", {line});
  return CodeLayout::ToBlock(CodeLayout::EndCode());
}

}  // namespace TavuEngine::IO
