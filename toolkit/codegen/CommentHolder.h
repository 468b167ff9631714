#pragma once
#include <string>
#include <vector>

#include "toolkit/codegen/ICommentHolder.h"

namespace TavuEngine::IO {

// Comment lines of a declaration, one line per entry.
class CommentHolder : public virtual ICommentHolder {
 public:
  std::vector<std::string>& CommentLines() override { return _commentLines; }
  // "// line" per entry, as a block; the list stays as it is.
  std::vector<std::string> GetCodeCommentBlock() const override;

 private:
  std::vector<std::string> _commentLines;
};

}  // namespace TavuEngine::IO
