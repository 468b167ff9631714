#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

// Keeps an interface rectangle over a 3D model on screen: the model's world position
// through the model camera to a screen point, then into the canvas rectangle's space.
class UITargetToModelPos : public engine::Component {
 public:
  engine::Ref<engine::Transform> targetModel;
  engine::Ref<engine::Camera> target3DCamera;
  engine::Ref<engine::RectTransform> targetCanvas;
  engine::Ref<engine::Camera> targetUICamera;

  void SetMe();
  // Places once over another model and stops following for good.
  void SetToTarget(engine::Transform* model);

 protected:
  void Start() override { SetMe(); }
  void Update() override;

 private:
  void PlaceOver(engine::Transform* model);
  bool b_lockUpdate = false;
};
