/*
 * Models a screen without a real display: its size, the orientation the program asked for and the
 * one the device is held in. Changing either orientation may swap width and height through TurnTo.
 * The version number lets callers notice a change, and a process reset brings everything back to
 * the starting values.
 */
#include "engine/render/Screen.h"

#include <utility>

#include "engine/core/ProcessState.h"

namespace engine {

namespace {
struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 440;
  ScreenOrientation requested = ScreenOrientation::Portrait;
  ScreenOrientation device = ScreenOrientation::Portrait;
  // Compare for a difference, not for a step of one: a SetOrientation that turns the screen adds
  // 2. SetDpi doesn't raise it, and a reset puts it back to 0.
  int version = 0;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}

bool IsLandscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

// Swaps only when the shape must change: 1080x1920 turned to LandscapeLeft becomes 1920x1080, and
// LandscapeRight then leaves it so. A square screen has nothing to swap.
void TurnTo(ScreenOrientation o) {
  auto& s = S();
  bool wantLandscape = IsLandscape(o);
  if (wantLandscape != (s.width > s.height) && s.width != s.height) {
    std::swap(s.width, s.height);
    ++s.version;
  }
}

bool Allowed(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::Portrait: return Screen::autorotateToPortrait;
    case ScreenOrientation::PortraitUpsideDown: return Screen::autorotateToPortraitUpsideDown;
    case ScreenOrientation::LandscapeLeft: return Screen::autorotateToLandscapeLeft;
    case ScreenOrientation::LandscapeRight: return Screen::autorotateToLandscapeRight;
    default: return false;
  }
}

// The public settings live outside ScreenState, so each is put back by hand; a new one must be
// added here too.
const bool kRegistered = ProcessState::Register([] {
  S() = ScreenState{};
  Screen::autorotateToPortrait = true;
  Screen::autorotateToPortraitUpsideDown = true;
  Screen::autorotateToLandscapeLeft = true;
  Screen::autorotateToLandscapeRight = true;
  Screen::sleepTimeout = SleepTimeout::SystemSetting;
});
}  // namespace

bool Screen::autorotateToPortrait = true;
bool Screen::autorotateToPortraitUpsideDown = true;
bool Screen::autorotateToLandscapeLeft = true;
bool Screen::autorotateToLandscapeRight = true;
int Screen::sleepTimeout = SleepTimeout::SystemSetting;

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
int Screen::version() { return S().version; }
Rect Screen::safeArea() { return Rect(0, 0, static_cast<float>(S().width), static_cast<float>(S().height)); }

// A size with a side of zero or less is ignored whole. The requested orientation isn't touched,
// and setting the same size again still raises the version.
void Screen::SetResolution(int width, int height, bool) {
  auto& s = S();
  if (width <= 0 || height <= 0) return;
  s.width = width;
  s.height = height;
  ++s.version;
}

ScreenOrientation Screen::orientation() {
  auto& s = S();
  if (s.requested != ScreenOrientation::AutoRotation) return s.requested;
  // Under autorotation the answer has to fit the current shape: a device held in a landscape that
  // isn't allowed, with the screen still 1080x1920, reports Portrait.
  return s.width > s.height ? (IsLandscape(s.device) ? s.device : ScreenOrientation::LandscapeLeft)
                            : (IsLandscape(s.device) ? ScreenOrientation::Portrait : s.device);
}

void Screen::SetOrientation(ScreenOrientation o) {
  auto& s = S();
  s.requested = o;
  if (o == ScreenOrientation::AutoRotation) {
    // If the device's position isn't allowed, the screen keeps its present shape.
    if (Allowed(s.device)) TurnTo(s.device);
  } else {
    TurnTo(o);
  }
  ++s.version;
}

ScreenOrientation Screen::requestedOrientation() { return S().requested; }

ScreenOrientation Screen::deviceOrientation() { return S().device; }

void Screen::SetDeviceOrientation(ScreenOrientation o) {
  auto& s = S();
  if (o == ScreenOrientation::AutoRotation) return;
  // Remembered even while a fixed orientation is requested, so a later switch to AutoRotation can
  // turn to it.
  s.device = o;
  if (s.requested == ScreenOrientation::AutoRotation && Allowed(o)) TurnTo(o);
  ++s.version;
}

}  // namespace engine
