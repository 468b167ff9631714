#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"

// A chapter chest on the level route: one line of the stage reward table, claimable
// once the level its line names is cleared.
class UI_LevelStageButton : public engine::Component {
 public:
  static constexpr float kCheckOnDelay = 0.6f;

  // ---- set on the scene object ----
  engine::Ref<engine::Button> btn_open;
  engine::Ref<engine::GameObject> redPoint;
  std::string needLevel;
  // "0" or a level identifier; the chest shows only once that level is cleared.
  std::string showNeedLevel = "0";

  // ---- state ----
  int _selectDataLine = 0;
  std::string previousLevel;
  bool b_canGet = false;
  bool b_itemGetOver = false;
  // The claim sent whose answer never came: the next press resends it under this id.
  std::string claimRequestId;

  void ButtonShow();
  void ResetShow();
  bool ThisCanOpen() const;
  void ImageToOver();
  void ImageToReback();
  void CheckON();

 protected:
  void OnEnable() override;

 private:
  engine::Routine CheckOnLater();
  void SetPicture(const char* asset);
  bool firstEnable_ = true;
};
