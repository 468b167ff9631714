/*
 * Applies hero grants to the player state and keeps the heads of the hero bag in step with it. A
 * grant enters through a static action and reaches CreatNewHero, which rejects keys without a
 * head, then either creates the hero or turns the duplicate into star chips, souls or an item.
 * Ownership, levels, chips and stars live in SaveManager; heads are found through the static
 * chHeadDic and redrawn from that state. Start builds the heads once, and later grants reuse them.
 */
#include "heroes/UI_ChBag.h"

#include <algorithm>

#include "battle/flow/GameManager.h"
#include "data/HeroStar.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "heroes/UI_ChHead.h"
#include "heroes/UI_HandBook.h"
#include "state/SaveManager.h"
#include "store/NormalModeGaChaRole.h"
#include "ui/AutoFlipScale.h"
#include "ui/ScrollManager.h"
#include "ui/UIManager.h"

namespace {

bool Owned(const SaveManager& s, int chKey) {
  return std::find(s.haveChList.begin(), s.haveChList.end(), chKey) != s.haveChList.end();
}

}  // namespace

namespace {
// The server has granted the hero already; without a bag the client only learns
// of it at the next load.
void NoBag(int chKey) {
  engine::Debug::LogError("no hero bag to apply the granted hero " + std::to_string(chKey));
}
}  // namespace

void UI_ChBag::Awake() {
  // The actions may be called after this bag is destroyed, so each tests its Ref. The two that
  // grant a hero log the loss; the redraw and close actions just do nothing.
  engine::Ref<UI_ChBag> self(this);
  Action_CreatRoleAndShow = [self](int chKey) {
    if (self)
      self->CreatRoleAndShow(chKey);
    else
      NoBag(chKey);
  };
  Action_CreatNewRole = [self](int chKey) {
    if (self)
      self->CreatNewHero(chKey);
    else
      NoBag(chKey);
  };
  Action_ResetChHead = [self](int chKey) {
    if (self) self->ResetChHead(chKey);
  };
  Action_BtnClose = [self] {
    if (self && self->btn_close) self->btn_close->onClick.Invoke();
  };
}

void UI_ChBag::Start() {
  CreatBagHead();
  AllGridReset();
}

// The range is tested before the row is read. PutInGrid indexes the table without checks and
// relies on this test having passed for its key.
bool UI_ChBag::B_BagHero(int chKey) {
  const SaveManager* s = SaveManager::me;
  return s && s->dataTankM && s->dataTankM->Table && chKey >= 0 && chKey < s->dataTankM->Count() &&
         !(*s->dataTankM)[chKey].iAmSummon;
}

UI_ChHead* UI_ChBag::SetHeadDetail(int chKey) {
  UI_ChHead* head = nullptr;
  // A Ref to a destroyed head yields null here, so a new head is made and replaces the dead entry.
  if (const auto* known = chHeadDic.Find(chKey)) head = known->get();
  if (!head) {
    if (!headPrefab) headPrefab = engine::Templates::Make("chHead", UI_ChHead::kHeadBuilder);
    engine::GameObject* go = engine::Templates::Instantiate(headPrefab, transform());
    head = go ? go->GetComponent<UI_ChHead>() : nullptr;
    if (!head) {
      // An instance without the component is destroyed, so that it does not stay behind under the
      // bag.
      if (go) engine::Object::Destroy(go);
      engine::Debug::LogError("the hero head template has no UI_ChHead");
      return nullptr;
    }
    chHeadDic[chKey] = head;
  }
  head->SetDetail(chKey);
  return head;
}

void UI_ChBag::PutInGrid(UI_ChHead* head, int tankLine) {
  const int quality = static_cast<int>((*SaveManager::me->dataTankM)[tankLine].quality);
  // Without a grid for the quality the head stays under its current parent, which for a new head
  // is the bag itself.
  if (engine::Transform* grid = QualityGrid(quality)) head->transform()->SetParent(grid, false);
  head->transform()->localScale = engine::Vector3(kHeadScale, kHeadScale, kHeadScale);
  head->status = UI_ChHead::kInChBag;
}

