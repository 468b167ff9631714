/*
 * Queues input, steps the engine frame by frame and checks what the Input getters and OnGUI report
 * after each step. The tests lean on the rule of one phase change per frame: a whole gesture is
 * queued at once and unfolds over several Frame() calls. Process state is reset on both sides of
 * each test, so no queued event or held button carries over.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ProcessState.h"
#include "engine/core/GameObject.h"
#include "engine/input/GUIEvent.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { ProcessState::ResetAll(); }
  void TearDown() override { ProcessState::ResetAll(); }
  static void Frame() { Engine::Get().Step(1.0f / 60); }
};

// Frame 1 takes only the down. Both moves and the up fall in frame 2, where the delta is (30,20)
// minus (10,10), and frame 3 finds the finger erased.
TEST_F(InputTest, TouchPhasesAdvanceOncePerFrame) {
  InputFeed::FingerDown(1, {10, 10});
  InputFeed::FingerMove(1, {20, 15});
  InputFeed::FingerMove(1, {30, 20});
  InputFeed::FingerUp(1);
  struct Want {
    int count;
    TouchPhase phase;
    Vector2 pos, delta;
  } frames[] = {
      {1, TouchPhase::Began, {10, 10}, {0, 0}},
      {1, TouchPhase::Ended, {30, 20}, {20, 10}},
      {0, TouchPhase::Began, {}, {}},
  };
  for (const auto& w : frames) {
    Frame();
    ASSERT_EQ(Input::touchCount(), w.count);
    // With no touch listed GetTouch(0) would throw, so the rest of that row is filler.
    if (!w.count) continue;
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 1);
    EXPECT_EQ(t.phase, w.phase);
    EXPECT_EQ(t.position, w.pos);
    EXPECT_EQ(t.deltaPosition, w.delta);
  }
  EXPECT_THROW(Input::GetTouch(0), IndexOutOfRangeException);
  Frame();
  InputFeed::FingerDown(0, {5, 5});
  Frame();
  // Touches are listed in the order they went down, so finger 4 is at index 1, and finger 0, a
  // frame older, is already stationary.
  InputFeed::FingerDown(4, {50, 5});
  Frame();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, MouseButtonsAndKeysDownAndUpForOneFrame) {
  InputFeed::MouseDown(0, {100, 200});
  InputFeed::MouseUp(0);
  // Button and key are tracked apart, so both go down in the first frame and both ups wait for the
  // second.
  InputFeed::PressKey(KeyCode::Escape);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
  EXPECT_EQ(Input::touchCount(), 0) << "a mouse makes no touches";
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(InputFeed::pending());
}

// Reads raw presses the immediate-mode way.
class RawPress : public Component, public GUIReceiver {
 public:
  std::vector<std::pair<EventType, Vector2>> seen;
  int repaints = 0;
  void OnGUI() override {
    // Counted apart, so that seen holds pointer events only.
    if (Event::current()->type == EventType::Repaint) return void(++repaints);
    seen.emplace_back(Event::current()->type, Event::current()->mousePosition);
  }
};

TEST_F(InputTest, RawGuiEventsFollowTheFirstFinger) {
  Screen::SetResolution(800, 600);
  // The GUIReceiver constructor registers the component; nothing else has to subscribe it.
  auto* raw = GameObject::Create("cam")->AddComponent<RawPress>();
  // One step queues down, move and up: the first frame sends the down, the second the drag and the
  // up. At height 600, y 100 is seen as 500.
  InputFeed::Swipe({100, 100}, {200, 100}, 1);
  InputFeed::Tap({50, 50}, 1);  // a second finger is no mouse
  Frame();
  Frame();
  Frame();
  std::vector<std::pair<EventType, Vector2>> want = {
      {EventType::MouseDown, {100, 500}}, {EventType::MouseDrag, {200, 500}}, {EventType::MouseUp, {200, 500}}};
  EXPECT_EQ(raw->seen, want);
  EXPECT_EQ(raw->repaints, 3);  // one drawing pass a frame
  EXPECT_EQ(Event::current()->type, EventType::Layout);
}

}  // namespace
}  // namespace engine
