#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

// The lobby's weapon editor: masks its device slots while device changes upload.
class UI_WeaponEdit : public engine::Component {
 public:
  inline static UI_WeaponEdit* me = nullptr;
  engine::Ref<engine::GameObject> mask_slot;
  void ShowMask_Slot();
  void HideMask_Slot();
  bool SlotMasked() const { return slotMasked_; }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  bool slotMasked_ = false;
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
