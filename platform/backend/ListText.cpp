/*
 * Writes a list of texts as one quoted text and reads it back strictly, both sides sharing the
 * same backslash escapes.
 */
#include "platform/backend/ListText.h"

namespace platform::backend {

std::string EncodeListText(const std::vector<std::string>& entries) {
  std::string out = "['";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += "','";
    for (char c : entries[i]) {
      if (c == '\'' || c == '\\') out += '\\';
      out += c;
    }
  }
  out += "']";
  return out;
}

std::optional<std::vector<std::string>> ParseListText(std::string_view text) {
  std::vector<std::string> entries;
  std::size_t i = 0;
  const std::size_t n = text.size();
  // The shortest valid text, "['']", has four characters.
  if (n < 4 || text[i++] != '[') return std::nullopt;
  while (true) {
    if (i >= n || text[i++] != '\'') return std::nullopt;
    std::string entry;
    bool closed = false;
    while (i < n) {
      char c = text[i++];
      if (c == '\\') {
        // A backslash may only precede a quote or another backslash; one at the end is refused
        // too.
        if (i >= n || (text[i] != '\'' && text[i] != '\\')) return std::nullopt;
        entry += text[i++];
      } else if (c == '\'') {
        closed = true;
        break;
      } else {
        entry += c;
      }
    }
    if (!closed || i >= n) return std::nullopt;
    entries.push_back(std::move(entry));
    char sep = text[i++];
    if (sep == ']') break;
    if (sep != ',') return std::nullopt;
  }
  if (i != n) return std::nullopt;
  // A list of one empty entry encodes to the same text as an empty list, so it reads back as
  // empty.
  if (entries.size() == 1 && entries[0].empty()) entries.clear();
  return entries;
}

}  // namespace platform::backend
