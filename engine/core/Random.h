#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion;

// Reproducible xorshift128 generator.
class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 0) { Seed(seed); }
  void Seed(std::uint32_t seed);
  std::uint32_t NextUInt();
  // [0, 1], both ends included.
  float NextFloat01();
  // [min, max): max excluded; min when the range is empty.
  int Range(int min, int max);
  // [min, max]: max included.
  float Range(float min, float max);
  // The point t of the way from min to max (t in [0, 1]), never outside the
  // bounds: rounding alone can step one float past max.
  static float Between(float min, float max, float t);

  // The generator's four state words, for state hashes and replays.
  std::array<std::uint32_t, 4> State() const { return {s_[0], s_[1], s_[2], s_[3]}; }

  // Test hook: the next draws return these raw words instead of the generator's
  // (which does not advance meanwhile). Range(min, max) of ints gives
  // min + word % span, so word k scripts the k-th value of the range; a float draw
  // reads (word & 0x7FFFFF) / 0x7FFFFF. Seed drops what is left.
  void ScriptDrawsForTesting(std::vector<std::uint32_t> words) { scripted_.assign(words.begin(), words.end()); }
  std::size_t scriptedDrawsLeft() const { return scripted_.size(); }

 private:
  std::uint32_t s_[4];
  std::deque<std::uint32_t> scripted_;
};

// The engine's one global source, as game code calls it.
struct Random {
  static RandomSource& source();
  static void InitState(int seed) { source().Seed(static_cast<std::uint32_t>(seed)); }
  static float value() { return source().NextFloat01(); }
  static int Range(int min, int max) { return source().Range(min, max); }
  static float Range(float min, float max) { return source().Range(min, max); }
  // Uniform points drawn from the same source (engine/math/RandomShapes.cpp).
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  static Quaternion rotation();
};

}  // namespace engine
