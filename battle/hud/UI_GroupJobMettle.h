#pragma once
#include <string>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/assets/Template.h"

namespace engine {
class GameObject;
class Transform;
}

// The battle HUD's bar of active job and camp synergies: one icon per synergy
// with its member count and a light of one or two levels; inactive icons are
// parked in a hidden holder (visible on the bar while it is open).
class UI_GroupJobMettle : public engine::Component {
 public:
  UI_GroupJobMettle() { receivesFrameCallbacks_ = false; }
  inline static UI_GroupJobMettle* me = nullptr;

  engine::Asset<engine::Template> iconTemplate;
  engine::Ref<engine::GameObject> redPoint;
  engine::Ref<engine::GameObject> UnshowPannel;
  engine::OrderedMap<int, engine::Ref<engine::GameObject>> dicJobIcon, dicMettleIcon;
  std::string type;
  engine::Sprite light_off, light_on;

  void SetIcon(int _index, int _typeID, int _selectedId, int _matchCount, const std::string& type,
               const engine::Sprite& sprite, bool MoveIcon, int _iconLight);
  void ResetIcon(int _typeID, int _maxCount, int _matchCount, const std::string& type, int _iconLight, bool off);
  void IconMoveToUnshow(int _typeID);
  // The toggle's two halves: parked icons back on the bar, or the inactive ones away.
  void SetOpenShow();
  void SetCloseShow();

  void SetIconLight(engine::GameObject* icon, int _iconLight);
  void AwakeToShow(engine::GameObject* icon);
  void FreezeToUnShow(engine::GameObject* icon);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::OrderedMap<int, engine::Ref<engine::GameObject>>* MapOf(const std::string& kind);
  engine::Transform* Holder() const;
  bool BarOpen() const;
  void IconUpdate(engine::GameObject* icon, int _selectedId, int _matchCount, bool awake, int _iconLight);
  void SetCounts(engine::GameObject* icon, int _matchCount, int _toReach);
};
