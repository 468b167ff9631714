/*
 * Offers float and int scalar helpers that keep no state of their own; SmoothDamp carries its
 * state in the caller's velocity reference. The angle helpers build on each other: Repeat wraps a
 * value, DeltaAngle turns that into the shortest signed turn, and LerpAngle and MoveTowardsAngle
 * step along it. Those work in degrees, while Sin, Cos, Tan and Atan2 forward to the standard
 * library and use radians, so Deg2Rad and Rad2Deg bridge the two.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Scalar helpers with the semantics game code expects of its engine.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // Smallest positive subnormal float, far too small for a general tolerance; Approximately
  // multiplies it to get its lower bound.
  static constexpr float Epsilon = 1.401298e-45f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static float Abs(float v) { return std::fabs(v); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float a, float b) { return std::pow(a, b); }
  static float Sin(float v) { return std::sin(v); }
  static float Cos(float v) { return std::cos(v); }
  static float Tan(float v) { return std::tan(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  // Floors before the cast because a cast alone drops the fraction toward zero: -0.5 gives -1
  // here, not 0.
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  // Halves round to the even neighbour.
  static float Round(float v) { return std::nearbyint(v); }
  static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
  // Toward zero; past the 64-bit range it saturates, NaN gives 0 (a plain cast is undefined there).
  static std::int64_t TruncateToInt64(float v) {
    // Tested first because NaN fails both comparisons below and would reach the cast.
    if (std::isnan(v)) return 0;
    if (v >= 9.2e18f) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2e18f) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
  }
  // 1 for zero and positive values.
  static float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
  static bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude: near 1000 it is about 0.001. The Epsilon term
    // keeps it above zero, so 0 against 0 still passes the strict comparison.
    float m = Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8);
    return Abs(b - a) < m;
  }

  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Also works with a above b: (20, 10, 12.5) gives -7.5 / -10 = 0.75. Equal ends return 0 instead
  // of dividing by zero.
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  static float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  // t wrapped into [0, length).
  static float Repeat(float t, float length) {
    if (length == 0) return 0;
    // For t = -1 and length 3, floor(-1/3) is -1, so the result is -1 + 3 = 2. The clamp absorbs
    // rounding error.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  // t bounced between 0 and length.
  static float PingPong(float t, float length) {
    // A full cycle is twice the length: t = 3 with length 2 stays 3, then 2 - |3 - 2| gives 1.
    t = Repeat(t, length * 2);
    return length - Abs(t - length);
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Cubic 3t^2 - 2t^3, flat at both ends: t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1 - t);
  }
  static float DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly half a turn stays
    // +180.
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
  }
  // The result is not wrapped: halfway from 350 to 10 is 360.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d, not target, to go the short way: 350 toward 10 by 5 gives 355.
    return MoveTowards(current, current + d, maxDelta);
  }
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = Infinity) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // Kept because target is moved below when the distance is capped, and the overshoot test needs
    // the real one.
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Caps the distance so speed stays near maxSpeed: from 0 to 100 with maxSpeed 10 and
    // smoothTime 0.5, change goes from -100 to -5 and target becomes 5.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Both sides agree when the step has reached or passed the real target, whichever side it
    // started from; the result then lands on the target instead of oscillating.
    if ((original - current > 0.0f) == (out > original)) {
      out = original;
      velocity = (out - original) / deltaTime;
    }
    return out;
  }
};

}  // namespace engine
