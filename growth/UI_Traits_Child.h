/*
 * Declares the reusable row of the traits screen; the same object is refilled for different
 * heroes, so InitMe must renew its line, need and active flag each time.
 */
#pragma once
#include <string>

#include "data/TraitsDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// One trait row of the traits screen.
class UI_Traits_Child : public engine::Component {
 public:
  static constexpr const char* kRowBuilder = "growth.traitsRow";
  engine::Ref<engine::Button> btn_des;
  engine::Ref<engine::Image> im_add, im_icon;
  engine::Ref<engine::TextBase> tx_name, tx_needPoint;
  engine::Ref<engine::GameObject> mark_Over, mark_Activing;
  int _dataLine = -1;
  int _needPoint = 0;
  // True while the row is in use for the current hero; UI_Traits::ShownRows filters on it.
  bool b_canUse = false;
  TraitsDataClass data;
  bool b_active = false;
  // As of the last PointEnouthCheck, not live.
  bool b_notEnouth = false;

  void InitMe(const TraitsDataClass& row, int line, bool active);
  void Show();
  void Hide();
  void ResetShow();
  void PointEnouthCheck();
  static std::string DescriptionAddFloat(const std::string& des, float value, DesType type);
  void BtnAddPoint();
  void AddPoint();
};
