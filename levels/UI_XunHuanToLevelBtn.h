#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "state/LevelMode.h"

// A level-switch button of the battle field's level lists, with its cleared mark.
class UI_XunHuanToLevelBtn : public engine::Component {
 public:
  int _diff = 1;
  // XunHuan: the variant (40000 to 40300); other modes: the target's full number.
  int _type = 40000;
  LevelMode mode = LevelMode::XunHuan;
  engine::Ref<engine::GameObject> mark_Over;
  bool b_frmXunHuanSeason = false;

  void GoToThisLevel();
  void HideRedPoint();
  // Shown once the target is cleared (for XunHuan: its chapter's last level).
  void OverMarkShow();

 protected:
  void OnEnable() override;

 private:
  bool wired_ = false;
};
