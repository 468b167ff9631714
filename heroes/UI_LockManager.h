#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

// The lock toggle of a detail screen: shows and flips the lock of one hero (0),
// weapon (1) or device (3); each flip changes the player state at once and is
// queued for the upload that follows the bag's close.
class UI_LockManager : public engine::Component {
 public:
  static constexpr int kHero = 0, kWeapon = 1, kDevice = 3;

  int _typeID = 0;
  std::string key;
  // Child objects of these names, found at start; either may be absent.
  engine::Ref<engine::GameObject> im_lock, im_unLock;
  bool b_lock = false;

  UI_LockManager() { receivesFrameCallbacks_ = false; }

  void ResetLockStatus(const std::string& key);
  void ToLock();
  void ToUnLock();
  void ClickMe();

  // The player state's lock map of a kind; null for a kind that has none.
  static engine::OrderedMap<std::string, int>* LockMap(int typeID);

 protected:
  void Start() override;
};
