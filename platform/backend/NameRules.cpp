#include "platform/backend/NameRules.h"

namespace platform::backend::names {

namespace {
// "{", ";", "'", the full-width comma, the ideographic full stop, "/", the full-width
// question mark, "?", ".", "*", "=", "+", "|", "_", ":".
constexpr std::string_view kForbidden[] = {"{", ";", "'", "\xEF\xBC\x8C", "\xE3\x80\x82", "/", "\xEF\xBC\x9F", "?",
                                           ".", "*", "=", "+", "|", "_", ":"};
}  // namespace

std::size_t Utf16Length(std::string_view s) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    // A sequence cut off by the end counts its lead byte as one unit, like any stray byte.
    if (i + len > s.size()) len = 1;
    units += len == 4 ? 2 : 1;
    i += len;
  }
  return units;
}

bool IsChinese(const std::string& language) { return language.find("Chinese") != std::string::npos; }

bool HasForbiddenCharacter(std::string_view name, const std::string& language) {
  for (std::string_view bad : kForbidden)
    if (name.find(bad) != std::string_view::npos) return true;
  return IsChinese(language) && name.find(' ') != std::string_view::npos;
}

LengthRange LengthRule(const std::string& language) {
  if (language == "Chinese" || language == "Chinese (Taiwan)") return {2, 7};
  return {3, 19};
}

bool LengthFits(std::string_view name, const std::string& language) {
  const LengthRange r = LengthRule(language);
  const std::size_t n = Utf16Length(name);
  return n >= r.min && n <= r.max;
}

}  // namespace platform::backend::names
