#pragma once
#include <functional>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class UI_DeportationAni;

// The XunHuan random boxes: boxes won from enemies and the point bar's slider
// boxes. The contents are rolled on the server ahead of time; the panel opens
// boxes from the ready lists and sends back, in one sync, which entries it used,
// the points gained and spent and the slider boxes claimed.
class UI_EnemyRandomBox : public engine::Component {
 public:
  using Json = PlayFabManager::Json;
  static constexpr int kBoxA = 55, kBoxS = 56, kBoxSS = 57;
  static constexpr int kMostOpen = 10;
  static void AddBoxWithoutPanel(const std::string& grade, bool fromEnemy, bool tip);

  // Adds one box of grade "A", "S" or "SS": while the panel stands, its AddBox;
  // before that, straight to the item counts and the pending item report.
  inline static std::function<void(const std::string&, bool, bool)> Ac_AddBox = AddBoxWithoutPanel;
  inline static std::function<void()> Ac_refreshOutRed;
  inline static bool b_iAmOpen = false;

  // ---- state ----
  engine::OrderedMap<std::string, std::vector<std::string>> serverDic_boxQ_CanGetList;
  engine::OrderedMap<std::string, std::vector<int>> dic_GetOverID;
  int _havePoint = 0;
  int _canGetChildID = 0;
  int _serverSave_addedPoint = 0, _serverSave_usePoint = 0;
  std::vector<std::string> serverSave_sliderBoxGetList;
  engine::OrderedMap<int, int> dic_readyUpServerItems;
  std::string selectPageQuality = "A";
  int _selectPageID = 0;
  int _selectOpenCount = 0;
  std::string canGetSliderQuality = "A";
  engine::OrderedMap<int, int> dic_item_count;
  std::vector<std::string> showKeys;
  std::vector<std::string> readyUpList;
  std::vector<std::string> qualityShunXu;
  bool b_serverGetDataDoing = false;
  bool b_needToUpData = false;
  bool b_awakeSetOver = false;

  // ---- widgets ----
  engine::Ref<engine::GameObject> pannel;
  engine::Ref<engine::Button> btn_pages[3];
  engine::Ref<engine::Image> im_middleBox, im_sliderBox;
  engine::Ref<engine::Text> tx_middleCount, tx_slider, tx_outCount;
  engine::Ref<engine::Button> btn_openBox, btn_getSliderBox;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::GameObject> redpoint_Out;
  engine::Ref<UI_DeportationAni> deportationAni;

  static int _qualtiyChild(const std::string& q);
  static std::string childQualtiy(int page);
  static int _BoxItemLine(int page);
  static int _QualtiyGivePoint(const std::string& q);
  static int _QualityNeedPoint(const std::string& q);
  // The item line of a grade text, 0 for none.
  static int BoxLine(const std::string& grade);

  void AddBox(const std::string& quality, bool fromEnemy, bool showTip);
  void RefreshOutRedPointShow();
  void BtnOpenSet();
  void BtnCloseSet();
  void BtnSelectPage(int page);
  void OpenBox();
  void GetSliderBox();
  void RefreshAll();
  void RefeshSlider();
  void SaveToServer_AwakeGetData();
  void SaveToServer_UpDataAndGetNewData();
  // Applies an answer of either script; false (nothing changed) for a null or unreadable one.
  bool OverSet_UpDataAndGetNewData(const PlayFabManager::CloudResult& result, bool readPosition);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int Held(int item) const;
  void RefreshPage();
  void MiddleShow();
  void ActiveSliderButton(bool ready);
  void GetItemFromData(const std::string& q);
  void ToServer(const Json& args, const engine::OrderedMap<std::string, std::vector<int>>& sent);
  engine::Routine AwakeGetData();
  engine::Routine OpenBoxIE();
  engine::Routine CloseIE();
  inline static const bool registered_ = engine::ProcessState::Register([] {
    Ac_AddBox = AddBoxWithoutPanel;
    Ac_refreshOutRed = nullptr;
    b_iAmOpen = false;
  });
};
