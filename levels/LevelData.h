#pragma once
#include <algorithm>
#include <vector>
#include <memory>
#include <optional>
#include <string>

#include "data/LevelDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "state/LevelMode.h"

// Per-mode level set-up of the battle field: makes a level current in the
// player state and answers the map key and XunHuan line of the current level.
class LevelData : public engine::Component {
 public:
  static LevelData* me;
  // The team-setting panel is open.
  inline static bool TeamSettingIsDoing = false;
  // Hero keys of the line-up being set on the team-setting panel.
  inline static std::vector<int> list_settingTeam;
  static bool B_HaveInTeam(int chKey) {
    return std::find(list_settingTeam.begin(), list_settingTeam.end(), chKey) != list_settingTeam.end();
  }
  // The next Season battle is entered from XunHuan.
  bool b_frmXunHuanSeason = false;

  // Makes the level of an in-battle mode current (BossFight, Challenge,
  // XunHuan, Season); any other mode is logged and nothing is written.
  static void SetDataToSaveManager(LevelMode mode);
  // Map key of the current mode: BossFight 30000, Challenge the row's sceneID,
  // Season 50000, XunHuan -1; others logged, -1.
  static int _GetModeMapcubePosition();
  // The XunHuan line of an identifier (empty: the current one).
  static int XunHuanDataLine(const std::string& levelID = {});
  // The XunHuan level table of the current variant and XunHuan difficulty.
  static std::shared_ptr<LevelDataClassObject> GetXunHuanDataObject();
  // ---- the XunHuan loop's steps (LevelData_xunhuan.cpp) ----
  // The current level identifier with its number + 1.
  static std::string NextLevelID();
  // Variant base + 100; after 40300 back to 40000 with both difficulties + 1.
  static void SetNextTypeLevelZero();
  // Hides the Season-only HUD parts and shows the new-level parts.
  static void XunHuanGoNextBattleNeedHideGUI();
  // Shows again the HUD parts the Season view hides (none on this battle field yet).
  static void RebackALLGUI() {}
  // The drops of a level row; sets b_levelHavePerItem of the player state.
  static engine::OrderedMap<std::string, int> GetLevelItems(const LevelDataClass& levelData);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
