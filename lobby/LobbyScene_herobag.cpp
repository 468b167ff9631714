#include "lobby/LobbySceneParts.h"

#include "engine/assets/Template.h"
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
  engine::Ref<engine::Transform>* grids[] = {&bag->grid_q0, &bag->grid_q1, &bag->grid_q2, &bag->grid_q3,
                                             &bag->grid_q4};
  Text("tx_title", t)->SetText(LG::St("L_chbag_title"));
  for (int q = 0; q < 5; ++q) {
    Text("tx_q" + std::to_string(q), t)->SetText(LG::St("L_name_q" + std::to_string(q)));
    auto* grid = Node("grid_q" + std::to_string(q), t);
    grid->AddComponent<ScrollManager>()->_oneSize = 240;
    *grids[q] = grid->transform();
  }
  auto* bg = Node("obj_BigBG", canvas, false);
  bg->AddComponent<AutoFlipScale>();
  bag->obj_BigBG = bg;
  engine::Ref<UI_ChBag> self(bag);
  bag->btn_close = CloseButton("btn_close", panel);
  bag->btn_close->onClick.AddPersistentListener([self] {
    if (self) self->BtnSetColse();
  });
  bag->btn_inChBag = Widget<engine::Button>("btn_inChBag", canvas);
  bag->btn_inChBag->onClick.AddPersistentListener([self] {
    if (self) self->BtnSetInMy();
  });
}

}  // namespace LobbySceneBuilder
