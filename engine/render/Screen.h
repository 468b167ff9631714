#pragma once
#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// The device screen: size, orientation and rotation rules, settable by tests and the runner.
struct Screen {
  static int width();
  static int height();
  // Headless: the window is whatever size it is told.
  static void SetResolution(int width, int height, bool fullScreen = true);
  static float dpi();
  static void SetDpi(float dpi);
  static Rect safeArea();

  // Asking for a portrait or landscape orientation turns the screen so its long side matches;
  // AutoRotation follows the device orientation among the allowed directions.
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation o);
  // What was last asked for (AutoRotation included), as the lock compares it.
  static ScreenOrientation requestedOrientation();
  // Physical orientation of the device (tests turn the phone with this).
  static ScreenOrientation deviceOrientation();
  static void SetDeviceOrientation(ScreenOrientation o);
  static bool autorotateToPortrait;
  static bool autorotateToPortraitUpsideDown;
  static bool autorotateToLandscapeLeft;
  static bool autorotateToLandscapeRight;

  static int sleepTimeout;

  // Grows whenever size or orientation changes, so dependents can refresh lazily.
  static int version();
};

}  // namespace engine
