/*
 * Builds the equipment screens: weapon bag, weapon detail and its comparison twin, entry re-roll,
 * device bag, device detail, synthesis and the weapon box offers. BuildEquipment runs the steps in
 * a fixed order, because later ones use earlier results: the detail's buttons open the re-roll and
 * the bag, and the hero's cell is made from the bag's template. Other links go through objects
 * looked up at build time, such as UI_Left, UI_Bag and LobbyManager; where one is not found, that
 * link is left out and the rest is still built. Listeners hold engine::Ref handles and test them
 * at each click.
 */
#include "backend/PlayFabManager.h"
#include "engine/assets/Template.h"
#include "heroes/UI_Bag.h"
#include "heroes/UI_DeviceBag.h"
#include "heroes/UI_DeviceEdit.h"
#include "heroes/UI_DeviceHead.h"
#include "heroes/UI_DeviceSynthetic.h"
#include "heroes/UI_Left.h"
#include "heroes/UI_LockManager.h"
#include "heroes/UI_TeamEdit.h"
#include "heroes/UI_WeaBox.h"
#include "heroes/UI_WeaponEntryChange.h"
#include "heroes/UI_WeaponEntryChangeChild.h"
#include "heroes/UI_WeaponBag.h"
#include "heroes/UI_WeaponEdit.h"
#include "heroes/UI_WeaponHead.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySceneKit.h"
#include "lobby/LobbySceneParts.h"
#include "ui/UIManager.h"
#include "ui/UI_Toggles.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

// A lock toggle of a kind with its two marks.
UI_LockManager* LockButton(engine::Transform* parent, int typeID) {
  auto* button = Widget<engine::Button>("btn_lockMe", parent);
  Node("im_lock", button->transform(), false);
  Node("im_unLock", button->transform());
  auto* lock = button->gameObject()->AddComponent<UI_LockManager>();
  // The kind is set once AddComponent has returned, so code that runs while the component is being
  // added cannot see it yet.
  lock->_typeID = typeID;
  return lock;
}

// Text rows that WeaponDetail makes ahead under attGrid: 16 gives att0 to att15, all switched off
// at first.
constexpr int kAttributeRows = 16;

// Makes one device cell from a template and renames it, so the three slots of a weapon can be told
// apart by name. Returns null when nothing could be instantiated, so a devSlot field filled from
// here may be empty.
UI_DeviceHead* SlotCell(const std::string& name, engine::Transform* parent) {
  engine::GameObject* go =
      engine::Templates::Instantiate(engine::Templates::Make("deviceSlot", UI_DeviceHead::kCellBuilder), parent);
  if (!go) return nullptr;
  go->SetName(name);
  return go->GetComponent<UI_DeviceHead>();
}

// Builds both weapon details from one layout. The comparison (contrast true) gets icon,
// attributes, slots and masks but no action buttons and no lock, so its btn_change, btn_changeGo,
// btn_entryChange and the like stay unset; code that takes either kind must test them before use.
UI_WeaponEdit* WeaponDetail(const std::string& name, engine::Transform* canvas, bool contrast) {
  auto* panel = ClosedPanel(name, canvas);
  auto* edit = panel->AddComponent<UI_WeaponEdit>();
  engine::Transform* t = panel->transform();
  edit->IAmConstrat = contrast;
  edit->attGrid = Node("attGrid", t)->transform();
  for (int i = 0; i < kAttributeRows; ++i) Text("att" + std::to_string(i), edit->attGrid.get())->gameObject()->SetActive(false);
  edit->weaponIcon = Widget<engine::Image>("weaponIcon", t);
  edit->weaponQuatyBG = Widget<engine::Image>("weaponQuatyBG", t);
  edit->im_jing1 = Node("im_jing1", t, false);
  edit->im_jing2 = Node("im_jing2", t, false);
  edit->im_jing3 = Node("im_jing3", t, false);
  edit->ef_change = Node("ef_change", t, false);
  edit->devSlot0 = SlotCell("devSlot0", t);
  edit->devSlot1 = SlotCell("devSlot1", t);
  edit->devSlot2 = SlotCell("devSlot2", t);
  edit->mask_slot0 = Node("mask_slot0", t, false);
  edit->mask_slot1 = Node("mask_slot1", t, false);
  edit->mask_slot2 = Node("mask_slot2", t, false);
  if (!contrast) {
    edit->bg_right = Node("bg_right", t);
    edit->btn_change = Widget<engine::Button>("btn_change", t);
    edit->btn_changeGo = Widget<engine::Button>("btn_changeGo", t);
    edit->btn_levelup = Widget<engine::Button>("btn_levelup", Node("levelUp", t)->transform());
    edit->btn_entryChange = Widget<engine::Button>("btn_entryChange", t);
    edit->btn_jingLian = Widget<engine::Button>("btn_jingLian", t);
    edit->myLock = LockButton(t, UI_LockManager::kWeapon);
    // LockButton puts the UI_LockManager on the button's own object, which is why the button can
    // be fetched back from the component.
    edit->btn_lockMe = edit->myLock->GetComponent<engine::Button>();
  }
  engine::Ref<UI_WeaponEdit> self(edit);
  // A plain widget, not a CloseButton: the click goes to the component alone, which leaves the
  // closing to BtnCloseCheckGoldExpPannel.
  Widget<engine::Button>("btn_close", t)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseCheckGoldExpPannel();
  });
  return edit;
}

