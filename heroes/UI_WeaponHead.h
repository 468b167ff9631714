#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// One weapon cell: quality, level, refine marks, device slots and lock of one
// weapon; a tap opens the weapon detail, the equip button gives it to the hero.
class UI_WeaponHead : public engine::Component {
 public:
  static constexpr const char* kCellBuilder = "heroes.weaponhead";
  static constexpr const char* kInBag = "inBag";
  static constexpr const char* kInTeam = "inTeam";
  static constexpr const char* kInAllBag = "inAllBag";
  static constexpr const char* kInStore = "inStore";

  std::string weaKey;
  // "inBag", "inTeam", "inAllBag", "inStore", "inJingLian" or "inLevelUp".
  std::string status;
  int _qualityID = 0, _typeID = 0, _level = 0;
  // The cell cannot be opened (a type the hero cannot carry).
  bool b_lockMe = false;

  engine::Ref<engine::TextBase> tx_title, tx_cost, tx_level;
  engine::Ref<engine::Image> weaponIcon, qualityBG, qualityBGDi;
  engine::Ref<engine::GameObject> redPoint, im_jing1, im_jing2, im_jing3, grayOBJ, ef_change, im_lock;
  engine::Ref<engine::GameObject> devSlot0, devSlot1, devSlot2;

  UI_WeaponHead() { receivesFrameCallbacks_ = false; }

  void OnClick();
  void ChangeMeToTeam();
  void ResetLockStatus();
  void SetDeviceSlot();
  void ResetShowJingLianLevelImage();
  void SetQualityDi();
  void OpenRedPoint();
  void HideRedPoint();
  void ToOpen();
  void ToLock();
  void CallEF_Change();

  // Slots a weapon level opens: 10 one, 20 two, 30 all three.
  static int OpenSlots(float level);

 protected:
  void Start() override;

 private:
  engine::Routine WaitSaveThenClick();
  engine::Routine HideChangeLater();
  void ShowSlot(engine::GameObject* slot, const std::string& slotText);
  bool started_ = false;
};
