/*
 * Builds the summon part of the lobby as object trees on one page canvas: a choice panel with buy
 * and page buttons, a reveal panel with three card boxes, two pop-ups beside it, and a lobby
 * button. BuildSummon is the entry point and makes both panels before the button, because the
 * button's component is handed pointers to them. The builders write the parts they make into
 * public fields of the components. Clicks travel the other way, through listeners that hold a Ref
 * and test it, so a click does nothing once the Ref is empty.
 */
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbySceneKit.h"
#include "lobby/LobbySceneParts.h"
#include "store/AnimatorContrl.h"
#include "store/NormalModeGaChaChoice.h"
#include "store/NormalModeGaChaRole.h"
#include "store/NormalModeGaChaShowCard.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

// BuildReveal appends this many slots in name order, so moreCards[0] is "slot0" and moreCards[9]
// is "slot9". Code that fills the summary must not index past that.
constexpr int kSummarySlots = 10;

// The type is copied into the listener and reaches BuyGacha unchanged on a click, so the number
// given here alone decides which purchase the button asks for. The button is returned for the
// caller to store and to hang labels on.
engine::Button* BuyButton(const char* name, engine::Transform* parent, NormalModeGaChaChoice* choice, int type) {
  auto* b = Widget<engine::Button>(name, parent);
  engine::Ref<NormalModeGaChaChoice> self(choice);
  b->onClick.AddPersistentListener([self, type] {
    if (self) self->BuyGacha(type);
  });
  return b;
}

// Hands back two objects: the outer node through holder and the slider as the result. The slider
// is a child of the outer node, so a caller can put texts beside it under holder and show or move
// the whole group as one.
engine::Slider* Bar(const char* name, engine::Transform* parent, engine::Ref<engine::Transform>& holder) {
  auto* go = Node(name, parent);
  holder = go->transform();
  return Widget<engine::Slider>("slider", go->transform());
}

// The component is added before its children because every part is written straight into its
// fields. Some of those fields are then read back as parents, so pagePannel, movePannel, btn_buy0
// and the two bar holders must be set before the lines that build beneath them.
NormalModeGaChaChoice* BuildChoice(engine::Transform* canvas) {
  auto* panel = ClosedPanel("NormalModeGaChaChoice", canvas);
  auto* c = panel->AddComponent<NormalModeGaChaChoice>();
  engine::Transform* t = panel->transform();
  c->animator = panel->AddComponent<engine::Animator>();
  c->pagePannel = Node("pagePannel", t)->transform();
  c->page_card_type0 = Node("page_card_type0", c->pagePannel.get())->transform();
  c->page_card_type1 = Node("page_card_type1", c->pagePannel.get())->transform();
  c->page_card_type2 = Node("page_card_type2", c->pagePannel.get())->transform();
  c->movePannel = Node("movePannel", t);
  engine::Transform* m = c->movePannel->transform();
  // The types run from 0 to 4 across the five buttons and do not follow the digits in the names:
  // btn_buy1_ten sends 2 and btn_buy2_one sends 3. A new or reordered button has to keep these
  // numbers in step with BuyGacha.
  c->btn_buy0 = BuyButton("btn_buy0", m, c, 0);
  c->tx_needGold = Text("tx_needGold", c->btn_buy0->transform());
  c->im_needItem = Widget<engine::Image>("im_needItem", c->btn_buy0->transform());
  c->tx_type1_btnName = Text("tx_type1_btnName", c->btn_buy0->transform());
  c->btn_buy1_one = BuyButton("btn_buy1_one", m, c, 1);
  c->btn_buy1_ten = BuyButton("btn_buy1_ten", m, c, 2);
  c->btn_buy2_one = BuyButton("btn_buy2_one", m, c, 3);
  c->btn_buy2_ten = BuyButton("btn_buy2_ten", m, c, 4);
  c->obj_help0 = Node("obj_help0", t);
  c->obj_help1 = Node("obj_help1", t);
  c->obj_help2 = Node("obj_help2", t);
  c->im_upPoolRole_A = Widget<engine::Image>("im_upPoolRole_A", t);
  c->im_upPoolRole_B = Widget<engine::Image>("im_upPoolRole_B", t);
  c->btn_roleDetailA = Widget<engine::Button>("btn_roleDetailA", t);
  c->btn_roleDetailB = Widget<engine::Button>("btn_roleDetailB", t);
  c->tx_upPoolRemainTime = Text("tx_upPoolRemainTime", t);
  // Bar fills c->bar during this call, and the next line uses it as the parent of slider_text, so
  // the two lines cannot be swapped. The pjLevel bar below follows the same order.
  c->slider_progress = Bar("bar", t, c->bar);
  c->slider_text = Text("slider_text", c->bar.get());
  c->slider_progress_Out = Widget<engine::Slider>("slider_progress_Out", t);
  c->slider_progress_pjLevel = Bar("bar_pjLevel", t, c->bar_pjLevel);
  c->slider_text_pjLevel = Text("slider_text_pjLevel", c->bar_pjLevel.get());
  c->tx_pjLevel = Text("tx_pjLevel", c->bar_pjLevel.get());
  c->im_leftPageBtn = Widget<engine::Image>("im_leftPageBtn", t);
  c->im_rightPageBtn = Widget<engine::Image>("im_rightPageBtn", t);
  engine::Ref<NormalModeGaChaChoice> self(c);
  // The page number is captured by value, so each button keeps its own index after the loop
  // variable is gone. The buttons are not stored in the component; "btn_page0" calls
  // BtnMovePageTo(0), and the last one passes _maxCount - 1.
  for (int page = 0; page < NormalModeGaChaChoice::_maxCount; ++page)
    Widget<engine::Button>("btn_page" + std::to_string(page), t)->onClick.AddPersistentListener([self, page] {
      if (self) self->BtnMovePageTo(page);
    });
  Widget<engine::Button>("btn_close", t)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseSet(true);
  });
  return c;
}

