/*
 * Fills arrays with random values and works with the lengths and positions of multi-dimensional
 * arrays. The creators share Fill, each passing its own way to draw one element; a length of zero
 * or less gives no array. GetArrayDimensionLength reads lengths from text such as "[2,3]", and
 * IncreaseIndex takes such lengths to step a position forward, last dimension fastest.
 */
#include "toolkit/editor/CollectionUtility.h"

#include <cctype>
#include <limits>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"

namespace TavuEngine {

namespace {

// Words can be added or removed freely, as the draw takes its bound from the size, but at least
// one must remain to be picked.
const std::vector<std::string> _stringCollection = {
    "apple",     "river",      "mountain",  "forest",    "castle",    "dragon",     "lantern",  "harbor",
    "meadow",    "thunder",    "whisper",   "crystal",   "shadow",    "ember",      "glacier",  "falcon",
    "orchard",   "voyage",     "compass",   "anchor",    "pebble",    "canyon",     "willow",   "beacon",
    "marble",    "saddle",     "quiver",    "tundra",    "lagoon",    "ripple",     "cobalt",   "saffron",
    "granite",   "horizon",    "cinder",    "juniper",   "nectar",    "prairie",    "sparrow",  "velvet",
    "walnut",    "zephyr",     "bramble",   "citadel",   "dune",      "fjord",      "gazebo",   "hammock",
    "island",    "jasmine",    "kettle",    "lighthouse", "monsoon",  "nomad",      "oasis",    "parchment",
    "quartz",    "rampart",    "sentinel",  "tapestry",  "umbrella",  "vineyard",   "waterfall", "yarrow",
    "acorn",     "badger",     "cricket",   "dolphin",   "eagle",     "ferret",     "gopher",   "heron",
    "ibis",      "jackal",     "koala",     "lemur",     "magpie",    "narwhal",    "otter",    "pelican",
    "quail",     "raven",      "salmon",    "tortoise",  "urchin",    "vulture",    "walrus",   "yak",
    "zebra",     "archipelago", "boulevard", "carousel", "drawbridge", "expedition", "firefly", "gondola",
    "honeycomb", "ironwood",   "jamboree",  "kaleidoscope",
};

// Calls draw once per element, in index order. The check on length comes first because a negative
// value cast to size_t would ask reserve for an enormous block.
template <class T, class Draw>
std::optional<std::vector<T>> Fill(int length, Draw draw) {
  if (length <= 0) return std::nullopt;
  std::vector<T> out;
  out.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) out.push_back(draw());
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Takes blanks around the number and one sign directly before the digits: " -7 " gives -7, while
// "- 7" and "+-7" raise FormatException.
int ParseInt32(std::string_view piece) {
  while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
  bool negative = false;
  if (!piece.empty() && (piece.front() == '-' || piece.front() == '+')) {
    negative = piece.front() == '-';
    piece.remove_prefix(1);
  }
  // Catches empty text, blanks alone and a sign without digits.
  if (piece.empty()) throw engine::FormatException("Input string was not in a correct format.");
  long long value = 0;
  for (char c : piece) {
    if (c < '0' || c > '9') throw engine::FormatException("Input string was not in a correct format.");
    value = value * 10 + (c - '0');
    // Keeps long input from overflowing: 9999999999 is cut to 2147483649, and one more digit makes
    // at most 21474836499 before the next cut. 2147483648 itself is kept, because with a minus
    // sign it is the smallest int.
    if (value > 2147483648LL) value = 2147483649LL;  // beyond range either way; stop growing
  }
  if (negative) value = -value;
  // Checked after the sign is applied, so "-2147483648" passes and "2147483648" raises
  // OverflowException.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    throw engine::OverflowException("Value was either too large or too small for an Int32.");
  return static_cast<int>(value);
}

}  // namespace

const std::vector<std::string>& CollectionUtility::Words() { return _stringCollection; }

std::optional<std::vector<int>> CollectionUtility::CreateRandomArray(int length, int min, int max) {
  return Fill<int>(length, [&] { return engine::Random::Range(min, max); });
}

std::optional<std::vector<std::uint8_t>> CollectionUtility::CreateRandomByteArray(int length, std::uint8_t min,
                                                                                 std::uint8_t max) {
  // The byte bounds are promoted to int for the draw, and the result is cast back to a byte.
  return Fill<std::uint8_t>(length, [&] { return static_cast<std::uint8_t>(engine::Random::Range(min, max)); });
}

std::optional<std::vector<float>> CollectionUtility::CreateRandomArray(int length, float min, float max) {
  return Fill<float>(length, [&] { return engine::Random::Range(min, max); });
}

std::optional<std::vector<bool>> CollectionUtility::CreateRandomBoolArray(int length) {
  return Fill<bool>(length, [] { return engine::Random::Range(0, 2) == 0; });
}

std::optional<std::vector<std::string>> CollectionUtility::CreateRandomStringArray(int length) {
  return Fill<std::string>(length, [] {
    // The size itself is the upper bound, so this relies on the integer Range leaving that bound
    // out; otherwise the index could land one past the last word.
    return _stringCollection[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(_stringCollection.size())))];
  });
}

// Brackets are stripped only at the very ends, but blanks around each number are allowed: "[2, 3]"
// gives 2 and 3. An empty piece, as in "[]" or "2,,3", raises FormatException.
std::vector<int> CollectionUtility::GetArrayDimensionLength(std::string_view text) {
  while (!text.empty() && text.front() == '[') text.remove_prefix(1);
  while (!text.empty() && text.back() == ']') text.remove_suffix(1);
  std::vector<int> lengths;
  for (;;) {
    const auto comma = text.find(',');
    // Without a further comma the position is npos and substr takes all that is left. A trailing
    // comma therefore leaves an empty last piece, which ParseInt32 refuses.
    lengths.push_back(ParseInt32(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return lengths;
}

// Counts like an odometer. With lengths {2, 3}, {0, 2} first becomes {0, 3}, then the last place
// returns to 0 and carries, giving {1, 0}. The last position {1, 2} wraps to {0, 0} without any
// signal, so the caller has to know when to stop.
void CollectionUtility::IncreaseIndex(std::vector<int>& currentIndex, const std::vector<int>& dimensionLength) {
  if (currentIndex.empty() || dimensionLength.size() < currentIndex.size()) throw engine::IndexOutOfRangeException();
  currentIndex.back() += 1;
  // The test reads p before lowering it, so the unsigned counter runs from the last place down to
  // 0 and stops there.
  for (std::size_t p = currentIndex.size(); p-- > 0;) {
    // Tests for equality, so each place must start below its length for the carry to work.
    if (currentIndex[p] != dimensionLength[p]) continue;
    currentIndex[p] = 0;
    if (p > 0) currentIndex[p - 1] += 1;
  }
}

std::string CollectionUtility::GetIndexString(const std::vector<int>& currentIndex) {
  return ArrayToString(currentIndex, "(", ")");
}

}  // namespace TavuEngine
