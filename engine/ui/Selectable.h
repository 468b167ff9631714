/*
 * Declares the operable widgets and the state they keep. Selectable tracks the pointer and the
 * interactable flag; Button, Toggle, Slider and Scrollbar build on it and report through a UIEvent
 * member whose owner is set in their constructor. For the widgets with a value, the public setters
 * are thin wrappers over a private Set, whose second argument decides whether listeners hear of
 * the change. ToggleGroup and Toggle refer to each other through Ref, and a toggle enters and
 * leaves a group with SetGroup.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// A widget the player can operate. It is interactable when its own flag and every canvas
// group above it (up to one that ignores its parents) allow it.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  Selectable() { receivesFrameCallbacks_ = false; }

  // The widget's own flag only. IsInteractable also asks the canvas groups above, so the two can
  // differ.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }

  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  void OnDisable() override {
    // Cleared because the matching up or exit event may not reach a disabled widget, which would
    // then still read as pressed or hovered once enabled again. A derived override has to call
    // this one to keep that.
    pointerDown_ = false;
    pointerInside_ = false;
  }

 private:
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  // The owner is handed to the guard that runs each listener.
  Button() { onClick.SetOwner(this); }
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

class Toggle;

// Keeps at most one toggle of its members on (exactly one unless switching off is allowed).
class ToggleGroup : public Component {
 public:
  ToggleGroup() { receivesFrameCallbacks_ = false; }
  // Consulted when a member is being switched off. Nothing here turns a member on by itself, so a
  // group that starts with all toggles off stays that way until one is set.
  bool allowSwitchOff = false;
  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Expects t to be on already; it touches the other members only.
  void NotifyToggleOn(Toggle* t, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);

 private:
  // Entries can turn null when a toggle goes away, so each use checks them.
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle() { onValueChanged.SetOwner(this); }
  ~Toggle() override;
  UIEvent<bool> onValueChanged;
  Ref<Graphic> graphic;  // the check mark: enabled while on

  bool isOn() const { return isOn_; }
  // Switching off can be refused by the group; read isOn() afterwards rather than assume the new
  // value.
  void SetIsOn(bool v) { Set(v, true); }
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;

 private:
  // Lets the group clear isOn_ on other members without going through Set.
  friend class ToggleGroup;
  void Set(bool v, bool notify);
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Slider() { onValueChanged.SetOwner(this); }
  UIEvent<float> onValueChanged;
  Ref<RectTransform> fillRect;    // stretched to the value
  Ref<RectTransform> handleRect;  // anchored at the value
  SliderDirection direction = SliderDirection::LeftToRight;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // A new limit pulls the value into range silently, and widening it again does not bring the old
  // value back: 8 with max set to 5 becomes 5 and stays 5 at max 10.
  void SetMinValue(float v) { min_ = v; Set(value_, false); }
  void SetMaxValue(float v) { max_ = v; Set(value_, false); }
  bool wholeNumbers() const { return whole_; }
  // Rounds the current value at once, without an event.
  void SetWholeNumbers(bool v) { whole_ = v; Set(value_, false); }
  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // Without the threshold the handle follows the pointer from its first small movement.
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FollowPointer(const PointerEventData& e);
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  Scrollbar() { onValueChanged.SetOwner(this); }
  UIEvent<float> onValueChanged;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> handleRect;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float v) { size_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
  // 0 or 1 leaves the value continuous; n above 1 gives n stops, both ends included.
  int numberOfSteps = 0;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  float value_ = 0, size_ = 0.2f;
  // Both drag start fields are written in OnBeginDrag, which must come before OnDrag, since every
  // drag value is worked out from them.
  Vector2 dragStartPointer_;
  float dragStartValue_ = 0;
};

}  // namespace engine
