#pragma once
#include <array>
#include <map>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class UI_RecomendScroll;
class UI_TalentBookItem;

// The pity target chooser: every talent in five pages by talent type; also
// the preview of what the boxes hold.
class UI_SetBaoDiTalentBag : public engine::Component {
 public:
  std::array<engine::Ref<engine::Transform>, 5> grids;  // grid_T0 .. grid_T4
  engine::Ref<engine::TextBase> tx_des, tx_title;
  engine::Ref<engine::GameObject> obj_tips;
  engine::Ref<UI_RecomendScroll> ui_RecomendScroll;
  engine::Ref<engine::Transform> im_selectLight;
  engine::Ref<engine::Button> btn_select, btn_clear;
  std::vector<engine::Ref<engine::Button>> page_btns;
  int _selectTalentBoxPage = 0;
  std::map<int, engine::Ref<engine::Transform>> dic_talentLine_head;
  bool setOver = false;

  // Below 0: choose the target; 0 to 4: preview that page.
  void CallBag(int type);
  void PageSet(int type);
  void SaveTalentBoxPageSelect(int page) { _selectTalentBoxPage = page; }
  void SelectMe(UI_TalentBookItem* head);
  void BtnClearSelect() { Cloud_SetBaoDiTalent(-1); }
  void BtnCloseSet();
  void Cloud_SetBaoDiTalent(int line);
  void Cloud_SetBaoDiTalent_OverSet(const PlayFabManager::CloudResult& answer, int line);
  // The heads are built (one every 0.01 s on the first call).
  bool Building() const { return building_.running(); }

 private:
  engine::Routine CreatHeads();
  void CreatHead(int line);
  engine::RoutineHandle building_;
};
