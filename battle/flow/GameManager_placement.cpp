// Placement input of the battle controller: taps and drag drops turned into
// placements and swaps, the placed-hero panel with its range disc and retreat
// button, and the opening of the hero picker.
#include "battle/enemies/RangeMesh.h"
#include "battle/flow/BattleGoldBagManager.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/Drag_Tank.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/UI_BattleHeadBox.h"
#include "battle/heroes/TankAI.h"
#include "battle/heroes/TankStatus.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "heroes/UI_TankAttShow.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/UIManager.h"

// Drag state: 0 means no drag and 2 means the pointer was released and the drop awaits
// DragTank_Update. Another non-zero value keeps the hover test running each frame.
int GameManager::_receviedStarDrag = 0;
// Row index of the dragged hero; B_NotPlace looks up its place from it.
int GameManager::_receviedTankLine = 0;
TankDataClass GameManager::receivedTankData{};

namespace {

// Static members outlive a single controller object, so a registered callback puts the drag state
// back to its starting values.
const bool kPlacementReset = engine::ProcessState::Register([] {
  GameManager::_receviedStarDrag = 0;
  GameManager::_receviedTankLine = 0;
  GameManager::receivedTankData = TankDataClass{};
});

constexpr float kRayLength = 1000;
constexpr int kPanelSound = 3;
constexpr float kPortraitHandleScale = 2;

SaveManager* Save() { return SaveManager::me; }

// An index outside the table, or a missing save, yields a default-constructed row instead of a
// failed access.
TankDataClass Row(int line) {
  const SaveManager* s = Save();
  return s && s->dataTankM && line >= 0 && line < s->dataTankM->Count() ? (*s->dataTankM)[line] : TankDataClass{};
}

void SetCanvases(const std::vector<engine::Ref<engine::Canvas>>& canvases, bool on) {
  // Canvases 0 and 3 are switched as a pair; the size test lets a shorter list pass without an
  // access beyond its end.
  for (std::size_t i : {std::size_t{0}, std::size_t{3}})
    if (i < canvases.size() && canvases[i]) canvases[i]->SetEnabled(on);
}

engine::Vector2 PointerPosition() {
  const engine::Vector3 p = engine::Input::mousePosition();
  return {p.x, p.y};
}

}  // namespace

// Casts from a screen point through the main camera against the layers in mask. Without a camera
// it reports no hit, and hit should be read only after a true result.
bool GameManager::RayFromScreen(const engine::Vector2& screen, float length, int mask, engine::RaycastHit& hit) const {
  (void)kPlacementReset;
  if (!mainCamera) return false;
  const engine::Ray ray = mainCamera->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0));
  return engine::Physics::Raycast(ray, hit, length, mask);
}

// ---- per-frame input ----

bool GameManager::B_NotPlace() const {
  // True means refused. A missing cell is refused, which covers a collider on the MapCube layer
  // that has no MapCube component.
  if (!touchMapCube) return true;
  const engine::GameObject* go = touchMapCube->gameObject();
  if (go->CompareTag(MapCube::kNpcTag)) return true;
  const Place place = Row(_receviedTankLine).place;
  // Ground cells refuse table heroes and the remaining cells refuse ground heroes; NPC cells have
  // already refused everyone.
  if (go->CompareTag(MapCube::kGroundTag)) return place == Place::Table;
  return place == Place::Ground;
}

// Follows a drag frame by frame: finds the cell under the pointer, stores whether it can take the
// hero, and on release hands the drop to PlaceTank. It does nothing while no drag is active.
void GameManager::DragTank_Update() {
  if (_receviedStarDrag == 0) return;
  engine::RaycastHit hit;
  isColliderMapCube =
      RayFromScreen(PointerPosition(), kRayLength, engine::LayerMask::GetMask({"MapCube"}), hit) && hit.collider;
  if (!isColliderMapCube) {
    // Releasing outside every cell cancels the drag; while the pointer is still held, the drag
    // goes on and may reach a cell later.
    if (_receviedStarDrag == 2) _receviedStarDrag = 0;
    b_canNotPlace = true;
    return;
  }
  engine::GameObject* hitGo = hit.collider->gameObject();
  // Set before B_NotPlace, which judges touchMapCube. It may be null here, and B_NotPlace then
  // refuses.
  touchMapCube = hitGo->GetComponent<MapCube>();
  b_canNotPlace = B_NotPlace();
  if (hitGo->layer == BattleSceneBuilder::kLayerMapCube && _receviedStarDrag == 2) {
    if (!b_canNotPlace) PlaceTank(touchMapCube.get(), receviedButton.get());
    // A drop ends the drag whatever the placement made of it: a refused drop
    // must not let a later touch move the hero.
    _receviedStarDrag = 0;
  }
}

