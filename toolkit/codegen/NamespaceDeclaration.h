#pragma once
#include <deque>
#include <memory>
#include <string>

#include "toolkit/codegen/CommentHolder.h"
#include "toolkit/codegen/TypeDeclaration.h"

namespace TavuEngine::IO {

// A namespace with its using names, nested namespaces and types; an empty
// name writes no namespace line.
class NamespaceDeclaration : public CommentHolder {
 public:
  std::deque<std::unique_ptr<NamespaceDeclaration>>& NestedNamespaces() { return _nestedNamespaces; }
  std::deque<std::string>& ImportingNamespace() { return _importingNamespace; }
  std::deque<std::unique_ptr<TypeDeclaration>>& TypeDeclarations() { return _typeDeclarations; }

  std::string Name;

 private:
  std::deque<std::unique_ptr<NamespaceDeclaration>> _nestedNamespaces;
  std::deque<std::string> _importingNamespace;
  std::deque<std::unique_ptr<TypeDeclaration>> _typeDeclarations;
};

}  // namespace TavuEngine::IO
