#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The lobby controller; its live instance tells the other parts that the
// lobby scene is loaded.
class LobbyManager : public engine::Component {
 public:
  inline static LobbyManager* me = nullptr;

  // The lobby's loading-screen panel.
  engine::Ref<engine::GameObject> ui_loading;
  // Seconds between two chat reads: 180 normally, 20 after a failed read.
  int serchMaxTime = 180;
  // The lobby was entered from a battle; its back-to-battle button returns there.
  bool b_frmBattle = false;

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }
};