// Rows are made once, up front: entry0 to entry5 for the weapon's entries and tx_canGetAtt0 to
// tx_canGetAtt11 for the candidates.
constexpr int kEntryRows = 6, kCandidateRows = 12;

// Makes one entry row. Image and Button sit on the row object itself, so the row as a whole is the
// click target, and the row keeps a pointer back to its panel. Without candidates btn_showCanGet
// stays unset; that is the case for the two rows of the check panel.
UI_WeaponEntryChangeChild* EntryRow(const std::string& name, engine::Transform* parent, UI_WeaponEntryChange* panel,
                                    bool withCandidates) {
  auto* go = Node(name, parent);
  go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>();
  auto* row = go->AddComponent<UI_WeaponEntryChangeChild>();
  row->panel = panel;
  row->tx_att = Text("tx_att", go->transform());
  row->sc_progress = Widget<engine::Scrollbar>("sc_progress", go->transform());
  if (withCandidates) row->btn_showCanGet = Widget<engine::Button>("btn_showCanGet", go->transform());
  return row;
}

// The entry re-roll, opened from the detail's entry button.
void BuildEntryChange(engine::Transform* canvas, UI_WeaponEdit* detail) {
  auto* panelGo = ClosedPanel("UI_WeaponEntryChange", canvas);
  auto* panel = panelGo->AddComponent<UI_WeaponEntryChange>();
  engine::Transform* t = panelGo->transform();
  // The row list sits in its tab strip: a row's candidate button lights it.
  auto* strip = Node("entryStrip", t);
  strip->AddComponent<UI_Toggles>();
  panel->grid = Node("grid", strip->transform())->transform();
  for (int i = 0; i < kEntryRows; ++i)
    panel->entryCagChilds.emplace_back(EntryRow("entry" + std::to_string(i), panel->grid.get(), panel, true));
  panel->im_head = Widget<engine::Image>("im_head", t);
  panel->im_Quality = Widget<engine::Image>("im_Quality", t);
  panel->tx_needItem1 = Text("tx_needItem1", t);
  panel->tx_needItem2 = Text("tx_needItem2", t);
  panel->btn_goChange = Widget<engine::Button>("btn_goChange", t);
  Text("tx_caption", panel->btn_goChange->transform());
  panel->canGetShowPannel = ClosedPanel("canGetShowPannel", t);
  panel->canGetGrid = Node("canGetGrid", panel->canGetShowPannel->transform())->transform();
  // Candidate rows start switched off and are stored in creation order, so tx_canGetAtts[3] is the
  // object tx_canGetAtt3.
  for (int i = 0; i < kCandidateRows; ++i) {
    auto* row = Text("tx_canGetAtt" + std::to_string(i), panel->canGetGrid.get());
    row->gameObject()->SetActive(false);
    panel->tx_canGetAtts.emplace_back(row);
  }
  panel->ef_doing = Node("ef_doing", t, false);
  // The check panel is nested in the re-roll panel and holds two rows side by side,
  // checkedEntryChild and oldEntryChild, with the buttons btn_checkGet and btn_checkCancle under
  // the same parent.
  auto* check = ClosedPanel("checkPannel", t);
  panel->checkPannel = check;
  panel->checkedEntryChild = EntryRow("checkedEntryChild", check->transform(), panel, false);
  panel->oldEntryChild = EntryRow("oldEntryChild", check->transform(), panel, false);
  panel->btn_checkGet = Widget<engine::Button>("btn_checkGet", check->transform());
  panel->btn_checkCancle = Widget<engine::Button>("btn_checkCancle", check->transform());
  engine::Ref<UI_WeaponEntryChange> self(panel);
  Widget<engine::Button>("btn_close", t)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCleseMe();
  });
  // This is a second btn_close, under canGetShowPannel instead of the main panel. The two share a
  // name, so a lookup has to start from the right parent.
  Widget<engine::Button>("btn_close", panel->canGetShowPannel->transform())->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseCanGetShowSet();
  });
  // The opener lives on the detail, so the detail must be built before this runs. Given the
  // comparison detail, which has no btn_entryChange, the panel would be built without a way in
  // from there.
  if (detail && detail->btn_entryChange)
    detail->btn_entryChange->onClick.AddPersistentListener([self] {
      if (self) self->CallMe();
    });
}

