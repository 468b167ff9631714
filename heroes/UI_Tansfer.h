#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_TansferPoint.h"
#include "platform/backend/BackendTypes.h"

// The transfer page of the hero set-up screen: the six points of the hero shown,
// their activation for items or diamonds, and the free switch between branches.
class UI_Tansfer : public engine::Component {
 public:
  inline static UI_Tansfer* me = nullptr;
  static constexpr float _oneTansferItemDiamond = 2.0f;
  static constexpr int kNoDiamondPrice = 9999;

  int selectChKey = -1;
  int _selectTankLine = -1;
  std::array<engine::Ref<UI_TansferPoint>, 3> atPoints, btPoints;
  engine::Ref<UI_TansferPoint> selectPoint;
  bool iAmOpen = false;
  engine::OrderedMap<int, int> dic_idJob_needItemDataLine;
  std::vector<std::string> needItems;
  int _needDiamond = 0;
  // Some hero's branch switch is not yet on the server.
  bool b_tansferChange = false;
  bool b_tansferChangeServerDoing = false;
  // The switched point of each hero not yet told to the server, sent one call at a time.
  engine::OrderedMap<int, std::string> pendingSwitches;
  // An activation waits for the item upload.
  bool openWait = false;
  engine::Ref<engine::Button> btn_reset, btn_resetToAT, btn_resetToBT, mask_Lock;
  engine::Ref<engine::GameObject> mask_changeTansferDoing;

  void ResetMe();
  void ShowHideResetBtn();
  // Opens the activation dialog of a point (the tooltip's activate button).
  void CheckToUp(const std::string& des, UI_TansferPoint* point);
  void ToServerAwake(bool b_useDiamond);
  engine::Routine Server_Tansfer_CheckIE(bool b_useDiamond);
  void Server_Tansfer(bool b_useDiamond);
  void UpOverSet(const std::optional<platform::backend::Json>& result, bool b_useDiamond);
  void ResetShow();
  void TranferRestToOther();
  void GoToOther();
  // Tells the server the pending switches (the left pane closes).
  void Server_TansferRest();
  void RestOverSet(const std::optional<platform::backend::Json>& result);
  // The transfer trigger row of point tansferID of a hero: its branch's column
  // picked by the point's number (1, 2, else 3); 0 when that column names none.
  static int _GetTankTransferDataLine(const std::string& tansferID, int chKey);
  // The point's own trigger row: its first entry that is a plain row number; 0 without.
  static int GetTansferDataLine(const std::string& column);
  std::vector<std::string> GetNeedItem() const;
  static int NeedDiamond(const std::vector<std::string>& needItems);

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  void BuildJobRows();
  void ResetAllLight();
  void ResetToOtherButton();
  engine::Routine ShowChangeMask();
  std::string tansferRequestId_;
  // What the call in flight was for: its answer is applied to that hero and point.
  struct SentTansfer {
    int chKey = -1;
    std::string type;
    std::vector<std::string> needItems;
    int needDiamond = 0;
  };
  std::optional<SentTansfer> sentTansfer_;
  bool maskRoutine_ = false;
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
