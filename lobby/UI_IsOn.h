#pragma once
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

// One on/off switch of the settings page on the toggle of its object, identified by
// `_typeID`. All switches are stored together under "IsOn" of the save store.
class UI_IsOn : public engine::Component {
 public:
  static constexpr const char* kStoreKey = "IsOn";
  enum : int { kSoundOff = 0, kDamageNumbers = 1, kRotationLock = 2, kBuyHeroNoDetail = 3, kMasterOff = 4, kMusicOff = 5 };

  int _typeID = 0;
  engine::Ref<engine::Toggle> toggle;
  std::map<int, bool> dic_isOn_Bool;
  bool b_ON = false;

  // Applies the toggle's state, then stores it; nothing while the switch has no toggle.
  void SetIsOn();
  void SaveData(int typeID);
  // Sets the toggle and applies its effect for now, storing nothing: what the
  // player stored stays for the next start.
  void SetForNow(bool on);

 protected:
  void Start() override;

 private:
  void Restore();
  void Apply(bool on);
};
