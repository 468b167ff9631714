#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace TavuEngine {

// A parsed XML document, loaded from bytes and saved to bytes through libxml2.
// Loading never reaches outside the given bytes: no network, no external DTD,
// no entity substitution.
class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  // Replaces the content; malformed XML raises FormatException with the
  // library's message and leaves the document as it was.
  void Load(std::string_view bytes);
  // The document as the library writes it (UTF-8, with its declaration);
  // empty for a document that holds nothing.
  std::string Save() const;
  bool HasRoot() const;
  std::string RootName() const;
  // The text content of the root element.
  std::string RootText() const;

 private:
  struct Doc;
  std::unique_ptr<Doc> doc_;
};

}  // namespace TavuEngine
