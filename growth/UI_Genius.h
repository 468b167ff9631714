#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class UI_GeniusHead;

// The genius screen: one point per two user levels, spent on the nodes of
// three trees; taking a node locks the rest of its layer and opens the next.
class UI_Genius : public engine::Component {
 public:
  engine::Ref<engine::Transform> ef_talentUp, type_zd, type_sc, type_gn, ef_check;
  engine::Ref<engine::GameObject> redPoint;
  engine::Ref<engine::Button> mp_talentCheckUpBtn, btn_Reset;
  engine::Ref<engine::TextBase> tx_havePoint;
  engine::Ref<UI_GeniusHead> selectGenius;
  int _havePoint = 0;
  std::map<int, std::vector<int>> dicZd_layer_lines, dicSc_layer_lines, dicGn_layer_lines;
  engine::RoutineHandle co_openset;
  bool awkSetOver = false;

  void BtnOpenSet();
  // Closes, saving the taken nodes when they changed.
  void BtnCloseSet();
  void AutoSet();
  void AwakeSet();
  static int GetAllPoint();
  static int GetNowGeniusPoint();
  void CheckRedPoint();
  void SetHeadStatus(const std::vector<UI_GeniusHead*>& heads, std::map<int, std::vector<int>>& layerLines);
  void LockSameLayerAndShowNext(int _line, int _typeID);
  void PointChange(bool minus);
  void ResetPoint();
  // The nodes of a tree (0, 1, other: the third), shown or hidden.
  std::vector<UI_GeniusHead*> Heads(int _typeID) const;
  static int Layer(int line);

 private:
  engine::Routine OpenSetIE();
  void WriteLabel();
};
