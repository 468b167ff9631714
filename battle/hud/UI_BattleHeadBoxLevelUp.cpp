/*
 * Builds the level-up panel's widgets in code and runs the panel over the heroes on the map.
 * ShowHeadBox binds elements to map cells, sorts them, copies the dashboard's sliders and
 * pictures, and masks the panel while a level upload is still running. BtnCloseSet closes it and,
 * if levels changed, updates the units and starts the upload. Elements call back through two
 * static functions that CollectChilds fills; until then their effect and the refresh of the other
 * elements are skipped.
 */
#include "battle/hud/UI_BattleHeadBoxLevelUp.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/MapCube.h"
#include "battle/hud/Dashboard.h"
#include "battle/hud/UI_BattleHeadBoxLevelUpChild.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_TankAttShow.h"
#include "heroes/UI_TeamEdit.h"
#include "lobby/LobbyManager.h"
#include "state/ItemManager.h"
#include "ui/ScrollManager.h"
#include "ui/UIManager.h"
#include "ui/UI_GoldExpPannel.h"

namespace {
// The scene collects the elements this long after the panel starts.
constexpr float kCollectDelay = 0.3f;

// Null while there is no item manager or bar, so callers test the result.
UI_GoldExpPannel* Bar() { return ItemManager::me ? ItemManager::me->goldExpCom.get() : nullptr; }

engine::GameObject* Widget(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}
}  // namespace

// The root and its elements are created inactive. ShowHeadBox later activates the root and just
// those elements that have a hero.
UI_BattleHeadBoxLevelUp* UI_BattleHeadBoxLevelUp::Build(engine::Transform* parent, int elements) {
  auto* root = Widget("mp_rolesLevelUp", parent, false);
  auto* panel = root->AddComponent<UI_BattleHeadBoxLevelUp>();
  panel->grid = Widget("grid", root->transform())->transform();
  panel->grid->gameObject()->AddComponent<ScrollManager>();
  for (int i = 0; i < elements; ++i) {
    auto* child = Widget("child_" + std::to_string(i), panel->grid.get(), false)
                      ->AddComponent<UI_BattleHeadBoxLevelUpChild>();
    child->BuildWidgets();
  }
  panel->obj_mask = Widget("obj_mask", root->transform(), false);
  panel->obj_levelUpEffect = Widget("obj_levelUpEffect", root->transform(), false);
  for (std::size_t i = 0; i < 3; ++i) {
    panel->slider_vaule[i] = Widget("slider_vaule" + std::to_string(i), root->transform())->AddComponent<engine::Slider>();
    panel->im_head[i] = Widget("im_head" + std::to_string(i), root->transform())->AddComponent<engine::Image>();
  }
  auto* close = Widget("btn_close", root->transform());
  close->AddComponent<engine::Image>();
  // The click handler holds a checked Ref instead of the raw pointer, so it does nothing once the
  // panel is gone.
  engine::Ref<UI_BattleHeadBoxLevelUp> self(panel);
  close->AddComponent<engine::Button>()->onClick.AddListener([self] {
    if (self) self->BtnCloseSet();
  });
  return panel;
}

UI_BattleHeadBoxLevelUp* UI_BattleHeadBoxLevelUp::AttachToBattleUi(engine::Transform* hud) {
  UI_BattleHeadBoxLevelUp* panel = Build(hud, kElements);
  // The hero editor the panel levels through, unshown, for a battle without the lobby; in the
  // main scene the lobby's hub wakes after it and takes its place.
  auto* edit = Widget("UI_TeamEdit", hud)->AddComponent<UI_TeamEdit>();
  auto* att = Widget("attPannel", edit->transform(), false)->AddComponent<UI_TankAttShow>();
  // The lobby values the elements copy, each on a row of its own.
  for (auto [slot, name] : {std::pair{&UI_TankAttShow::att_level, "att_level"}, std::pair{&UI_TankAttShow::att_hp, "att_hp"},
                            std::pair{&UI_TankAttShow::att_damageWL, "att_damageWL"},
                            std::pair{&UI_TankAttShow::att_damageYS, "att_damageYS"},
                            std::pair{&UI_TankAttShow::att_range, "att_range"},
                            std::pair{&UI_TankAttShow::att_rateTime, "att_rateTime"}})
    att->*slot = Widget(name, Widget(std::string(name) + "_row", att->transform())->transform())->AddComponent<engine::Text>();
  edit->attPannel = att->gameObject();
  auto* open = Widget("btn_roleLevelUp", hud);
  open->AddComponent<engine::Image>();
  // The button goes through IdleModeManager instead of calling ShowHeadBox itself; without that
  // manager a click has no effect.
  open->AddComponent<engine::Button>()->onClick.AddListener([] {
    if (IdleModeManager::me) IdleModeManager::me->BtnCallRoleLevelUpMp();
  });
  // The red point hangs under the opening button, not inside the panel, so it can be seen while
  // the panel is closed.
  panel->redPoint = Widget("redPoint", open->transform(), false);
  return panel;
}

