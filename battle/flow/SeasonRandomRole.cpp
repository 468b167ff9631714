/*
 * Draws up to three heroes for a newly opened Season cell and places the one the player picks.
 * TeamChkeyInit fills the static pool at the start; ShowRoleSelect filters it by the kind of cell,
 * draws the offers, fills the slots and pauses the game. A tap on a slot leads to SelectOne, which
 * hands the hero's head button and the target cell to UI_BattleHeadBox, takes the key out of the
 * pool, resumes the game and closes the panel. The pool shrinks only there, so heroes offered but
 * not chosen can come up again.
 */
#include "battle/flow/SeasonRandomRole.h"

#include <algorithm>

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/UI_BattleHeadBox.h"
#include "battle/heroes/TankStatus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopRoleDes.h"

namespace {

constexpr int kFirstDrawTop = 6;
// From 7 candidates on there is something to cut off; with 6 or fewer the top six are the whole
// list.
constexpr int kFirstDrawMin = 7;

// A key outside the table, or a table not yet there, gives a default row instead of an invalid
// read.
TankDataClass Row(int line) {
  const SaveManager* s = SaveManager::me;
  return s && s->dataTankM && line >= 0 && line < s->dataTankM->Count() ? (*s->dataTankM)[line] : TankDataClass{};
}

int HeroLevel(int key) {
  const SaveManager* s = SaveManager::me;
  return s && s->dic_ChKey_Level.contains(key) ? s->dic_ChKey_Level.at(key) : 0;
}

void SetImage(engine::Transform* slot, const char* name, const engine::Sprite& sprite) {
  if (engine::Transform* t = UIManager::GetChild(slot, name))
    if (auto* image = t->gameObject()->GetComponent<engine::Image>()) image->sprite = sprite;
}

engine::Button* ButtonOf(engine::Transform* slot, const char* name) {
  engine::Transform* t = UIManager::GetChild(slot, name);
  return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void SeasonRandomRole::TeamChkeyInit() {
  seasonTeamChKey.clear();
  if (!TeamDataManager::me) return;
  if (const auto* team = TeamDataManager::me->dic_TeamDataOtherMode.Find("season")) seasonTeamChKey = *team;
}

void SeasonRandomRole::ShowRoleSelect(MapCube* mapCube, unsigned char _queue) {
  if (!mapCube) {
    engine::Debug::LogError("mapCube == null");
    gameObject()->SetActive(false);
    return;
  }
  if (seasonTeamChKey.empty()) {
    engine::Debug::LogError("seasonTeamChKey.Count <= 0");
    // The cell stays active but is scaled to nothing, so it is not seen as an open place that no
    // hero can fill.
    mapCube->transform()->localScale = engine::Vector3::zero();
    gameObject()->SetActive(false);
    return;
  }
  targetMap = mapCube;
  const bool ground = mapCube->gameObject()->CompareTag(MapCube::kGroundTag);
  std::vector<int> candidates;
  for (int key : seasonTeamChKey) {
    const Place place = Row(key).place;
    // A ground cell takes only Place::Ground heroes; other cells take heroes of every other place.
    if (ground ? place == Place::Ground : place != Place::Ground) candidates.push_back(key);
  }
  if (candidates.empty()) {
    engine::Debug::LogError("池子不够用");
    mapCube->transform()->localScale = engine::Vector3::zero();
    gameObject()->SetActive(false);
    return;
  }
  offers.clear();
  const bool firstWave = EnemyOpen::me && EnemyOpen::me->_waveNow == 0;
  while (static_cast<int>(offers.size()) < kSlots && !candidates.empty()) {
    const int n = static_cast<int>(candidates.size());
    int lower = 0;
    if (firstWave && n >= kFirstDrawMin) {
      // Stable: equal levels keep their pool order, so a seed gives one draw.
      std::stable_sort(candidates.begin(), candidates.end(),
                       [](int a, int b) { return HeroLevel(a) < HeroLevel(b); });
      // Levels rise along the list, so the strongest are at its end. With 9 candidates lower is 3
      // and the draw covers indexes 3 to 8; the next draw has 8 left and starts at 2.
      lower = n - kFirstDrawTop;
    }
    const int index = engine::Random::Range(lower, n);
    offers.push_back(candidates[static_cast<std::size_t>(index)]);
    // Removing the drawn key keeps the offers different from each other. Only the local list
    // changes, not the pool.
    candidates.erase(candidates.begin() + index);
  }
  for (int i = 0; i < kSlots && i < static_cast<int>(heads.size()); ++i) {
    engine::Transform* slot = heads[static_cast<std::size_t>(i)].get();
    if (!slot) continue;
    // With fewer than three offers the remaining slots are hidden; a later call shows them again
    // when it has enough.
    if (i >= static_cast<int>(offers.size())) {
      slot->gameObject()->SetActive(false);
      continue;
    }
    slot->gameObject()->SetActive(true);
    ShowSlot(slot, offers[static_cast<std::size_t>(i)]);
  }
  ShowMiniMap(_queue);
  SaveManager::gamePause = true;
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(gameObject());
}

void SeasonRandomRole::ShowSlot(engine::Transform* slot, int key) {
  const TankDataClass row = Row(key);
  const int q = static_cast<int>(row.quality);
  SetImage(slot, "im_quality", UIManager::GetRoleQuality_A_Sprite(q));
  SetImage(slot, "im_yuanQuality", UIManager::GetRoleQualityBGSprite(q));
  SetImage(slot, "im_quality_front", UIManager::GetRoleQuality_C_Sprite(q));
  SetImage(slot, "im_role", UIManager::GetRoleSmallSprite(row.headCath));
  SetImage(slot, "im_camp", UIManager::GetCampSprite(row.camp));
  if (auto* select = ButtonOf(slot, "Btn_Select")) {
    // Slots are reused for each cell. Without this, one tap would also select the heroes of
    // earlier offers.
    select->onClick.RemoveAllListeners();
    select->onClick.AddListener([this, key] { SelectOne(key); });
  }
  if (auto* look = ButtonOf(slot, "btn_look")) {
    look->onClick.RemoveAllListeners();
    look->onClick.AddListener([key] {
      if (UI_PopRoleDes::me) UI_PopRoleDes::me->CallPopRoleDes(key);
    });
  }
}

void SeasonRandomRole::ShowMiniMap(unsigned char _queue) {
  // A queue index without a map point leaves the mark where it was.
  if (_queue >= miniMapPoint.size() || !miniMapMark || !miniMapPoint[_queue]) return;
  miniMapMark->SetParent(miniMapPoint[_queue].get(), false);
  miniMapMark->localPosition = engine::Vector3::zero();
}

void SeasonRandomRole::SelectOne(int _chKey) {
  auto it = GameManager::dic_creatHead.find(_chKey);
  // A key without a head cannot be placed: keep the offer open rather than
  // leave the cell empty for the whole battle.
  if (it == GameManager::dic_creatHead.end() || !it->second) {
    engine::Debug::LogError("Season hero " + std::to_string(_chKey) + " has no head button");
    return;
  }
  UI_BattleHeadBox* picker = UI_BattleHeadBox::me;
  // The picker object may never have been active in a Season battle.
  if (!picker && GameManager::gameManager) picker = GameManager::gameManager->uI_BattleHeadBox.get();
  if (picker) {
    // The picker reads its choice from its own state, so head and cell are set before
    // PlaceSelectRole.
    picker->selectTankHead = it->second->gameObject();
    picker->SetTouchMapCube(targetMap.get());
    picker->PlaceSelectRole();
  }
  // From here on the key is out of the pool for the rest of the battle. The early return above
  // skips this and the unpausing, so the game stays paused while the offer is open.
  std::erase(seasonTeamChKey, _chKey);
  SaveManager::gamePause = false;
  ClearMe();
}

void SeasonRandomRole::ClearMe() {
  if (UIManager::uiManager) UIManager::uiManager->ClearBlur();
  gameObject()->SetActive(false);
}