void UI_ChBag::CreatBagHead() {
  SaveManager* s = SaveManager::me;
  // The built flag is set only once the hero table is there, so a call made too early changes
  // nothing and can be repeated.
  if (b_headsBuilt || !s || !s->dataTankM || !s->dataTankM->Table) return;
  b_headsBuilt = true;
  for (int chKey = 0; chKey < s->dataTankM->Count(); ++chKey) {
    if (!B_BagHero(chKey)) continue;
    UI_ChHead* head = SetHeadDetail(chKey);
    // A null head means the template could not supply one, so the remaining heroes are not tried.
    if (!head) return;
    PutInGrid(head, chKey);
    if (Owned(*s, chKey))
      head->ToOpen();
    else
      head->ToLock();
  }
}

engine::Transform* UI_ChBag::QualityGrid(int quality) const {
  switch (quality) {
    case 1: return grid_q1.get();
    case 2: return grid_q2.get();
    case 3: return grid_q3.get();
    case 4: return grid_q4.get();
    // Quality 0 and anything outside 1 to 4, such as 5 or -1, share the first grid.
    default: return grid_q0.get();
  }
}

void UI_ChBag::AllGridReset() {
  for (int q = 0; q <= 4; ++q) SetScoller(QualityGrid(q));
}

void UI_ChBag::SetScoller(engine::Transform* grid) {
  if (!grid) return;
  if (auto* scroll = grid->gameObject()->GetComponent<ScrollManager>()) scroll->SetThisScoll();
}