void UI_BattleHeadBoxLevelUp::Start() {
  StartCoroutine(CollectLater());
}

void UI_BattleHeadBoxLevelUp::OnDestroy() {
  if (me == this) me = nullptr;
}

engine::Routine UI_BattleHeadBoxLevelUp::CollectLater() {
  co_await engine::WaitForSeconds(kCollectDelay);
  CollectChilds();
}

// Runs after the start delay and again at each opening. It replaces both callbacks and rebuilds
// the list from the grid, so repeated runs add no duplicates.
void UI_BattleHeadBoxLevelUp::CollectChilds() {
  engine::Ref<UI_BattleHeadBoxLevelUp> self(this);
  action_AllBtnStatusShow = [self] {
    if (self) self->AllLevelUpButtonStatusShow();
  };
  action_ShowEffect = [self](engine::Transform* parent) {
    if (self) self->ShowLevelUpEffect(parent);
  };
  childs.clear();
  if (!grid) return;
  // The true argument includes inactive elements, which is needed because Build creates all of
  // them inactive.
  for (auto* c : grid->gameObject()->GetComponentsInChildren<UI_BattleHeadBoxLevelUpChild>(true)) childs.emplace_back(c);
}

// The order matters: elements are collected first, then bound to heroes, and sorted only after
// that, because the sort reads the level and quality that ResetMe stores.
void UI_BattleHeadBoxLevelUp::ShowHeadBox() {
  // Collected here too: the scaled wait of the start never ends while the battle is paused.
  CollectChilds();
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  else gameObject()->SetActive(true);
  if (UI_GoldExpPannel* bar = Bar()) bar->Show_Exp(false);
  GameManager* gm = GameManager::gameManager;
  const std::size_t cells = gm ? gm->mapCubeList.size() : 0;
  for (std::size_t i = 0; i < childs.size(); ++i) {
    UI_BattleHeadBoxLevelUpChild* child = childs[i].get();
    if (!child) continue;
    // Element i takes cell i. With 16 elements and 9 cells, elements 9 to 15 get a null cell and
    // are hidden; a cell without a head button hides its element too. Cells beyond the last
    // element are not shown.
    MapCube* cell = i < cells ? gm->mapCubeList[i].get() : nullptr;
    const bool shown = cell && cell->tankButton;
    child->gameObject()->SetActive(shown);
    if (shown) child->ResetMe(cell->tankButton.get());
  }
  if (grid)
    if (auto* scroll = grid->gameObject()->GetComponent<ScrollManager>()) scroll->ReSetScollSizeAndGrid();
  // Forgetting the page makes the next call sort even if page 0 was the last one chosen; otherwise
  // it would return early and leave the newly bound elements unsorted.
  _selectPageID = -1;
  SetHeadChoicePannelPage(0);
  if (Dashboard* board = Dashboard::me) {
    // The dashboard refreshes first so that the copies below take current values. The sliders are
    // set without notifying, so copying does not fire their change listeners.
    board->RereshDashbordData(0);
    for (std::size_t i = 0; i < 3; ++i) {
      if (slider_vaule[i] && board->slider_vaule[i]) slider_vaule[i]->SetValueWithoutNotify(board->slider_vaule[i]->value());
      if (im_head[i] && board->im_head[i]) im_head[i]->sprite = board->im_head[i]->sprite;
    }
  }
  StartCoroutine(CheckLoading());
}

