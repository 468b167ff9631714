/*
 * Lists the battle's hero heads for one choice and hands the chosen head to the game manager. With
 * a touched cell the heads are filtered by where their hero may stand, without one by line-up
 * membership. A filtered head is not deactivated but scaled to zero, so the scale is the
 * visibility state that filtering, paging and sorting share. Placing and closing are separate
 * calls, and the touched cell stays set after both.
 */
#include "battle/flow/UI_BattleHeadBox.h"

#include <algorithm>

#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "battle/heroes/TankStatus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "levels/LevelData.h"
#include "state/SaveManager.h"
#include "ui/ScrollManager.h"
#include "ui/UIManager.h"
#include "ui/UI_ButtonFeedBack.h"

namespace {

GameManager* Gm() { return GameManager::gameManager; }

void SetCanvases(bool on) {
  if (!Gm()) return;
  // Only canvases 0 and 3 are switched; the size check lets a scene have a shorter list.
  for (std::size_t i : {std::size_t{0}, std::size_t{3}})
    if (i < Gm()->mainCanvas.size() && Gm()->mainCanvas[i]) Gm()->mainCanvas[i]->SetEnabled(on);
}

int Level(const TankStatus* head) { return GameManager::GetChKeyLevel(head->_tankLine); }

int QualityOf(const TankStatus* head) { return static_cast<int>(head->dataTank.quality); }

}  // namespace

void UI_BattleHeadBox::Awake() { me = this; }

void UI_BattleHeadBox::SetTouchMapCube(MapCube* cell) { touchMapCube = cell; }

void UI_BattleHeadBox::OnDestroy() {
  // A newer box may already have registered itself, and its pointer must survive the end of an
  // older one.
  if (me == this) me = nullptr;
}

bool UI_BattleHeadBox::Qualifies(const TankStatus* head) const {
  if (!touchMapCube) return !LevelData::B_HaveInTeam(head->_tankLine);
  const TankAI* hero = head->tankAI.get();
  // For a cell, the head needs an existing hero that is still flagged as hidden.
  if (!hero || !hero->b_iAmHideTank) return false;
  // A ground cell refuses Table heroes and any other cell refuses Ground heroes, so a hero with
  // another place value fits both.
  return b_isGround ? hero->myPlace != Place::Table : hero->myPlace != Place::Ground;
}

void UI_BattleHeadBox::ResizeGrid() {
  if (!Gm() || !Gm()->headBoxGrid) return;
  if (auto* scroll = Gm()->headBoxGrid->gameObject()->GetComponent<ScrollManager>()) scroll->ReSetScollSizeAndGrid();
}

void UI_BattleHeadBox::ShowHeadBox(MapCube* cell) {
  touchMapCube = cell;
  ShowHideHeads();
  ShowToggle();
  SetCanvases(false);
  if (!UIManager::uiManager) return;
  if (cell)
    UIManager::uiManager->SetOpenPannel_LastSibling_ShowBlur(gameObject());
  else
    UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
}

void UI_BattleHeadBox::ShowHideHeads() {
  if (!Gm()) return;
  b_showALL = !touchMapCube;
  b_isGround = touchMapCube && touchMapCube->gameObject()->CompareTag(MapCube::kGroundTag);
  for (TankStatus* head : Gm()->GridHeads(false)) {
    head->ShowCamp();
    if (Qualifies(head))
      ShowHead(head);
    else
      HideHead(head);
  }
  ResizeGrid();
}

void UI_BattleHeadBox::ShowHead(TankStatus* head) {
  head->transform()->localScale = engine::Vector3::one();
  head->ResetAttShow();
}

void UI_BattleHeadBox::HideHead(TankStatus* head) {
  // The head stays active at zero scale and moves to the end, which keeps the visible heads next
  // to each other.
  head->transform()->localScale = engine::Vector3::zero();
  head->transform()->SetAsLastSibling();
}

