/*
 * Produces reproducible ints and floats from four words of xorshift state, which a queue of
 * scripted words replaces while it is not empty. The float and int draws both go through NextUInt,
 * so the same seed and the same order of calls give the same results.
 */
#include "engine/core/Random.h"

#include <algorithm>

#include "engine/core/ProcessState.h"

namespace engine {

void RandomSource::Seed(std::uint32_t seed) {
  scripted_.clear();
  // Mix the seed into four non-zero words (a linear congruential spread).
  s_[0] = seed;
  s_[1] = s_[0] * 1812433253u + 1u;
  s_[2] = s_[1] * 1812433253u + 1u;
  s_[3] = s_[2] * 1812433253u + 1u;
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t RandomSource::NextUInt() {
  if (!scripted_.empty()) {
    const std::uint32_t word = scripted_.front();
    scripted_.pop_front();
    return word;
  }
  // t must take in the oldest word before the shift below overwrites it.
  std::uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

float RandomSource::NextFloat01() {
  constexpr std::uint32_t kMask = 0x7FFFFF;
  return static_cast<float>(NextUInt() & kMask) / static_cast<float>(kMask);
}

int RandomSource::Range(int min, int max) {
  // Equal bounds return without using up a draw, and keep the modulo below from dividing by zero.
  if (min == max) return min;
  if (min < max) {
    // The 64-bit difference cannot overflow, even from INT_MIN to INT_MAX. Range(3, 7) has span 4,
    // so word 10 gives 3 + 10 % 4 = 5.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
  }
  // Reversed bounds: (max, min], mirroring the engine this stands for.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
  return static_cast<int>(min - static_cast<std::int64_t>(NextUInt() % span));
}

float RandomSource::Range(float min, float max) { return Between(min, max, NextFloat01()); }

float RandomSource::Between(float min, float max, float t) {
  const float v = min + (max - min) * t;
  return min <= max ? std::clamp(v, min, max) : std::clamp(v, max, min);
}

RandomSource& Random::source() {
  static RandomSource src(0);
  return src;
}

namespace {
const bool kRegistered = ProcessState::Register([] { Random::source().Seed(0); });
}

}  // namespace engine
