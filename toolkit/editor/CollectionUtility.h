#pragma once
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/TextUtil.h"

namespace TavuEngine {

// Random test arrays, multi-dimensional index stepping and short array texts.
// Random draws come from the engine's global generator, which is never reseeded
// here; a length of 0 or less gives no array at all.
class CollectionUtility {
 public:
  CollectionUtility() = delete;

  // Uniform in [min, max).
  static std::optional<std::vector<int>> CreateRandomArray(int length, int min, int max);
  static std::optional<std::vector<std::uint8_t>> CreateRandomByteArray(int length, std::uint8_t min,
                                                                        std::uint8_t max);
  // Uniform in [min, max].
  static std::optional<std::vector<float>> CreateRandomArray(int length, float min, float max);
  static std::optional<std::vector<bool>> CreateRandomBoolArray(int length);
  // Words of the built-in list; they may repeat.
  static std::optional<std::vector<std::string>> CreateRandomStringArray(int length);
  static const std::vector<std::string>& Words();

  // The length of each dimension of a built-in array, first dimension first
  // (a character array is a text: the overload below).
  template <class T>
    requires(std::is_array_v<T> && !std::is_same_v<std::remove_cv_t<std::remove_all_extents_t<T>>, char>)
  static std::vector<int> GetArrayDimensionLength(const T&) {
    std::vector<int> lengths;
    AppendExtents<T>(lengths);
    return lengths;
  }
  // "[3,4]" gives 3, 4; "[[2]]" gives 2. A piece that is not a number raises
  // FormatException, one outside the 32-bit range OverflowException.
  static std::vector<int> GetArrayDimensionLength(std::string_view dimensionLengthString);

  // Steps the index like an odometer, the last position fastest; past the last
  // index of every dimension it turns back to zeros. An empty index, or fewer
  // lengths than positions, raises IndexOutOfRangeException before any change.
  static void IncreaseIndex(std::vector<int>& currentIndex, const std::vector<int>& dimensionLength);
  // "(1,0,2)"; "()" for an empty index.
  static std::string GetIndexString(const std::vector<int>& currentIndex);

  // startBracket, the elements' texts joined by ",", endBracket.
  template <class Range>
  static std::string ArrayToString(const Range& target, std::string_view startBracket = "[",
                                   std::string_view endBracket = "]") {
    std::string out(startBracket);
    bool first = true;
    for (const auto& element : target) {
      if (!first) out += ',';
      first = false;
      out += ElementText(element);
    }
    out += endBracket;
    return out;
  }

 private:
  template <class T>
  static void AppendExtents(std::vector<int>& lengths) {
    if constexpr (std::is_array_v<T>) {
      lengths.push_back(static_cast<int>(std::extent_v<T>));
      AppendExtents<std::remove_extent_t<T>>(lengths);
    }
  }

  template <class T>
  static std::string ElementText(const T& v) {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
      return static_cast<bool>(v) ? "True" : "False";
    } else if constexpr (std::is_same_v<U, float>) {
      return engine::text::FloatToText(v);
    } else if constexpr (std::is_same_v<U, double>) {
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, v);
      return std::string(buf, r.ptr);
    } else if constexpr (std::is_same_v<U, char>) {
      return std::string(1, v);
    } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
      return std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
      return v ? std::string(v) : std::string();  // an absent text writes nothing
    } else if constexpr (requires { v.has_value(); *v; }) {
      return v.has_value() ? ElementText(*v) : std::string();
    } else {
      return std::string(v);
    }
  }
};

}  // namespace TavuEngine
