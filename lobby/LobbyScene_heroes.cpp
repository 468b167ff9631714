/*
 * Builds the hero hub: the roster screen, the set-up screen with its showcase, the left pane with
 * three tabs, and two confirmation pop-ups. BuildHeroHub runs the helpers in order of need, since
 * the attribute panel and transfer page hang from the set-up screen, and the tabs and growth
 * widgets from the left pane. The components share state through the fields filled here, mostly on
 * UI_TeamEdit and UI_Left. The talent page and hero bag are looked up on the canvas by name, so
 * they must be built earlier.
 */
#include "lobby/LobbySceneParts.h"

#include <string>
#include <utility>

#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "growth/UI_Talent.h"
#include "heroes/TouchSet.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_Left.h"
#include "heroes/UI_RoleSet.h"
#include "heroes/UI_RoleShow.h"
#include "heroes/UI_TankAttShow.h"
#include "heroes/UI_Tansfer.h"
#include "heroes/UI_TeamEdit.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySceneKit.h"
#include "ui/UIManager.h"
#include "ui/UI_PopComNeedItem.h"
#include "ui/UI_ResetTwoChoice.h"
#include "ui/UI_Toggles.h"
#include "ui/UI_levelUpButton.h"

namespace LobbySceneBuilder {

namespace {

using namespace LobbySceneKit;

// Wires a click to an action on a component. The Ref is tested at click time, so act receives a
// live reference or isn't called at all; the button itself must not be null.
template <class T, class F>
void OnClick(engine::Button* button, T* target, F act) {
  engine::Ref<T> self(target);
  button->onClick.AddPersistentListener([self, act] {
    if (self) act(*self);
  });
}

// The manager is looked up on each call, so handlers can be wired before it exists. A null panel
// or a missing manager makes the call do nothing, which lets callers pass pages that were not
// found.
void Open(engine::GameObject* go) {
  if (go && UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(go);
}
void Close(engine::GameObject* go) {
  if (go && UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(go);
}

// The lobby values of the attribute panel that the set-up screen shows.
void BuildAttributePanel(UI_TeamEdit* edit, engine::Transform* parent) {
  auto* go = Node("attPannel", parent);
  auto* att = go->AddComponent<UI_TankAttShow>();
  struct Field {
    engine::Ref<engine::Text> UI_TankAttShow::*text;
    const char* name;
  };
  // Pairs each text field with its node name so that one loop builds them all. For att_hp it makes
  // a node att_hp_row, puts a text named att_hp inside it and stores that text in att->att_hp. A
  // new value needs just one more entry here.
  const Field fields[] = {{&UI_TankAttShow::att_roleNameText, "att_roleNameText"},
                          {&UI_TankAttShow::att_level, "att_level"},
                          {&UI_TankAttShow::att_hp, "att_hp"},
                          {&UI_TankAttShow::att_damageWL, "att_damageWL"},
                          {&UI_TankAttShow::att_damageYS, "att_damageYS"},
                          {&UI_TankAttShow::att_rateTime, "att_rateTime"},
                          {&UI_TankAttShow::att_range, "att_range"},
                          {&UI_TankAttShow::att_defenWL, "att_defenWL"},
                          {&UI_TankAttShow::att_defenYS, "att_defenYS"},
                          {&UI_TankAttShow::att_crit, "att_crit"},
                          {&UI_TankAttShow::att_critDamageP, "att_critDamageP"}};
  // Each value on a row of its own: the panel shows and hides rows, never itself.
  for (const Field& f : fields) att->*f.text = Text(f.name, Node(std::string(f.name) + "_row", go->transform())->transform());
  edit->attPannel = go;
}

// The growth widgets of the base page: level-up box, need text, reset and sublimation.
void BuildGrowth(UI_TeamEdit* edit, UI_Left* left, UI_RoleSet* set, engine::Transform* base) {
  // BuildGuide searches for levelUpBox and then for btn_levelUp inside it. If either name changes,
  // the guide's step 3 gets no target.
  auto* box = Node("levelUpBox", base);
  auto* levelUp = Widget<engine::Button>("btn_levelUp", box->transform());
  levelUp->gameObject()->AddComponent<UI_levelUpButton>()->b_isRoleLevelup = true;
  left->btn_levelUp = levelUp;
  left->obj_levelIsMax = Node("obj_levelIsMax", box->transform(), false);
  set->mask_btnLvUp = Node("mask_btnLvUp", box->transform(), false);
  auto* need = Node("needExp", box->transform());
  need->AddComponent<engine::Animator>();
  edit->needExp = need;
  edit->tx_needExp = Text("tx_needExp", need->transform());
  edit->efLevelUps.emplace_back(Node("efLevelUp", box->transform(), false));
  OnClick(Widget<engine::Button>("btn_levelReset", base), edit, [](UI_TeamEdit& e) { e.BtnLevelRest(); });
  auto* soul = Widget<engine::Button>("btn_soulLevelUp", base);
  Text("tx_soulProgress", soul->transform());
  Node("redPoint", soul->transform(), false);
  // Hidden at the start. The editor is given the game object rather than the button, which is what
  // it needs to switch the whole thing on, text and red point included.
  soul->gameObject()->SetActive(false);
  edit->btn_soulLevelUp = soul->gameObject();
  OnClick(soul, edit, [](UI_TeamEdit& e) { e.BtnSoulLevelUp(); });
  auto* traits = Node("traitsPoint", base, false);
  Text("tx", traits->transform());
  edit->traitsPoint = traits;
  // Appended in order, so entry i of im_traitsIcons is the image named im_traitsIcon followed by
  // i, from 0 to 2.
  for (int i = 0; i < 3; ++i)
    edit->im_traitsIcons.emplace_back(Widget<engine::Image>("im_traitsIcon" + std::to_string(i), base));
}

// The three tabs: the base page, the talent page, the transfer page.
void BuildTabs(UI_Left* left, engine::Transform* pane, engine::GameObject* talent, engine::GameObject* transfer) {
  auto* strip = Node("uI_Toggles", pane);
  auto* toggles = strip->AddComponent<UI_Toggles>();
  left->uI_Toggles = toggles;
  left->page_base = Widget<engine::Button>("page_base", strip->transform());
  left->page_talent = Widget<engine::Button>("page_talent", strip->transform());
  left->page_tansfer = Widget<engine::Button>("page_tansfer", strip->transform());
  // Both pages are kept as Refs because the handlers outlive this call. The talent page may be
  // null when it was not found, and Open and Close then skip it.
  engine::Ref<engine::GameObject> talentPage(talent), transferPage(transfer);
  // Each tab lights itself and shows its page alone.
  auto show = [talentPage, transferPage](UI_Left& l, int page) {
    // Page 0 is the base page, 1 the talents, 2 the transfer page. A press on page_talent passes
    // 1: that tab lights, left_base closes, the talent page opens through its own BtnOpenSet, and
    // the transfer page closes.
    engine::Button* tab = page == 0 ? l.page_base.get() : page == 1 ? l.page_talent.get() : l.page_tansfer.get();
    if (l.uI_Toggles && tab) l.uI_Toggles->BtnSwitchChange(tab->gameObject());
    if (page == 0) Open(l.left_base.get()); else Close(l.left_base.get());
    // Read at click time, so a talent page that has not registered itself yet is simply passed
    // over. Leaving the tab clears iAmOpen and closes the page only if it was open.
    if (UI_Talent* t = UI_Talent::me) {
      if (page == 1) t->BtnOpenSet();
      else if (t->iAmOpen) t->iAmOpen = false, Close(talentPage.get());
    }
    if (UI_Tansfer* t = UI_Tansfer::me) {
      // Kept in step with the panel on each tab press: true for page 2, false for the other two.
      // Nothing else in this function opens the transfer page, so the flag has to be set here.
      t->iAmOpen = page == 2;
      if (page == 2) Open(transferPage.get()); else Close(transferPage.get());
    }
  };
  // show is copied into each of the three listeners, along with the page Refs it holds.
  OnClick(left->page_base.get(), left, [show](UI_Left& l) { show(l, 0); });
  OnClick(left->page_talent.get(), left, [show](UI_Left& l) { show(l, 1); });
  OnClick(left->page_tansfer.get(), left, [show](UI_Left& l) { show(l, 2); });
}

UI_Left* BuildLeftPane(engine::Transform* canvas, UI_TeamEdit* edit) {
  auto* panel = ClosedPanel("UI_Left", canvas);
  auto* left = panel->AddComponent<UI_Left>();
  engine::Transform* t = panel->transform();
  // The base tab's content. BuildGrowth puts its widgets under this node, so closing it for
  // another tab hides them all together.
  left->left_base = ClosedPanel("left_base", t);
  left->left_middle = Node("left_middle", t);
  left->left_middle->AddComponent<engine::Animator>();
  left->leftTeams = ClosedPanel("leftTeams", t);
  auto* card = Node("card", t);
  card->AddComponent<engine::Animator>();
  left->im_cardBigShow = Widget<engine::Image>("im_cardBigShow", card->transform());
  left->mark_tx_atkMode = Text("mark_tx_atkMode", left->left_middle->transform());
  left->mark_im_dingwei = Widget<engine::Image>("mark_im_dingwei", left->left_middle->transform());
  Text("tx", left->mark_im_dingwei->transform());
  auto* stars = Node("starParent", t);
  for (int i = 0; i < 3; ++i) Widget<engine::Image>("star" + std::to_string(i), stars->transform());
  // Only the parent is handed over; the stars are reached as its children, in the order star0,
  // star1, star2.
  left->starParent = stars->transform();
  edit->LeftPannel = panel;
  return left;
}

// The showcase box rests until "idle", whose clip shows the check button half a second in:
// the showcase can always be left.
engine::RuntimeAnimatorController ShowcaseBoxController() {
  engine::RuntimeAnimatorController c;
  c.name = "roleShowBox";
  // The event's function name is compared as text in BuildSetUpScreen, so the two strings must
  // stay equal. With canTransitionToSelf off, a second idle trigger does not restart the clip
  // while Idle is already playing. Malformed text here would make parse throw while the scene is
  // being built.
  c.data = nlohmann::json::parse(R"({"defaultState": "Rest", "parameters": [{"name": "idle", "type": "Trigger"}],
    "clips": [{"name": "rest", "length": 1, "loop": true},
              {"name": "idle", "length": 1, "loop": true, "events": [{"function": "ShowBtnCheckOk", "time": 0.5}]}],
    "states": [{"name": "Rest", "clip": "rest"}, {"name": "Idle", "clip": "idle"}],
    "transitions": [{"from": "Any", "to": "Idle", "trigger": "idle", "canTransitionToSelf": false}]})");
  return c;
}

// The set-up screen: background, rune masks, the hero model, the showcase and the close.
UI_RoleSet* BuildSetUpScreen(engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_RoleSet", canvas);
  auto* set = panel->AddComponent<UI_RoleSet>();
  engine::Transform* t = panel->transform();
  set->im_Bg = Widget<engine::Image>("im_Bg", t);
  set->im_Bg->gameObject()->SetActive(false);
  set->mask_roleRune = Node("mask_roleRune", t, false);
  set->mask_outRune = Widget<engine::Button>("mask_outRune", t);
  // The model stands in the world, on the layer the drag's ray looks for.
  auto* model = engine::GameObject::Create("roleModel", t);
  model->layer = BattleSceneBuilder::kLayerTank;
  // The ray can only hit a collider, so the model needs this box as well as the right layer.
  model->AddComponent<engine::BoxCollider>()->size = {2, 3, 2};
  model->AddComponent<TouchSet>();
  auto* showGo = Node("UI_RoleShow", t);
  auto* show = showGo->AddComponent<UI_RoleShow>();
  show->pannel = ClosedPanel("pannel", showGo->transform());
  show->obj_box = Node("obj_box", show->pannel->transform(), false);
  auto* box = show->obj_box->AddComponent<engine::Animator>();
  box->SetController(ShowcaseBoxController());
  engine::Ref<UI_RoleShow> showRef(show);
  box->onAnimationEvent.AddPersistentListener([showRef](const engine::AnimationEvent& e) {
    // Turns the clip's event into the call that shows the check button; events with other names
    // are ignored.
    if (showRef && e.functionName == "ShowBtnCheckOk") showRef->ShowBtnCheckOk();
  });
  show->btn_checkOk = Widget<engine::Button>("btn_checkOk", show->pannel->transform());
  OnClick(show->btn_checkOk.get(), show, [](UI_RoleShow& s) { s.CloseSet(); });
  // Sits on the screen itself, not in the showcase's pannel, which starts closed and could not
  // offer its own way in.
  OnClick(Widget<engine::Button>("btn_roleShow", t), show, [](UI_RoleShow& s) { s.ShowBoxIdle(); });
  return set;
}

// The hub's two confirmations: the level reset's gold-or-diamonds choice, and the
// items a transfer point's activation takes. Their callers wire the choices.
void BuildHubPopUps(engine::Transform* canvas) {
  auto* twoGo = ClosedPanel("UI_ResetTwoChoice", canvas);
  engine::Transform* t = twoGo->transform();
  // The cast is unchecked and relies on ClosedPanel giving its node a RectTransform.
  static_cast<engine::RectTransform*>(t)->SetSizeDelta({900, 600});
  auto* two = twoGo->AddComponent<UI_ResetTwoChoice>();
  // The two choices are 300 wide with centres 400 apart, from -200 to 200, which leaves a gap of
  // 100 between them.
  two->btn_choice1 = Placed<engine::Button>("btn_choice1", t, {-200, -150}, {300, 100});
  two->btn_choice2 = Placed<engine::Button>("btn_choice2", t, {200, -150}, {300, 100});
  two->tx_choice1.Bind(Text("tx_choice1", t));
  two->tx_choice2.Bind(Text("tx_choice2", t));
  two->tx_needGold.Bind(Text("tx_needGold", two->btn_choice1->transform()));
  two->tx_needDiamond.Bind(Text("tx_needDiamond", two->btn_choice2->transform()));
  // The callback is static and read at click time, so the press runs whatever was set last, and
  // nothing when it is empty.
  Placed<engine::Button>("btn_close", t, {420, 270}, {80, 80})->onClick.AddPersistentListener([] {
    if (UI_ResetTwoChoice::Ac_CloseMe) UI_ResetTwoChoice::Ac_CloseMe();
  });

  auto* needGo = ClosedPanel("UI_PopComNeedItem", canvas);
  engine::Transform* n = needGo->transform();
  static_cast<engine::RectTransform*>(n)->SetSizeDelta({900, 600});
  auto* need = needGo->AddComponent<UI_PopComNeedItem>();
  need->tx_title.Bind(Text("tx_title", n));
  need->tx_des.Bind(Text("tx_des", n));
  auto* grid = Node("iconGrid", n);
  // The three slots start hidden, and each holds its bg, icon and count under those fixed names.
  for (int i = 0; i < 3; ++i) {
    // A slot: its quality frame, its icon, its count.
    auto* slot = Node("slot" + std::to_string(i), grid->transform(), false);
    Widget<engine::Image>("bg", slot->transform());
    Widget<engine::Image>("icon", slot->transform());
    Text("count", slot->transform());
  }
  need->iconGrid = grid;
  auto* ok = Placed<engine::Button>("buttonOK", n, {-200, -200}, {300, 100});
  Text("tx", ok->transform());
  need->buttonOK.Bind(ok, need);
  auto* diamondOk = Placed<engine::Button>("buttonDiamondOK", n, {200, -200}, {300, 100});
  need->tx_diamondNeed.Bind(Text("tx_diamondNeed", diamondOk->transform()));
  need->buttonDiamondOK.Bind(diamondOk, need);
  need->btn_close = Placed<engine::Button>("btn_close", n, {420, 270}, {80, 80});
  OnClick(need->btn_close.get(), need, [](UI_PopComNeedItem& p) { p.BtnCloseSet(); });
}

}  // namespace

// Call this after the talent page and the hero bag are built, and before BuildTransferPage, which
// fills the transfer page made here.
void BuildHeroHub(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  // The roster screen is the hub's own panel.
  auto* roster = ClosedPanel("UI_TeamEdit", canvas);
  auto* edit = roster->AddComponent<UI_TeamEdit>();
  OnClick(CloseButton("btn_close", roster), edit, [](UI_TeamEdit& e) { e.BtnCloseSet(); });
  // Without a LobbyManager on the root, or before its btn_TeamEdit is set, the roster gets no
  // opening button from here and the rest of the hub is still built.
  if (auto* lobby = root->gameObject()->GetComponent<LobbyManager>(); lobby && lobby->btn_TeamEdit)
    OnClick(lobby->btn_TeamEdit.get(), edit, [](UI_TeamEdit& e) { e.BtnOpenSet(); });

  UI_RoleSet* set = BuildSetUpScreen(canvas);
  engine::Transform* screen = set->transform();
  BuildAttributePanel(edit, screen);
  // The hero talent page is its own part, built before the hub; the tabs show it.
  engine::Transform* talentPage = canvas->Find("UI_Talent");
  engine::GameObject* talent = talentPage ? talentPage->gameObject() : nullptr;
  edit->talentPannel = talent;
  // BuildTransferPage finds this panel by the path UI_RoleSet/UI_Tansfer and needs the component
  // on it; otherwise it logs an error and adds no points.
  auto* transfer = ClosedPanel("UI_Tansfer", screen);
  transfer->AddComponent<UI_Tansfer>();

  BuildHubPopUps(canvas);
  UI_Left* left = BuildLeftPane(canvas, edit);
  BuildTabs(left, left->transform(), talent, transfer);
  BuildGrowth(edit, left, set, left->left_base->transform());
  // Closing the pane closes the screen with it.
  auto* close = Widget<engine::Button>("btn_close", left->transform());
  engine::Ref<UI_RoleSet> setRef(set);
  // OnClick guards only the pane, so the screen has its own Ref. The iAmOpen test covers the pane
  // being open without the set-up screen.
  OnClick(close, left, [setRef](UI_Left& l) {
    l.BtnCloseSet();
    if (setRef && setRef->iAmOpen) setRef->BtnCloseSet();
  });
  // The hero bag, built before the hub: the hub opens over it, and the bag closes the pane.
  if (engine::Transform* t = canvas->Find("UI_ChBag")) {
    // The link runs both ways: the editor gets the bag's panel and the bag gets the left pane. If
    // no bag is found, both fields are left as they were.
    edit->ChBagPannel = t->gameObject();
    if (auto* bag = t->gameObject()->GetComponent<UI_ChBag>()) bag->leftPannel = left->gameObject();
  }

  // The battle attribute panel's way into the hub. The scene wakes once it stands
  // whole: the battle interface is found by its name.
  engine::GameObject* ui = engine::GameObject::Find("BattleUI(Clone)");
  // The static manager is used only when no object of that name is found. With no manager, or one
  // without an upgrade panel, the button is not made.
  if (GameManager* gm = ui ? ui->GetComponent<GameManager>() : GameManager::gameManager; gm && gm->upgradeTankPanel)
    OnClick(Widget<engine::Button>("btn_toRoleSet", gm->upgradeTankPanel->transform()), set,
            [](UI_RoleSet& s) { s.FrmBattleToRoleSet(); });
}

}  // namespace LobbySceneBuilder
