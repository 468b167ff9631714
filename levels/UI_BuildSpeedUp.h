#pragma once

// The speed-up of a running build.
class UI_BuildSpeedUp {
 public:
  // A watched video speeds up the build of a line; the build lines are not here yet.
  static void ADSpeedUp(int /*line*/) {}
};
