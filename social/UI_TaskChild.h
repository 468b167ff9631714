#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RowEnums.h"
#include "data/TaskDataClass.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// One task card (main, branch) or row (daily, week): its current line's text,
// progress, reward cells and claim.
class UI_TaskChild : public engine::Component {
 public:
  static constexpr const char* kRowBuilder = "social.taskrow";
  static constexpr int kRewardCells = 3;

  std::string thisType;
  int _myDataLine = 0;
  std::shared_ptr<TaskDataClassObject> dataTask;

  engine::Ref<engine::Button> btn_complet, btn_go;
  engine::Ref<engine::TextBase> tx_inDes, tx_progress;
  engine::Ref<engine::Slider> slider_progress;
  engine::Ref<engine::GameObject> mark_over;
  engine::Ref<engine::Transform> iconGrid;
  engine::Ref<engine::Image> im_complet;
  engine::Ref<engine::TextBase> tx_complet_Count;
  engine::Ref<engine::Animator> mainBranchAni;
  bool b_dailyWeekIsOver = false;
  std::vector<std::string> slist;

  void AwkSetData();
  void ResetTask();
  void BtnComplet();
  void BtnOK();

  std::string MyID() const;
  TaskType MyTaskType() const;
  int GetDataLine() const;
  bool TaskNoFull(int line) const;
  engine::OrderedMap<int, bool>* MyDicTask() const;
  engine::OrderedMap<int, int>* MyDicOverCountTask() const;
  static bool B_MainOrBranch(const std::string& type) { return type == "main" || type == "branch"; }
  static bool B_WeekOrDayly(const std::string& type) { return type == "daily" || type == "week"; }
  std::string GetItem1() const;
  std::string GetItem2() const;
  std::string GetItem3() const;
  void ShowItem();
  void SetIconSprite(int _child, int _itemLine, int _count);

  // The reward cells of a line that name something: neither empty nor "0".
  static std::vector<std::string> FilledCells(const TaskDataClass& row);
  // A cell "item|count" as two numbers; nullopt when it is not two numbers.
  static std::optional<std::pair<int, int>> ReadCell(const std::string& cell);

 private:
  std::optional<TaskDataClass> Row() const;
  bool B_DataError();
  void SaveToReadyDic();
  void CompleteAction();
  void OverTaskMainLocalSet();
  void SaveTaskBool(bool b_change);
  void ShowProgress(int count, int need);
};