// The hub's weapon: its cell on the left pane's base page opens the detail, whose
// change button opens the bag for the hero's weapon types; a bag weapon's own
// button equips it and the places go up at once.
void BuildHeroWeapon(engine::Transform* canvas, UI_WeaponBag* bag, UI_WeaponEdit* detail) {
  // The left pane is looked up by name and must already stand for the hero's cell to be made.
  // Without it weaponCell is not set, but the two buttons below are wired all the same.
  engine::Transform* pane = canvas->Find("UI_Left");
  UI_Left* left = pane ? pane->gameObject()->GetComponent<UI_Left>() : nullptr;
  if (left && left->left_base) {
    // Uses the bag's own cell template, so bag->uI_WeaponHead must have been set by now; the
    // hero's cell and the bag's cells then share one layout.
    engine::GameObject* go = engine::Templates::Instantiate(bag->uI_WeaponHead, left->left_base->transform());
    if (go) {
      go->SetName("heroWeapon");
      go->SetActive(false);
      left->weaponCell = go->GetComponent<UI_WeaponHead>();
    }
  }
  engine::Ref<UI_WeaponBag> bagRef(bag);
  engine::Ref<UI_WeaponEdit> detailRef(detail);
  // Only the buttons are tested here. The detail and the bag themselves are dereferenced directly,
  // so the caller must pass both.
  if (detail->btn_change)
    detail->btn_change->onClick.AddPersistentListener([bagRef, detailRef] {
      // A negative selectChKey counts as no hero chosen, while key 0 is a valid hero. The test
      // comes before the detail is closed, so a click without a hero leaves the detail on screen
      // instead of closing it with nothing to follow.
      if (!bagRef || !UI_TeamEdit::me || UI_TeamEdit::me->selectChKey < 0) return;
      if (detailRef && UIManager::uiManager) UIManager::uiManager->SetClosePannel(detailRef->gameObject());
      bagRef->CallMe(UI_WeaponBag::HeroWeaponTypes(UI_TeamEdit::me->selectChKey));
    });
  if (detail->btn_changeGo)
    detail->btn_changeGo->onClick.AddPersistentListener([detailRef] {
      // Equipping needs a selected weapon and a detail opened with status kInBag; in any other
      // state the click does nothing.
      if (!detailRef || !detailRef->selectWeaCom || detailRef->status != UI_WeaponHead::kInBag) return;
      detailRef->selectWeaCom->ChangeMeToTeam();
      // The flag is read after ChangeMeToTeam, so a change that call marks is saved on the same
      // click. With the flag clear, no save is requested.
      if (PlayFabManager* pf = PlayFabManager::me; pf && pf->weapon_LvLocationIsChge) pf->SaveToServer_WeaponLvAndLocation(false);
    });
}

// Declared ahead because BuildDevices calls it and the definition follows below.
void BuildSynthesisDoors(engine::Transform* canvas, UI_DeviceSynthetic* syn);