engine::Routine UI_BattleHeadBoxLevelUp::CheckLoading() {
  // Masked until the running level upload ends (answer, refusal or failure), not
  // until the flag drops: a refused upload leaves the flag up.
  if (!PlayFabManager::Flushing(PlayFabManager::ChangeQueue::ChLevel)) {
    if (obj_mask && obj_mask->activeSelf()) obj_mask->SetActive(false);
    co_return;
  }
  if (obj_mask) obj_mask->SetActive(true);
  while (PlayFabManager::Flushing(PlayFabManager::ChangeQueue::ChLevel)) co_await engine::NextFrame{};
  if (obj_mask) obj_mask->SetActive(false);
}

// Sorts the grid by quality for kSortByQuality and by level for any other id. Choosing the current
// page again does nothing.
void UI_BattleHeadBoxLevelUp::SetHeadChoicePannelPage(int id) {
  if (id == _selectPageID || !grid) return;
  // Scrolls the grid back to its origin so that a new order is seen from the start.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(grid.get())) rt->SetAnchoredPosition({0, 0});
  _selectPageID = id;
  std::vector<UI_BattleHeadBoxLevelUpChild*> sorted;
  for (auto& c : childs) {
    if (!c) continue;
    // An element scaled to zero would stay invisible after sorting, so its scale is restored.
    if (c->transform()->localScale.x == 0) c->transform()->localScale = engine::Vector3::one();
    sorted.push_back(c.get());
  }
  // Highest first; equal keys keep their grid order.
  const bool byQuality = id == kSortByQuality;
  // With levels 3, 5, 5 in places 0, 1, 2 the new order is 1, 2, 0.
  std::stable_sort(sorted.begin(), sorted.end(), [byQuality](const auto* a, const auto* b) {
    return byQuality ? a->_quality > b->_quality : a->_level > b->_level;
  });
  // Only the sibling order changes; childs keeps its order until the next CollectChilds. Hidden
  // elements are ordered as well, which does not show.
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i]->transform()->SetSiblingIndex(static_cast<int>(i));
}

// One level-up spends experience that all heroes draw on, so the other visible elements must
// recolour their cost too.
void UI_BattleHeadBoxLevelUp::AllLevelUpButtonStatusShow() {
  for (auto& c : childs)
    if (c && c->gameObject()->activeSelf()) c->ShowLevelUpNeed();
}

// One effect object serves all elements and moves to whichever was levelled last. Switching it off
// and on again restarts it, even when it is still active under the same parent.
void UI_BattleHeadBoxLevelUp::ShowLevelUpEffect(engine::Transform* parent) {
  if (!obj_levelUpEffect || !parent) return;
  if (obj_levelUpEffect->transform()->parent() != parent) obj_levelUpEffect->transform()->SetParent(parent, false);
  obj_levelUpEffect->SetActive(false);
  obj_levelUpEffect->SetActive(true);
}

void UI_BattleHeadBoxLevelUp::HideRedPoint() {
  if (redPoint) redPoint->SetActive(false);
}

void UI_BattleHeadBoxLevelUp::BtnCloseSet() {
  _selectPageID = -1;
  if (UIManager* hub = UIManager::uiManager) {
    hub->ClearBlur();
    hub->SetClosePannel(gameObject());
  } else {
    gameObject()->SetActive(false);
  }
  if (UI_GoldExpPannel* bar = Bar()) bar->Show_Gold_Diamond(false);
  HideRedPoint();
  // Level changes made while the panel was open are handled together here: the units on the map
  // are updated first, then the upload starts. Closing without a change does neither.
  if (PlayFabManager* pf = PlayFabManager::me; pf && pf->ch_LevelIsEditChge) {
    pf->Reset_InBattleTankAtt(true);
    pf->SaveToServer_ChLevel();
  }
  if (LobbyManager::me) LobbyManager::me->BtnCheckBackToBattle();
}
