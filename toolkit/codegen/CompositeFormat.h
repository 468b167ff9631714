#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace TavuEngine {

// One argument of a composite format, already in its text form: integers in
// plain decimal, floats as the project's float text, unset text as nothing.
class FormatArgument {
 public:
  FormatArgument(const char* text) : text_(text ? text : "") {}  // NOLINT: arguments convert implicitly
  FormatArgument(std::string text) : text_(std::move(text)) {}   // NOLINT
  FormatArgument(std::string_view text) : text_(text) {}         // NOLINT
  FormatArgument(const std::optional<std::string>& text) : text_(text.value_or("")) {}  // NOLINT
  FormatArgument(bool value) : text_(value ? "True" : "False") {}                       // NOLINT
  FormatArgument(float value);                                                          // NOLINT
  template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
  FormatArgument(I value) : text_(std::to_string(value)) {}  // NOLINT

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The standard composite format: "{0}", "{1}" take the arguments in order,
// "{{" and "}}" are braces. A missing argument or a malformed item raises
// engine::FormatException.
struct CompositeFormat {
  static std::string Format(std::string_view format, std::initializer_list<FormatArgument> arguments);
};

}  // namespace TavuEngine