// The device bag and the device detail with its lock and slot buttons.
void BuildDevices(engine::Transform* canvas) {
  auto* bagPanel = ClosedPanel("UI_DeviceBag", canvas);
  auto* bag = bagPanel->AddComponent<UI_DeviceBag>();
  engine::Transform* b = bagPanel->transform();
  bag->bagGrid = Node("bagGrid", b)->transform();
  bag->saveGrid = Node("saveGrid", b, false)->transform();
  bag->im_shape = Widget<engine::Image>("im_shape", b);
  // Bag cells and the weapon's slot cells use the same kCellBuilder under two template names,
  // deviceHead here and deviceSlot in SlotCell. A change to that builder therefore affects both.
  bag->headDeviceCach = engine::Templates::Make("deviceHead", UI_DeviceHead::kCellBuilder);
  bag->btn_notHaveToGetWay = Node("btn_notHaveToGetWay", b, false);
  bag->btn_wash = Widget<engine::Button>("btn_wash", b);
  CloseButton("btn_close", bagPanel);

  auto* editPanel = ClosedPanel("UI_DeviceEdit", canvas);
  auto* edit = editPanel->AddComponent<UI_DeviceEdit>();
  engine::Transform* e = editPanel->transform();
  edit->myLock = LockButton(e, UI_LockManager::kDevice);
  engine::Ref<UI_DeviceEdit> self(edit);
  // UI_DeviceEdit keeps these buttons as game objects, while wiring needs the Button. The helper
  // stores the object in the given field and returns the Button, so the listener can be chained on
  // the same line.
  const auto button = [e](const char* name, engine::Ref<engine::GameObject>& field) {
    auto* b = Widget<engine::Button>(name, e);
    field = b->gameObject();
    return b;
  };
  button("btn_down", edit->btn_down)->onClick.AddPersistentListener([self] {
    if (self) self->BtnDown();
  });
  button("btn_change", edit->btn_change)->onClick.AddPersistentListener([self] {
    if (self) self->BtnChange();
  });
  button("btn_levelup", edit->btn_levelup)->onClick.AddPersistentListener([self] {
    if (self) self->LevelUp();
  });
  button("btn_break", edit->btn_break)->onClick.AddPersistentListener([self] {
    if (self) self->CallBreakPop();
  });
  button("btn_reset", edit->btn_reset)->onClick.AddPersistentListener([self] {
    if (self) self->CallResetPop();
  });
  edit->tx_des = Text("tx_des", e);
  edit->tx_level = Text("tx_level", e);
  edit->tx_shapeName = Text("tx_shapeName", e);
  // The cost text and the needItem icon hang under lvUpObj, while ts_levelIsFull stands beside it,
  // so the level-up part and the full-level mark can be switched separately.
  edit->lvUpObj = Node("lvUpObj", e);
  edit->tx_need = Text("tx_need", edit->lvUpObj->transform());
  edit->im_needIcon = Widget<engine::Image>("im_needIcon", Node("needItem", edit->lvUpObj->transform())->transform());
  edit->ts_levelIsFull = Node("ts_levelIsFull", e, false);
  Widget<engine::Button>("btn_close", e)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseCheckGoldExpPannel();
  });

  auto* synPanel = ClosedPanel("UI_DeviceSynthetic", canvas);
  auto* syn = synPanel->AddComponent<UI_DeviceSynthetic>();
  engine::Transform* y = synPanel->transform();
  engine::Transform* ready = Node("readyGrid", y)->transform();
  // One slot for each device a synthesis needs, as _needCount says. They are appended in order, so
  // slots[i] is the object named slot followed by i.
  for (int i = 0; i < UI_DeviceSynthetic::_needCount; ++i) syn->slots.emplace_back(Node("slot" + std::to_string(i), ready)->transform());
  syn->synBagGrid = Node("synBagGrid", y)->transform();
  syn->tx_tip = Text("tx_tip", y);
  syn->obj_tip = Node("obj_tip", y);
  engine::Ref<UI_DeviceSynthetic> synRef(syn);
  Widget<engine::Button>("btn_synthetic", y)->onClick.AddPersistentListener([synRef] {
    if (synRef) synRef->BtnDevSysnthetic();
  });
  // Added to the button CloseButton returns, so that leaving the page by this button also calls
  // BtnReadyDeviceBackBag on the synthesis component.
  CloseButton("btn_close", synPanel)->onClick.AddPersistentListener([synRef] {
    if (synRef) synRef->BtnReadyDeviceBackBag();
  });
  BuildSynthesisDoors(canvas, syn);
}

