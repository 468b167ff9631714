/*
 * Drives the widgets the way a player would: tests queue touches, swipes and mouse moves through
 * InputFeed, step frames so the event system delivers them, and compare what handlers and
 * listeners recorded. Many checks compare whole event lists, so a missing, extra or misplaced
 * event fails as well as a wrong value. Some tests call setters or raycasts directly where no
 * input is needed. Widgets are placed by screen position on the 800x600 overlay canvas, so tap
 * coordinates can be checked against their centres and sizes.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

using testing::UiTest;

// Records every pointer event it gets, with the pointer id.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // Entries look like "down:3": the event, then the pointer id.
  std::vector<std::string> log;
  void OnPointerDown(PointerEventData& e) override { Add("down", e); }
  void OnPointerUp(PointerEventData& e) override { Add("up", e); }
  void OnPointerClick(PointerEventData& e) override { Add("click", e); }
  void OnPointerEnter(PointerEventData& e) override { Add("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Add("exit", e); }
  void OnBeginDrag(PointerEventData& e) override { Add("begin", e); }
  void OnDrag(PointerEventData& e) override { Add("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Add("end", e); }

 private:
  void Add(const char* what, const PointerEventData& e) { log.push_back(std::string(what) + ":" + std::to_string(e.pointerId)); }
};

std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& kind) {
  std::vector<std::string> out;
  for (auto& l : log)
    if (l.rfind(kind, 0) == 0) out.push_back(l);
  return out;
}

TEST_F(UiTest, TapReachesTopMostTargetOnly) {
  struct Case {
    const char* what;
    bool topRaycastTarget;
    bool groupBlocks;  // canvas group on the top widget
    bool topActive;
    const char* wantClicked;
  } cases[] = {
      {"top takes it", true, true, true, "top"},
      {"top is no raycast target", false, true, true, "bottom"},
      {"group lets rays through", true, false, true, "bottom"},
      {"top hidden", true, true, false, "bottom"},
  };
  for (const auto& c : cases) {
    // Each row of the table gets a new world, since the previous row's widgets would catch the tap
    // too.
    SetUp();
    auto* bottom = Widget<Image>("bottom", {400, 300}, {200, 200});
    auto* bottomBtn = bottom->gameObject()->AddComponent<Button>();
    // Smaller than the bottom widget but on the same centre, and created later, so it covers the
    // tapped point.
    auto* top = Widget<Image>("top", {400, 300}, {100, 100});
    auto* topBtn = top->gameObject()->AddComponent<Button>();
    top->raycastTarget = c.topRaycastTarget;
    top->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = c.groupBlocks;
    top->gameObject()->SetActive(c.topActive);
    std::string clicked;
    bottomBtn->onClick.AddListener([&] { clicked += "bottom"; });
    topBtn->onClick.AddListener([&] { clicked += "top"; });
    // Lies inside both widgets: the top one spans 350 to 450 by 250 to 350.
    InputFeed::Tap({410, 290});
    Frames(2);
    // Both listeners append to one string, so a tap that reached both, or one twice, would not
    // match.
    EXPECT_EQ(clicked, c.wantClicked) << c.what;
  }
}

TEST_F(UiTest, LaterSiblingAndHigherSortingOrderDrawOnTop) {
  // Same place and size, so only the drawing order can decide which is hit first.
  auto* a = Widget<Image>("a", {400, 300}, {100, 100});
  auto* b = Widget<Image>("b", {400, 300}, {100, 100});
  // front() on an empty vector is undefined, hence the check before each use.
  ASSERT_FALSE(EventSystem::current()->RaycastAll({400, 300}).empty());
  EXPECT_EQ(EventSystem::current()->RaycastAll({400, 300}).front().gameObject.get(), b->gameObject());
  // Moving the first widget behind its sibling in the child order brings it to the front.
  a->transform()->SetAsLastSibling();
  ASSERT_FALSE(EventSystem::current()->RaycastAll({400, 300}).empty());
  EXPECT_EQ(EventSystem::current()->RaycastAll({400, 300}).front().gameObject.get(), a->gameObject());
  auto* otherGo = GameObject::Create<RectTransform>("Canvas2");
  auto* other = otherGo->AddComponent<Canvas>();
  auto* low = Widget<Image>("low", {400, 300}, {50, 50}, otherGo->transform());
  // Below the first canvas, whose order is left at its default; the smaller widget must lose
  // although it was created last.
  other->sortingOrder = -1;
  ASSERT_FALSE(EventSystem::current()->RaycastAll({400, 300}).empty());
  EXPECT_EQ(EventSystem::current()->RaycastAll({400, 300}).front().gameObject.get(), a->gameObject());
  other->sortingOrder = 5;
  ASSERT_FALSE(EventSystem::current()->RaycastAll({400, 300}).empty());
  EXPECT_EQ(EventSystem::current()->RaycastAll({400, 300}).front().gameObject.get(), low->gameObject());
  // No widget covers this corner, and the canvases themselves give no hit.
  EXPECT_TRUE(EventSystem::current()->RaycastAll({10, 10}).empty());
}

TEST_F(UiTest, WidgetScaledToNothingTakesNoHit) {
  auto* below = Widget<Image>("below", {400, 300}, {100, 100});
  auto* hidden = Widget<Image>("hidden", {100, 100}, {50, 50});
  auto* inside = Widget<Image>("inside", {100, 100}, {10, 10}, hidden->transform());
  hidden->transform()->localScale = Vector3::zero();
  // Puts the child on its parent's centre, where it is expected once the scale is restored.
  inside->transform()->localPosition = Vector3::zero();
  // Its inverse maps every point to its own centre: the hidden parts must not catch the tap.
  const auto hits = EventSystem::current()->RaycastAll({400, 300});
  // One hit only: neither the collapsed widget nor its child may be listed along with the one
  // really there.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits.front().gameObject.get(), below->gameObject());
  (void)inside;
  // Proves that the scale alone hid them. The child is hit first because it draws over its parent.
  hidden->transform()->localScale = Vector3::one();
  ASSERT_FALSE(EventSystem::current()->RaycastAll({100, 100}).empty());
  EXPECT_EQ(EventSystem::current()->RaycastAll({100, 100}).front().gameObject.get(), inside->gameObject());
}

TEST_F(UiTest, DragDeliversBeginDragEndWithPointerId) {
  auto* img = Widget<Image>("pad", {400, 300}, {300, 300});
  auto* rec = img->gameObject()->AddComponent<Recorder>();
  // An id other than 0 shows that the finger's own id is passed on.
  InputFeed::FingerDown(3, {400, 300});
  Frames(1);
  InputFeed::FingerMove(3, {405, 300});  // inside the 10 px threshold: no drag yet
  Frames(1);
  EXPECT_TRUE(Only(rec->log, "begin").empty());
  InputFeed::FingerMove(3, {430, 300});
  // A second move within the same frame; both are delivered, which accounts for the two drag
  // entries expected below.
  InputFeed::FingerMove(3, {450, 310});
  Frames(1);
  InputFeed::FingerUp(3);
  Frames(1);
  // Begin comes before the first drag, and the end of the drag comes after the pointer is up.
  std::vector<std::string> want = {"enter:3", "down:3", "begin:3", "drag:3", "drag:3", "up:3", "end:3", "exit:3"};
  std::vector<std::string> got;
  // The click is left out so that the order check does not depend on its place; it is counted
  // separately.
  for (auto& l : rec->log)
    if (l != "click:3") got.push_back(l);
  EXPECT_EQ(got, want);
  EXPECT_EQ(Only(rec->log, "click").size(), 1u) << "press and release on the same drag handler still clicks";
}

// Writes its drag events to a log that outlives it, with how its object read then.
class LeavingRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // Must be set before the first drag event, as the handlers use it unchecked. It belongs to the
  // test, so it can still be read after the component is gone.
  std::vector<std::string>* log = nullptr;
  void OnBeginDrag(PointerEventData&) override { log->push_back("begin"); }
  void OnDrag(PointerEventData&) override { log->push_back("drag"); }
  void OnEndDrag(PointerEventData&) override {
    // The suffixes record the state at the moment of the call: a plain deactivation reads "end
    // inactive", while a destroyed object is expected to be still active but marked for
    // destruction.
    log->push_back(std::string("end") + (gameObject()->activeInHierarchy() ? "" : " inactive") +
                   (gameObject()->destroyQueued() ? " destroyed" : ""));
  }
};

TEST_F(UiTest, ADraggedObjectThatLeavesGetsTheEndOfItsDragOnce) {
  enum class Leave { Deactivate, DeactivateParent, Destroy, DestroyImmediate };
  const struct Case {
    const char* what;
    Leave how;
    const char* wantEnd;
  } cases[] = {{"deactivated", Leave::Deactivate, "end inactive"},
               {"parent deactivated", Leave::DeactivateParent, "end inactive"},
               {"destroyed", Leave::Destroy, "end destroyed"},
               {"destroyed at once", Leave::DestroyImmediate, "end destroyed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Same steps as the fixture's SetUp, repeated for each way of leaving.
    ProcessState::ResetAll();
    Screen::SetResolution(800, 600);
    canvasGo_ = GameObject::Create<RectTransform>("Canvas");
    canvas_ = canvasGo_->AddComponent<Canvas>();
    auto* holder = Widget<Image>("holder", {400, 300}, {400, 400});
    // A child of the holder, so that switching the holder off takes it out of the active hierarchy
    // without touching its own flag.
    auto* bar = Widget<Image>("bar", {400, 300}, {300, 300}, holder->transform());
    std::vector<std::string> log;
    bar->gameObject()->AddComponent<LeavingRecorder>()->log = &log;
    InputFeed::FingerDown(0, {400, 300});
    Frames(1);
    // 40 pixels pass the drag threshold, so the drag is under way before the object leaves.
    InputFeed::FingerMove(0, {440, 300});
    Frames(1);
    ASSERT_EQ(log, (std::vector<std::string>{"begin", "drag"}));
    switch (c.how) {
      case Leave::Deactivate: bar->gameObject()->SetActive(false); break;
      case Leave::DeactivateParent: holder->gameObject()->SetActive(false); break;
      case Leave::Destroy:
        // Destroy only queues the object, so a frame is needed here. The other three ways must
        // deliver the end within the call itself.
        Object::Destroy(bar->gameObject());
        Frames(1);
        break;
      case Leave::DestroyImmediate: Object::DestroyImmediate(bar->gameObject()); break;
    }
    // Stops here if the end event is missing, before log[2] is read.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2], c.wantEnd);
    // The finger is still down, so its pointer data has to exist, but it must no longer refer to a
    // drag.
    const auto* pointer = EventSystem::current()->pointerData(0);
    ASSERT_TRUE(pointer);
    EXPECT_FALSE(pointer->dragging);
    EXPECT_FALSE(pointer->pointerDrag);
    // Brought back under the finger to show that the old drag does not resume. The destroyed
    // objects have nothing to bring back.
    if (c.how == Leave::Deactivate) bar->gameObject()->SetActive(true);
    if (c.how == Leave::DeactivateParent) holder->gameObject()->SetActive(true);
    InputFeed::FingerMove(0, {480, 300});
    Frames(1);
    InputFeed::FingerUp(0);
    Frames(1);
    EXPECT_EQ(log.size(), 3u) << "the finger drags nothing more";
  }
}

TEST_F(UiTest, DragInsideScrollViewCancelsButtonClick) {
  auto* view = Widget<Image>("view", {400, 300}, {300, 300});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  view->gameObject()->AddComponent<Mask>();
  auto* contentGo = GameObject::Create<RectTransform>("content", view->transform());
  auto* content = static_cast<RectTransform*>(contentGo->transform());
  // Content hangs from the view's top edge and stretches to its width. At 900 high in a 300 high
  // view it can scroll by 600.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 900});
  content->SetAnchoredPosition({0, 0});
  scroll->content = content;
  scroll->horizontal = false;
  // The drag stays within the 0 to 600 range, so clamping does not alter the distance checked
  // below.
  scroll->movementType = ScrollRect::MovementType::Clamped;
  auto* item = Widget<Image>("item", {400, 400}, {200, 80}, content);
  auto* btn = item->gameObject()->AddComponent<Button>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  // 1 means the top of the content is showing.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

  // Up by 300 px in 60 px steps; the drag starts at the first step, so the list follows 240 px.
  InputFeed::Swipe({400, 400}, {400, 700}, 5);
  Frames(3);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->anchoredPosition().y, 240, 1e-3f);
  // 240 of 600 scrolled from the top: 1 - 0.4 = 0.6.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.6f, 1e-4f);
  // Scrolled out of the mask: a tap where the item was no longer reaches it.
  InputFeed::Tap({400, 400});
  Frames(2);
  EXPECT_EQ(clicks, 0);
  // Scrolls back to the top, which returns the item to (400, 400); the same tap now clicks, so the
  // button itself was working all along.
  scroll->SetVerticalNormalizedPosition(1);
  InputFeed::Tap({400, 400});
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ButtonListenersRemovedAndReAddedRunOnceEach) {
  auto* btn = Widget<Image>("btn", {400, 300}, {100, 100})->gameObject()->AddComponent<Button>();
  std::vector<std::string> calls;
  int a = btn->onClick.AddListener([&] { calls.push_back("a"); });
  int b = btn->onClick.AddListener([&] { calls.push_back("b"); });
  btn->onClick.AddPersistentListener([&] { calls.push_back("scene"); });
  EXPECT_TRUE(btn->onClick.RemoveListener(a));
  // An id is good for one removal; the second attempt finds nothing.
  EXPECT_FALSE(btn->onClick.RemoveListener(a));
  btn->onClick.AddListener([&] { calls.push_back("a"); });
  btn->onClick.RemoveListener(b);
  btn->onClick.AddListener([&] { calls.push_back("b"); });
  InputFeed::Tap({400, 300});
  Frames(2);
  // Re-added listeners go to the end of the list, so the persistent one, added third, now runs
  // first.
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "a", "b"}));
  calls.clear();
  // Only the persistent listener survives this.
  btn->onClick.RemoveAllListeners();
  btn->onClick.AddListener([&] { throw std::runtime_error("boom"); });
  btn->onClick.AddListener([&] { calls.push_back("after"); });
  // Invoked directly: the exception must not reach the test, nor stop the listener added after the
  // throwing one.
  btn->onClick.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "after"}));
  EXPECT_TRUE(LogSink::Get().Contains("boom"));
}

TEST_F(UiTest, NonInteractableWidgetsIgnoreTaps) {
  auto* btn = Widget<Image>("btn", {400, 300}, {100, 100})->gameObject()->AddComponent<Button>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  btn->SetInteractable(false);
  InputFeed::Tap({400, 300});
  Frames(2);
  // The widget's own flag is restored first, so the second tap is blocked by the group alone.
  btn->SetInteractable(true);
  // Sits on the canvas, an ancestor of the button, which shows that the check climbs the
  // hierarchy.
  auto* group = canvasGo_->AddComponent<CanvasGroup>();
  group->interactable = false;
  InputFeed::Tap({400, 300});
  Frames(2);
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  InputFeed::Tap({400, 300});
  Frames(2);
  // Exactly one: the blocked taps were dropped, not kept for later.
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
  auto* group = canvasGo_->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> events;
  for (int i = 0; i < 3; ++i) {
    auto* t = Widget<Image>("t" + std::to_string(i), {100.0f + 200 * i, 300}, {100, 100})->gameObject()->AddComponent<Toggle>();
    // Set before the toggle joins the group and gets its listener, so the setup leaves no events
    // behind.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    t->onValueChanged.AddListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  // The toggles stand at x = 100, 300 and 500, so this hits the second.
  InputFeed::Tap({300, 300});
  Frames(2);
  // The toggle being replaced reports first, then the one switched on.
  EXPECT_EQ(events, (std::vector<std::string>{"0-", "1+"}));
  InputFeed::Tap({300, 300});  // the on toggle cannot switch itself off
  Frames(2);
  EXPECT_TRUE(toggles[1]->isOn());
  // With this set, the last toggle may go off and the group can end with none on.
  group->allowSwitchOff = true;
  toggles[1]->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiTest, SliderAndInputFieldValues) {
  auto* slider = Widget<Image>("slider", {400, 300}, {200, 20})->gameObject()->AddComponent<Slider>();
  // Raised first, because the default maximum of 1 would cut the values set below.
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  slider->SetValue(3.4f);
  slider->SetValue(12);
  // Adds no entry to the list, but moves the value away from 10 before the tap.
  slider->SetValueWithoutNotify(1);
  // The slider spans 300 to 500, so 350 gives 0.25 of 10, or 2.5.
  InputFeed::Tap({350, 300});  // a quarter along
  Frames(2);
  EXPECT_EQ(values, (std::vector<float>{3, 10, 2}));  // 2.5 rounds to even

  auto* field = Widget<Image>("field", {400, 100}, {200, 40})->gameObject()->AddComponent<InputField>();
  // Counted in code points: the text typed below has four characters but takes eight bytes in
  // UTF-8.
  field->SetCharacterLimit(4);
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  field->AppendText("ignored");  // not focused
  // The click gives the field focus, which typing needs.
  InputFeed::Tap({400, 100});
  Frames(2);
  ASSERT_TRUE(field->isFocused());
  field->AppendText("名字ab");
  field->AppendText("c");  // over the limit: no change
  field->Backspace();
  field->DeactivateInputField();
  // The ignored and the over-limit typing leave no entry; Backspace removes one whole character.
  EXPECT_EQ(changes, (std::vector<std::string>{"名字ab", "名字a"}));
  // Ending the edit reports the final text once.
  EXPECT_EQ(ends, (std::vector<std::string>{"名字a"}));
}

TEST_F(UiTest, PointerOverUiAndMouseHover) {
  auto* img = Widget<Image>("img", {400, 300}, {100, 100});
  auto* rec = img->gameObject()->AddComponent<Recorder>();
  InputFeed::FingerDown(0, {400, 300});
  Frames(1);
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first finger is also the mouse";
  // Still pressed, but now outside the image, which spans 350 to 450.
  InputFeed::FingerMove(0, {700, 300});
  Frames(1);
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
  InputFeed::FingerUp(0);
  Frames(2);
  // The lifted finger must be gone from the touch list before the mouse part starts.
  EXPECT_EQ(Input::touchCount(), 0);
  // Drops the finger's events so that the last check sees the mouse alone.
  rec->log.clear();
  InputFeed::MouseMove({400, 300});
  Frames(1);
  InputFeed::MouseMove({10, 10});
  Frames(1);
  // Moving the mouse without a button gives enter and exit only, under the mouse's pointer id of
  // -1.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter:-1", "exit:-1"}));
}

}  // namespace
}  // namespace engine
