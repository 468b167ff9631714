#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The start-up update's screen: the progress bar, the size prompt with its OK
// button, and the message panel (network error, file error, store page).
// Panels and boxes are shown and hidden by moving them.
class FileUpdateView : public engine::Component {
 public:
  // Builder of the template "CanvasUpdateLoad".
  static constexpr const char* kBuilder = "ui.canvasUpdateLoad";
  static constexpr const char* kTemplateName = "CanvasUpdateLoad";
  static constexpr float kMessageWiden = 500;

  engine::Ref<engine::GameObject> panel, popTip, barTip, msgPanel;
  engine::Ref<engine::Slider> load_value;
  engine::Ref<engine::TextBase> load_txPer, title, curFile, tx_des, msgText;
  engine::Ref<engine::Button> retryBtn, retryDownloadFileBtn, gotoAppStoreBtn, btn_okStartDownLoad;
  bool b_goDownLoad = false;
  bool b_downLoadOver = false;
  std::vector<engine::Ref<engine::Button>> btns;

  void intit();
  static void VectorShow(engine::GameObject* go);
  static void VectorHide(engine::GameObject* go);
  void HidePannel();
  void ShowRetry(bool v);
  void ShowReTryDownLoadFile(bool v);
  void ShowReTryDownLoadFile(bool v, std::function<void()> listener);
  void ShowPannel(const std::string& size);
  void BtnOKGoDownLoad();
  void ShowGotoAppStore();
  void BtnGOStoreDown();
  void UpdateComplete();

 private:
  engine::Routine ShowPannelIE(std::string size);
  engine::Routine ShowGotoAppStoreIE();
  void OnlyButton(const engine::Ref<engine::Button>& button, bool active);
  int fileRetryListener_ = -1;
  bool messageWidened_ = false;
};
