/*
 * Gives code elements with comments a common interface: raw lines to edit and a const rendering of
 * them.
 */
#pragma once
#include <string>
#include <vector>

namespace TavuEngine::IO {

class ICommentHolder {
 public:
  virtual ~ICommentHolder() = default;
  virtual std::vector<std::string>& CommentLines() = 0;
  virtual std::vector<std::string> GetCodeCommentBlock() const = 0;
};

}  // namespace TavuEngine::IO
