// Head buttons and hidden heroes of the battle controller: one head per owned
// hero, its hero built once on a parked cell, snapshot heroes, the "+" marks.
#include <algorithm>

#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/MapCubeParent.h"
#include "battle/heroes/TankAI.h"
#include "battle/heroes/TankStatus.h"
#include "data/ListText.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

SaveManager* Save() { return SaveManager::me; }

// Every index goes through this test, so a negative line, a line past the table's end or a save
// without a hero table counts as "no row" and the table is never indexed with it.
bool HasRow(int line) { return Save() && Save()->dataTankM && line >= 0 && line < Save()->dataTankM->Count(); }

// Returns a copy, so changes to it don't reach the table. A missing row comes back as a
// default-constructed one, which callers can't tell from a real row.
TankDataClass Row(int line) { return HasRow(line) ? (*Save()->dataTankM)[line] : TankDataClass{}; }

// A head's parked hero onto a cell at once; its head leaves the grid unseen.
engine::GameObject* PlaceParkedHero(GameManager& gm, TankStatus* head, int line, MapCube* target) {
  // The swap moves the head's own cell to the target's place and queues the target for
  // destruction, so everything below goes through head->saveMapcube and no longer touches target.
  gm.ReplaceMapcube(head, target);
  gm.touchMapCube = head->saveMapcube;
  if (!head->saveMapcube) return nullptr;
  head->saveMapcube->BuildTank(Row(line), true, head, line);
  // Leaving the grid has consequences beyond the layout: GridHeads walks the grid's children, so
  // this head is no longer found by line, and CreatOneTank reads the parent to tell a placed head
  // from a waiting one.
  if (gm.canvasBG) head->transform()->SetParent(gm.canvasBG->transform(), true);
  // Zero scale hides the button while its object stays active and its component can still be used.
  head->transform()->localScale = engine::Vector3::zero();
  return head->saveMapcube ? head->saveMapcube->tankGO.get() : nullptr;
}

}  // namespace

// Collects the TankStatus of each direct child of the grid, in child order. Children without that
// component are skipped, and a missing grid gives an empty list. Heads already moved out by a
// placement aren't found here.
std::vector<TankStatus*> GameManager::GridHeads(bool includeInactive) const {
  std::vector<TankStatus*> heads;
  if (!headBoxGrid) return heads;
  for (engine::Transform* child : headBoxGrid->children()) {
    if (!includeInactive && !child->gameObject()->activeSelf()) continue;
    if (auto* head = child->gameObject()->GetComponent<TankStatus>()) heads.push_back(head);
  }
  return heads;
}

// One head per key: a repeated call returns the stored head and builds nothing. Returns null for a
// negative key or when the template yields no TankStatus, so callers must check the result.
TankStatus* GameManager::CreatBattleHead(int chKey) {
  if (chKey < 0) {
    engine::Debug::LogError("chKey < 0 ");
    return nullptr;
  }
  if (auto it = dic_creatHead.find(chKey); it != dic_creatHead.end()) return it->second;
  // A key without a stored level is logged but still gets its head, shown at level 1;
  // GetChKeyLevel falls back to the same value.
  int level = 1;
  if (Save() && Save()->dic_ChKey_Level.contains(chKey))
    level = Save()->dic_ChKey_Level.at(chKey);
  else
    engine::Debug::Log("ERRO! 找不到chKey " + std::to_string(chKey));
  engine::GameObject* go = engine::Templates::Instantiate(tankHeadButton, headBoxGrid.get());
  TankStatus* head = go ? go->GetComponent<TankStatus>() : nullptr;
  if (!head) {
    // An instance without the component is removed again, otherwise it would stay in the grid as a
    // child that no head lookup can use.
    if (go) engine::Object::Destroy(go);
    engine::Debug::LogError("no head button template");
    return nullptr;
  }
  head->_tankLine = chKey;
  // Must be filled before the portrait is chosen, because the sprite lookup reads headCath from
  // this copy.
  head->dataTank = Row(chKey);
  if (head->im_head) head->im_head->sprite = UIManager::GetRoleSmallSprite(head->dataTank.headCath);
  head->_receviedIdMettle = GetCampID(chKey);
  if (head->tx_level) head->tx_level->SetText(std::to_string(level));
  go->transform()->localScale = engine::Vector3::one();
  // Stored last, so a failed attempt above leaves no entry and the next call tries again.
  dic_creatHead[chKey] = head;
  return head;
}

