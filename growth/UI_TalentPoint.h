#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

// One of a hero's three talent slots; its presence marks a "talent" tooltip source.
class UI_TalentPoint : public engine::Component {
 public:
  UI_TalentPoint() { receivesFrameCallbacks_ = false; }
  engine::Ref<engine::TextBase> tx_Level;
  engine::Ref<engine::Image> im_qualityBG, im_qualityMark;
  // The lock mark carries a text child with the unlock level.
  engine::Ref<engine::GameObject> obj_empty, obj_lock, starBox;
  int _thisSlotID = 0;

  int chKey = -1;
  int _qualityID = 0;
  int _talentLine = -1;
  int _talentLevel = 1;
  int _talentStar = 1;
  bool b_lock = false;
  inline static const engine::Color32 color_btnClear{0, 0, 0, 2};

  // Shows the book in the slot for that hero: level with its trait bonus, stars,
  // tooltip and quality frames.
  void ResetMy(int _chKey);
  void SetMeToEmpty();
  void SetMeToLock();
  // A locked slot says why; a filled one leaves its tooltip to the book; an empty
  // one opens the slot editor, except during a running battle attempt.
  void DoPointerUpTalent();
  // Extra levels the hero's traits give this slot; a missing entry gives none.
  int _LevelAddBuff() const;

 private:
  void CheckEmpty();
  void SetShowOther();
  void SetShowLevel();
  void SetMyStar();
  void SetDes();
  void SetIconQuality();
  void SetNoBook(bool locked);
};