void UI_BattleHeadBox::ShowToggle() {
  const bool team = LevelData::TeamSettingIsDoing;
  if (toggle_normal) toggle_normal->SetActive(!team);
  if (toggle_season) toggle_season->SetActive(team);
  if (!team || !toggle_season) return;
  engine::Transform* tab = UIManager::GetChild(toggle_season->transform(), "btn_98");
  if (!tab) return;
  // The tab is worked as a tap would do it: first its click handlers, then the button's release
  // feedback.
  if (auto* button = tab->gameObject()->GetComponent<engine::Button>()) button->onClick.Invoke();
  if (auto* feedback = tab->gameObject()->GetComponent<UI_ButtonFeedBack>()) {
    engine::PointerEventData up;
    feedback->OnPointerUp(up);
  }
}

void UI_BattleHeadBox::SetHeadChoicePannelPage(int id) {
  if (id == _selectPageID || !Gm()) return;
  _selectPageID = id;
  if (Gm()->headBoxGrid) Gm()->headBoxGrid->localPosition = engine::Vector3::zero();
  std::vector<TankStatus*> list = Gm()->GridHeads(false);
  // Undoes the zero scale left by the previous page's camp filter. Heads that do not qualify for
  // the current cell or line-up stay hidden.
  for (TankStatus* head : list)
    if (head->transform()->localScale.x <= 0 && Qualifies(head))
      head->transform()->localScale = engine::Vector3::one();
  // Stable sorts: heads with equal keys keep their grid order.
  if (id == 0)
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return Level(a) < Level(b); });
  else
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return QualityOf(a) < QualityOf(b); });
  // Pages 0 and 98 show every camp; any other page shows the camp one below its number, so page 3
  // keeps camp value 2.
  if (id != 0 && id != 98)
    for (TankStatus* head : list)
      if (static_cast<int>(head->dataTank.camp) + 1 != id) head->transform()->localScale = engine::Vector3::zero();
  int index = 0;
  // The sort is ascending and this walk runs backwards, so levels 1, 5, 3 are shown as 5, 3, 1,
  // and heads with equal keys end up in reverse grid order.
  for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->transform()->SetSiblingIndex(index++);
  // A separate pass, because moving hidden heads to the end during the first one would shift the
  // indices being assigned.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->transform()->localScale.x <= 0) (*it)->transform()->SetAsLastSibling();
  ResizeGrid();
}

void UI_BattleHeadBox::PlaceSelectRole() {
  if (!selectTankHead) return;
  if (UIManager::uiManager) UIManager::uiManager->CloseDescription();
  if (Gm()) {
    Gm()->PlaceTank(touchMapCube.get(), selectTankHead.get());
    Gm()->CheckRoleHeadCanAddToBattle();
  }
  // Cleared even without a game manager, so a repeated call places nothing twice.
  selectTankHead = nullptr;
}

void UI_BattleHeadBox::CloseHeadBox() {
  if (Gm()) {
    Gm()->b_headBoxActive = false;
    Gm()->CloseUpgradePannel();
  }
  if (touchMapCube && UIManager::uiManager) UIManager::uiManager->ClearBlur();
  const bool fromVictory = IdleModeManager::me && IdleModeManager::me->b_frmXunHuanVictory;
  // The battle canvases stay off during a team setting or after coming from a victory.
  if (!LevelData::TeamSettingIsDoing && !fromVictory) SetCanvases(true);
  ActiveOrHide();
}

void UI_BattleHeadBox::ActiveOrHide() {
  bool cooling = false;
  if (Gm())
    for (TankStatus* head : Gm()->GridHeads(false))
      if (head->b_buttonLock) cooling = true;
  // One locked head is enough to avoid deactivating the box here; it is closed through the UI
  // manager, or moved 4000 units aside when there is none.
  if (cooling) {
    if (UIManager::uiManager)
      UIManager::uiManager->SetClosePannel(gameObject());
    else
      transform()->localPosition = engine::Vector3(4000, 0, 0);
  } else {
    gameObject()->SetActive(false);
  }
}
