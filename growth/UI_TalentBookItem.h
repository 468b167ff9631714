#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class UI_Description;

// One talent book cell: the player's book in the bag or in a slot editor, or a
// display copy of a gained book.
class UI_TalentBookItem : public engine::Component {
 public:
  static constexpr const char* kCellBuilder = "growth.talentbook";
  UI_TalentBookItem() { receivesFrameCallbacks_ = false; }
  engine::Ref<engine::TextBase> tx_level, tx_chipCount, tx_levelName;
  engine::Ref<engine::Button> button;
  // The wearer's head sits in a holder scaled to 0 while nobody wears the book.
  engine::Ref<engine::Image> icon, im_equipRole, im_quality, im_qualityBigBG, im_qualitySmallMark;
  std::vector<engine::Ref<engine::Image>> im_star;
  engine::Ref<engine::Slider> slider_star;
  engine::Ref<engine::GameObject> im_item7Mark, im_newMark, im_starUpMark;
  // The tooltip source on a child, also the builder of the editor's text.
  engine::Ref<UI_Description> description;

  int _talentLine = -1;
  int qualityID = 0;
  int _typeID = 0;
  std::string status;
  std::string myDes;

  void DoPointer();
  std::string ResetMyDes();
  void SetEquipRole();
};
