#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/PopWidgets.h"

class StringStringDataClassObject;

// The long help-text pop-up: a scrolled text from the help table or from the caller,
// with a page of summon odds per summon level.
class UI_PopLong : public engine::Component {
 public:
  PopText tx_des, tx_level;
  engine::Ref<engine::Image> im_dragImage;
  engine::Ref<engine::GameObject> box_btnPage;
  engine::Ref<engine::Button> btn_leftLevel, btn_rightLevel;
  int _gachaLevel = 1;

  // The help table ("DataHelp" of "com/data"); read on first use when not set.
  std::shared_ptr<StringStringDataClassObject> dataHelp;

  void CallMe(const std::string& des);
  void CallMeID(int _dataLine);
  // The talent-box odds of the start-up post contents, when there are any.
  void ShowGongShi();
  // The translated text of a help line; none past the table's end.
  std::optional<std::string> GetDataDes(int _dataLine);
  std::string InPutUpPoolRoleName(const std::string& des);
  void BtnPageLevel(bool b_left);
  void SetShow();
  void ShowBtn_Level();
  std::string GetGachaLevelMachDes();

 private:
  engine::Routine CallMeIE(std::string text, int dataLine);
  bool LoadHelp();
};
