#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

class MyDataClassObject;
class TraitsDataClassObject;
class UI_Traits_Child;

// The traits screen: the selected hero's traits, cheapest first; activating
// one spends trait points (one per star); a reset frees them all for 10
// diamonds each and is the server's to decide.
class UI_Traits : public engine::Component {
 public:
  // The trait table and the traits-pass table, loaded once.
  inline static std::shared_ptr<TraitsDataClassObject> TraitsData;
  inline static std::shared_ptr<MyDataClassObject> TraitsPassData;
  // Loads both tables from the bundle manager when they are not loaded yet.
  static void LoadTables();
  // The hero's star count minus the need points of its activated traits.
  static int _ChRemainPoint(int chKey);
  // The icon of a trait-table line; none past the table.
  static engine::Sprite TraitsIcon(int traitLine);
  static int _NeedPoint(int _dataLine);
  static engine::Sprite TraitsAddBtnSprite(bool b_light);

  inline static UI_Traits* me = nullptr;
  inline static std::function<void()> Ac_ResetPoint, Ac_CheckEnouth;
  inline static std::function<void(engine::Transform*)> Ac_MoveOut;
  inline static std::function<void(engine::Transform*, int)> Ac_MoveIn;
  inline static std::vector<int> selectTankTraitsList;
  inline static int _selectChKey = -1;
  inline static int _remainPoint = 0;
  static constexpr int _resetNeedDiamond = 10;
  static constexpr int kRows = 12;

  engine::Asset<engine::Template> childPrefab;
  engine::Ref<engine::Transform> grid, grid_Out;
  engine::Ref<engine::TextBase> tx_reaminPoint;
  // Blocks the trait buttons while traits upload.
  engine::Ref<engine::GameObject> mask_upDoing;
  std::vector<engine::Ref<UI_Traits_Child>> childSave;

  // On the open screen; nothing when it is absent.
  static void ShowMask_UpDoing();
  static void HideMask_UpDoing();

  void BtnCallMe();
  void BtnCloseMe();
  void BtnResetPoint();
  void ResetPoint();
  void ResetChild();
  void ResetGridSize();
  void ResetChildEnouthCheck();
  void MoveOutChild(engine::Transform* row);
  void MoveInChild(engine::Transform* row, int siblingIndex);
  void GoReset(int _useDiamond);
  void LocalReset();
  // The rows in the list, in their order on screen.
  std::vector<UI_Traits_Child*> ShownRows() const;
  bool resetRunning() const { return resetRunning_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine InitCreat();
  engine::Routine Cloud_TraitsReset(int price, std::string requestId);
  bool resetRunning_ = false;
  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    Ac_ResetPoint = nullptr;
    Ac_CheckEnouth = nullptr;
    Ac_MoveOut = nullptr;
    Ac_MoveIn = nullptr;
    selectTankTraitsList.clear();
    _selectChKey = -1;
    _remainPoint = 0;
  });
};