// A reveal box: its "Show" with the card and the star-up panel, its "Wait" card back and its select button.
engine::GameObject* RevealBox(const std::string& name, engine::Transform* parent) {
  auto* box = Node(name, parent);
  auto* show = Node("Show", box->transform(), false);
  // The card hangs from the box itself while the star-up panel hangs from "Show", so switching
  // "Show" leaves the card as it is. The copy is named explicitly, which keeps a lookup of "Card"
  // independent of the name the template gives it.
  auto* card = engine::Templates::Instantiate(engine::Templates::Make("Card", NormalModeGaChaShowCard::kCardBuilder),
                                              box->transform());
  card->SetName("Card");
  auto* star = Node("StarUp(false)", show->transform(), false);
  for (const char* label : {"hp", "damageWL", "talentPoint", "skill"}) Text(label, star->transform());
  auto* wait = Node("Wait", box->transform());
  wait->AddComponent<engine::Animator>();
  Node("back", wait->transform())->AddComponent<AnimatorContrl>();
  Node("front", wait->transform(), false)->AddComponent<engine::Animator>();
  Widget<engine::Button>("Btn_Select", box->transform())->gameObject()->SetActive(false);
  return box;
}

// The new-hero box and the summary are parented to the canvas, not to this panel, so closing the
// panel does not take them along. The component reaches them through newRoleBox and
// moreCardsOverShow.
NormalModeGaChaShowCard* BuildReveal(engine::Transform* canvas) {
  auto* panel = ClosedPanel("NormalModeGaChaShowCard", canvas);
  auto* r = panel->AddComponent<NormalModeGaChaShowCard>();
  engine::Transform* t = panel->transform();
  r->carBox_1 = RevealBox("carBox_1", t);
  r->carBox_2 = RevealBox("carBox_2", t);
  r->carBox_3 = RevealBox("carBox_3", t);
  r->ef_Q4_showOver = Node("ef_Q4_showOver", t, false);
  auto* count = Node("cardCount", t, false);
  r->tx_cardCount = Text("tx_cardCount", count->transform());
  r->btn_skip = Widget<engine::Button>("btn_skip", t);
  r->btn_skip->gameObject()->SetActive(false);
  engine::Ref<NormalModeGaChaShowCard> self(r);
  r->btn_skip->onClick.AddPersistentListener([self] {
    if (self) self->BtnMarkSkip();
  });
  r->btn_close = Widget<engine::Button>("btn_close", t);
  r->btn_close->onClick.AddPersistentListener([self] {
    if (self) self->ClosePanel();
  });
  // The new-hero box closes itself; the summary waits while it is up.
  auto* box = Node("newRoleBox", canvas, false);
  box->AddComponent<engine::Animator>();
  for (const char* n : {"card", "im_newMark"}) Widget<engine::Image>(n, box->transform());
  for (const char* n : {"tx_name", "tx_skill_des"}) Text(n, box->transform());
  Text("label", Node("mark_atkMode", box->transform())->transform());
  auto* dw = Widget<engine::Image>("mark_dingwei", box->transform());
  Text("label", dw->transform());
  // This box gets no component of its own with a close method, so the listener keeps a Ref to the
  // object and switches it off directly.
  engine::Ref<engine::GameObject> boxRef(box);
  Widget<engine::Button>("btn_close", box->transform())->onClick.AddPersistentListener([boxRef] {
    if (boxRef) boxRef->SetActive(false);
  });
  r->newRoleBox = box;
  auto* summary = ClosedPanel("moreCardsOverShow", canvas);
  for (int i = 0; i < kSummarySlots; ++i) r->moreCards.emplace_back(Node("slot" + std::to_string(i), summary->transform())->transform());
  r->moreCardsOverShow = summary;
  r->btn_moreOverBack = CloseButton("btn_moreOverBack", summary);
  return r;
}

}  // namespace

void BuildSummon(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  NormalModeGaChaChoice* choice = BuildChoice(canvas);
  NormalModeGaChaShowCard* reveal = BuildReveal(canvas);
  auto* button = Widget<engine::Button>("Btn_GaChaRole", canvas);
  // The component sits on the button's own object. No click listener is added here; the component
  // receives the button in btn_gacha together with both panels.
  auto* role = button->gameObject()->AddComponent<NormalModeGaChaRole>();
  role->btn_gacha = button;
  role->normalModeGaChaChoice = choice;
  role->normalModeGaChaShowCard = reveal;
  role->redPoint = Node("redPoint", button->transform(), false);
}

}  // namespace LobbySceneBuilder
