#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/backend/BackendTypes.h"

struct TankDataClass;
class UI_ButtonDisHide;
namespace engine {
class Button;
class Image;
class Text;
}

// The team-editing screen (hero edit hub).
class UI_TeamEdit : public engine::Component {
 public:
  inline static UI_TeamEdit* me = nullptr;
  // Carries the hero attribute panel (UI_TankAttShow).
  engine::Ref<engine::GameObject> attPannel;
  // The hero all operations act on; -1 when none is selected.
  int selectChKey = -1;
  // True while its hero choice list is open.
  bool b_ChChoiceIsOpen = false;
  // An absent screen reads as closed.
  static bool ChChoiceIsOpen() { return me && me->b_ChChoiceIsOpen; }

  // ---- the hub (UI_TeamEdit_hub.cpp) ----
  // The roster screen (this object's panel) is open; a hero's details are shown.
  bool iAmOpen = false, leftOpen = false;
  // Set by the hero bag and the talent screens when they hand a hero over.
  int frmTalentHomeTalentLine = -1;
  std::string selectHeadType;
  engine::Sprite selectHeadIcon;
  // Team names by team id; page n's button is teamIDPageBtns[n - 1].
  engine::OrderedMap<int, std::string> dic_teamID_Name;
  std::vector<engine::Ref<engine::Button>> teamIDPageBtns;
  engine::Ref<engine::GameObject> talentPannel, LeftPannel, ChBagPannel;
  // The unspent trait points' badge (text child) and the trait icons.
  engine::Ref<engine::GameObject> traitsPoint;
  std::vector<engine::Ref<engine::Image>> im_traitsIcons;
  engine::Ref<UI_ButtonDisHide> closeDisHide;

  // Selects a hero and fills all its details, then opens the left pane.
  void SetLeftDetail(int chKey);
  void ShowTraitsPoint();
  void ShowTraitsICON();
  // The hero's head (the hero bag's) shows a new level, or the frame of its display quality.
  void ResetHeadLevel(int chKey, int newLevel);
  void ResetHeadQuality(int chKey);
  // The hero-table row of a key; none past the table.
  static std::optional<TankDataClass> HeroRow(int chKey);
  static int GetMettleID(const TankDataClass& row);
  static int GetJobID(const TankDataClass& row);
  // The roster screen's open and close buttons.
  void BtnOpenSet();
  void BtnCloseSet();
  void ResetAniAndPannle();

  // Experience the selected hero's next level costs (ResetNeedExp).
  int _needExp = 0;
  static constexpr int _needItem = 2;
  // The need's text, inside the need widget whose animator the level-up effect wakes.
  engine::Ref<engine::GameObject> needExp;
  engine::Ref<engine::Text> tx_needExp;

  // Experience from the hero's level to the next; a hero the tables cannot price
  // costs more than anyone owns.
  static int NextLevelNeedEXP(int chKey);
  void ResetNeedExp(int chKey);
  // Selects a hero without showing the screen (the battle's level-up panel).
  void SetLeftDetail_NoUIShow(int chKey);
  // True when the selected hero may not level now, telling the player why: too
  // little experience opens its item sources, the cap prompts.
  bool B_LevelUpNotEnouth();
  // Raises the selected hero's level by one; unless b_notCheck, only after
  // B_LevelUpNotEnouth. Pays the experience locally and queues the level.
  virtual void LevelUp(bool b_notCheck);
  // Fills the attribute pane with the hero's lobby values.
  void ResetAtt(int chKey);

  // ---- level reset (UI_TeamEdit_growth.cpp) ----
  static constexpr int _resetNeedGold = 5000, _resetNeedDiamond = 100, _resetPer = 75;
  // Experience the hero spent from level 1 to its level.
  static int SpentExp(int chKey);
  // Offers the two-choice dialog for a selected hero above level 1.
  void BtnLevelRest();
  void GoReset(bool b_useDimaond);
  // Sends the reset once pending items and queued levels are on the server.
  engine::Routine CheckAndGoLevelReset(bool b_useDimaond);
  void Server_LevelRest(bool b_useDimaond);
  // Applies the experience given back; an answer that is no integer counts as 0.
  void RestOverSet(const std::optional<platform::backend::Json>& result, bool b_useDimaond);
  // The reset in flight: the reset button waits for its answer.
  bool resetDoing = false;
  // The hero of the reset in flight; -1 when none.
  int resetChKey = -1;

  // ---- soul sublimation ----
  engine::Ref<engine::GameObject> btn_soulLevelUp;
  void SoulCheckShow();
  void BtnSoulLevelUp();
  void Server_SoulLevelUp(int needSoul);
  // A true answer for hero chKey: applied to that hero, whichever is selected now.
  void SoulLevelUpOverSet(int needSoul, int chKey);
  void SoulLevelUpDataLocal(int needSoul, int chKey);

  // Level-up effect objects, replayed on every level-up and switched off after it.
  std::vector<engine::Ref<engine::GameObject>> efLevelUps;
  engine::RoutineHandle co_callEffect;
  static constexpr float kEffectWait0 = 0.6f, kEffectWait1 = 0.4f;
  void CallLevelUpEffect();

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  void TakeHeadTaps();
  engine::Routine CallLevelUpEffectIE();
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
