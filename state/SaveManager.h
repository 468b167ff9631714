#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"

// The in-memory model of the logged-in player: table handles and player state.
// One live instance while logged in, reached through `me`.
class SaveManager : public engine::Component {
 public:
  // ---- static members: they outlive the holder ----
  static SaveManager* me;
  static std::map<int, std::vector<int>> dic_ChKey_TraitsAddTalentSlotID;
  static bool saveLevelDataDoing;
  static bool b_upCoinDoing;
  static bool savedTask;
  static bool gamePause;
  static bool audioStop;
  static bool openBtext;
  static bool b_fpsIsLow;
  static bool b_canRefeshChongTu;
  static bool b_autoFlipOFF;
  static bool b_buyHeroNotShowDetail;
  static bool itsNewGame;
  static bool ty_withList;
  static bool b_AutoBattle;

  // Lowers the busy flags that would otherwise keep a later login waiting.
  static void LowerBusyFlags();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
