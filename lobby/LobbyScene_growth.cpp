/*
 * Builds the growth screens: the animated deportation pop-up, the talent reveal, the talent boxes
 * with their guarantee bag, the genius trees, technology and traits. BuildGrowth gets the canvas
 * and calls one builder per screen; each creates the panel, adds the component and fills its
 * fields with the widgets made for it. Panels go on the canvas, while the buttons that open
 * genius, technology and traits go under root. The talent boxes are placed on the shop page if the
 * canvas already holds one, so the shop has to be built earlier for that.
 */
#include "lobby/LobbySceneParts.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Template.h"
#include "engine/render/Camera.h"
#include "growth/UI_DeportationAni.h"
#include "growth/UI_Genius.h"
#include "growth/UI_GeniusHead.h"
#include "growth/UI_SetBaoDiTalentBag.h"
#include "growth/UI_ShowGetTalent.h"
#include "growth/UI_TalentBox.h"
#include "growth/UI_TalentGacha.h"
#include "growth/UI_Technology.h"
#include "growth/UI_TechnologyChild.h"
#include "growth/UI_Traits.h"
#include "growth/UI_Traits_Child.h"
#include "growth/ui_ShowGetTalentChild.h"
#include "lobby/LobbySceneKit.h"
#include "store/UI_Store.h"
#include "ui/UI_Description.h"
#include "ui/UI_levelUpButton.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

// Makes a button and adds f as its listener; the result may be stored or ignored. The listener
// outlives the calling builder, so f must capture Refs or plain values, not references to locals.
template <class F>
engine::Button* Wired(const std::string& name, engine::Transform* parent, F f) {
  auto* b = Widget<engine::Button>(name, parent);
  b->onClick.AddPersistentListener(f);
  return b;
}

// The pop-up's forms; "OpenBox" ends its own cover with AniOFF.
engine::RuntimeAnimatorController DeportationController() {
  engine::RuntimeAnimatorController c;
  c.name = "deportationAni";
  // The text is parsed when this runs, so a slip in the JSON throws then and is not caught at
  // compile time. The event names must match the strings compared in BuildDeportationAni. AniOFF
  // is timed at 1.45 in a clip of length 1.5 that does not loop, so it must stay below 1.5 if the
  // clip is shortened. The transition from Any with canTransitionToSelf lets a new trigger restart
  // OpenBox while it is still playing.
  c.data = nlohmann::json::parse(R"({"defaultState": "Idle", "parameters": [{"name": "OpenBox", "type": "Trigger"}],
    "clips": [{"name": "idle", "length": 1, "loop": true},
              {"name": "openBox", "length": 1.5, "loop": false,
               "events": [{"function": "CallAudioChildID", "time": 0.2, "int": 23}, {"function": "AniOFF", "time": 1.45}]}],
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "OpenBox", "clip": "openBox"}],
    "transitions": [{"from": "Any", "to": "OpenBox", "trigger": "OpenBox", "canTransitionToSelf": true}]})");
  return c;
}