// Turns the start of the first touch into one action: collect a cannon hit, open the picker on an
// empty cell, show the panel of a placed hero, or close the open panel.
void GameManager::TouchTank_Update() {
  if (engine::Input::touchCount() <= 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase != engine::TouchPhase::Began) return;
  touchPosition = touch.position;
  // A touch on the UI stops here, so pressing a panel button doesn't also select the cell behind
  // it.
  if (auto* events = engine::EventSystem::current(); events && events->IsPointerOverGameObject(touch.fingerId))
    return;
  engine::RaycastHit hit;
  // Cannons get their own ray before heroes and cells, so a cannon is chosen even when a hero or a
  // cell lies nearer along the same ray.
  if (RayFromScreen(touchPosition, kRayLength, engine::LayerMask::GetMask({"Cannon"}), hit) && hit.collider) {
    if (BattleGoldBagManager::Ac_TouchGet) BattleGoldBagManager::Ac_TouchGet(hit.transform(), false);
    return;
  }
  const bool hitSome =
      RayFromScreen(touchPosition, kRayLength, engine::LayerMask::GetMask({"Tank", "MapCube"}), hit) && hit.collider;
  if (hitSome) {
    engine::GameObject* go = hit.collider->gameObject();
    MapCube* cell = nullptr;
    // The collider may sit on a child of the hero, so the search goes up the parents; a tap on a
    // hero then counts as a tap on its cell.
    if (auto* hero = go->GetComponentInParent<TankAI>())
      cell = hero->myMapCube.get();
    else
      cell = go->GetComponent<MapCube>();
    // Cells flagged iAmEbase can't be selected; a tap on one falls through and closes the panel.
    if (cell && !cell->iAmEbase) {
      touchMapCube = cell;
      if (!cell->tankGO)
        OpenHeadBox();
      else
        ShowUpgradePanel();
      return;
    }
  }
  // A tap that hits nothing matters only while the panel is open.
  if (hitSome || b_UpgradeOpening) {
    CloseUpgradePannel();
    if (UIManager::uiManager) UIManager::uiManager->CloseDescription();
  }
}

// ---- placement ----

void GameManager::PlaceTank(MapCube* targetMapCube, engine::GameObject* tankBtn) {
  // Two outcomes are possible: a hidden hero enters an empty cell, or a hero already on the field
  // trades cells. All other combinations leave the board as it is.
  TankStatus* head = tankBtn ? tankBtn->GetComponent<TankStatus>() : nullptr;
  if (!targetMapCube || !head || !head->tankAI) return;
  TankAI* hero = head->tankAI.get();
  const int key = head->_tankLine;
  if (!targetMapCube->tankGO && hero->b_iAmHideTank) {
    ReplaceMapcube(head, targetMapCube);
    // Builds on the head's own cell, which now stands in the target's place; the target itself is
    // queued for destruction. The cell is empty-checked because the swap doesn't return a result.
    if (head->saveMapcube) head->saveMapcube->BuildTank(Row(key), true, head, key);
    PlceOverOtherSet();
    if (uI_BattleHeadBox) uI_BattleHeadBox->CloseHeadBox();
    GuideCheck();
  } else if (!hero->b_iAmHideTank && targetMapCube != head->saveMapcube.get() && !b_canNotPlace) {
    engine::Debug::Log("互换！！！");
    // b_canNotPlace was computed by DragTank_Update for the dragged hero over this cell, so the
    // swap depends on that check having run first.
    ChangeMapcube(head, targetMapCube);
    PlceOverOtherSet();
    if (uI_BattleHeadBox) uI_BattleHeadBox->CloseHeadBox();
  }
}

