#include "lobby/LobbySceneParts.h"

#include "engine/assets/Template.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentHomeHead.h"
#include "lobby/LobbySceneKit.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

void BuildTalentList(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  auto* panel = ClosedPanel("UI_TalentHome", canvas);
  auto* home = panel->AddComponent<UI_TalentHome>();
  engine::Transform* t = panel->transform();
  home->headCach = engine::Templates::Make("talentHead", UI_TalentHomeHead::kCellBuilder);
  home->grid_talent = Node("grid_talent", t);
  home->obj_tipsBox = Node("obj_tipsBox", t);
  home->left = Node("left", t);
  engine::Transform* pane = home->left->transform();
  home->tx_title = Text("tx_title", pane);
  home->tx_level = Text("tx_level", pane);
  home->tx_des = Text("tx_des", pane);
  home->tx_desSmall = Text("tx_desSmall", pane);
  home->tx_needGold = Text("tx_needGold", pane);
  home->tx_needChip = Text("tx_needChip", Node("obj_needChip", pane)->transform());
  home->tx_canUpCount = Text("tx_canUpCount", Node("obj_canUp", canvas)->transform());
  engine::Ref<UI_TalentHome> self(home);
  auto* levelUp = Widget<engine::Button>("btnTs_levelUp", pane);
  home->btnTs_levelUp = levelUp->gameObject();
  levelUp->onClick.AddPersistentListener([self] {
    if (self) self->BtnLevelUp();
  });
  CloseButton("btn_close", panel)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseSetSave();
  });
  DoorButton("btn_talentHome", canvas, panel)->onClick.AddPersistentListener([self] {
    if (self) self->BtnOpenSet();
  });
}

}  // namespace LobbySceneBuilder
