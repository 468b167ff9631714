#pragma once
#include "engine/core/Routine.h"
#include "engine/input/PointerEvents.h"
#include <string>

#include "engine/core/Component.h"

class UI_TalentPoint;
class UI_TansferPoint;

// A tooltip source on a tappable icon: what kind of thing it describes, its table line
// and its finished text (title, the title separator, body).
class UI_Description : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  // Describe that row of the item table.
  bool b_setThisItem = false;
  int _setItemline = 0;
  // Describe with this term.
  bool b_inputDes = false;
  std::string inputDes;

  int _line = 0;
  std::string des;
  // "item", "box", "talent", "talentBook", "tansfer", "genius", "device" or "gem".
  std::string type;
  // This source never opens the tooltip.
  bool b_lock = false;
  // Caption of the go button; empty: no go button.
  std::string btnName;
  std::string selectTalentBookKey;
  // Read and cleared by the device screens.
  bool longPointer = false;

  // A talent slot (talent) or a talent book (no slot) at that level and star.
  void SetTalentDes(int _talentLine, int _level, int _quality, int _star, const std::string& talentBookKey,
                    UI_TalentPoint* uI_TalentPoint);
  void SetTansferDes(const std::string& des, UI_TansferPoint* uI_TansferPoint);
  // A device source whose device is busy (in a bag or a synthesis) does not open.
  bool StausCheckOver() const;
  // A device source held this long opens the device detail.
  static constexpr float kLongPressSeconds = 0.5f;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void Start() override;

 private:
  engine::Routine HoldThenOpen();
  engine::RoutineHandle hold_;
};