// Puts the parked cell, with its hidden hero, in the target's place: it takes over tag, parent,
// position, names and position data, then the target is destroyed. Pointers to the target must not
// be used afterwards.
void GameManager::ReplaceMapcube(TankStatus* tankStatus, MapCube* target) {
  if (!tankStatus || !tankStatus->tankAI || !tankStatus->saveMapcube || !target) return;
  if (!tankStatus->tankAI->b_iAmHideTank) {
    engine::Debug::Log("!tankStatus.tankAI.b_iAmHideTank");
    return;
  }
  MapCube* cell = tankStatus->saveMapcube.get();
  // The tag decides which heroes fit the cell, so it has to move along with the position.
  cell->gameObject()->tag = target->gameObject()->tag;
  cell->transform()->SetParent(target->transform()->parent(), false);
  // The world position is set after the new parent, since SetParent with false keeps the local
  // values and would shift the cell.
  cell->transform()->SetPosition(target->transform()->position());
  cell->iAmEbase = target->iAmEbase;
  cell->mapeCubeName = target->mapeCubeName;
  cell->gameObject()->SetName(target->gameObject()->name());
  cell->SetPosData(target->GetPosData());
  // Comes last because all the lines above still read from the target.
  engine::Object::Destroy(target->gameObject());
}

namespace {

// The hero of a cell back on its (new) cell position after a swap.
void Resettle(MapCube* cell) {
  // In a swap with an empty cell one side has no hero, and there is nothing to settle.
  if (!cell->tankAI) return;
  cell->tankAI->transform()->SetPosition(cell->transform()->position());
  // Follows the move, so the hero is already at its new position when this runs.
  cell->tankAI->SaveNowPlacePosition();
  cell->tankAI->ShowMyLevelMarks();
  cell->CreatTankDragCom();
}

}  // namespace

// Both cells survive, unlike in ReplaceMapcube: they exchange tag, parent, position and name, and
// each hero stays with its own cell object. The target may be empty, in which case the hero simply
// moves.
void GameManager::ChangeMapcube(TankStatus* tankStatus, MapCube* target) {
  if (!tankStatus || !tankStatus->saveMapcube || !target) return;
  MapCube* mine = tankStatus->saveMapcube.get();
  // The four values are kept before mine is overwritten; the target receives them further down.
  const std::string tag = mine->gameObject()->tag;
  engine::Transform* parent = mine->transform()->parent();
  const engine::Vector3 pos = mine->transform()->position();
  const std::string name = mine->mapeCubeName;

  mine->gameObject()->tag = target->gameObject()->tag;
  mine->transform()->SetParent(target->transform()->parent(), false);
  mine->transform()->SetPosition(target->transform()->position());
  mine->mapeCubeName = target->mapeCubeName;
  mine->gameObject()->SetName(target->mapeCubeName);
  Resettle(mine);
  if (AudioControl::me) AudioControl::me->GoGUIAudio("placeTank");
  if (mine->tankAI) mine->tankAI->CreatEffect("Effect/EF_ready_JumpInBattle", 2, mine->tankAI->transform()->position());

  target->gameObject()->tag = tag;
  target->transform()->SetParent(parent, false);
  target->transform()->SetPosition(pos);
  target->mapeCubeName = name;
  target->gameObject()->SetName(name);
  Resettle(target);
}

void GameManager::PlceOverOtherSet() {
  _receviedStarDrag = 0;
  RangeMeshMoveOut();
  if (rangeMesh) rangeMesh->transform()->localPosition = V3_8000;
  // Runs after the placement, since free cells and waiting heroes have just changed and the "+"
  // marks depend on both.
  CheckRoleHeadCanAddToBattle();
  CloseRangeMesh();
}

// ---- placed-hero panel ----

void GameManager::ShowUpgradePanel() {
  // In battle the two canvases give way to the panel; CloseUpgradePannel brings them back.
  if (IdleModeManager::b_inBattle) SetCanvases(mainCanvas, false);
  b_UpgradeOpening = true;
  if (upgradeTankPanel) upgradeTankPanel->transform()->localPosition = engine::Vector3::zero();
  if (upPanelAnimator) {
    upPanelAnimator->SetEnabled(true);
    upPanelAnimator->SetTrigger("Awake");
  }
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kPanelSound);
  // Needs touchMapCube to point to the tapped hero's cell, which TouchTank_Update sets before
  // calling this method.
  ShowRange();
  ShowAllRoleLevelMark();
  CheckHideCheTuiButton();
}

