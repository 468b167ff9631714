#pragma once
#include <algorithm>
#include <functional>
#include <vector>
#include <memory>
#include <optional>
#include <string>

#include "data/LevelDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "state/LevelMode.h"

class UI_LevelMode_BossFight;
class UI_LevelMode_Challenge;
class UI_LevelMode_Season;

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
  static std::shared_ptr<LevelDataClassObject> GetSeasonDataObject();
  static std::shared_ptr<LevelDataClassObject> GetChallangeDataObject();
  static std::shared_ptr<LevelDataClassObject> GetBossFightDataObject();
  // The row of an in-battle mode: the line itself, except that a Season layer maps
  // to a row by bands (unless entered from XunHuan). Other modes: logged, empty row.
  static LevelDataClass GetLevelData(int dataLine, LevelMode mode);
  // The identifier of a Season battle entered from XunHuan.
  static std::string GetXHSeasonLevelID();
  // ---- the XunHuan loop's steps (LevelData_xunhuan.cpp) ----
  // The current level identifier with its number + 1.
  static std::string NextLevelID();
  // Variant base + 100; after 40300 back to 40000 with both difficulties + 1.
  static void SetNextTypeLevelZero();
  // Hides the Season-only HUD parts and shows the new-level parts.
  static void XunHuanGoNextBattleNeedHideGUI();
  // Shows again the HUD parts the Season view hides (none on this battle field yet).
  static void RebackALLGUI() {}
  // Display name of a XunHuan level: difficulty, "-", variant ((type - 40000) / 100 + 1;
  // type 0 takes the identifier's own number).
  static std::string GetXunHuanLevelName(const std::string& levelID, int type);
  // The first level of the next variant: after 40300 the next difficulty at 40000.
  static std::string NextTypeLevelID();
  // The drops of a level row; sets b_levelHavePerItem of the player state.
  static engine::OrderedMap<std::string, int> GetLevelItems(const LevelDataClass& levelData);

  // ---- the level switch of the battle controller (LevelData_switch.cpp) ----
  // The line-up screen (made on first use).
  engine::Ref<engine::GameObject> teamSetting;
  // The mode panels the result code keeps in step with the server (scene objects).
  engine::Ref<UI_LevelMode_Season> pannel_season;
  engine::Ref<UI_LevelMode_BossFight> pannel_bossFight;
  engine::Ref<UI_LevelMode_Challenge> pannel_challenge;
  // Stores a chosen level in the player state (Challenge: line and difficulty;
  // XunHuan: variant, difficulty and line 0, the choice uploaded).
  static void ChangeDataToOtherLevel(int _diff, int _type, LevelMode mode);
  // Ground and scenery of a mode: the decoration of the current XunHuan variant.
  static void SetLevelPlaneTexture(LevelMode mode);
  // The HUD parts of the current mode.
  static void ModeUGUIHidesAndShow();
  // Opens the line-up panel of a line-up; `confirm` runs when the player confirms it.
  static void BtnCreatTeamSettingPannel(const std::string& teamName, std::function<void()> confirm);
  // The player confirms the line-up on the open panel.
  static void BtnConfirmTeamSetting();
  // The Season line-up size for the next Season layer.
  static int _SeasonTeamOpenCount();
  // The line-up being set and what its confirmation runs.
  inline static std::string settingTeamName;
  inline static std::function<void()> teamSettingConfirm;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
