#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "ui/AudioControl.h"

// Shows one of two objects by the state of its object's toggle.
class ToggleFix : public engine::Component {
 public:
  static constexpr int kToggleSound = 4;
  engine::Ref<engine::GameObject> obj_ON, obj_OFF;

  void ToggleAction() {
    auto* toggle = GetComponent<engine::Toggle>();
    if (!toggle) return;
    if (obj_ON) obj_ON->SetActive(toggle->isOn());
    if (obj_OFF) obj_OFF->SetActive(!toggle->isOn());
    if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kToggleSound);
  }
};