void BuildDeportationAni(engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_DeportationAni", canvas);
  auto* animator = panel->AddComponent<engine::Animator>();
  animator->SetController(DeportationController());
  auto* ani = panel->AddComponent<UI_DeportationAni>();
  ani->animator = animator;
  engine::Ref<UI_DeportationAni> self(ani);
  // Hands clip events to the component by name and ignores names it does not know. For the openBox
  // clip this means CallAudioChildID(23) at 0.2 and AniOFF() at 1.45; a new event in the
  // controller needs its own branch here.
  animator->onAnimationEvent.AddPersistentListener([self](const engine::AnimationEvent& e) {
    if (!self) return;
    if (e.functionName == "AniOFF") self->AniOFF();
    else if (e.functionName == "CallAudioChildID") self->CallAudioChildID(e.intParameter);
  });
  engine::Transform* t = panel->transform();
  // The pop-up has three forms side by side under the panel: type0, type1 and type_openBox. Each
  // widget hangs under the form it belongs to, so a form can be switched as a whole.
  ani->type0 = Node("type0", t, false);
  ani->roleChat = Node("roleChat", ani->type0->transform(), false);
  ani->tx_chatDes = Text("tx_chatDes", ani->roleChat->transform());
  ani->im_roleHead = Widget<engine::Image>("im_roleHead", ani->type0->transform());
  ani->im_otherHead = Widget<engine::Image>("im_otherHead", ani->type0->transform());
  ani->tx_name = Text("tx_name", ani->type0->transform());
  ani->type1 = Node("type1", t, false);
  // Only the holder of each book is stored. Its images have to be found by their child names,
  // bg_quality and icon, so those names must not change on their own.
  for (int i = 0; i < 3; ++i) {
    auto* holder = Node("book" + std::to_string(i), ani->type1->transform());
    Widget<engine::Image>("bg_quality", holder->transform());
    Widget<engine::Image>("icon", holder->transform());
    ani->books.emplace_back(holder->transform());
  }
  ani->type_openBox = Node("type_openBox", t, false);
  ani->im_randomBoxOFF = Widget<engine::Image>("im_randomBoxOFF", ani->type_openBox->transform());
  ani->im_randomBoxON = Widget<engine::Image>("im_randomBoxON", ani->type_openBox->transform());
  ani->tx_openBoxCount = Text("tx_openBoxCount", ani->type_openBox->transform());
  // The animator is left disabled once its controller and event listener are in place, so it has
  // to be enabled before the OpenBox trigger can play.
  animator->SetEnabled(false);
}

// One place of the reveal: its breaking box, the book's holder and the quality-4 sparks.
ui_ShowGetTalentChild* Place(int i, engine::Transform* parent) {
  auto* go = Node("place" + std::to_string(i), parent, false);
  go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>();
  Node("box", go->transform())->AddComponent<engine::Animator>();
  Node("talentPoint", go->transform())->AddComponent<engine::Animator>();
  auto* ef = Node("ef_Q4", go->transform());
  Node("spark", ef->transform())->AddComponent<engine::ParticleSystem>();
  // The component is added last, when box, talentPoint and ef_Q4 already exist, so a lookup made
  // while it is being added can find them. None of its fields is filled here; the children are
  // reachable only through the hierarchy.
  return go->AddComponent<ui_ShowGetTalentChild>();
}

void BuildReveal(engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_ShowGetTalent", canvas);
  panel->AddComponent<engine::Animator>();
  auto* reveal = panel->AddComponent<UI_ShowGetTalent>();
  engine::Transform* t = panel->transform();
  reveal->camera_box = Node("camera_box", t)->AddComponent<engine::Camera>();
  reveal->movePanel_Ls = Node("movePanel_Ls", t);
  reveal->movePanel_Pt = Node("movePanel_Pt", t, false);
  // Both layouts get five places with the same names, place0 to place4, told apart only by their
  // parent. Index i means the same place in ui_showChilds_Ls and ui_showChilds_Pt.
  for (int i = 0; i < 5; ++i) {
    reveal->ui_showChilds_Ls[static_cast<std::size_t>(i)] = Place(i, reveal->movePanel_Ls->transform());
    reveal->ui_showChilds_Pt[static_cast<std::size_t>(i)] = Place(i, reveal->movePanel_Pt->transform());
  }
  engine::Ref<UI_ShowGetTalent> self(reveal);
  // One handler serves btn_close and btn_bigClose; each button keeps its own copy of the Ref.
  auto close = [self] {
    if (self) self->BtnCloseSet();
  };
  reveal->btn_close = Wired("btn_close", t, close);
  reveal->btn_bigClose = Wired("btn_bigClose", t, close);
  reveal->btn_openAll = Wired("btn_openAll", t, [self] {
    if (self) self->BtnOpenAll();
  });
}