void GameManager::SetUpgradePannel() {
  // Refreshing a closed panel does nothing, so callers needn't know whether it is open.
  if (!b_UpgradeOpening || !uI_TankAttShow || !touchMapCube) return;
  uI_TankAttShow->SetShowTankAtt_Battle(touchMapCube->saveTankData, touchMapCube->tankAI.get());
}

void GameManager::CloseUpgradePannel() {
  // While this flag is set, the canvases stay off and the description stays open; the panel itself
  // still closes.
  const bool fromVictory = IdleModeManager::me && IdleModeManager::me->b_frmXunHuanVictory;
  if (IdleModeManager::b_inBattle && !fromVictory) {
    SetCanvases(mainCanvas, true);
    if (UIManager::uiManager) UIManager::uiManager->CloseDescription();
  }
  b_UpgradeOpening = false;
  if (upgradeTankPanel) {
    if (UIManager::uiManager)
      UIManager::uiManager->SetChildClosePannel(upgradeTankPanel.get());
    else
      upgradeTankPanel->transform()->localPosition = engine::Vector3(4000, 0, 0);
  }
  CloseRangeMesh();
}

void GameManager::ShowRange() {
  if (!rangeMesh || !touchMapCube || !touchMapCube->tankGO) return;
  rangeMesh->SetActive(true);
  if (auto* range = rangeMesh->GetComponent<RangeMesh>()) range->lockEnter = false;
  // As a child of the hero object the disc follows it. The local position is set afterwards, so it
  // is measured from the hero.
  rangeMesh->transform()->SetParent(touchMapCube->tankGO->transform(), false);
  rangeMesh->transform()->localPosition = rangeV2Fix;
  auto* sphere = touchMapCube->tankGO->GetComponent<engine::SphereCollider>();
  // The scale is a tenth of the collider's radius, so a radius of 25 gives 2.5. Without a sphere
  // collider it is 0 and the disc can't be seen.
  const float k = (sphere ? sphere->radius : 0) * 0.1f;
  rangeMesh->transform()->localScale = engine::Vector3(k, k, k);
}

// Undoes ShowRange: colours are reset through the RangeMesh component, the disc goes back under
// the controller and is switched off. Calling it with the disc already closed does no harm to this
// state.
void GameManager::CloseRangeMesh() {
  if (!rangeMesh) return;
  if (auto* range = rangeMesh->GetComponent<RangeMesh>()) range->ResetAllColor();
  rangeMesh->transform()->localPosition = V3_8000;
  RangeMeshMoveOut();
  rangeMesh->SetActive(false);
}

void GameManager::RangeMeshMoveOut() {
  // Hands the disc back to the controller. Because the local values are kept, the V3_8000 position
  // set by CloseRangeMesh is then measured from the controller.
  if (rangeMesh) rangeMesh->transform()->SetParent(transform(), false);
}

void GameManager::CheckHideCheTuiButton() {
  const SaveManager* s = Save();
  const LevelMode mode = s ? s->levelMode : LevelMode::Normal;
  TankAI* hero = touchMapCube ? touchMapCube->tankAI.get() : nullptr;
  // Retreat needs a save with "1|40008" unlocked, a mode other than ChongTu or Season, and a hero
  // that isn't dead. A cell without a hero passes this test and is handled below.
  const bool allowed = mode != LevelMode::ChongTu && mode != LevelMode::Season && s &&
                       s->dic_levelOpen.contains("1|40008") && !(hero && hero->B_IAmDead());
  if (!allowed) {
    HideCheTuiButton();
    return;
  }
  TankStatus* head = touchMapCube ? touchMapCube->tankButton.get() : nullptr;
  // With no head, a hidden hero or line -1, both buttons keep their present state.
  if (!head || (head->tankAI && head->tankAI->b_iAmHideTank) || head->_tankLine == -1) return;
  engine::GameObject* levelUp = uI_TankAttShow ? uI_TankAttShow->btnLevelUp.get() : nullptr;
  // Summoned heroes can be neither retreated nor levelled from this panel. The level button is
  // switched back on in the other branch, as the panel is shared by all heroes.
  if (hero && hero->iAmSumon) {
    HideCheTuiButton();
    if (levelUp) levelUp->SetActive(false);
  } else {
    ShowCheTuiButton();
    if (levelUp) levelUp->SetActive(true);
  }
}

