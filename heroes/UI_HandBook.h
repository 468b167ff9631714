#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class UI_HandBookHead;

// The handbook: a cell per collectable hero, talent book and handbook enemy; the
// stages a gain reaches, their awakening by hand, and the collection bonus.
class UI_HandBook : public engine::Component {
 public:
  struct Active {
    std::string kind;
    int row = 0;
    int star = 0;
    bool operator==(const Active&) const = default;
  };
  inline static UI_HandBook* me = nullptr;
  // Every gain this run, oldest first, whether or not a cell took it.
  inline static std::vector<Active> activated;
  inline static int headResets = 0;

  std::vector<std::string> needAttTypes{"role", "talent"};
  std::vector<std::string> attNames{"skillDamage", "damage"};
  engine::OrderedMap<std::string, int> type_awakeCount, type_maxCount;
  engine::OrderedMap<int, engine::Ref<UI_HandBookHead>> role_line_child, monster_line_child, talent_line_child;
  std::vector<engine::Ref<UI_HandBookHead>> headList;
  std::string selectType = "role";

  engine::Ref<engine::GameObject> grid_role, grid_talent, grid_monster;
  engine::Ref<engine::GameObject> redPoint_Out, redPoint_pageRole, redPoint_pageTalent;
  engine::Ref<engine::GameObject> obj_attShow;
  engine::Ref<engine::Text> tx_atts;
  engine::Ref<engine::Button> btn_firstPage;
  bool b_iAmOpen = false;

  // A gain of an entry, or its star rising: opens its cell and records the reached stage.
  static void ActiveOne(const std::string& status, int line, int star);
  void ActiveSaveLocalData(UI_HandBookHead* head, const std::string& status, int line, int star);
  const engine::OrderedMap<int, int>* Get_QID_Status(const std::string& type, int line) const;
  // 0.25 per awakened stage counted from stage 0 without a gap.
  float AwakeProgress(const std::string& type, int line) const;
  void ResetAttDataAndSlider_1();
  void AttDataSet(const std::string& type, int count);
  float AttFloat(const std::string& type) const;
  std::string AttName(const std::string& type) const;
  void AddAtt(const std::string& attName, float att);
  void FixAddZeroAtt();
  int GetAwkCount(const std::string& type) const;
  void ResetShowAwakeCount_2();
  int GetMAXCount(const std::string& type) const;

  void AwakeCreatHeads();
  UI_HandBookHead* CreatOneItem(const std::string& status, int line);
  void SortGrid(const std::string& type);
  void BtnPageSet(const std::string& type);
  void BtnOpenSet();
  void BtnCloseSet();
  void SetTypeAttShow();
  void AttDataSliderAction();
  std::string AttCNName(const std::string& attName) const;
  void ResetLeftQulaityBtn(UI_HandBookHead* head);
  void QuaButtonShow(engine::GameObject* box, const std::string& status);
  void GetQuaNeed(engine::GameObject* box, const std::string& type, int qID);
  void ShowOutRedPoint(UI_HandBookHead* head, const std::string& type);
  bool CanAwakeShowRedPoint(UI_HandBookHead* head, const std::string& type, int line);
  void CheckShowPageRedPoint(const std::string& type);
  void ResetHandBookHeads();

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  void ShowCells(bool shown);
  bool built_ = false;
  inline static const bool kResetRegistered = engine::ProcessState::Register([] {
    me = nullptr;
    activated.clear();
    headResets = 0;
  });
};
