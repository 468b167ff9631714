#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

class UI_TechnologyChild;

// The technology screen: nodes raised level by level with items, each level
// dearer by the growth factor of its band of 300 levels. Levels go to the
// player state at once and to the server when the screen closes.
class UI_Technology : public engine::Component {
 public:
  inline static UI_Technology* me = nullptr;
  // Technology line to its ten growth factors, read once a run.
  inline static std::map<int, std::vector<float>> dic_dataLine_needUps;
  engine::Ref<engine::Transform> grid;
  engine::Ref<engine::GameObject> obj_redPoint, tip_skillUpBox, tip_roleUpBox, mp_Tip;
  std::vector<engine::Ref<engine::Transform>> tip_heds;
  int _readySaveMaxLevel = 0;
  std::vector<engine::Ref<UI_TechnologyChild>> childs;
  float _toServerTime = 0;
  int _toServerCount = 0;
  static constexpr int _toServerMAXCount = 3;
  engine::Color32 saveCo{0, 0, 0, 0};
  // A level-up tip shown: the kind and level of the last one.
  int lastTipKind = -1, lastTipLevel = -1;

  static int _InDataLevel(int _dataLine);
  void BtnOpenSet();
  void BtnCloseSet();
  // Around the save call, from the backend client.
  void ShowWait();
  void HideWait();
  bool Waiting() const { return waiting_; }
  void ResetSkillFloat();
  int skillRefreshes() const { return skillRefreshes_; }
  void ShowLevelUpTip(int _attType, int _level);
  void DGAction_LevelUp(engine::TextBase* label);
  void LockAndOpen();
  void CheckOneChildOpen(UI_TechnologyChild* node);
  void Open(UI_TechnologyChild* node);
  void Hide(UI_TechnologyChild* node);
  void HideAllRedPoint();
  void RefreshAllChildNeedCountColor();
  void SelectLight_SelectOne(UI_TechnologyChild* node);
  bool B_APICountIsMax() const { return _toServerCount > _toServerMAXCount - 1; }
  void AwakeSetNeedCountDic();
  void Creat();
  // Every node under the grid, shown or hidden.
  std::vector<UI_TechnologyChild*> AllChilds() const;

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void Update() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine HideWaitLater();
  engine::Routine CloseSave();
  void SetWaitMarks(bool on);
  bool waiting_ = false;
  int skillRefreshes_ = 0;
  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    dic_dataLine_needUps.clear();
  });
};
