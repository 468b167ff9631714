#pragma once
#include <memory>
#include <string>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Camera;

// A visible widget part. With raycastTarget it takes pointer hits over its rectangle.
class Graphic : public Component {
 public:
  Graphic() { receivesFrameCallbacks_ = false; }

  Color color = Color::white();
  bool raycastTarget = true;
  std::shared_ptr<Material> material;  // null: the default UI material

  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
  // Nearest enabled canvas above (or on) this object.
  Canvas* canvas() const;
  // Product of the alphas of the canvas groups above.
  float groupAlpha() const;
  // Whether the screen point falls on this graphic's rectangle (and inside any mask above).
  bool ContainsScreenPoint(const Vector2& screenPoint, const Camera* eventCamera) const;

  virtual void SetNativeSize() {}
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  Sprite sprite;  // empty name: none
  Sprite overrideSprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  const std::string& spriteName() const { return sprite.name; }
  bool hasSprite() const { return !sprite.name.empty(); }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v) { fillAmount_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
  void SetNativeSize() override;

 private:
  float fillAmount_ = 1;
};

class RawImage : public Graphic {
 public:
  std::string texture;  // by name
  Rect uvRect{0, 0, 1, 1};
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class WrapMode { Wrap, Overflow };

// Text of a label. The string is kept exactly as written (markup included); the
// preferred size is estimated from the visible characters so layout can size to it.
class TextBase : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t);
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  WrapMode horizontalOverflow = WrapMode::Wrap;

  // The text without markup tags (when rich text is on).
  std::string parsedText() const;
  virtual bool richTextEnabled() const = 0;
  float preferredWidth() const;
  float preferredHeight() const;

 private:
  std::string text_;
};

// Plain text label.
class Text : public TextBase {
 public:
  std::string font = "Arial";
  bool supportRichText = true;
  bool resizeTextForBestFit = false;
  bool richTextEnabled() const override { return supportRichText; }
};

// Rich text label with a font asset and its shared font material.
class RichText : public TextBase {
 public:
  std::string fontAsset;
  std::shared_ptr<Material> fontSharedMaterial;
  bool richText = true;
  bool enableAutoSizing = false;
  float fontSizeMin = 18, fontSizeMax = 72;
  bool richTextEnabled() const override { return richText; }
};

// Clips pointer hits (and drawing) of the subtree to this rectangle.
class Mask : public Component {
 public:
  Mask() { receivesFrameCallbacks_ = false; }
  bool showMaskGraphic = true;
};

class RectMask2D : public Component {
 public:
  RectMask2D() { receivesFrameCallbacks_ = false; }
};

// Converting screen points to widget space.
struct RectTransformUtility {
  // Point on the rectangle's plane under the screen point, in its local space; false when the
  // ray from the camera misses that plane. No camera: overlay (screen pixels are world units).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                 const Camera* cam, Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                 const Camera* cam, Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                           const Camera* cam = nullptr);
  static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& world);
};

}  // namespace engine
