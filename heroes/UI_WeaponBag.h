#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/backend/BackendTypes.h"

namespace engine {
class Transform;
}

// The weapon bag.
class UI_WeaponBag : public engine::Component {
 public:
  engine::Ref<engine::Transform> bagGrid;
  // A weapon the server granted: its key joins the owned weapons once.
  static void CreatLocalWeapon(const platform::backend::Json& weaData, const std::string& weaKey);
};