void UI_ChBag::BtnSetInMy() {
  iAmOpen = true;
  UIManager* ui = UIManager::uiManager;
  if (ui && leftPannel) ui->SetChildClosePannel(leftPannel.get());
  if (ui) ui->SetOpenPannel(gameObject());
  if (!obj_BigBG) return;
  obj_BigBG->SetActive(true);
  if (auto* flip = obj_BigBG->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
}

void UI_ChBag::BtnSetColse() {
  iAmOpen = false;
  if (UIManager::uiManager && leftPannel) UIManager::uiManager->SetChildClosePannel(leftPannel.get());
  if (obj_BigBG) obj_BigBG->SetActive(false);
}

// The new-hero card is shown for a duplicate as well, because CreatNewHero returns true in both
// cases. The result tells whether the grant was applied, not whether a card could be shown.
bool UI_ChBag::CreatRoleAndShow(int chKey) {
  if (!CreatNewHero(chKey)) return false;
  engine::Debug::Log("new hero shown: " + std::to_string(chKey));
  if (NormalModeGaChaRole::me && NormalModeGaChaRole::me->normalModeGaChaShowCard)
    NormalModeGaChaRole::me->normalModeGaChaShowCard->ShowNewRoleBox(chKey, 2, true);
  return true;
}

bool UI_ChBag::CreatNewHero(int tankLine) {
  SaveManager* s = SaveManager::me;
  if (!s) return false;
  // Summon rows and keys past the table have no head: granting them would own a
  // hero no screen can show.
  if (!B_BagHero(tankLine)) {
    engine::Debug::LogError("granted hero " + std::to_string(tankLine) + " has no head; nothing granted");
    return false;
  }
  if (Owned(*s, tankLine)) {
    AddRoleChip(tankLine);
  } else {
    CreatRole(tankLine);
    NewRolePlaceToBattle(tankLine);
  }
  return true;
}

// Expects a hero that is not owned yet and a key that passed B_BagHero. It does not test ownership
// itself: a second call would list the hero twice and reset its talent slots.
UI_ChHead* UI_ChBag::CreatRole(int tankLine) {
  SaveManager* s = SaveManager::me;
  s->haveChList.push_back(tankLine);
  s->SavedHeroStoreWeaponData(tankLine);
  // Slots 0, 1 and 2 all start at -1, replacing any earlier entry for this hero.
  s->dic_ChKey_TalentIDs[tankLine] = SaveManager::Dic<int, int>{{0, -1}, {1, -1}, {2, -1}};
  UI_ChHead* head = SetHeadDetail(tankLine);
  if (head) {
    PutInGrid(head, tankLine);
    if (head->redPoint) head->redPoint->SetActive(true);
    head->ToOpen();
  }
  // A level already stored for the hero is kept; otherwise it starts at 1.
  if (!s->dic_ChKey_Level.contains(tankLine)) s->dic_ChKey_Level[tankLine] = 1;
  if (head) head->ShowStarAndSlider();
  UI_HandBook::ActiveOne("role", tankLine, 1);
  return head;
}

void UI_ChBag::NewRolePlaceToBattle(int chKey) {
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  gm->CreatDestroyTank(gm->CreatBattleHead(chKey));
  // The delayed check needs a routine on this bag, so it is used only while the bag is active in
  // the hierarchy; otherwise the check is made at once.
  if (gameObject()->activeInHierarchy())
    StartCoroutine(WaitCheck_RoleHeadCanAddToBattle(kBattleCheckWait));
  else
    gm->CheckRoleHeadCanAddToBattle();
}

engine::Routine UI_ChBag::WaitCheck_RoleHeadCanAddToBattle(float wait) {
  co_await engine::WaitForSeconds(wait);
  // The manager is looked up again, since it may have gone during the wait.
  if (GameManager::gameManager) GameManager::gameManager->CheckRoleHeadCanAddToBattle();
}

// A duplicate is used in a fixed order: a star chip until the stars are full, then souls until
// those are full, then a count of item 1. Expects SaveManager to exist, which CreatNewHero has
// checked.
void UI_ChBag::AddRoleChip(int tankLine) {
  SaveManager* s = SaveManager::me;
  const bool fullStar = s->B_FullStar(tankLine);
  const bool fullSoul = s->B_FullSoul(tankLine);
  if (fullStar && fullSoul) {
    s->SetItemToLocal(1, s->GetFullStarItem(tankLine), true, false);
    return;
  }
  if (fullStar) {
    s->AddSoul(tankLine, SaveManager::GiveSoul());
    ResetChHead(tankLine);
    return;
  }
  const int chips = ++s->dic_ChKey_StarChips[tankLine];
  // The star is worked out from the total number of chips, not stepped up by one, so most chips
  // leave it unchanged.
  const int star = HeroStar::GetChStar(chips, s->Get_ChKey_Quality(tankLine));
  GameManager* gm = GameManager::gameManager;
  if (const int* stored = s->dic_ChKey_Star.Find(tankLine); !stored) {
    s->dic_ChKey_Star[tankLine] = star;
    if (gm) gm->TankAttReset(tankLine, false);
  } else if (*stored < star) {
    s->dic_ChKey_Star[tankLine] = star;
    if (gm) gm->TankAttReset(tankLine, false);
    UI_HandBook::ActiveOne("role", tankLine, star);
  }
  ResetChHead(tankLine);
}

// The bag head and the battle head are redrawn independently, so either may be absent.
void UI_ChBag::ResetChHead(int tankLine) {
  if (const auto* head = chHeadDic.Find(tankLine); head && *head) (*head)->ShowStarAndSlider();
  if (GameManager::gameManager) GameManager::gameManager->ShowHeadStar(tankLine);
}

void UI_ChBag::RemoveWeapon(const std::string& selectWeaKey, engine::GameObject* selectWeaCom) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  // A missing key is logged but does not stop the method, so the list entry and the head are still
  // removed.
  if (!s->dic_WeaKey_Att.contains(selectWeaKey)) engine::Debug::LogError("要删除的武器Key不存在,key:" + selectWeaKey);
  s->dic_WeaKey_Att.erase(selectWeaKey);
  // The list must lose the key together with the attribute map, because UI_Bag::ChcekWeaponIsFull
  // counts this list.
  std::erase(s->list_BagHaveWeapons, selectWeaKey);
  if (selectWeaCom) engine::Object::Destroy(selectWeaCom);
}