// The ways into synthesis: the item bag's synthesis tab, and the Season pop-up's
// button, whose page returns to the pop-up when left.
void BuildSynthesisDoors(engine::Transform* canvas, UI_DeviceSynthetic* syn) {
  engine::Ref<UI_DeviceSynthetic> synRef(syn);
  engine::Ref<engine::GameObject> page(syn->gameObject());
  // Shared by both doors, which each keep a copy. The page is opened first and PageToMeSet runs
  // after it; if the component, its page or the UIManager is missing, neither happens.
  auto open = [synRef, page] {
    if (!synRef || !page || !UIManager::uiManager) return;
    UIManager::uiManager->SetOpenPannel_LastSibling(page.get());
    synRef->PageToMeSet();
  };
  // The item bag's device page gives its cells back first: synthesis offers the device bag's.
  if (engine::Transform* bag = canvas->Find("UI_Bag")) {
    engine::Ref<UI_Bag> itemBag(bag->gameObject()->GetComponent<UI_Bag>());
    // Only the OutDevice step depends on the UI_Bag component. If the object named UI_Bag lacks
    // it, the button still opens synthesis.
    Widget<engine::Button>("btn_synPage", bag)->onClick.AddPersistentListener([itemBag, open] {
      if (itemBag) itemBag->OutDevice();
      open();
    });
  }
  auto* lobby = canvas->root()->gameObject()->GetComponent<LobbyManager>();
  engine::GameObject* season = lobby ? lobby->lv_seasonPannel.get() : nullptr;
  // Without a LobbyManager or its season panel there is nothing to come from or return to, so
  // neither the season button nor the return button is made.
  if (!season) return;
  engine::Ref<engine::GameObject> seasonPop(season);
  Widget<engine::Button>("btn_seasonSynthetic", season->transform())->onClick.AddPersistentListener([synRef, seasonPop, open] {
    if (!synRef) return;
    // The pop-up is closed before the page opens, and the return button below opens it again
    // through the same Ref.
    if (seasonPop && UIManager::uiManager) UIManager::uiManager->SetClosePannel(seasonPop.get());
    open();
    // Set after open(), so the PageToMeSet call inside it does not see the value from this click.
    // Keep the order: if PageToMeSet reads or clears the flag, setting it earlier would give
    // another result.
    synRef->b_frmSeasonMode = true;
  });
  auto* back = Widget<engine::Button>("btn_reToSeasonMode", syn->transform());
  back->gameObject()->SetActive(false);
  back->onClick.AddPersistentListener([seasonPop] {
    if (seasonPop && UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(seasonPop.get());
  });
  // The return button starts inactive; this list is how the synthesis component gets hold of it.
  syn->btnReToSeasonModes.emplace_back(back);
}

}  // namespace

void BuildEquipment(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  // The reward reader, for the rewards the equipment screens are answered with,
  // when no item bag stands.
  if (!canvas->Find("UI_Bag") && !root->Find("UI_Bag")) {
    // This bag has no panel widgets, only the component and its gridGemChild; its other fields are
    // not filled here. It goes directly under root, which is why the test above looks in both
    // places.
    auto* bag = Node("UI_Bag", root)->AddComponent<UI_Bag>();
    bag->gridGemChild = Node("gridGemChild", bag->transform())->transform();
  }

  auto* bagPanel = ClosedPanel("UI_WeaponBag", canvas);
  auto* bag = bagPanel->AddComponent<UI_WeaponBag>();
  bag->bagGrid = Node("bagGrid", bagPanel->transform())->transform();
  bag->saveGrid = Node("saveGrid", bagPanel->transform(), false)->transform();
  // BuildHeroWeapon instantiates this template further down, so it has to be set before that call.
  bag->uI_WeaponHead = engine::Templates::Make("weaponHead", UI_WeaponHead::kCellBuilder);
  bag->btn_notHaveToGetWay = Node("btn_notHaveToGetWay", bagPanel->transform(), false);
  engine::Ref<UI_WeaponBag> self(bag);
  CloseButton("btn_close", bagPanel)->onClick.AddPersistentListener([self] {
    if (self) self->CloseMe();
  });

  // The comparison first: the detail is the one the slot masks reach.
  LobbyManager* lobby = root->gameObject()->GetComponent<LobbyManager>();
  UI_WeaponEdit* contrast = WeaponDetail("UI_WeaponEditContrast", canvas, true);
  UI_WeaponEdit* detail = WeaponDetail("UI_WeaponEdit", canvas, false);
  // Without a LobbyManager on root both details are still built and wired; they are just not
  // registered for others to reach through the manager.
  if (lobby) {
    lobby->ui_WeaponEditContrast = contrast;
    lobby->ui_WeaponEdit = detail;
  }
  BuildEntryChange(canvas, detail);
  BuildHeroWeapon(canvas, bag, detail);

  BuildDevices(canvas);

  // The weapon box offers are switched off in this release; they hide themselves.
  for (int line : {UI_WeaBox::kRareLine, 998}) {
    auto* offer = Widget<engine::Button>("btn_weaBox" + std::to_string(line), canvas);
    // The line number is part of the object's name as well as the component's _typeLine, so the
    // second offer is btn_weaBox998 with _typeLine 998.
    offer->gameObject()->AddComponent<UI_WeaBox>()->_typeLine = line;
  }
}

}  // namespace LobbySceneBuilder
