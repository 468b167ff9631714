#pragma once
#include <optional>
#include <string>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/backend/BackendTypes.h"

class UI_WeaponHead;
struct WeaponDataClass;

// The weapon bag: one cell per owned weapon no hero carries, opened for a
// hero's weapon types, and the way in for weapons the server grants.
class UI_WeaponBag : public engine::Component {
 public:
  inline static UI_WeaponBag* me = nullptr;

  engine::Ref<engine::Transform> bagGrid, saveGrid;
  engine::Asset<engine::Template> uI_WeaponHead;
  engine::Ref<engine::GameObject> btn_notHaveToGetWay;
  engine::RoutineHandle co_callMe;

  // A cell for a weapon key under bagGrid; null (logged) for a key the weapon
  // table cannot read.
  UI_WeaponHead* CreatHeadAndDetail(const std::string& weaKey, bool redPont);
  // Opens the bag for the weapon types ("1|3") a hero may carry.
  void CallMe(const std::string& tankWeaTypeID);
  void CloseMe();
  // A weapon the server granted: one record and one cell per key, however often
  // it arrives; the cell is new (red point) and the player is told.
  static void CreatLocalWeapon(const platform::backend::Json& weaData, const std::string& weaKey);
  void CheckHaveWeapon(bool b_have);

  // Row and quality of a weapon key. A key of fewer than two numbers names a
  // hero's default weapon: the row its record names ("weaLine"), quality 0;
  // nullopt, logged, when neither gives a row.
  static std::optional<std::pair<int, int>> KeyRowQuality(const std::string& weaKey);
  // The weapon types hero chKey may carry ("1|3"): the type of the weapon its row
  // names; every type of the weapon table when the row names none.
  static std::string HeroWeaponTypes(int chKey);
  // Shows hero chKey's weapon in a cell of its own ("inTeam"); the cell is hidden
  // when the hero holds none the table can read.
  static void ShowHeroWeapon(UI_WeaponHead* cell, int chKey);
  // One cell per key of list_BagHaveWeapons again, after the server put the
  // player's weapons back where it keeps them.
  void ResyncCells();
  // The weapon table's row; null, logged, for a row it lacks.
  static const WeaponDataClass* WeaponRow(int line);

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine CallMeRoutine(std::string tankWeaTypeID);
  void RefreshScroll();
  // A cell's title, icon, cost, level, quality and marks for a key; false when no row reads.
  static bool DressCell(UI_WeaponHead* cell, const std::string& weaKey);
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
