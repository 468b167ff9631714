#pragma once
#include <functional>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"

class UI_ChHead;

// The hero bag: one head per collectable hero, in five grids by quality, the
// heroes not owned locked. Every hero grant is applied to the player state here,
// through the static actions the bag sets when it is created.
class UI_ChBag : public engine::Component {
 public:
  using HeadDic = engine::OrderedMap<int, engine::Ref<UI_ChHead>>;

  // Adds a hero line (or its duplicate when owned) and shows the new hero.
  inline static std::function<void(int)> Action_CreatRoleAndShow;
  // The same without the new-hero display (summons).
  inline static std::function<void(int)> Action_CreatNewRole;
  // Redraws a hero's head and its battle head's stars.
  inline static std::function<void(int)> Action_ResetChHead;
  inline static std::function<void()> Action_BtnClose;

  // The hero heads by key, shared with the hub.
  inline static HeadDic chHeadDic;

  engine::Ref<engine::Button> btn_close, btn_inChBag;
  engine::Ref<engine::Transform> grid_q0, grid_q1, grid_q2, grid_q3, grid_q4;
  engine::Ref<engine::GameObject> obj_BigBG;
  // The hub's left pane, closed in place as the bag shows or hides.
  engine::Ref<engine::GameObject> leftPannel;
  engine::Asset<engine::Template> headPrefab;
  bool iAmOpen = false;
  bool b_headsBuilt = false;

  static constexpr float kBattleCheckWait = 0.5f;
  static constexpr float kHeadScale = 1.08f;

  // Only non-summon rows of the hero table have heads and may be granted.
  static bool B_BagHero(int chKey);
  // The head of a hero, reused or made from the template, filled for the hero.
  UI_ChHead* SetHeadDetail(int chKey);
  void CreatBagHead();
  void AllGridReset();
  engine::Transform* QualityGrid(int quality) const;
  static void SetScoller(engine::Transform* grid);

  void BtnSetInMy();
  void BtnSetColse();

  // False (logged, nothing changed) for a key without a head.
  bool CreatRoleAndShow(int chKey);
  bool CreatNewHero(int tankLine);
  UI_ChHead* CreatRole(int tankLine);
  void NewRolePlaceToBattle(int chKey);
  engine::Routine WaitCheck_RoleHeadCanAddToBattle(float wait);
  void AddRoleChip(int tankLine);
  void ResetChHead(int tankLine);
  // Drops a weapon from the local weapon state; its weapon head goes too when given.
  static void RemoveWeapon(const std::string& selectWeaKey, engine::GameObject* selectWeaCom);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void PutInGrid(UI_ChHead* head, int tankLine);
  inline static const bool registered_ = engine::ProcessState::Register([] {
    Action_CreatRoleAndShow = nullptr;
    Action_CreatNewRole = nullptr;
    Action_ResetChHead = nullptr;
    Action_BtnClose = nullptr;
    chHeadDic.clear();
  });
};
