#pragma once
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "social/UI_TaskChild.h"

// The task screen: the main card, the daily and weekly grids, claims waiting
// for the screen's close, red points and the completion tips.
class UI_Task : public engine::Component {
 public:
  inline static UI_Task* me = nullptr;

  engine::Ref<UI_TaskChild> ui_taskMain, ui_taskBranch;
  engine::Ref<engine::Transform> gridDaily, gridWeek, tsDaily, tsWeek;
  engine::Ref<engine::Button> btn_inTask, btn_firstIn;
  engine::Ref<engine::GameObject> redPo_mainPage, redPo_branchPage, redPo_dailyPage, redPo_weekPage, outRedPoint;
  engine::Asset<engine::Template> ui_TaskChildCach;

  // Entries of each progress refresh and tip request, oldest first, as the lobby was asked.
  std::vector<std::vector<std::string>> refreshedRows;
  std::vector<std::vector<std::string>> billTips;

  void CheckTaskUpDoing();
  void ResetOutTaskShow(const std::vector<std::string>& saveType_saveLine);
  void ShowTaskBillTips(const std::vector<std::string>& saveType_saveLine);
  void BtnCloseSet();
  void ShowRedPoint(const std::string& type);
  void CheckCloseRedPoint();
  void SetFirstBtn(const std::string& type);
  void SetInTaskButton(bool lockBtn);
  void ReSetSliding();
  void ShowOutRedPoint();

  // The rows of a grid, in sibling order.
  static std::vector<UI_TaskChild*> Rows(engine::Transform* grid);

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine SetUpIE();
  engine::Routine ResetOutTaskShowIE(std::vector<std::string> entries);
  engine::Routine TaskUpDoingIE();
  void CreatRows(engine::Transform* grid, const std::string& type, int count);
  UI_TaskChild* FindRow(engine::Transform* grid, int line) const;

  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
