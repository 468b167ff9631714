#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// List texts of table cells: entries joined by a one-character separator
// ("|", "=", "_", ":", "&"). The lenient readers behave as the game reads its
// cells (a piece that is not a number counts 0); the strict readers tell a
// malformed cell apart for the content checker.
// An item id and a count, as reward and cost texts pair them.
struct ItemCount {
  int item = 0;
  int count = 0;
  bool operator==(const ItemCount&) const = default;
};

namespace ListText {

// Split on the separator; empty pieces are kept ("a|" gives "a" and "").
std::vector<std::string> Split(std::string_view text, char separator);

// A whole number or a decimal written with "." (surrounding blanks allowed).
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// The number, or 0 when the text is not one.
int IntOr0(std::string_view text);
float FloatOr0(std::string_view text);

// Empty pieces dropped, each remaining piece read as a number or 0.
std::vector<int> IntList(std::string_view text, char separator = '|');
std::vector<float> FloatList(std::string_view text, char separator = '|');

// Every piece must be a number; an empty text gives an empty list. Null when a
// piece is not a number (a trailing empty piece is allowed, as the game drops it).
std::optional<std::vector<int>> StrictIntList(std::string_view text, char separator = '|');
std::optional<std::vector<float>> StrictFloatList(std::string_view text, char separator = '|');

// True for a cell that means "none": empty or "0".
bool IsNone(std::string_view text);

}  // namespace ListText
