/*
 * Describes a 2D rectangle by a corner and a size and answers containment and overlap queries.
 * Width and height may be negative, so the queries go through xMin, xMax, yMin and yMax, which
 * sort the edges, while position() and size() return the stored values untouched.
 */
#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned rectangle: position is its minimum corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Rect(const Vector2& pos, const Vector2& size) : x(pos.x), y(pos.y), width(size.x), height(size.y) {}
  // Does not sort its arguments; swapped bounds are stored as a negative size.
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  // With x = 10 and width = -4 the edges are 6 and 10.
  constexpr float xMin() const { return width < 0 ? x + width : x; }
  constexpr float xMax() const { return width < 0 ? x : x + width; }
  constexpr float yMin() const { return height < 0 ? y + height : y; }
  constexpr float yMax() const { return height < 0 ? y : y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  // Minimum edges included, maximum edges excluded.
  constexpr bool Contains(const Vector2& p) const {
    // Half-open ranges keep two rectangles that share an edge from both claiming a point on it.
    // Zero width or height contains nothing.
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool Overlaps(const Rect& o) const {
    // Strict comparisons, so touching edges do not count: 0 to 10 overlaps 9 to 12 but not 10 to
    // 12.
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  bool operator==(const Rect& o) const {
    // Compares stored values within the Vector2 tolerance, so the same area described with a
    // negative size is not equal.
    return Vector2(x, y) == Vector2(o.x, o.y) && Vector2(width, height) == Vector2(o.width, o.height);
  }
  bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace engine