// Uses find rather than the index operator, so asking for a line without a head doesn't insert an
// empty entry that CreatBattleHead would later return as a head.
void GameManager::ShowHeadStar(int _tankLine) {
  if (auto it = dic_creatHead.find(_tankLine); it != dic_creatHead.end() && it->second) it->second->ShowStar();
}

// Camp A gives 1 and every other camp gives 2. A line outside the table is judged by the camp of a
// default row.
int GameManager::GetCampID(int _tankLine) const { return Row(_tankLine).camp == Camp::A ? 1 : 2; }

// Builds the head's hero on a new cell in the group that fits its place, then starts the teardown
// that leaves the hero parked. On success touchMapCube points to the new cell, which CreatOneTank
// relies on; on an early return it is unchanged.
void GameManager::CreatDestroyTank(TankStatus* tankButton) {
  if (!tankButton) return;
  MapCubeParent* cells = MapCubeParent::me;
  engine::Transform* group = nullptr;
  if (cells)
    group = tankButton->dataTank.place == Place::Ground ? cells->groundMapCubeParent.get()
                                                        : cells->tableMapCubeParent.get();
  if (!group) {
    engine::Debug::LogError("MapCubeParent上没有挂接mapCube");
    return;
  }
  const MapCube* tmpl = cells->mapcube_firstUse.get();
  // Without a first-use cell, the group's first child serves as the model; if that fails too, the
  // constants below supply name and tag, and no position data is copied.
  if (!tmpl && group->childCount() > 0) tmpl = group->GetChild(0)->gameObject()->GetComponent<MapCube>();
  const std::string name = tmpl ? tmpl->mapeCubeName : std::string(MapCube::kParkedName);
  const std::string tag = tmpl ? tmpl->gameObject()->tag : std::string("Table");
  MapCube* clone = MapCube::NewCell(name, tag, group);
  if (tmpl) clone->SetPosData(tmpl->GetPosData());
  touchMapCube = clone;
  clone->transform()->SetPosition(clone->vector4000);
  clone->BuildTank(tankButton->dataTank, false, tankButton, tankButton->_tankLine);
  clone->DestroyTankIdleIE(true, true);
  // The parked name marks this cell as not free: CheckRoleHeadCanAddToBattle skips cells carrying
  // it even when they hold no hero.
  clone->gameObject()->SetName(MapCube::kParkedName);
}

engine::GameObject* GameManager::CreatBackTank(int _tankLine, MapCube* targetMapCube) {
  TankStatus* head = nullptr;
  // The first active head with this line wins. Inactive heads and heads already moved to canvasBG
  // are not considered.
  for (TankStatus* h : GridHeads(false))
    if (h->_tankLine == _tankLine) {
      head = h;
      break;
    }
  if (!head) {
    engine::Debug::LogError("tankBtn == null");
    return nullptr;
  }
  return PlaceParkedHero(*this, head, _tankLine, targetMapCube);
}

