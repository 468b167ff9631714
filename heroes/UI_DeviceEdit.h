#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "platform/backend/BackendTypes.h"

class UI_DeviceHead;
class UI_LockManager;

// The device detail, and the effect texts of a device that the weapon detail
// shows for its slots.
class UI_DeviceEdit : public engine::Component {
 public:
  using AttDic = engine::OrderedMap<std::string, float>;
  inline static UI_DeviceEdit* me = nullptr;

  engine::Ref<UI_DeviceHead> selectDevCom;
  std::string selectDevKey, status;
  int _selectSlotShapeID = 0, _selectSlotID = 0;
  engine::Ref<UI_LockManager> myLock;
  // The next level's cost: one "46|count" entry.
  std::vector<std::string> list_needItems;
  // Breaks and resets sent since the last pause.
  int _heapBuyCount = 0;
  static constexpr int _heapBuyMax = 5, _maxLevel = 15, kLevelItem = 46;
  static constexpr float kPauseSeconds = 5;
  engine::Ref<engine::TextBase> tx_des, tx_level, tx_shapeName, tx_need;
  engine::Ref<engine::GameObject> lvUpObj, ts_levelIsFull;
  // The buttons a cell's status offers, and the cost icon whose parent some statuses hide.
  engine::Ref<engine::GameObject> btn_levelup, btn_down, btn_change, btn_break, btn_reset;
  engine::Ref<engine::Image> im_needIcon;
  // A break or reset waits for its answer.
  bool b_doing = false;

  // Item 46 to raise a device of that quality from a level to the next.
  static int LevelUpNeed(float level, int qualityID);
  void LevelUp();
  void CallBreakPop();
  void CallResetPop();
  // The detail's effect text, with the next level's value for a device that can grow.
  std::string DevDesBR(const std::string& devKey, int qualityID, bool colorLight) const;
  // Answers of a break or reset: the items returned; anything else changes nothing.
  bool BreakOverSet(const std::string& devKey, const std::optional<platform::backend::Json>& result);
  bool ResetOverSet(const std::string& devKey, const std::optional<platform::backend::Json>& result);

  // Shows a device cell (frmLvup false opens the panel, true refreshes it).
  void CallAndReset(UI_DeviceHead* uI_deviceHead, bool frmLvup);
  // Take off: only a mounted device.
  void BtnDown();
  // Opens the device bag to swap this slot's device.
  void BtnChange();
  // Closes the detail; a long press that opened it is over.
  void BtnCloseCheckGoldExpPannel();

  // The compact effect text: the first effect, and the second from level 15 on.
  static std::string GetDevDes(const AttDic& attName_att, int devLine, int qualityID, bool colorLight);
  static std::string DevDes(const std::string& devKey, int qualityID, bool colorLight);
  static std::string DevDes(const AttDic& attName_att, const std::string& devKey, int qualityID, bool colorLight);
  static std::string GetShapeName(int selectSlotShapeID);

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine BreakOrReset(bool isBreak);
  // What the opened cell's status offers: a mounted slot, a device for reading, a
  // bag or synthesis cell, or one shown in another list.
  void ShowButtonsFor(const std::string& cellStatus);
  void ResetNeedShow();
  void Refresh();
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
