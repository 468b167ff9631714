#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/LevelDataClass.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "state/LevelMode.h"

class UI_Dialogue;
class UI_WeaponEdit;
class UI_WeaponHead;

// The lobby controller: sets the lobby up when it loads, sends the player back to
// login after a long pause, and owns the road from a chosen level into battle.
class LobbyManager : public engine::Component {
 public:
  inline static LobbyManager* me = nullptr;

  static constexpr int kNormalTicket = 47;
  static constexpr int kPataTicket = 19;
  static constexpr int kJinJiTicket = 18;
  static constexpr int kJinJiTicketNeed = 10;
  static constexpr int kChongTuDuelScene = 17;

  // ---- companion screens and panels (scene objects) ----
  engine::Ref<engine::GameObject> ui_loading, ui_ChatBarrage, ui_UserLvUp;
  engine::Ref<engine::Button> btn_TeamEdit;
  engine::Ref<engine::GameObject> LevelPannel, lv_goModePannle, lv_chongTuPannel, lv_paTaPannel, lv_seasonPannel,
      lv_jinjiMoWuPannel;
  // The XunHuan layer pop-up: the idle loop's layers of the selected variant.
  engine::Ref<engine::GameObject> lv_xunHuanPannel;
  // Per mode, the buttons whose clicks in order open that mode's level panel.
  std::vector<engine::Ref<engine::Button>> guideTo_NormalBattle, guideTo_ChallBattle, guideTo_ChongTu,
      guideTo_PaTaBattle, guideTo_Season, guideTo_JinJi;
  engine::Ref<engine::TextBase> tx_havePTTicket, tx_userID;
  // The weapon detail and its comparison instance.
  engine::Ref<UI_WeaponEdit> ui_WeaponEdit, ui_WeaponEditContrast;

  // ---- state ----
  // Local time text of the first pause not yet answered by a resume.
  std::optional<std::string> lastOnAppPauseTime;
  bool userLvUpAniDoing = false;
  // A lobby screen was opened from a running idle battle; its close returns there.
  bool b_frmBattle = false;
  // The first rename is free and offered once; its panel.
  bool b_newGameCanSetUserName = false;
  engine::Ref<engine::GameObject> setUserNamePannel;
  // The guide's ring: every click tip shows a copy.
  engine::Asset<engine::Template> m_tipsImage;
  // The lobby's story dialogue box.
  engine::Ref<UI_Dialogue> ui_Dialogue;
  bool b_frmLevelOpenTeamEdit = false;
  bool b_levelBtnAwakeOver = false;
  // The level button last pressed in a level panel (at most one).
  std::vector<engine::Ref<engine::Button>> levelInOtherButtons;
  // Chat poll: seconds between two reads (180, 20 after a failed read) and the real
  // seconds counted towards the next read.
  int serchMaxTime = 180;
  float serchChatBragTime = 0;

  // The cell of the selected hero's current weapon, recorded when it is tapped.
  engine::Ref<UI_WeaponHead> secInTeamWeapon;
  // The one tap that waits for a running weapon or device save.
  engine::RoutineHandle co_devisServerSave;

  // ---- battle entry ----
  void CheckTicAndGoBattle(int sceneID, LevelMode levelMode, const LevelDataClass& levelData, int _difficulty,
                           int _dataLine);
  static bool NoNeedTicekMode(LevelMode levelMode);
  bool TicktEnough(LevelMode levelMode, const LevelDataClass& levelData, bool b_tipOff);
  void UseTicketGoBattle(int sceneID, LevelMode levelMode, int _needItemLine, int _needCount, int _difficulty,
                         int _dataLine);
  engine::Routine CheckDataSaveAndGoBattleIE(int sceneID, LevelMode levelMode);
  engine::Routine LoadToSceneIE(int sceneID);
  void MathPataTicket();

  // ---- level-panel doors ----
  void GuideTolevelModePannel(LevelMode levelMode);
  // Reopens the panel of the mode played last, once the level map has drawn its buttons.
  engine::Routine GuideToPreviousLevel(LevelMode levelMode);
  void CloselevelModePannel();
  void LevelToTeamEdit();
  void TeamEditExitAndGoLevel();
  void SaveLevelButton(engine::Button* button);
  void BtnClearSaveButtonList() { levelInOtherButtons.clear(); }

  // ---- naming panel ----
  static constexpr int kRenamePrice = 1000;
  static constexpr const char* kTeamNamesKey = "dic_teamIDName";
  engine::Ref<engine::InputField> inputUserName;
  // Terms of the panel's texts, each holding its own name.
  std::string L_tip_quming = "L_tip_quming", L_tip_teamname = "L_tip_teamname",
              L_tip_shibingname = "L_tip_shibingname", L_tip_haveerst = "L_tip_haveerst",
              L_tip_shortneedst = "L_tip_shortneedst", L_tip_longneedst = "L_tip_longneedst";
  // Opens the naming panel: 0 first display name (free), 1 rename, 2 line-up page, 3 soldier.
  void CallSetName(int _typeID);
  void BtnSetUserName(bool b_newGame);
  void BtnSetTeamName();
  // True, with the prompt, when the name holds a forbidden character.
  bool B_InputNameNot(const std::string& inputName);
  // True, with the prompt, when the name is too short or too long.
  bool B_LengthNot(const std::string& inputName);

  // ---- other operations ----
  void BtnCheckBackToBattle();
  void PointerGoLogin();
  void ErrorToLogin();
  void InLobbySet();
  void BtnCallImageInfo_Battle(const std::string& cach);

  // ---- chat lines ----
  // An own line: drawn at once and, unless notSave, posted.
  void SetNewChat(int typeID, int _line, int _qualityID, bool notSave);
  // The line the player state keeps for the lobby ("type|value", a third number: not posted).
  void CheckChatDetail();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool pauseStatus) override;

 private:
  void SetUpUserLevel();
  void OpenLoadingOnTop();
  engine::Routine ShowUserLvUpLater(int newLevel);
  engine::Routine CallTipsLater();
  void ChatPoll();
  engine::Routine TeamEditExitAndGoLevelIE();

  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