// The button is shown and hidden by scale alone, so its object stays active; HideCheTuiButton is
// the counterpart.
void GameManager::ShowCheTuiButton() {
  if (uI_TankAttShow && uI_TankAttShow->btnChetui) uI_TankAttShow->btnChetui->transform()->localScale = engine::Vector3::one();
}

void GameManager::HideCheTuiButton() {
  if (uI_TankAttShow && uI_TankAttShow->btnChetui) uI_TankAttShow->btnChetui->transform()->localScale = engine::Vector3::zero();
}

void GameManager::BtnDestroyTank() {
  // Takes the disc off the hero before the hero is taken down, so that it doesn't share the fate
  // of the hero's child objects.
  RangeMeshMoveOut();
  if (touchMapCube) touchMapCube->DestroyTank(false, false, false);
  CloseUpgradePannel();
}

void GameManager::FrmLevelUpReturnBattleShowMark() {
  if (b_UpgradeOpening) ShowAllRoleLevelMark();
}

void GameManager::CelarSelectTankAttShow() {
  // -1 stands for no selected hero.
  if (uI_TankAttShow) uI_TankAttShow->selectChKey = -1;
}

void GameManager::ReSetAllDragComPosition() {
  for (TankAI* hero : list_CreatOverTanks)
    if (hero && !hero->b_iAmHideTank && hero->myMapCube) hero->myMapCube->CreatTankDragCom();
  // Scaling comes after the first loop, so an image that loop adds to list_drags gets its size
  // too: 2 in portrait, 1 otherwise.
  const float k = UIManager::b_saveFlipIsPortrait ? kPortraitHandleScale : 1.0f;
  for (auto& image : list_drags)
    if (image) image->transform()->localScale = engine::Vector3(k, k, k);
}

void GameManager::ShowRoleDragUI() {
  for (auto& image : list_drags)
    if (image) image->SetEnabled(true);
}

void GameManager::HideRoleDragUI() {
  for (auto& image : list_drags)
    if (image) image->SetEnabled(false);
}

// Skips summoned and hidden heroes, leaving their marks untouched.
void GameManager::HideAllRoleLevelMark() {
  for (TankAI* hero : list_CreatOverTanks)
    if (hero && !hero->b_iAmHideTank && !hero->iAmSumon) hero->HideMyLevelMarks();
}

// ---- hero picker ----

void GameManager::OpenHeadBox() {
  // The flag is the last result of CheckRoleHeadCanAddToBattle: without a free cell or any head in
  // the grid, the picker stays shut.
  if (!b_roleHeadCanInBattle) {
    engine::Debug::Log("return OpenHeadBox");
    return;
  }
  // A picker still open for another cell is closed first, then opened again below if the new cell
  // qualifies.
  if (b_headBoxActive && uI_BattleHeadBox) uI_BattleHeadBox->CloseHeadBox();
  if (touchMapCube && !touchMapCube->tankGO && TouchMapCubeHaveMathHead(touchMapCube.get()) && !B_IsSeason() &&
      uI_BattleHeadBox) {
    b_headBoxActive = true;
    uI_BattleHeadBox->gameObject()->SetActive(true);
    uI_BattleHeadBox->ShowHeadBox(touchMapCube.get());
  }
}

// Tells whether a hero waiting in the grid fits this kind of cell, using the flags from
// CheckRoleHeadCanAddToBattle. NPC cells never match.
bool GameManager::TouchMapCubeHaveMathHead(const MapCube* cell) const {
  if (!cell) return false;
  const engine::GameObject* go = cell->gameObject();
  if (go->CompareTag(MapCube::kNpcTag)) return false;
  if (go->CompareTag(MapCube::kGroundTag)) return b_haveGroundTank;
  return b_haveTableTank;
}

void GameManager::ActiveBattleHeadBox() {
  // An active picker is left alone, so it isn't handed to SetClosePannel a second time.
  if (!uI_BattleHeadBox || uI_BattleHeadBox->gameObject()->activeSelf()) return;
  uI_BattleHeadBox->gameObject()->SetActive(true);
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(uI_BattleHeadBox->gameObject());
}
