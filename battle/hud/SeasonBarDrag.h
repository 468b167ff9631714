#pragma once
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class GameObject;
}  // namespace engine

// Drags a Season shop bar with the shop's one drag picture and, at the drop,
// sells it, equips it on the hero under the finger, or merges it into the bar
// under the finger. One drag at a time: another finger's drag is ignored.
class SeasonBarDrag : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  static constexpr const char* kBarTag = "CampBarPoint";
  static constexpr const char* kTankLayer = "Tank";
  static constexpr float kRayLength = 1000;
  static constexpr float kPortraitScale = 2.7f;
  static constexpr float kShowDragUIDelay = 0.1f;

  std::map<int, engine::Ref<engine::GameObject>> m_DraggingIcons;

  SeasonBarDrag() { receivesFrameCallbacks_ = false; }
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  // A hero under the first touch, not behind the interface: it becomes the target.
  static bool B_TouchRole();

 private:
  void SetDraggedPosition(const engine::PointerEventData& e);
  void Abandon();
  // The drop of a drag that ends over the shop, a hero or the sell zone.
  void Drop(const engine::Vector3& at);
  static void ShowRoleDragUILater();
};
