#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

// The reward of a defeated boss in the loop-level modes: in XunHuan an item
// rolled from the boss row's list, shown for a few seconds, granted by the
// server and flown to the currency bar; in Season a boss bar in the shop.
// Waves wait while it is open.
class UI_BossItemShow : public engine::Component {
 public:
  static constexpr const char* kShowCountKey = "BossItemShowCount";
  static constexpr int kLongShows = 3;
  static constexpr float kLongSeconds = 4, kShortSeconds = 1.2f;

  inline static UI_BossItemShow* me = nullptr;
  inline static bool b_iAmOpen = false;

  engine::Ref<engine::Image> im_item;
  engine::Ref<engine::Text> tx_name, tx_des;
  // Drops shown so far on this device, at most 3.
  std::uint8_t _saveES3Count = 0;

  // The drop of the boss of enemy row bossLine.
  void CallMe(int bossLine);
  // Closes an open pop-up at once, without the flight; a grant already sent still arrives.
  void ForeceClose();

  // The rolled item of a boss list ("id=percent|..."): -1 for none, 0 when no
  // entry can be taken.
  static int DroppedItem(const std::string& bossItem);
  // The ids a roll r (0..100) may give: those at least that likely, else the
  // most likely one (0 when no entry is positive).
  static std::vector<int> DropCandidates(const std::string& bossItem, int r);

  // Sends "GetBossItem" for one item; resent until answered, under one request id.
  static void Server_GetBossItem(int itemLine);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CallBossItem(int bossLine);
  void CallBossEquip();
  void SaveES3Count();
  engine::Routine CloseIE(float duration, int itemLine);

  inline static const bool kResetRegistered = engine::ProcessState::Register([] {
    b_iAmOpen = false;
    me = nullptr;
  });
};
