#pragma once
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Scrolls a content rectangle inside a viewport by dragging or by normalised position
// (0 = left or bottom edge of the content showing, 1 = right or top).
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ScrollRect() {
    receivesFrameCallbacks_ = false;
    onValueChanged.SetOwner(this);
  }

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  bool inertia = true;
  float scrollSensitivity = 1;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  UIEvent<Vector2> onValueChanged;

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(const Vector2& v);
  float horizontalNormalizedPosition() const { return Normalized(0); }
  float verticalNormalizedPosition() const { return Normalized(1); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
  Vector2 velocity() const { return {}; }
  void StopMovement() {}
  bool dragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData&) override {}
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  RectTransform* viewRect() const;
  // Content and view extents along an axis, in the view's local space.
  void Extents(int axis, float& contentMin, float& contentSize, float& viewMin, float& viewSize) const;
  float Normalized(int axis) const;
  void SetNormalized(int axis, float v);
  void Clamp();
  void Changed();

  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStart_;
};

// A text entry box. Typing is simulated with AppendText/Backspace; the edit ends with
// DeactivateInputField (or Submit), which sends onEndEdit.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };

  InputField() {
    onValueChanged.SetOwner(this);
    onEndEdit.SetOwner(this);
    onSubmit.SetOwner(this);
  }

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  UIEvent<const std::string&> onSubmit;
  Ref<TextBase> textComponent;  // shows the text
  Ref<Graphic> placeholder;     // shown while empty
  ContentType contentType = ContentType::Standard;
  bool readOnly = false;

  const std::string& text() const { return text_; }
  // Set by code: cut to the character limit, onValueChanged when it changed.
  void SetText(const std::string& t) { Set(t, true); }
  void SetTextWithoutNotify(const std::string& t) { Set(t, false); }
  // Characters (code points); 0 means no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int n);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Typing while focused (ignored when read-only or not interactable).
  void AppendText(const std::string& typed);
  void Backspace();
  void Submit();

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  void Set(std::string t, bool notify);
  void Refresh();
  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace engine
