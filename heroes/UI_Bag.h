#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "platform/backend/BackendTypes.h"

namespace engine {
class Button;
class Transform;
}
class UI_Item;
struct ItemDataClass;

// The item bag screen, and the one reader of reward answers.
class UI_Bag : public engine::Component {
 public:
  using Json = platform::backend::Json;

  // Raised with an item id after its count was created or changed, so that an
  // open bag shows or refreshes that item.
  inline static std::function<void(int)> Ac_CreatOneItem;
  inline static std::function<void(int, int)> Ac_AddItem;
  inline static std::function<void(const Json&)> Ac_CreatLocalAndShowMoreTypeItems;

  // The grid of item cells and the cell template (the plain one when none is set).
  engine::Ref<engine::Transform> gridGemChild;
  engine::Asset<engine::Template> itemCach;
  engine::Ref<engine::GameObject> redPointIn;
  // The first page tab, the open bag's page container and the device page's grid.
  engine::Ref<engine::Button> btn_pageFirst;
  engine::Ref<engine::GameObject> choiceGrid_InMy;
  engine::Ref<engine::Transform> gridDevice;
  // The weapon page's grid; its cells go back to the weapon bag when emptied.
  engine::Ref<engine::Transform> gridWeapon;
  bool iAmOpen = false;
  // The running weapon-page routines; empty when none runs.
  engine::RoutineHandle co_outWeapon, co_inWeaponMyBag;
  // Where the weapon and device pages are put back before a sort.
  engine::Vector2 fixV1600{0, -1600};
  // One cell per item id, updated as its count changes.
  engine::OrderedMap<int, engine::Ref<UI_Item>> itemCells;
  // The display list of the last reward shown.
  std::vector<std::string> lastShown;

  // Grants what a reward answer holds (items, talent books, weapons, a hero) to
  // the player state and shows the reward pop-up. A malformed entry is logged
  // and skipped; the rest is granted and listed.
  void CreatLocalAndShowMoreTypeItems(const Json& obj);
  // "id|total" per distinct item id, in order of first occurrence; malformed entries are skipped.
  static std::vector<std::string> MergeSameItemKey(const Json& arr);
  void AddItem(int itemLine, int count);
  // Shows the item's cell with its count; the cell goes at 0.
  void CreatOneItem(int itemLine);
  // A cell of that item and count under parent, with its tooltip source; null
  // for an id the item table lacks.
  UI_Item* CreatItem(int itemLine, int count, engine::Transform* parent);
  // The cell's tooltip source: a box tooltip for box items, else an item one.
  static void SetDescription(engine::Transform* item, int itemLine, const ItemDataClass& itemData);
  // More than 50 weapons in the bag; 50 is not yet full.
  static bool ChcekWeaponIsFull();
  static constexpr std::size_t kMostWeapons = 50;
  // The first fill: every owned item the table knows, gold excepted.
  void AwakeCreatItems();
  void CheckBoxRedPoint();
  void BtnSetInMy();
  // Closing uploads what the bag's pages queued: weapon levels and places, device
  // levels, places and slots, locks.
  void BtnSetColse();
  // Sort the weapon or device page by quality: id 98 highest first, else lowest first.
  void SetWeaChoicePannelPage(int id);
  void SetDevChoicePannelPage(int id);
  // The weapon page: every weapon bag cell shown there as "inAllBag".
  void InWeaponGrid();
  // The device page: every free device shown there as "inAllBag", its tap opening
  // the device detail.
  void InDeviceGrid();
  // Empty the weapon page back into the weapon bag, one cell a physics step.
  void OutWeaponGrid();
  // Empty the device page back into the device bag at once.
  void OutDevice();

 protected:
  void Awake() override;

 private:
  engine::Routine OutWeaponToBag_ActiveFalse();
};

inline const bool kUI_BagStateRegistered = engine::ProcessState::Register([] {
  UI_Bag::Ac_CreatOneItem = nullptr;
  UI_Bag::Ac_AddItem = nullptr;
  UI_Bag::Ac_CreatLocalAndShowMoreTypeItems = nullptr;
});