// Makes one offer cell. Type and count together form the object's name, for example
// box_TXTalentBox_5, so each pair should be used once per grid to keep the names distinct.
UI_TalentBox* BoxCell(const std::string& type, int count, engine::Transform* parent) {
  auto* go = Node("box_" + type + "_" + std::to_string(count), parent);
  auto* cell = go->AddComponent<UI_TalentBox>();
  cell->myTypeID = type;
  cell->_myCount = count;
  cell->tx_detail = Text("tx_detail", go->transform());
  cell->btn_buy = Widget<engine::Button>("btn_buy", go->transform());
  cell->tx_btn = Text("tx_btn", cell->btn_buy->transform());
  cell->redpoint = Node("redpoint", go->transform(), false);
  return cell;
}

void BuildTalentBoxes(engine::Transform* root, engine::Transform* canvas) {
  // The offers stand on the shop's talent page; without a shop, on a page of their own.
  engine::Transform* storePanel = canvas->Find("UI_Store");
  UI_Store* store = storePanel ? storePanel->gameObject()->GetComponent<UI_Store>() : nullptr;
  // The page of its own is created only when no UI_Store is found. If the shop were built after
  // this, the offers would already stand on that separate page and gridTalent would not be set
  // here.
  engine::Transform* shop = store ? store->transform() : ClosedPanel("UI_TalentBoxPage", canvas)->transform();
  auto* page = Node("talentBoxPage", shop);
  engine::Transform* grid = Node("gridTalentBox", page->transform())->transform();
  // The shop's talent dot reads these cells.
  if (store) store->gridTalent = grid;
  BoxCell("freeQ1", 1, grid);
  BoxCell("freeQ3", 1, grid);
  // The same box type is offered twice; only the count, 1 or 5, separates the two cells.
  BoxCell("TXTalentBox", 1, grid);
  BoxCell("TXTalentBox", 5, grid);
  auto* gachaGo = Node("UI_TalentGacha", page->transform());
  auto* gacha = gachaGo->AddComponent<UI_TalentGacha>();
  engine::Transform* g = gachaGo->transform();
  gacha->baodiPannel = ClosedPanel("baodiPannel", g);
  CloseButton("btn_close", gacha->baodiPannel.get());
  gacha->tx_baodiGetName = Text("tx_baodiGetName", g);
  gacha->im_baodiGetItem = Widget<engine::Image>("im_baodiGetItem", Node("baodiGetItem", g)->transform());
  gacha->slider_baodiQ4 = Widget<engine::Slider>("slider_baodiQ4", g);
  gacha->tx_baodiCountQ4 = Text("tx_baodiCountQ4", g);
  gacha->slider_baodiQ3 = Widget<engine::Slider>("slider_baodiQ3", g);
  gacha->tx_baodiCountQ3 = Text("tx_baodiCountQ3", g);
  engine::Ref<UI_TalentGacha> gachaRef(gacha);
  Wired("btn_baodiInfo", g, [gachaRef] { if (gachaRef) gachaRef->ShowBaoDiPannle(); });

  auto* bagGo = ClosedPanel("UI_SetBaoDiTalentBag", canvas);
  auto* bag = bagGo->AddComponent<UI_SetBaoDiTalentBag>();
  engine::Transform* b = bagGo->transform();
  for (int i = 0; i < 5; ++i) {
    // A page's container is its grid's grandparent.
    auto* container = Node("page" + std::to_string(i), b);
    auto* view = Node("view", container->transform());
    bag->grids[static_cast<std::size_t>(i)] = Node("grid_T" + std::to_string(i), view->transform(), false)->transform();
  }
  bag->tx_des = Text("tx_des", b);
  bag->tx_title = Text("tx_title", b);
  bag->obj_tips = Node("obj_tips", b);
  bag->im_selectLight = Node("im_selectLight", b)->transform();
  engine::Ref<UI_SetBaoDiTalentBag> bagRef(bag);
  bag->btn_select = Widget<engine::Button>("btn_select", b);
  bag->btn_clear = Wired("btn_clear", b, [bagRef] { if (bagRef) bagRef->BtnClearSelect(); });
  // The lambda keeps its own i, so page_btn3 passes 3 to both PageSet and SaveTalentBoxPageSelect,
  // the same index as grids[3]. The page is shown first and the choice saved after.
  for (int i = 0; i < 5; ++i)
    bag->page_btns.emplace_back(Wired("page_btn" + std::to_string(i), b, [bagRef, i] {
      if (!bagRef) return;
      bagRef->PageSet(i);
      bagRef->SaveTalentBoxPageSelect(i);
    }));
  Wired("btn_closeSet", b, [bagRef] { if (bagRef) bagRef->BtnCloseSet(); });
  // Both buttons stand on the gacha panel but open the bag, so they can be wired only now that
  // bagRef exists. They differ in the argument alone: -1 from btn_setBaoDi, 0 from btn_preview.
  gacha->btn_setBaoDi = Wired("btn_setBaoDi", g, [bagRef] { if (bagRef) bagRef->CallBag(-1); });
  Wired("btn_preview", g, [bagRef] { if (bagRef) bagRef->CallBag(0); });
  (void)root;
}

