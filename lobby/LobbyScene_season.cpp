/*
 * Builds the closed season-end panel as six step nodes, of which the first starts visible, and
 * chains them with buttons. A press runs the step's action on UI_SeasonOverShow and then asks that
 * component to show the next step, so the player walks from 0 to 5 in order. The component's type0
 * to type5 fields hold the steps and are filled while they are built.
 */
#include "levels/UI_SeasonOverShow.h"
#include "lobby/LobbySceneKit.h"
#include "lobby/LobbySceneParts.h"
#include "ui/LG.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

// Maps the number n to the matching field through a table of pointers, so the assignment writes
// into the panel itself. n is not checked and must lie between 0 and 5.
engine::GameObject* Step(UI_SeasonOverShow* panel, int n, engine::Transform* parent) {
  auto* step = Node("type" + std::to_string(n), parent, n == 0);
  engine::Ref<engine::GameObject>* steps[UI_SeasonOverShow::kSteps] = {&panel->type0, &panel->type1, &panel->type2,
                                                                      &panel->type3, &panel->type4, &panel->type5};
  *steps[n] = step;
  return step;
}

// A button of a step that runs `action`, then shows the step `next` (none below 0).
template <class F>
engine::Button* StepButton(const std::string& name, engine::GameObject* step, UI_SeasonOverShow* panel, int next,
                           F action, const char* term) {
  // The button is a child of its step and is hidden along with it, so a step that is not showing
  // cannot be advanced.
  auto* button = Placed<engine::Button>(name, step->transform(), {0, -300});
  Text("tx", button->transform())->SetText(LG::St(term));
  engine::Ref<UI_SeasonOverShow> self(panel);
  button->onClick.AddPersistentListener([self, next, action] {
    // The action runs before the step changes, so it still works with the current step on screen.
    // With an empty Ref neither happens.
    if (!self) return;
    action(self.get());
    if (next >= 0) self->ShowStep(next);
  });
  return button;
}

}  // namespace

void BuildSeasonOver(engine::Transform* lobbyRoot) {
  auto* go = ClosedPanel("UI_SeasonOverShow", PageCanvas(lobbyRoot));
  auto* panel = go->AddComponent<UI_SeasonOverShow>();
  engine::Transform* t = go->transform();
  Text("tx_title", t)->SetText(LG::St("L_seasonOver_title"));
  // For steps that only move on, such as 0 to 1 and 4 to 5.
  const auto nothing = [](UI_SeasonOverShow*) {};

  auto* result = Step(panel, 0, t);
  panel->tx_highLayer = Text("tx_highLayer", result->transform());
  panel->tx_myRank = Text("tx_myRank", result->transform());
  panel->tx_highUserPer = Text("tx_highUserPer", result->transform());
  panel->tx_highUserPer->SetText(LG::St("L_seasonOver_highUserPer"));
  StepButton("btn_toDiamond", result, panel, 1, nothing, "L_seasonOver_next");

  auto* diamonds = Step(panel, 1, t);
  panel->tx_rankRewardDiamond = Text("tx_rankRewardDiamond", diamonds->transform());
  StepButton("btn_getDiamond", diamonds, panel, 2, [](UI_SeasonOverShow* p) { p->BtnGetDiamond(); },
             "L_seasonOver_getDiamond");

  auto* devices = Step(panel, 2, t);
  panel->tx_haveQ4DeviceCount = Text("tx_haveQ4DeviceCount", devices->transform());
  panel->tx_getQ4DeviceBox = Text("tx_getQ4DeviceBox", devices->transform());
  panel->tx_getQ4DeviceBox->SetText(LG::St("L_seasonOver_getQ4DeviceBox"));
  // Step 3 is shown as soon as this call returns; the button itself waits for no answer.
  StepButton("btn_getDevice", devices, panel, 3, [](UI_SeasonOverShow* p) { p->GetServer_GetDeviceAndDiamond(); },
             "L_seasonOver_getDevice");

  auto* laidOut = Step(panel, 3, t);
  panel->grid_getDevice = Node("grid_getDevice", laidOut->transform())->transform();
  panel->btn_getDeviceOverToNext =
      StepButton("btn_getDeviceOverToNext", laidOut, panel, 4, [](UI_SeasonOverShow* p) { p->BtnDeviceHeadRebackToBag(); },
                 "L_seasonOver_toBag")
          ->gameObject();
  // Step 3 therefore opens without a way forward, and the panel must switch this button on through
  // its field. Left active, it would let the player go to step 4 at once.
  panel->btn_getDeviceOverToNext->SetActive(false);

  auto* inBag = Step(panel, 4, t);
  Text("tx_inBag", inBag->transform())->SetText(LG::St("L_seasonOver_inBag"));
  StepButton("btn_toEnd", inBag, panel, 5, nothing, "L_seasonOver_next");

  auto* end = Step(panel, 5, t);
  Text("tx_end", end->transform())->SetText(LG::St("L_seasonOver_end"));
  // Built on the whole panel and not on step 5, so closing is not tied to reaching the end.
  CloseButton("btn_close", go);
}

}  // namespace LobbySceneBuilder
