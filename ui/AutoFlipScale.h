#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Portrait or landscape layout of one interface part. The first mode flag set decides
// what SetScale does; with none set the default path rescales (2.7 in portrait) and
// applies the optional parent, child and activation swaps. `b_iAmPortrait` tells which
// layout the default path applied last.
class AutoFlipScale : public engine::Component {
 public:
  static constexpr float kPortraitScale = 2.7f;

  // ---- mode flags, tested in this order ----
  bool b_isCamera = false;
  engine::Vector3 v3_Pt, v3_Ls;
  float fieldView_Pt = 0, fieldView_Ls = 0;

  bool b_isMallStore = false;
  bool b_mainButton = false;

  bool b_isRoleBox = false;
  engine::Vector3 v3_roleBox_Pt, v3_roleBox_Ls;

  bool b_isScencePlane = false;
  engine::Vector3 v3_positonSCPlane_Pt;
  engine::Quaternion v3_rotateSCPlane_Pt;
  engine::Vector3 v3_localSCPlane_Pt = engine::Vector3::one();

  bool b_setToOtherScale = false;
  engine::Vector3 otherScale_Pt = engine::Vector3::one();

  bool b_otherWidthHeight_Pt = false;
  engine::Vector2 otherWidthHeight_Pt, otherWidthHeight_Ls;

  // ---- default path ----
  bool b_name_Move = false;
  bool b_changeParent = false;
  engine::Ref<engine::Transform> parent_Pt, parent_Ls;
  bool b_childOwnSet = false;
  bool b_changeMallChilds = false;
  std::vector<engine::Ref<engine::Transform>> targets, targetToParent_Pt, targetToParent_Ls;
  std::vector<engine::Ref<engine::GameObject>> activeSet_Pt, activeSet_Ls;
  std::vector<engine::Ref<engine::Transform>> targets_ScaleChange;
  std::vector<engine::Vector3> sizeDetailV3_Pt, sizeDetailV3_Ls, posV3_Pt, posV3_Ls;
  std::vector<engine::Ref<engine::Transform>> targets_ownSet;
  std::vector<engine::Vector2> ownSet_sizeDetailV3_Pt, ownSet_sizeDetailV3_Ls;
  bool b_onlyActive = false;
  std::vector<engine::Ref<engine::GameObject>> onlyActiveSet_Pt, onlyActiveSet_Ls;

  bool b_iAmPortrait = false;

  virtual void SetScale(bool b_portrait);

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool ApplyMode(bool portrait);
  void ApplyDefault(bool portrait);
  void SwapMallChilds(bool portrait);
  void Register();

  engine::Vector3 v3_positonSCPlane;
  engine::Quaternion v3_rotateSCPlane;
  engine::Vector3 v3_localSCPlane = engine::Vector3::one();
  bool registered_ = false;
};
