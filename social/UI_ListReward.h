/*
 * Declares the component that fills a grid with milestone rows and the static hooks through which
 * those rows reach it. A row calls the claim hook when its button is pressed and the item hook
 * when it refreshes its icons, so neither call needs a pointer to the list. The selected type and
 * the type 0 layer, kind and difficulty are plain fields on the list object, while the hooks are
 * shared by the whole process.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "social/UI_ListRewardChild.h"

// Milestone reward lists, one type at a time: chapter stages (0), season
// weeks (6) and boss fights (7); the last two are claimed on the server.
class UI_ListReward : public engine::Component {
 public:
  // Each hook holds one callable, so a later assignment replaces the earlier one. Rows test the
  // two hooks they use for emptiness before calling them.
  inline static std::function<void(int)> action_CallMe;
  inline static std::function<void()> action_Server_Complet;
  inline static std::function<void(engine::Transform*, const std::vector<std::string>&)> action_GetSetItem;

  engine::Ref<engine::GameObject> grid;
  engine::Ref<engine::Text> tx_des;
  engine::Ref<engine::Button> btn_seasonWeekCount, btn_bossFightCount;
  engine::Ref<engine::Button> btn_runeUpCount, btn_buildCount, btn_openBoxCount, btn_useDiamond, btn_useMoney;
  engine::Ref<engine::Button> btn_jijinFree, btn_jijin;
  // -1 is none of the types 0, 6 and 7, so a new list starts with no type selected.
  int _selectTypeID = -1;
  int _selectTypeID0_Layer = -1, _selectTypeID0_MinusType = -1, _selectTypeID0_Diff = -1;
  int _networkReconnectCount = 0;
  // The lines sent by the last claim, for tests and the runner.
  std::string lastSentLines;

  void CallMe(int _typeID);
  void BtnCheckRedPoint();
  void Server_Complet();
  void GetSetItem(engine::Transform* iconGrid, const std::vector<std::string>& items);
  MilestoneRows GetData(int type);
  std::vector<int>* RewardList(int type);
  int _NowHeap(int type);
  void SetDes(int type);
  void CreatAllChild(int progress, const MilestoneRows& rows, const std::vector<int>* claimed);
  bool B_Type0MathSame() const;
  void ActiveRedPoint(int _typeID, bool b_ON);
  void LocalDataOverSet(int _typeID, int _myDataLine);
  void PlayFabServer_Complet(const std::string& arryToString);
  void OverSet(const PlayFabManager::ArrayList& arr);
  static void HideAllIcon(engine::Transform* iconGrid);
  void SetIconSprite(engine::Transform* iconGrid, int _child, int _itemID, int _count);
  void TimeShow(engine::Button* btn, const std::string& nowDay, const std::string& endDay);
  std::vector<UI_ListRewardChild*> Rows() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<int> type0Claimed_;
  // The hooks are static and outlive a list object, so this callback empties them on behalf of
  // ProcessState.
  inline static const bool registered_ = engine::ProcessState::Register([] {
    action_CallMe = nullptr;
    action_Server_Complet = nullptr;
    action_GetSetItem = nullptr;
  });
};
