#pragma once
#include <cctype>
#include <string>
#include <string_view>

namespace engine::text {

// ASCII lower case: asset, bundle and header names compare this way.
inline std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The text with every occurrence of part taken out.
inline std::string RemoveAll(std::string text, const std::string& part) {
  if (part.empty()) return text;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

// The text with every occurrence of what replaced by with, left to right.
inline std::string ReplaceAll(std::string s, const std::string& what, const std::string& with) {
  if (what.empty()) return s;
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
  return s;
}

// Characters of a UTF-8 text, counted in code points.
inline std::size_t CodePointCount(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// The text without the ASCII blanks (space, tab, line breaks) at either end.
inline std::string Trim(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\n\r\v\f";
  const std::size_t from = s.find_first_not_of(kBlanks);
  if (from == std::string_view::npos) return {};
  return std::string(s.substr(from, s.find_last_not_of(kBlanks) - from + 1));
}

// Shortest text that reads back as the same float, laid out the way the game
// shows numbers ("0.5", "1E+15", "NaN"): the project's one float text.
std::string FloatToText(float v);

// UTF-8 text to UTF-16 little-endian bytes (no byte-order mark). A malformed
// UTF-8 byte becomes U+FFFD.
std::string Utf8ToUtf16Le(std::string_view utf8);
// UTF-16 little-endian bytes to UTF-8. A lone surrogate or a trailing odd byte
// becomes U+FFFD, so any bytes decode.
std::string Utf16LeToUtf8(std::string_view utf16le);

}  // namespace engine::text
