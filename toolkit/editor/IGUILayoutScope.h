#pragma once
#include "engine/math/Rect.h"

namespace TavuEngine {

// A rectangle cut into consecutive slots, held by the caller for one block.
class IGUILayoutScope {
 public:
  virtual ~IGUILayoutScope() = default;
  virtual engine::Rect GetScope() const = 0;
  virtual engine::Rect GetLastRect() const = 0;
  virtual engine::Rect GetRect(float size) = 0;
  // What is left, divided by count at the moment of the call.
  virtual engine::Rect GetRectEven(int count) = 0;
  // The last slot of what is left; nothing is left afterwards.
  virtual engine::Rect GetRectFromEnd(float size) = 0;
  // A share of the whole scope, not of what is left.
  virtual engine::Rect GetRectRatio(float ratio) = 0;
  virtual engine::Rect GetRemainingRect() = 0;
  // Releases nothing: ends the block the scope was held for.
  virtual void Dispose() = 0;
};

}  // namespace TavuEngine