// The three trees over genius lines 0-9, 10-19 and 20-29.
void BuildGenius(engine::Transform* root, engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_Genius", canvas);
  auto* genius = panel->AddComponent<UI_Genius>();
  engine::Transform* t = panel->transform();
  // Pointers to the three tree fields, in the same order as names. The loop uses one index for
  // both arrays and for _typeID, so reordering one array alone would put heads under the wrong
  // tree.
  engine::Ref<engine::Transform>* roots[] = {&genius->type_zd, &genius->type_sc, &genius->type_gn};
  const char* names[] = {"type_zd", "type_sc", "type_gn"};
  for (int tree = 0; tree < 3; ++tree) {
    engine::Transform* treeRoot = Node(names[tree], t)->transform();
    *roots[tree] = treeRoot;
    for (int i = 0; i < 10; ++i) {
      const int line = tree * 10 + i;
      auto* go = Node("genius_" + std::to_string(line), treeRoot);
      auto* head = go->AddComponent<UI_GeniusHead>();
      head->_myDataLine = line;
      head->_typeID = tree;
      head->icon = go->AddComponent<engine::Image>();
      head->activeLight = Node("activeLight", go->transform(), false);
      Node("des", go->transform())->AddComponent<UI_Description>()->type = "genius";
    }
  }
  genius->redPoint = Node("redPoint", t, false);
  genius->mp_talentCheckUpBtn = Widget<engine::Button>("mp_talentCheckUpBtn", t);
  genius->mp_talentCheckUpBtn->gameObject()->SetActive(false);
  genius->btn_Reset = Widget<engine::Button>("btn_Reset", t);
  genius->tx_havePoint = Text("tx_havePoint", t);
  auto* check = Node("ef_check", t, false);
  // No field keeps this child, so its name and its place under ef_check are the only way to reach
  // it.
  Node("Image", check->transform());
  genius->ef_check = check->transform();
  auto* up = Node("ef_talentUp", t, false);
  up->AddComponent<engine::Animator>();
  genius->ef_talentUp = up->transform();
  engine::Ref<UI_Genius> self(genius);
  Wired("btn_close", t, [self] { if (self) self->BtnCloseSet(); });
  // The button is outside the panel, so it stays usable while the panel is closed. The listener
  // calls the component directly through the Ref and does not need the panel object to be active.
  Wired("btn_genius", root, [self] { if (self) self->BtnOpenSet(); });
}

