/*
 * Parses, holds and writes XML through libxml2. Doc owns the library's tree and frees it, so
 * moving an XmlDocument hands the tree over. Load completes a new tree before swapping it in; Save
 * and the root accessors read it and give empty results when there is none.
 */
#include "toolkit/crypto/XmlDocument.h"

#include <climits>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include "engine/core/Exceptions.h"

namespace TavuEngine {

struct XmlDocument::Doc {
  xmlDocPtr ptr = nullptr;
  ~Doc() {
    if (ptr) xmlFreeDoc(ptr);
  }
};

namespace {

// Refuses every external resource, so no document makes the loader open a file.
xmlParserInputPtr RefuseExternal(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// The entity loader is one setting for the whole process, so the guard puts the previous one back
// on every way out of Load, exceptions included.
class ExternalLoaderOff {
 public:
  ExternalLoaderOff() : previous_(xmlGetExternalEntityLoader()) { xmlSetExternalEntityLoader(RefuseExternal); }
  ~ExternalLoaderOff() { xmlSetExternalEntityLoader(previous_); }

 private:
  xmlExternalEntityLoader previous_;
};

std::string Trimmed(const char* message) {
  std::string s = message ? message : "unknown XML error";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

XmlDocument::XmlDocument() : doc_(std::make_unique<Doc>()) {}
// Defaulted here because unique_ptr needs the complete Doc to delete it, and the header only
// declares that type.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

void XmlDocument::Load(std::string_view bytes) {
  // The library takes the size as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw engine::FormatException("XML document too large");
  ExternalLoaderOff guard;
  std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
  if (!ctxt) throw engine::FormatException("XML parser unavailable");
  // The last two flags stop the library from printing; the error can still be fetched from the
  // context.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlDocPtr parsed =
      xmlCtxtReadMemory(ctxt.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options);
  if (!parsed || !ctxt->wellFormed) {
    // The context does not free the tree it produced, so a rejected one is released here.
    if (parsed) xmlFreeDoc(parsed);
    const xmlError* error = xmlCtxtGetLastError(ctxt.get());
    throw engine::FormatException(Trimmed(error ? error->message : nullptr));
  }
  auto next = std::make_unique<Doc>();
  next->ptr = parsed;
  doc_ = std::move(next);
}

std::string XmlDocument::Save() const {
  if (!doc_ || !doc_->ptr) return {};
  xmlChar* buffer = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(doc_->ptr, &buffer, &size, "UTF-8");
  // If the dump fails the buffer stays null and the result is an empty string.
  std::string out(reinterpret_cast<const char*>(buffer), buffer ? static_cast<std::size_t>(size) : 0);
  xmlFree(buffer);
  return out;
}

bool XmlDocument::HasRoot() const { return doc_ && doc_->ptr && xmlDocGetRootElement(doc_->ptr); }

std::string XmlDocument::RootName() const {
  if (!HasRoot()) return {};
  return reinterpret_cast<const char*>(xmlDocGetRootElement(doc_->ptr)->name);
}

std::string XmlDocument::RootText() const {
  if (!HasRoot()) return {};
  // Returns a copy that must be freed, with the text of nested elements included: <a>x<b>y</b></a>
  // gives "xy".
  xmlChar* text = xmlNodeGetContent(xmlDocGetRootElement(doc_->ptr));
  std::string out = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  return out;
}

}  // namespace TavuEngine
