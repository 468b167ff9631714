/*
 * Builds the hero bag and the item bag on the page canvas and wires their buttons. Each builder
 * makes a closed panel, puts the bag component on it, then hands that component the grids and
 * buttons it works with. Click handlers hold a Ref to the component and test it first, so a press
 * after the bag is gone does nothing.
 */
#include "lobby/LobbySceneParts.h"

#include "engine/assets/Template.h"
#include "heroes/UI_Bag.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_ChHead.h"
#include "lobby/LobbySceneKit.h"
#include "ui/AutoFlipScale.h"
#include "ui/LG.h"
#include "ui/ScrollManager.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

void BuildHeroBag(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  auto* panel = ClosedPanel("UI_ChBag", canvas);
  auto* bag = panel->AddComponent<UI_ChBag>();
  engine::Transform* t = panel->transform();
  bag->headPrefab = engine::Templates::Make("chHead", UI_ChHead::kHeadBuilder);
  // Slot q must point at the field for grid_q of the same number: at q = 3 the loop makes tx_q3
  // and grid_q3 and stores the grid in bag->grid_q3.
  engine::Ref<engine::Transform>* grids[] = {&bag->grid_q0, &bag->grid_q1, &bag->grid_q2, &bag->grid_q3,
                                             &bag->grid_q4};
  Text("tx_title", t)->SetText(LG::St("L_chbag_title"));
  for (int q = 0; q < 5; ++q) {
    Text("tx_q" + std::to_string(q), t)->SetText(LG::St("L_name_q" + std::to_string(q)));
    auto* grid = Node("grid_q" + std::to_string(q), t);
    grid->AddComponent<ScrollManager>()->_oneSize = 240;
    *grids[q] = grid->transform();
  }
  // Hangs from the canvas, not the panel, so hiding the panel alone would leave it showing.
  auto* bg = Node("obj_BigBG", canvas, false);
  bg->AddComponent<AutoFlipScale>();
  bag->obj_BigBG = bg;
  engine::Ref<UI_ChBag> self(bag);
  bag->btn_close = CloseButton("btn_close", panel);
  bag->btn_close->onClick.AddPersistentListener([self] {
    if (self) self->BtnSetColse();
  });
  // BuildNewPlayerGuide looks this button up by name to put a lock over it, so it has to exist by
  // then.
  bag->btn_inChBag = Widget<engine::Button>("btn_inChBag", canvas);
  bag->btn_inChBag->onClick.AddPersistentListener([self] {
    if (self) self->BtnSetInMy();
  });
}

void BuildItemBag(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  auto* panel = ClosedPanel("UI_Bag", canvas);
  auto* bag = panel->AddComponent<UI_Bag>();
  engine::Transform* t = panel->transform();
  auto* pages = Node("choiceGrid_InMy", t);
  bag->choiceGrid_InMy = pages;
  bag->gridGemChild = Node("gridGemChild", pages->transform())->transform();
  bag->gridWeapon = Node("gridWeapon", pages->transform())->transform();
  bag->gridWeapon->gameObject()->AddComponent<ScrollManager>();
  bag->gridDevice = Node("gridDevice", pages->transform())->transform();
  bag->gridDevice->gameObject()->AddComponent<ScrollManager>();
  bag->btn_pageFirst = Widget<engine::Button>("btn_pageFirst", t);
  engine::Ref<UI_Bag> self(bag);
  // The inner lambda copies self, sort and id, because the click comes long after this function's
  // locals are gone.
  const auto sortButton = [&](const std::string& name, void (UI_Bag::*sort)(int), int id) {
    Widget<engine::Button>(name, t)->onClick.AddPersistentListener([self, sort, id] {
      if (self) (self.get()->*sort)(id);
    });
  };
  Widget<engine::Button>("btn_pageWeapon", t)->onClick.AddPersistentListener([self] {
    if (self) self->InWeaponGrid();
  });
  Widget<engine::Button>("btn_pageDevice", t)->onClick.AddPersistentListener([self] {
    if (self) self->InDeviceGrid();
  });
  sortButton("btn_weaQualityDown", &UI_Bag::SetWeaChoicePannelPage, 98);
  sortButton("btn_weaQualityUp", &UI_Bag::SetWeaChoicePannelPage, 0);
  sortButton("btn_devQualityDown", &UI_Bag::SetDevChoicePannelPage, 98);
  sortButton("btn_devQualityUp", &UI_Bag::SetDevChoicePannelPage, 0);
  CloseButton("btn_close", panel)->onClick.AddPersistentListener([self] {
    if (self) self->BtnSetColse();
  });
  auto* door = DoorButton("btn_bag", canvas, panel);
  bag->redPointIn = Node("redPointIn", door->transform(), false);
  // The item grid fills from the inventory the first time the bag is shown.
  door->onClick.AddPersistentListener([self, filled = false]() mutable {
    if (!self) return;
    // The flag lives inside the listener, so later presses skip creation; the items are made
    // before BtnSetInMy runs.
    if (!filled) self->AwakeCreatItems();
    filled = true;
    self->BtnSetInMy();
  });
}

}  // namespace LobbySceneBuilder
