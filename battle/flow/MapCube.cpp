/*
 * Runs one board cell together with the hero on it, from building and layout changes to retreat,
 * death and revival. BuildTank links cell, hero and head button and, on the player's side, enters
 * them in GameManager's registries, which DestroyTank and RemoveTank clear again. A retreating
 * hero takes its cell object along to a parking spot, and a fresh copy fills the gap on the board.
 * A fallen hero's cell stays in place until TankRevival. Enemy-base cells are listed separately,
 * and their heroes are destroyed, not parked.
 */
#include "battle/flow/MapCube.h"

#include <algorithm>

#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/Drag_Tank.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/TYModeManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/heroes/TankStatus.h"
#include "battle/hud/SeasonBar.h"
#include "battle/hud/SeasonBox.h"
#include "content/BundleManager.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "levels/LevelData.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"
#include "ui/UIManager.h"
#include "battle/flow/IdleModeManager.h"

namespace {

GameManager* Gm() { return GameManager::gameManager; }
// Retreated heroes wait here, far off the board, and are not destroyed, so they can return without
// being instantiated again.
const engine::Vector3 kHeroParking{8000, 0, 0};
constexpr const char* kRetreatEffect = "Effect/EF_Sys_Chetui";

// An all-zero vector stands for a layout position that was not set, hence the exact comparison.
bool IsZero(const engine::Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

// Builds a cell in code with the same parts the other methods expect: a solid box collider of 4 by
// 1 by 4, the cell layer, the add mark and the component itself.
MapCube* MapCube::NewCell(const std::string& name, const std::string& tag, engine::Transform* parent) {
  auto* go = engine::GameObject::Create(name, parent);
  go->tag = tag;
  go->layer = BattleSceneBuilder::kLayerMapCube;
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->isTrigger = false;
  box->size = engine::Vector3(4, 1, 4);
  // Has to stay the first child, since AddMark finds it by position and not by name.
  auto* mark = engine::GameObject::Create("im_add", go->transform(), false);
  mark->layer = BattleSceneBuilder::kLayerMapCube;
  // Added last, so that the object already bears its name when Awake copies it into mapeCubeName.
  return go->AddComponent<MapCube>();
}

void MapCube::Awake() {
  if (mapeCubeName.empty()) mapeCubeName = gameObject()->name();
}

void MapCube::Start() {
  if (started_) return;
  started_ = true;
  StartSet();
}

engine::GameObject* MapCube::AddMark() const {
  return transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
}

// ---- layouts ----

bool MapCube::HavePosData() const { return !IsZero(pos_40000) || !IsZero(pos_40100); }

// The order is 40000, 40100, 40200, 40300, 50000, 30000, and SetPosData unpacks by the same order;
// a change in one needs the same change in the other. A copied cell has only the saved positions,
// so these are the fallback and a copy can be copied again.
MapCube::PosData MapCube::GetPosData() const {
  if (HavePosData()) return {pos_40000, pos_40100, pos_40200, pos_40300, pos_50000, pos_30000};
  return {posSave_40000, posSave_40100, posSave_40200, posSave_40300, posSave_50000, posSave_30000};
}

void MapCube::SetPosData(const PosData& p) {
  posSave_40000 = p[0];
  posSave_40100 = p[1];
  posSave_40200 = p[2];
  posSave_40300 = p[3];
  posSave_50000 = p[4];
  posSave_30000 = p[5];
}

void MapCube::StartSet() {
  // Runs only when the cell has positions of its own. A copied cell would otherwise have nothing
  // to gain here, as its positions were handed to it by SetPosData.
  if (HavePosData()) SetPosData(GetPosData());
}

// Moves the cell to its position for a level type, then its hero, then the drag handle. A layout
// ID of at least 1 from LevelData wins over the argument: 0 there with 40200 passed in picks
// posSave_40200, and 0 in both picks posSave_40000.
void MapCube::ChangeToNewLevelPos(int _typeLevelID) {
  // A parked cell belongs to a retreated hero and must not reappear on the board with a new
  // layout.
  if (mapeCubeName.find(kParkedName) != std::string::npos) {
    transform()->SetPosition(vector4000);
    return;
  }
  int id = LevelData::_GetModeMapcubePosition();
  if (id < 1) id = _typeLevelID;
  // The saved positions may still be unset if Start has not run yet, so they are filled in here.
  if (IsZero(posSave_40000)) StartSet();
  switch (id) {
    case 0:
    case 40000: transform()->localPosition = posSave_40000; break;
    case 40100: transform()->localPosition = posSave_40100; break;
    case 40200: transform()->localPosition = posSave_40200; break;
    case 40300: transform()->localPosition = posSave_40300; break;
    case 50000: transform()->localPosition = posSave_50000; break;
    case 30000: transform()->localPosition = posSave_30000; break;
    // An unknown layout ID leaves the cell where it is.
    default: break;
  }
  MyTankPosToMe();
  // Must follow the hero's move, because the handle is placed from the hero's position and not the
  // cell's.
  MathDragPosion();
}

void MapCube::MyTankPosToMe() {
  // A hidden hero stays at its parking spot even though its cell still points to it.
  if (!tankAI || tankAI->b_iAmHideTank) return;
  tankAI->transform()->SetPosition(transform()->position());
  tankAI->SaveNowPlacePosition();
  tankAI->CleanDeBuff();
  tankAI->CleanMineCount();
}

// ---- building ----

void MapCube::BuildTank(const TankDataClass& receivedTankData, bool b_iAmHideTank, TankStatus* button, int chKey) {
  if (BundleManager::me) BundleManager::me->Load_Batlle_Ani_AB();
  tankButton = button;
  _tankLine = chKey;
  // With this flag the hero already exists and is only brought back and reset; without it a new
  // one is instantiated from its template.
  if (b_iAmHideTank) {
    TankMoveBackAndReset();
  } else {
    saveTankData = receivedTankData;
    auto tmpl = UIManager::GetRolePrefab(receivedTankData.prefabCath);
    engine::GameObject* go =
        engine::Templates::Instantiate(tmpl, transform()->position(), engine::Quaternion::identity());
    TankAI* hero = go ? go->GetComponent<TankAI>() : nullptr;
    // A template without a TankAI is of no use, so the instance is destroyed again and the cell
    // stays without a hero.
    if (!hero) {
      if (go) engine::Object::Destroy(go);
      engine::Debug::LogError("hero line " + std::to_string(chKey) + ": no hero template " + receivedTankData.prefabCath);
      return;
    }
    tankGO = go;
    tankAI = hero;
    hero->myMapCube = this;
    hero->receivedTankData = receivedTankData;
    hero->chKey = _tankLine;
    if (iAmEbase && chKey < 0) {
      // Opponent heroes stand at the enemy-base side's level.
      const int level = TYModeManager::me ? TYModeManager::me->_tankLevelEbase : 1;
      // A negative line is not used as the key: SetSapChData supplies one, and the weapon data is
      // stored under it.
      hero->chKey = GameManager::SetSapChData(_tankLine, level);
      GameManager::SetSnapWeaponData(receivedTankData.weaponLine, hero->chKey, static_cast<float>(level), 0);
    }
    hero->myjob = receivedTankData.job;
    hero->myPlace = receivedTankData.place;
    hero->myCamp = receivedTankData.camp;
    if (button) button->tankAI = hero;
    hero->GetSetAtt();
  }
  if (!tankGO) tankGO = tankAI ? tankAI->gameObject() : nullptr;
  if (tankAI) {
    if (tankAI->myMapCube.get() != this) tankAI->myMapCube = this;
    tankAI->myHeadBtn = tankButton;
    tankAI->myjob = receivedTankData.job;
    tankAI->myPlace = receivedTankData.place;
    tankAI->myCamp = receivedTankData.camp;
    tankAI->_myLine = chKey;
  }
  _tankLine = chKey;
  if (iAmEbase) {
    // The occupied enemy-base cells; a cell leaves the list when its hero falls.
    GameManager* gm = Gm();
    if (gm && tankAI && std::find(gm->mapCubeList_E.begin(), gm->mapCubeList_E.end(), engine::Ref<MapCube>(this)) ==
                            gm->mapCubeList_E.end())
      gm->mapCubeList_E.push_back(this);
    return;
  }
  CreatTankDragCom();
  AddToDic();
  if (tankAI) tankAI->ShowMyLevelMarks();
  // Checked only after the hero is registered, because DestroyTank undoes the registration and the
  // drag handle along with the placement.
  if (B_PlackError(b_iAmHideTank)) {
    DestroyTank(true, false, false);
    engine::Debug::LogError("站位点错误,强制下阵,tankLine = " + std::to_string(_tankLine));
    return;
  }
  // Saves only for a returning hero, and only once the first line-up stands, so restoring the
  // stored team does not write it back piece by piece.
  if (b_iAmHideTank && IdleModeManager::b_firstCreatToPlaceOver && TeamDataManager::me) {
    TeamDataManager::me->SaveLocalMyTeamData();
    TeamDataManager::me->ServerSaveXunHuanTeam();
  }
}

// Used both for a return from retreat and for a revival. The position is set before ResetTank, so
// the reset already runs on the cell.
void MapCube::TankMoveBackAndReset() {
  if (!tankGO || !tankAI) return;
  tankGO->transform()->SetPosition(transform()->position());
  tankAI->b_iAmHideTank = false;
  tankAI->ResetTank(true);
  PlaceBuff_Set(tankAI.get());
  if (Gm()) Gm()->StopGuideHandAction();
}

// Ground cells refuse only table heroes and other cells refuse only ground heroes, so any further
// place value fits both. A line outside the data, negative ones included, fits nowhere.
bool MapCube::CanPlace(int line) const {
  const SaveManager* s = SaveManager::me;
  if (!s || !s->dataTankM || line < 0 || line >= s->dataTankM->Count()) return false;
  const Place place = (*s->dataTankM)[line].place;
  if (gameObject()->CompareTag(kGroundTag)) return place != Place::Table;
  return place != Place::Ground;
}

// Applies only to returning heroes. Summoned ones are exempt, since they need not match a line of
// the hero data.
bool MapCube::B_PlackError(bool iAmHideTank) const {
  return !CanPlace(_tankLine) && iAmHideTank && !(tankAI && tankAI->iAmSumon);
}

void MapCube::PlaceBuff_Set(TankAI* hero) {
  if (iAmEbase || !hero || !Gm()) return;
  // Appended without a test for duplicates, so RemoveSkill or PlaceBuff_Remove has to run before
  // the same hero is set again.
  if (hero->buff_chuNuHalo) Gm()->chuNuTanks.push_back(hero->transform());
}

void MapCube::PlaceBuff_Remove() {
  if (!tankAI) return;
  if (tankAI->buff_chuNuHalo) {
    tankAI->_chuNuLayer = 0;
    if (Gm()) std::erase(Gm()->chuNuTanks, engine::Ref<engine::Transform>(tankAI->transform()));
  }
  if (tankAI->buff_zhenFenHalo) tankAI->_zhenFenLayer = 0;
}

// Used on retreat and death. It differs from PlaceBuff_Remove in the last step, where it takes the
// layer off through RemoveBuffLayer instead of setting the count to 0.
void MapCube::RemoveSkill() {
  if (!tankAI) return;
  if (tankAI->buff_chuNuHalo) {
    tankAI->_chuNuLayer = 0;
    if (Gm()) std::erase(Gm()->chuNuTanks, engine::Ref<engine::Transform>(tankAI->transform()));
  }
  if (tankAI->buff_zhenFenHalo) tankAI->RemoveBuffLayer(1);
}

// ---- drag handle ----

void MapCube::CreatTankDragCom() {
  GameManager* gm = Gm();
  if (!gm) return;
  // One handle per cell: it is created on first use, and later calls only show it again and put it
  // over the hero.
  if (!meDragCom) {
    Drag_Tank* handle = Drag_Tank::NewHandle(gm->dragHeadBox.get());
    if (!handle) return;
    handle->tankStatus = tankButton;
    handle->mapCube = this;
    handle->_tankLine = tankButton ? tankButton->_tankLine : _tankLine;
    meDragCom = handle->gameObject();
    if (auto* image = handle->GetComponent<engine::Image>()) gm->list_drags.push_back(image);
  }
  if (!meDragCom->activeSelf()) meDragCom->SetActive(true);
  MathDragPosion();
}

// Places the handle 30 units above the hero's point on the canvas, so a hero at (200, 120) gets it
// at (200, 150).
void MapCube::MathDragPosion() {
  if (!tankAI || !meDragCom || !Gm()) return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(meDragCom->transform()))
    rect->SetAnchoredPosition(Gm()->WorldToUGUIPosition(tankAI->transform()->position()) + engine::Vector2(0, 30));
}

void MapCube::DragComMoveOut() {
  // Moved out of sight and kept, so CreatTankDragCom can use it again.
  if (meDragCom) meDragCom->transform()->SetPosition(vector4000);
}

// ---- registries ----

void MapCube::AddToDic() {
  GameManager* gm = Gm();
  if (!gm) return;
  // One entry per cell: a revive without a death must not list the hero twice.
  if (std::find(gm->mapCubeList.begin(), gm->mapCubeList.end(), engine::Ref<MapCube>(this)) == gm->mapCubeList.end())
    gm->mapCubeList.push_back(this);
  if (tankGO && !gm->dicTank.contains(tankGO->GetInstanceID())) gm->dicTank.TryAdd(tankGO->GetInstanceID(), tankGO);
  if (tankAI) {
    auto& list = GameManager::list_CreatOverTanks;
    if (std::find(list.begin(), list.end(), tankAI.get()) == list.end()) list.push_back(tankAI.get());
  }
}

// Leaves the hero in list_CreatOverTanks on purpose of the lookups there: a retreated hero still
// exists and can be placed again. It has to run while tankGO is set, since the entry is found by
// its instance ID.
void MapCube::RemoveFrmDic() {
  GameManager* gm = Gm();
  if (!gm) return;
  auto it = std::find(gm->mapCubeList.begin(), gm->mapCubeList.end(), engine::Ref<MapCube>(this));
  if (it != gm->mapCubeList.end()) gm->mapCubeList.erase(it);
  if (tankGO) gm->dicTank.Remove(tankGO->GetInstanceID());
}

// ---- retreat, death, revive ----

void MapCube::ResetPool() {
  if (!tankAI) return;
  for (auto& [id, go] : tankAI->poolDic)
    if (go) engine::Object::Destroy(go.get());
  // Both tables are emptied together, so no ID is left that leads to a destroyed object.
  tankAI->poolDic = {};
  tankAI->poolGetID = {};
}

// A fallen hero may be revived, so its bar is only hidden; on retreat it is destroyed.
void MapCube::RemoveHpSlider(bool b_frmDead) {
  if (!tankAI || !tankAI->hpSlider) return;
  if (b_frmDead)
    tankAI->hpSlider->gameObject()->SetActive(false);
  else
    engine::Object::Destroy(tankAI->hpSlider->gameObject());
}

void MapCube::FreezeTankButton(bool b_noFreeze) {
  if (b_noFreeze || !tankButton || !tankAI) return;
  // Passes on the share of health left, or 0 when the full health is 0, which avoids a division by
  // zero.
  tankButton->ButtonFreezeStart(tankAI->_allhp > 0 ? tankAI->_hp / tankAI->_allhp : 0);
}

bool MapCube::B_CanDead() const { return tankAI && tankAI->DeadHp(); }

void MapCube::EffectChetui() {
  if (!Gm() || !tankAI) return;
  const engine::Vector3 at = tankAI->model ? tankAI->model->transform()->position() : tankAI->transform()->position();
  Gm()->InstantiateEffect(kRetreatEffect, 1, at, nullptr);
}

// Decides between death and retreat. A dead hero stays on its cell, recoloured, without collider
// and with a revive slider; otherwise hero and cell are parked. During first creation the hero is
// always parked, without effect or copy.
void MapCube::DeadModelAndHeadSet(bool b_firstCreat) {
  if (B_CanDead() && !b_firstCreat) {
    tankAI->DeadColor();
    tankAI->OFF_MyCollider();
    tankAI->CreatRelifeSlider();
    return;
  }
  // Played before the hero is moved, because the effect takes its position from the hero.
  if (!b_firstCreat) EffectChetui();
  if (tankGO) tankGO->transform()->SetPosition(kHeroParking);
  ReplaceMapCube(!b_firstCreat);
  MoveBackTankButton();
}

// Parks this cell and, if asked, leaves an empty copy with the same name, tag, side, position and
// layouts. The parked original keeps its links to hero, button and handle, while the copy is free
// for another hero.
void MapCube::ReplaceMapCube(bool leaveCopy) {
  if (leaveCopy) {
    MapCube* copy = NewCell(mapeCubeName, gameObject()->tag, transform()->parent());
    copy->transform()->SetPosition(transform()->position());
    copy->iAmEbase = iAmEbase;
    copy->mapeCubeName = mapeCubeName;
    if (auto* mark = copy->AddMark()) mark->SetActive(false);
    copy->SetPosData(GetPosData());
  }
  // Set after the copy has taken the old name; ChangeToNewLevelPos recognises parked cells by this
  // one.
  mapeCubeName = kParkedName;
  gameObject()->SetName(kParkedName);
  transform()->SetPosition(vector4000);
}

void MapCube::MoveBackTankButton() {
  if (tankButton) tankButton->saveMapcube = this;
}

void MapCube::UnEquipSeasonBar() {
  GameManager* gm = Gm();
  if (!gm || !tankAI) return;
  // UnEquip is given only an index, so the touched cell is set to this one first.
  if (gm->touchMapCube.get() != this) gm->touchMapCube = this;
  // Goes from the last bar to the first, so removing one does not shift those still to come: three
  // bars go as 2, 1, 0.
  for (int i = static_cast<int>(tankAI->barList.size()) - 1; i >= 0; --i)
    if (gm->seasonBox) gm->seasonBox->UnEquip(i);
  // Bars that found no free slot go with their bonus.
  for (auto& bar : tankAI->barList)
    if (bar) engine::Object::Destroy(bar->gameObject());
  tankAI->barList.clear();
  // Recalculated after the list is empty, so the bars' bonuses no longer count.
  tankAI->GetSetAtt();
}

// Takes the hero off the board for retreat, death or first creation. Links and registries are
// cleared first, while tankGO is still set, and the model is parked or marked dead after that.
// tankGO and tankAI stay set on the player's side, which is what makes a later return possible.
void MapCube::DestroyTank(bool b_noFreeze, bool b_firstCreat, bool b_frmDead) {
  if (!tankGO) {
    engine::Debug::Log("撤退失败，找不到TankGo!");
    return;
  }
  GameManager* gm = Gm();
  RemoveHpSlider(b_frmDead);
  if (tankAI) tankAI->HideMyLevelMarks();
  ResetPool();
  if (tankAI) tankAI->RemoveMeFromEnemy();
  // An enemy-base hero never returns, so hero and button are destroyed at once and the steps for
  // the player's side are skipped.
  if (iAmEbase) {
    if (gm) std::erase(gm->mapCubeList_E, engine::Ref<MapCube>(this));
    engine::Object::Destroy(tankGO.get());
    if (tankButton) engine::Object::Destroy(tankButton->gameObject());
    return;
  }
  if (gm) gm->CloseUpgradePannel();
  RemoveFrmDic();
  RemoveSkill();
  FreezeTankButton(b_noFreeze);
  DeadModelAndHeadSet(b_firstCreat);
  if (tankAI) tankAI->b_iAmHideTank = true;
  DragComMoveOut();
  // First creation only parks the hero, so there are no bars to take off and no head box to
  // refresh.
  if (b_firstCreat) return;
  UnEquipSeasonBar();
  if (gm) gm->ActiveBattleHeadBox();
  if (!b_noFreeze && gm) gm->CheckRoleHeadCanAddToBattle();
}

// Replaces a removal that is still waiting, so the latest arguments count and DestroyTank runs
// once.
void MapCube::DestroyTankIdleIE(bool noFreeze, bool b_firstCreat) {
  if (destroyRoutine_) StopCoroutine(destroyRoutine_);
  destroyRoutine_ = StartCoroutine(DestroyTankIE(noFreeze, b_firstCreat));
}

// Cancels a waiting removal before doing it directly; otherwise the hero would be taken off a
// second time at the end of the frame.
void MapCube::DestroyTankNow(bool noFreeze, bool b_firstCreat) {
  if (destroyRoutine_) StopCoroutine(destroyRoutine_);
  destroyRoutine_ = {};
  DestroyTank(noFreeze, b_firstCreat, false);
}

engine::Routine MapCube::DestroyTankIE(bool noFreeze, bool b_firstCreat) {
  while (!tankAI) co_await engine::NextFrame{};
  // Waits for the end of the frame, so code that still runs in this frame finds the hero in place.
  co_await engine::WaitForEndOfFrame{};
  DestroyTank(noFreeze, b_firstCreat, false);
}

void MapCube::TankRevival() {
  TankMoveBackAndReset();
  // The fall removed the cell from the registries, so it is entered again; AddToDic tolerates a
  // cell or hero that is already listed.
  AddToDic();
  if (tankAI && tankAI->relifeSlider) {
    engine::Object::Destroy(tankAI->relifeSlider->gameObject());
    // Cleared at once, since a remaining slider would make the next field clearing treat this hero
    // as fallen.
    tankAI->relifeSlider = nullptr;
  }
}

// Removes the hero for good from this cell: button, drag handle and the cell object are destroyed,
// and the hero's object is only moved away. DestroyTank, by contrast, keeps them all for a return.
void MapCube::RemoveTank(bool b_notEffect) {
  if (!tankGO) {
    engine::Debug::Log("撤退失败，找不到TankGo!");
    return;
  }
  GameManager* gm = Gm();
  RemoveHpSlider(false);
  ResetPool();
  if (tankAI) tankAI->RemoveMeFromEnemy();
  if (!b_notEffect) EffectChetui();
  if (gm) gm->CloseUpgradePannel();
  RemoveFrmDic();
  PlaceBuff_Remove();
  ReplaceMapCube();
  MoveBackTankButton();
  // Handed back to the GameManager first, so the shared range mesh cannot be destroyed along with
  // an object it hangs under.
  if (gm && gm->rangeMesh) gm->rangeMesh->transform()->SetParent(gm->transform());
  tankGO->transform()->SetPosition(tankGO->transform()->position() + vector4000);
  // Cleared only after the registry entry is gone and the object has been moved, as both need it.
  tankGO = nullptr;
  if (meDragCom) engine::Object::Destroy(meDragCom.get());
  if (tankButton) engine::Object::Destroy(tankButton->gameObject());
  engine::Object::Destroy(gameObject());
}