// Places a hero with a given level and weapon: registers both, gets or builds the head, builds a
// parked hero, then moves that hero's cell onto the target. Returns the hero object, or null when
// there is no target or the placement fails.
engine::GameObject* GameManager::CreatOneTank(int _tankLine, MapCube* targetMapCube, int _roleLevel, int _weaLevel,
                                              float _upDamage) {
  if (!targetMapCube) return nullptr;
  // Runs before CreatBattleHead, which reads the level for its label from the same map. The key
  // returned is the line itself.
  const int key = SetSapChData(_tankLine, _roleLevel);
  SetSnapWeaponData(Row(_tankLine).weaponLine, key, static_cast<float>(_weaLevel), _upDamage);
  TankStatus* head = CreatBattleHead(key);
  // Remembered to detect whether CreatDestroyTank made a cell at all; when it returns early,
  // touchMapCube still holds this older cell, which must not be torn down.
  const MapCube* before = touchMapCube.get();
  CreatDestroyTank(head);
  // The hero just built waits for the frame's end to be parked, and only a parked
  // hero can be placed: park it now, whether its head is new or an earlier copy's.
  MapCube* built = touchMapCube.get();
  // The three tests make sure that the cell is new and belongs to this head before it is parked at
  // once.
  if (head && built && built != before && built->tankButton.get() == head) built->DestroyTankNow(true, true);
  // The head left the grid when an earlier copy of the line was placed: place this
  // head's hero, not the first head the grid still holds for the line.
  if (!head || head->transform()->parent() == (headBoxGrid ? headBoxGrid.get() : nullptr))
    return CreatBackTank(_tankLine, targetMapCube);
  return PlaceParkedHero(*this, head, _tankLine, targetMapCube);
}

// The first level stored for a line stays: with 5 already in the map, a call with 9 changes
// nothing.
int GameManager::SetSapChData(int _tankLine, int _level) {
  if (Save() && !Save()->dic_ChKey_Level.contains(_tankLine)) Save()->dic_ChKey_Level[_tankLine] = _level;
  return _tankLine;
}

void GameManager::SetSnapWeaponData(int _weaLine, int chKey, float _level, float _upDamage) {
  SaveManager* s = Save();
  if (!s) return;
  const std::string weaKey = std::to_string(_weaLine) + "|0|0";
  // The whole level is multiplied by the rate of its band, so the factor jumps at a border. With
  // no extra damage, level 19 gives 0.04 * 19 + 1 = 1.76, level 20 gives 0.06 * 20 + 1 = 2.2 and
  // level 40 gives 0.08 * 40 + 1 = 4.2.
  const float k = _level < 20 ? 0.04f : _level < 40 ? 0.06f : 0.08f;
  const float f = k * _level + 1 + _upDamage;
  WeaponDataClass row{};
  if (s->dataWeaponM && _weaLine >= 0 && _weaLine < s->dataWeaponM->Count()) row = (*s->dataWeaponM)[_weaLine];
  // Weapon columns hold lists as text; the first number is used, and an empty list counts as 0.
  auto first = [](const std::string& text) {
    const auto list = ListText::FloatList(text);
    return list.empty() ? 0.0f : list.front();
  };
  SaveManager::AttDic att;
  for (const std::string& name : s->list_weaAttName) {
    // Names not handled below keep 0, so the finished set has an entry for each name in
    // list_weaAttName. The level factor applies to the two damage values alone; range, rate and
    // hit rate are taken as they are.
    float v = 0;
    if (name == "damageWL") v = f * first(row.damageWL);
    else if (name == "damageYS") v = f * first(row.damageYS);
    else if (name == "range") v = first(row.range);
    else if (name == "ratetime") v = first(row.ratetime);
    else if (name == "hitRate") v = first(row.hitRate);
    att[name] = v;
  }
  s->dic_WeaKey_Att.TryAdd(weaKey, att);
  s->dic_chKey_WeaKey.TryAdd(chKey, weaKey);
}

int GameManager::GetChKeyLevel(int chKey) {
  if (Save() && Save()->dic_ChKey_Level.contains(chKey)) return Save()->dic_ChKey_Level.at(chKey);
  return 1;
}

