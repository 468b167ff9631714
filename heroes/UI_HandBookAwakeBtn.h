#pragma once
#include <string>

#include "engine/core/Component.h"

// The awaken button of a handbook cell's stage box: awakens stage _qID, for free.
class UI_HandBookAwakeBtn : public engine::Component {
 public:
  UI_HandBookAwakeBtn() { receivesFrameCallbacks_ = false; }
  std::string type;
  int _line = 0;
  int _qID = 0;

  void SetData(const std::string& t, int line) {
    type = t;
    _line = line;
  }
  void BtnAwakeQuality();
  // Queues the awakening for the upload at the handbook's close.
  void SaveData();
};
