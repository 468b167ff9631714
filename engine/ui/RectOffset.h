#pragma once

namespace engine {

// Space on each side of a rectangle: layout padding, GUI style margins.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

}  // namespace engine
