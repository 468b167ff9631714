#pragma once
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine
class MapCube;
class TankStatus;

// The drag handle that floats over a placed hero: dragging it moves the hero
// to the cell under the finger; a tap on it opens the placed-hero panel.
class Drag_Tank : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IEndDragHandler {
 public:
  int _tankLine = 0;
  engine::Ref<TankStatus> tankStatus;
  engine::Ref<MapCube> mapCube;
  int chKey = 0;
  float _weaRange = 0;
  bool goModelPos = false;
  std::map<int, engine::Ref<engine::GameObject>> m_DraggingIcons;
  std::map<int, engine::Ref<engine::RectTransform>> m_DraggingPlanes;
  engine::Vector2 outPosV3{8000, 0};
  engine::Vector3 rangeV2Fix{0, 1.5f, 0};

  // A fresh handle (image and this component) as the handle template gives it.
  static Drag_Tank* NewHandle(engine::Transform* parent);

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  // Takes the press so that the lift of a plain tap comes back to this handle.
  void OnPointerDown(engine::PointerEventData& e) override { (void)e; }
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void ShowDragRange();
  void TankModelPosition(bool go);
  void ErrorSet();

 protected:
  void FixedUpdate() override { TankModelPosition(goModelPos); }
};
