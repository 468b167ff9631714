#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The rules a player or line-up name must meet, shared by the naming panel and the
// backend's "SetUserName". Lengths count UTF-16 units.
namespace platform::backend::names {

struct LengthRange {
  std::size_t min, max;
};

// UTF-16 units of a UTF-8 text; a malformed byte counts as one unit.
std::size_t Utf16Length(std::string_view utf8);
// Both Chinese languages refuse spaces and take shorter names.
bool IsChinese(const std::string& language);
bool HasForbiddenCharacter(std::string_view name, const std::string& language);
LengthRange LengthRule(const std::string& language);
bool LengthFits(std::string_view name, const std::string& language);
// A name of this many units or fewer reaches the backend with one space appended.
inline constexpr std::size_t kPaddedUpTo = 2;

}  // namespace platform::backend::names
