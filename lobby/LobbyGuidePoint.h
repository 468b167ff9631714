#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class MapCube;

// The lobby's new-player guide: numbered steps that clear the previous step's marks,
// then place click rings on targets, run a forced sequence (one input-blocking button
// at a time relaying its click to its target, with a butler bubble), or do one thing
// of their own. Callers decide when a step is due; nothing is saved.
class LobbyGuidePoint : public engine::Component {
 public:
  static constexpr int kFirstStep = 1;
  static constexpr int kLastStep = 60;
  // Seconds from a forced click to the next forced button, and until the clicked one goes.
  static constexpr float kNextForcedDelay = 0.5f;
  static constexpr float kForcedRemoveDelay = 2.0f;

  inline static LobbyGuidePoint* me = nullptr;

  // ---- statics other screens use (bound while a lobby is loaded) ----
  inline static std::function<void(int)> Action_ShowGuide;
  inline static std::function<void(int, float)> Action_CreatForceBtn;
  inline static std::function<void(engine::GameObject*)> Action_RemoveForcBtn;
  inline static std::function<void(engine::GameObject*)> Action_ClickSaveAdd;
  inline static std::function<void()> Action_SetNewGameBtn, Action_FistGameCanvasHideUserSkill;
  inline static std::function<void()> Ac_TemporaryHideForciBtn, Ac_TemporaryShowForciBtn;
  // A step is being set up: what would open on its own holds back.
  inline static bool b_guideDoing = false;
  // The last step started; the battle's guide checks press on at steps 2 and 5.
  inline static int lastOverGuideID = 0;
  inline static bool b_needTemporaryHide = false;
  inline static bool b_frmGuideToSeason = false;

  // ---- scene data ----
  // guide[n] holds the targets of step n (index 0 unused).
  std::array<std::vector<engine::Ref<engine::GameObject>>, kLastStep + 1> guide;
  // des_guide[n]: the butler text terms of forced step n, row i for forced button i.
  std::map<int, std::vector<std::string>> des_guide;
  engine::Asset<engine::Template> forciButton;
  engine::Ref<engine::GameObject> forciGuanJiaTip;
  engine::Ref<engine::TextBase> tx_guanJiaDes;
  engine::Ref<engine::Button> btn_firstGameBtn;
  engine::Ref<MapCube> firstGameCube;
  engine::Ref<engine::GameObject> obj_showUserSkillPannel, obj_skillBox, obj_Btn_GaChaRole, obj_seasonPop;
  engine::Ref<engine::Button> btn_GoSeason;
  std::vector<engine::Ref<engine::GameObject>> redPoints_toBuild;

  // ---- state ----
  std::vector<engine::Ref<engine::GameObject>> clickSave;
  std::vector<engine::Ref<engine::GameObject>> forciGuids;
  std::vector<engine::Ref<engine::GameObject>> forciBtnSave;
  std::optional<std::vector<std::string>> forceTipStrings;

  // ---- the engine ----
  void ShowGuide(int guideID);
  engine::Routine SetToClickTip(std::vector<engine::Ref<engine::GameObject>> targets, bool b_forci, float delayCreat);
  void CreatForceBtn(int i, float wait);
  void CallGuanJiaTip(int i, float x, float y);
  void CallGuanJiaTipDIY(float x, float y, const std::string& des);
  void ClickSaveAdd(engine::GameObject* ring);
  void ForciBtnRemove(engine::GameObject* instance);
  void TemporaryHideForciBtn();
  void TemporaryShowForciBtn();
  // The bubble's local y for a forced button at y.
  static float GuanJiaTipY(float y, bool portrait);

  // ---- first-battle and invitation operations ----
  void SetNewGameBtn();
  void FistGameCanvasHideUserSkill();
  void BtnMathToOneRole_InBattle(int tankLine);
  void TouchMapCube_P1();
  void FlipPortraitSetCamera();
  void BattleCameraUnLock();
  void BtnFirstGameShowUserSkill();
  void BtnFirstGoSeasonMode();
  void BtnCloseSeasonPop();
  void SetClickEnmtyID0alentPoint();
  void SetClickTalentHomeOneTalent(bool forced, int insertID);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine StepIE(int guideID, int serial);
  engine::Routine ForceBtnIE(int i, float wait, int serial);
  engine::Routine ShowMapClickRoleToBattle(engine::Ref<engine::Transform> head);
  void RunStep(int guideID);
  void Forced(int step, std::optional<int> texts);
  void InsertForced(std::size_t index, engine::GameObject* target, const char* what);
  void ClickTips(int step);
  void ShowButton(engine::GameObject* button);
  static void Relay(engine::GameObject* target);

  // Bumped by each step's clean-up: a forced button still pending from an older
  // sequence sees the change and does not run on the new list.
  int sequenceSerial_ = 0;
  engine::RoutineHandle stepRoutine_;

  // Unbinds the statics other screens call.
  static void ClearActions();
  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    ClearActions();
    b_guideDoing = false;
    lastOverGuideID = 0;
    b_needTemporaryHide = false;
    b_frmGuideToSeason = false;
  });
};
