#pragma once
#include <string>
#include <vector>

#include "data/LevelDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "state/LevelMode.h"

class UI_LevelPop;

// A level point of a lobby map: decides whether it is open, shows that state and
// opens the level pop-up of its mode, line and difficulty when pressed.
class UI_LevelBtnSelect : public engine::Component {
 public:
  // ---- set on the scene object ----
  LevelMode levelMode = LevelMode::Normal;
  int _dataLevelLine = 0;
  engine::Ref<engine::Image> frontLine;

  // ---- state ----
  // Set by the button's Challenge point.
  int _chllLevelLine = 0, _chllPreviousLevel = -1;
  bool openLevel = false;
  int _haveStar = -1;
  LevelDataClass levelData;
  std::vector<engine::Ref<engine::Image>> starIcons;
  engine::Vector3 saveScale = engine::Vector3::one();
  engine::RoutineHandle co_awakeSet;

  void AwakeSet();
  void DoPointer();
  bool ThisCanOpen();
  bool ChallCanOpen() const;
  void SetMeDetail();
  void ShowAutoItem();
  void NowLightToThis();
  void CreatLightToMe();
  void ShowStar();
  int GetStar(const std::string& levelKey) const;
  void SetStarImage(int _getStar);
  void SetStarActive();
  void HideStar();
  bool NotSpecialMode() const { return levelMode == LevelMode::Normal || levelMode == LevelMode::Challenge; }
  // Presses the PaTa or Season pop-up's last chosen layer; false when it has none.
  bool SelectLastPage(engine::GameObject* popLevelPannle);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine SetLevelStatusIE();
  void ShowOpen();
  void ShowLocked();
  engine::Ref<engine::GameObject> starGroupRef_;
  bool firstEnable_ = true;
};
