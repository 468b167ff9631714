#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "store/NormalModeGaChaShowCard.h"
#include "state/SaveManager.h"

// The hero summon screen.
class NormalModeGaChaRole : public engine::Component {
 public:
  inline static NormalModeGaChaRole* me = nullptr;
  // The card display that shows each new hero.
  engine::Ref<NormalModeGaChaShowCard> normalModeGaChaShowCard;

  // Terms of the two heroes of the current up pool.
  inline static std::string upPoolRoleA_LG;
  inline static std::string upPoolRoleB_LG;

  // The player's summon level from the summon points (third entry of the detail list).
  static int GachaLevel() {
    if (!SaveManager::me || SaveManager::me->list_GachaPointDetail.size() < 3) return 1;
    const int points = SaveManager::me->list_GachaPointDetail[2];
    return points >= 470 ? 5 : points >= 170 ? 4 : points >= 70 ? 3 : points >= 20 ? 2 : 1;
  }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    upPoolRoleA_LG.clear();
    upPoolRoleB_LG.clear();
  });
};
