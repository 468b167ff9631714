#pragma once
#include "engine/core/Component.h"

// Portrait or landscape layout of one interface part. `b_iAmPortrait` tells which
// layout it shows; SetScale applies one.
class AutoFlipScale : public engine::Component {
 public:
  bool b_iAmPortrait = false;
  virtual void SetScale(bool b_portrait);
};
