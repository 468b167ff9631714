#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// Root of a widget tree. A root canvas in a screen-space mode is sized and placed to
// cover the screen: in overlay mode its world units are screen pixels; in camera mode it
// stands planeDistance in front of worldCamera (without a camera it acts as overlay).
class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  bool overrideSorting = false;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  bool pixelPerfect = false;

  // Set directly or by a CanvasScaler on the same object.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float s) { scaleFactor_ = s > 0 ? s : 1; }

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  RectTransform* rectTransform() const;
  // Sorting order that applies to this canvas's widgets (inherited unless overridden).
  int effectiveSortingOrder() const;
  // Camera that maps screen points onto this canvas; null for overlay.
  Camera* eventCamera() const;

  // Places and sizes root canvases for the current screen (run before input and on demand).
  void UpdatePlacement();
  static void UpdateAllPlacements();
  static std::vector<Canvas*> allCanvases();

 protected:
  void OnEnable() override { UpdatePlacement(); }

 private:
  float scaleFactor_ = 1;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Scales a canvas to the screen: constant pixels, or a reference resolution.
class CanvasScaler : public Component {
 public:
  CanvasScaler() { receivesFrameCallbacks_ = false; }
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0 width, 1 height

  float ComputeScale(float screenWidth, float screenHeight) const;
};

// Marks a canvas as taking pointer raycasts; a canvas with a disabled raycaster takes none.
class GraphicRaycaster : public Component {
 public:
  GraphicRaycaster() { receivesFrameCallbacks_ = false; }
  bool ignoreReversedGraphics = true;
};

// Fades and gates a widget subtree.
class CanvasGroup : public Component {
 public:
  CanvasGroup() { receivesFrameCallbacks_ = false; }
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace engine