// Lists the ground cells first, then the table cells. Parked cells can be among them, so a caller
// looking for free cells must filter by name.
std::vector<MapCube*> GameManager::GetAllMaps() const {
  std::vector<MapCube*> maps;
  MapCubeParent* cells = MapCubeParent::me;
  if (!cells) return maps;
  for (engine::Transform* group : {cells->groundMapCubeParent.get(), cells->tableMapCubeParent.get()}) {
    if (!group) continue;
    // A cell replaced by ReplaceMapcube can still be a child of its group while its destruction is
    // pending; the destroyQueued test keeps it out of the list.
    for (engine::Transform* child : group->children())
      if (child->gameObject()->activeSelf() && !child->gameObject()->destroyQueued())
        if (auto* cell = child->gameObject()->GetComponent<MapCube>()) maps.push_back(cell);
  }
  return maps;
}

// Recomputes which kinds of hero wait in the grid and whether a free cell exists, then updates the
// "+" marks. OpenHeadBox and TouchMapCubeHaveMathHead read these flags, so this must run after
// each change of placement.
void GameManager::CheckRoleHeadCanAddToBattle() {
  const std::vector<TankStatus*> heads = GridHeads(true);
  const std::vector<MapCube*> maps = GetAllMaps();
  if (!heads.empty()) {
    b_haveGroundTank = false;
    b_haveTableTank = false;
    for (TankStatus* head : heads) {
      TankAI* hero = head->tankAI.get();
      // A head counts when its hero is hidden and alive; dead heroes and those on the field are no
      // candidates.
      if (!hero || !hero->b_iAmHideTank || hero->B_IAmDead()) continue;
      if (hero->myPlace != Place::Table)
        b_haveGroundTank = true;
      else
        b_haveTableTank = true;
    }
    // One free cell of either kind is enough to set the flag. Whether a waiting hero fits a given
    // cell is decided per cell, by the marks here and by TouchMapCubeHaveMathHead on a tap.
    for (MapCube* cell : maps)
      if (!cell->tankGO && cell->gameObject()->name() != MapCube::kParkedName) {
        b_roleHeadCanInBattle = true;
        ShowMapCubesAddMark(maps, b_haveTableTank, b_haveGroundTank);
        return;
      }
  }
  // Reached when the grid has no heads or no cell is free.
  b_roleHeadCanInBattle = false;
  HideMapCubesAddMark(maps);
}

void GameManager::ShowMapCubesAddMark(const std::vector<MapCube*>& maps, bool haveTable, bool haveGround) {
  if (!IdleModeManager::b_firstCreatToPlaceOver) return;
  for (MapCube* cell : maps) {
    engine::GameObject* mark = cell->AddMark();
    if (!mark) continue;
    const engine::GameObject* go = cell->gameObject();
    const bool ground = go->CompareTag(MapCube::kGroundTag);
    // A cell that is neither ground nor NPC is treated as a table cell. The value is written both
    // ways, so a mark that no longer applies is switched off here too.
    const bool show =
        !cell->tankGO && !go->CompareTag(MapCube::kNpcTag) && ((ground && haveGround) || (!ground && haveTable));
    mark->SetActive(show);
  }
}

void GameManager::HideMapCubesAddMark(const std::vector<MapCube*>& maps) {
  for (MapCube* cell : maps)
    if (auto* mark = cell->AddMark()) mark->SetActive(false);
}

// Counts placed heroes, not living ones: a dead hero that isn't hidden is included.
int GameManager::InBattleTankCount() const {
  int n = 0;
  for (TankAI* hero : list_CreatOverTanks)
    if (hero && !hero->b_iAmHideTank) ++n;
  return n;
}

void GameManager::AllTankDown() {
  // The loop walks a copy, so a takedown that changes list_CreatOverTanks can't disturb the
  // iteration.
  const std::vector<TankAI*> heroes = list_CreatOverTanks;
  for (TankAI* hero : heroes) {
    if (!hero || !hero->myMapCube) continue;
    // A dead hero goes through revival before it is taken down. The cell is tested again
    // afterwards because the revival may have changed it.
    if (hero->B_IAmDead()) hero->myMapCube->TankRevival();
    if (!hero->b_iAmHideTank && hero->myMapCube) hero->myMapCube->DestroyTank(true, false, false);
  }
}