void BuildTechnology(engine::Transform* root, engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_Technology", canvas);
  auto* tech = panel->AddComponent<UI_Technology>();
  engine::Transform* t = panel->transform();
  tech->grid = Node("grid", t)->transform();
  for (int line = 0; line < 6; ++line) {
    auto* go = Node("tech_" + std::to_string(line), tech->grid.get());
    auto* node = go->AddComponent<UI_TechnologyChild>();
    node->_dataLine = line;
    engine::Transform* n = go->transform();
    node->im_icon = Widget<engine::Image>("im_icon", n);
    node->im_needType = Widget<engine::Image>("im_needType", n);
    node->obj_wait = Node("obj_wait", n, false);
    node->tx_level = Text("tx_level", n);
    node->tx_des = Text("tx_des", n);
    node->tx_title = Text("tx_title", n);
    node->tx_needCount = Text("tx_needCount", n);
    node->btn_toLevelUp = Widget<engine::Button>("btn_toLevelUp", n);
    Text("tx_btnName", node->btn_toLevelUp->transform());
    Node("im_light", node->btn_toLevelUp->transform(), false);
    auto* press = node->btn_toLevelUp->gameObject()->AddComponent<UI_levelUpButton>();
    press->b_isTechnologyLevelup = true;
    engine::Ref<UI_TechnologyChild> nodeRef(node);
    // The level-up goes through the UI_levelUpButton component on the same object, not through an
    // onClick listener added here. nodeRef is created anew in each pass, so every button levels
    // its own node.
    press->boundAction = [nodeRef] { if (nodeRef) nodeRef->LevelUp(); };
  }
  tech->obj_redPoint = Node("obj_redPoint", t, false);
  tech->mp_Tip = Node("mp_Tip", t);
  tech->mp_Tip->AddComponent<engine::Animator>();
  tech->tip_skillUpBox = Node("tip_skillUpBox", tech->mp_Tip->transform(), false);
  Text("tx_skill", tech->tip_skillUpBox->transform());
  tech->tip_roleUpBox = Node("tip_roleUpBox", tech->mp_Tip->transform(), false);
  // Ten heads are made ahead under tip_roleUpBox, head0 to head9. They are not stored, so they and
  // their children im and tx must be found by name or position.
  for (int i = 0; i < 10; ++i) {
    auto* head = Node("head" + std::to_string(i), tech->tip_roleUpBox->transform(), false);
    Widget<engine::Image>("im", head->transform());
    Text("tx", head->transform());
  }
  engine::Ref<UI_Technology> self(tech);
  Wired("btn_close", t, [self] { if (self) self->BtnCloseSet(); });
  Wired("btn_technology", root, [self] { if (self) self->BtnOpenSet(); });
}

void BuildTraits(engine::Transform* root, engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_Traits", canvas);
  auto* traits = panel->AddComponent<UI_Traits>();
  engine::Transform* t = panel->transform();
  // Only the row template is made here; no trait row is instantiated under grid or grid_Out by
  // this builder.
  traits->childPrefab = engine::Templates::Make("traitsRow", UI_Traits_Child::kRowBuilder);
  traits->grid = Node("grid", t)->transform();
  traits->grid_Out = Node("grid_Out", t, false)->transform();
  traits->tx_reaminPoint = Text("tx_reaminPoint", t);
  // Field and object names differ: mask_upDoing holds the node called obj_mask, so a search by the
  // field's name will not find it.
  traits->mask_upDoing = Node("obj_mask", t, false);
  engine::Ref<UI_Traits> self(traits);
  Wired("btn_resetPoint", t, [self] { if (self) self->BtnResetPoint(); });
  Wired("btn_close", t, [self] { if (self) self->BtnCloseMe(); });
  Wired("btn_traits", root, [self] { if (self) self->BtnCallMe(); });
}

}  // namespace

// No builder here uses another's result, so their order among themselves is free. Three of them
// also take root because they put their opening buttons there; BuildTalentBoxes takes it too but
// does not use it.
void BuildGrowth(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  BuildDeportationAni(canvas);
  BuildReveal(canvas);
  BuildTalentBoxes(root, canvas);
  BuildGenius(root, canvas);
  BuildTechnology(root, canvas);
  BuildTraits(root, canvas);
}

}  // namespace LobbySceneBuilder
