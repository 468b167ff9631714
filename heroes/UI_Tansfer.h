#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "heroes/UI_TansferPoint.h"

// The hero transfer screen.
class UI_Tansfer : public engine::Component {
 public:
  inline static UI_Tansfer* me = nullptr;
  bool iAmOpen = false;
  // A branch switch waits to be told to the server when the hub's left pane closes.
  bool b_tansferChange = false;
  // The point whose activation the open pop-up asks for.
  engine::Ref<UI_TansferPoint> checkPoint;

  // Asks for what activating the transfer of point costs, with des as the text.
  void CheckToUp(const std::string& des, UI_TansferPoint* point);
  // The page's points, its reset button and the pending switch's upload: the hub
  // calls them; the transfer page fills them in.
  void ResetMe() {}
  void ShowHideResetBtn() {}
  void Server_TansferRest() {}
  // The transfer trigger row of point tansferID of a hero: its branch's column
  // picked by the point's number (1, 2, else 3); 0 when that column names none.
  static int _GetTankTransferDataLine(const std::string& tansferID, int chKey);

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
