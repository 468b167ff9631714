#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class UI_RecomendScroll;

// The star preview: one book's description paged through star 1..5 and level
// 1..20, or with the heroes it is recommended for.
class UI_TalentStarLook : public engine::Component {
 public:
  UI_TalentStarLook() { receivesFrameCallbacks_ = false; }
  int _selectTalent = 0;
  int _nowStar = 1;
  int _nowLevel = 1;
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Ref<engine::Image> im_quality_BG, im_iconTalent;
  engine::Ref<engine::TextBase> tx_title, tx_des, tx_level;
  engine::Ref<engine::Button> btn_left, btn_right, btn_leftLevel, btn_rightLevel;
  engine::Ref<engine::GameObject> Box_look, Box_recommend;
  engine::Ref<UI_RecomendScroll> uI_Recomend;

  // Paging box at the owned star and level.
  void CallMe(int _talentLine);
  // Recommended heroes, the owned star at level 1.
  void CallOnlyDesAndRecomend(int _talentLine);
  // Recommended heroes under a description built by the caller; star and level stay.
  void CallMeTalentDes(const std::string& des, int _talentLine);
  void BtnPage(bool left);
  void BtnPageLevel(bool left);
  void BtnClose();

  // The preview text: the next-level part of the main value, when framed as the
  // description builds it, and the white colour tags are taken out.
  static std::string PreviewText(const std::string& built);

 private:
  void ShowIcon();
  void SetShow(bool levelMode);
  void ShowBtn();
  void ShowBtn_Level();
  void ShowLevelText();
};
