/*
 * Builds the handbook's hero, talent and enemy cells and keeps the awakening stages of heroes and
 * talents. The states sit in SaveManager's dicHandBook_Type_Line_QIDOrStatus by type, table row
 * and stage 0 to 3, where 0 is not reached, 1 reached and 2 awakened. ActiveOne records a gain as
 * reached; the stage box and the red points are drawn from the states, and the number of awakened
 * stages becomes the bonus in dic_handBookAtt_Float. The cells must exist before a gain can be
 * recorded, so ActiveOne, Start and BtnOpenSet first call AwakeCreatHeads, which builds them once.
 */
#include "heroes/UI_HandBook.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "data/EnemyDataClass.h"
#include "data/TalentDataClass.h"
#include "data/TankDataClass.h"
#include "engine/anim/Animator.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Transform.h"
#include "heroes/UI_HandBookAwakeBtn.h"
#include "heroes/UI_HandBookHead.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

constexpr int kStages = 4;
// The star values that reach stages 0 to 3. ActiveSaveLocalData looks for an exact match: a hero
// at 6 stars reaches stage 2, one at 4 stars reaches none.
constexpr int kHeroThreshold[kStages] = {1, 3, 6, 9};
constexpr int kTalentThreshold[kStages] = {1, 2, 3, 4};
constexpr int kReached = 1;
constexpr int kAwakened = 2;
constexpr const char* kAllEnemiesLevel = "3|40000";
constexpr const char* kActiveMonsterKey = "HandBookActiveMonster";

// Null for a type without stages, such as monster, which makes ActiveSaveLocalData return without
// saving.
const int* Thresholds(const std::string& type) {
  if (type == "role") return kHeroThreshold;
  if (type == "talent") return kTalentThreshold;
  return nullptr;
}

engine::GameObject* Child(engine::GameObject* box, const char* name) {
  engine::Transform* t = box ? UIManager::GetChild(box->transform(), name) : nullptr;
  return t ? t->gameObject() : nullptr;
}

engine::GameObject* Node(const std::string& name, engine::Transform* parent, bool active = true) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  if (!active) go->SetActive(false);
  return go;
}

// A cell as the templates lay it out: hero and talent cells hold the stage box.
UI_HandBookHead* BuildCell(bool stageBox, engine::Transform* parent) {
  auto* go = Node(stageBox ? "headRole" : "head", parent);
  go->AddComponent<engine::Image>();
  auto* head = go->AddComponent<UI_HandBookHead>();
  head->button = go->AddComponent<engine::Button>();
  head->lockOBJ = Node("lockOBJ", go->transform());
  head->redPoint = Node("redPoint", go->transform(), false);
  head->lightPoint = Node("lightPoint", go->transform(), false);
  if (!stageBox) {
    head->headOtherIcon = Node("headOtherIcon", go->transform())->AddComponent<engine::Image>();
    return head;
  }
  head->headRoleIcon = Node("headRoleIcon", go->transform())->AddComponent<engine::Image>();
  head->im_talentQuality = Node("im_talentQuality", go->transform(), false)->AddComponent<engine::Image>();
  head->slider = Node("slider", go->transform())->AddComponent<engine::Slider>();
  head->awakeBox = Node("awakeBox", go->transform());
  auto* can = Node("canAwake(True)", head->awakeBox->transform());
  // Hidden by a zero scale instead of SetActive, so the object and the button under it stay
  // active. QuaButtonShow sets the scale to 1 when a stage can be awakened.
  can->transform()->localScale = engine::Vector3(0, 0, 0);
  auto* up = Node("btn_levelUp", can->transform());
  up->AddComponent<engine::Image>();
  auto* press = up->AddComponent<engine::Button>();
  auto* awake = up->AddComponent<UI_HandBookAwakeBtn>();
  engine::Ref<UI_HandBookAwakeBtn> ref(awake);
  press->onClick.AddListener([ref] {
    if (ref) ref->BtnAwakeQuality();
  });
  // Holds the need text and the stars, which QuaButtonShow also shows beside the awaken button.
  auto* lock = Node("lockMe", head->awakeBox->transform(), false);
  Node("tx_need", lock->transform())->AddComponent<engine::Text>();
  auto* stars = Node("stars", lock->transform(), false);
  for (int i = 0; i < 3; ++i) Node("star" + std::to_string(i), stars->transform())->AddComponent<engine::Image>();
  Node("over", head->awakeBox->transform(), false);
  return head;
}

}  // namespace

// ---------------------------------------------------------------- gains and stages

void UI_HandBook::ActiveOne(const std::string& status, int line, int star) {
  // The gain is noted even without a handbook object; the work below needs the page and a cell for
  // the line.
  activated.push_back({status, line, star});
  UI_HandBook* book = me;
  if (!book) return;
  // Without built cells the lookup below would find nothing and the stage would not be saved.
  book->AwakeCreatHeads();
  engine::OrderedMap<int, engine::Ref<UI_HandBookHead>>* cells = status == "role"      ? &book->role_line_child
                                                                : status == "monster" ? &book->monster_line_child
                                                                : status == "talent"  ? &book->talent_line_child
                                                                                      : nullptr;
  const auto* cell = cells ? cells->Find(line) : nullptr;
  // Summoned heroes and enemies left out of the handbook have no cell, so their gains end here.
  if (!cell || !*cell) return;
  (*cell)->OpenMe();
  book->ActiveSaveLocalData(cell->get(), status, line, star);
}

// Marks the stage whose threshold equals star as reached. The first gain of a line creates all
// four stages: a hero at 3 stars is stored as 0, 1, 0, 0, and with a cell given
// ResetLeftQulaityBtn then raises this to 1, 1, 0, 0. An enemy has no thresholds and returns at
// once.
void UI_HandBook::ActiveSaveLocalData(UI_HandBookHead* head, const std::string& status, int line, int star) {
  const int* thresholds = Thresholds(status);
  SaveManager* s = SaveManager::me;
  if (!thresholds || !s) return;
  auto& byLine = s->dicHandBook_Type_Line_QIDOrStatus[status];
  if (auto* stages = byLine.Find(line)) {
    const int* stage = std::find(thresholds, thresholds + kStages, star);
    if (stage == thresholds + kStages) return;
    // The distance from the start of the array is the stage, so a hero's 9 stars give 3.
    int& st = (*stages)[static_cast<int>(stage - thresholds)];
    // A repeated gain stops here, so an awakened stage is not set back to reached.
    if (st != 0) return;
    st = kReached;
  } else {
    engine::OrderedMap<int, int> fresh;
    for (int k = 0; k < kStages; ++k) fresh[k] = thresholds[k] == star ? kReached : 0;
    byLine[line] = std::move(fresh);
  }
  if (!head) return;
  CanAwakeShowRedPoint(head, status, line);
  ResetLeftQulaityBtn(head);
  head->ResetShow();
}

// Null means that nothing was recorded for the line; AwakeCreatHeads locks such a hero or talent
// cell.
const engine::OrderedMap<int, int>* UI_HandBook::Get_QID_Status(const std::string& type, int line) const {
  SaveManager* s = SaveManager::me;
  const auto* byLine = s ? s->dicHandBook_Type_Line_QIDOrStatus.Find(type) : nullptr;
  return byLine ? byLine->Find(line) : nullptr;
}

// Counts awakened stages from stage 0 up and stops at the first that is not, a quarter for each.
// States 2, 2, 1, 0 give 0.5, while 1, 2, 0, 0 give 0 because stage 0 is still to be awakened.
float UI_HandBook::AwakeProgress(const std::string& type, int line) const {
  const auto* stages = Get_QID_Status(type, line);
  if (!stages) return 0;
  int n = 0;
  for (; n < kStages; ++n) {
    const int* st = stages->Find(n);
    if (!st || *st != kAwakened) break;
  }
  return 0.25f * static_cast<float>(n);
}

// ---------------------------------------------------------------- the bonus

void UI_HandBook::ResetAttDataAndSlider_1() {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  // AddAtt adds to what the map holds, so without this fresh map a second call would count the
  // whole bonus twice.
  s->dic_handBookAtt_Float = SaveManager::AttDic();
  for (const std::string& type : needAttTypes) {
    auto& byLine = s->dicHandBook_Type_Line_QIDOrStatus[type];
    // Counts awakened stages wherever they stand, unlike AwakeProgress, which stops at a gap.
    int count = 0;
    for (const auto& [line, stages] : byLine)
      for (const auto& [stage, st] : stages) count += st == kAwakened;
    type_awakeCount[type] = count;
    AttDataSet(type, count);
  }
}

// The bonus grows evenly with the count: 25 awakened talent stages give 25 times 0.001, or 0.025,
// under the first attribute name, and 25 hero stages give 0.25 under the second.
void UI_HandBook::AttDataSet(const std::string& type, int count) {
  AddAtt(AttName(type), AttFloat(type) * static_cast<float>(count));
  FixAddZeroAtt();
}

float UI_HandBook::AttFloat(const std::string& type) const {
  if (type == "role") return 0.01f;
  if (type == "talent") return 0.001f;
  return 0;
}

std::string UI_HandBook::AttName(const std::string& type) const {
  return type == "role" ? attNames[1] : type == "talent" ? attNames[0] : std::string();
}

void UI_HandBook::AddAtt(const std::string& attName, float att) {
  // A type without a bonus has an empty attribute name and is dropped here, so the map gets no
  // nameless entry.
  if (!SaveManager::me || attName.empty()) return;
  SaveManager::me->dic_handBookAtt_Float[attName] += att;
}

void UI_HandBook::FixAddZeroAtt() {
  if (!SaveManager::me) return;
  // The bare lookup adds a missing name and leaves an existing value alone, so both bonuses can be
  // found even when nothing is awakened.
  for (const std::string& name : attNames) (void)SaveManager::me->dic_handBookAtt_Float[name];
}

int UI_HandBook::GetAwkCount(const std::string& type) const {
  const int* n = type_awakeCount.Find(type);
  return n ? *n : 0;
}

// The lookup is done for its side effect: it creates the selected type's count when there is none
// yet.
void UI_HandBook::ResetShowAwakeCount_2() { (void)type_awakeCount[selectType]; }

int UI_HandBook::GetMAXCount(const std::string& type) const {
  const int* n = type_maxCount.Find(type);
  return n ? *n : 0;
}

// ---------------------------------------------------------------- the cells

void UI_HandBook::Start() {
  AwakeCreatHeads();
  BtnPageSet("role");
}

// Builds a cell under its type's grid, fills it from the table row and draws its stage box. The
// caller must make sure that SaveManager and the type's table exist and that line is a valid row,
// as the loops in AwakeCreatHeads do.
UI_HandBookHead* UI_HandBook::CreatOneItem(const std::string& status, int line) {
  SaveManager* s = SaveManager::me;
  const bool stageBox = status == "role" || status == "talent";
  engine::GameObject* grid = status == "role" ? grid_role.get() : status == "talent" ? grid_talent.get() : grid_monster.get();
  UI_HandBookHead* head = BuildCell(stageBox, grid ? grid->transform() : transform());
  head->_line = line;
  head->status = status;
  if (status == "role") {
    const TankDataClass row = (*s->dataTankM)[line];
    head->headRoleIcon->sprite = UIManager::GetRoleSmallSprite(row.headCath);
    // Heroes sort by their row's quality, as talents do.
    head->_quality = static_cast<int>(row.quality);
  } else if (status == "talent") {
    const TalentDataClass row = (*s->dataTalent)[line];
    head->headRoleIcon->sprite = engine::Sprite{row.icon.name};
    head->_quality = static_cast<int>(row.quality);
    head->im_talentQuality->gameObject()->SetActive(true);
    head->im_talentQuality->sprite = UIManager::GetTalentQualityBG(head->_quality);
  } else {
    head->headOtherIcon->sprite = UIManager::GetMonsterSprite((*s->dataEnemyM)[line].icon);
    // Enemy cells leave here because they have no stage box and no quality to sort by.
    head->ResetShow();
    return head;
  }
  head->ResetShow();
  // Gives the button its type and row; ResetLeftQulaityBtn then supplies the stage it would
  // awaken.
  if (auto* btn = head->awakeBox ? Child(head->awakeBox.get(), "btn_levelUp") : nullptr)
    btn->GetComponent<UI_HandBookAwakeBtn>()->SetData(status, line);
  ResetLeftQulaityBtn(head);
  return head;
}

void UI_HandBook::AwakeCreatHeads() {
  SaveManager* s = SaveManager::me;
  if (built_ || !s) return;
  // Set before the cells are made, so later calls return at once. Without a SaveManager it stays
  // false and a later call can still build them.
  built_ = true;
  // Opens or locks a cell and files it by row, where ActiveOne looks it up. Cells stay inactive
  // until ShowCells turns them on.
  const auto add = [&](UI_HandBookHead* head, bool open, auto& cells) {
    if (open) head->OpenMe();
    else head->LockMe();
    headList.emplace_back(head);
    head->gameObject()->SetActive(false);
    cells[head->_line] = head;
  };
  for (int line = 0; s->dataTankM && line < s->dataTankM->Count(); ++line) {
    if ((*s->dataTankM)[line].iAmSummon) continue;
    UI_HandBookHead* head = CreatOneItem("role", line);
    // Also lights the page and entry badges when the saved states already hold a stage to awaken.
    CanAwakeShowRedPoint(head, "role", line);
    add(head, Get_QID_Status("role", line) != nullptr, role_line_child);
  }
  SortGrid("role");
  for (int line = 0; s->dataTalent && line < s->dataTalent->Count(); ++line) {
    UI_HandBookHead* head = CreatOneItem("talent", line);
    CanAwakeShowRedPoint(head, "talent", line);
    add(head, Get_QID_Status("talent", line) != nullptr, talent_line_child);
  }
  SortGrid("talent");
  type_maxCount["role"] = 3 * static_cast<int>(role_line_child.size());
  type_maxCount["talent"] = 3 * static_cast<int>(talent_line_child.size());
  // Stays empty when nothing was stored, so enemies then start locked unless the level key below
  // opens them all.
  std::vector<int> seen;
  if (platform::SaveStore::KeyExists(kActiveMonsterKey))
    seen = platform::SaveStore::Load<std::vector<int>>(kActiveMonsterKey);
  const bool allOpen = s->dic_levelOpen.contains(kAllEnemiesLevel);
  // Enemy rows count from 1 here, so row 0 gets no cell.
  for (int line = 1; s->dataEnemyM && line < s->dataEnemyM->Count(); ++line) {
    if (!(*s->dataEnemyM)[line].isInHandBook) continue;
    UI_HandBookHead* head = CreatOneItem("monster", line);
    add(head, allOpen || std::find(seen.begin(), seen.end(), line) != seen.end(), monster_line_child);
  }
}

void UI_HandBook::SortGrid(const std::string& type) {
  engine::GameObject* grid = type == "talent" ? grid_talent.get() : grid_role.get();
  if (!grid) return;
  // Collected before sorting, because moving a cell changes the child list being walked.
  std::vector<UI_HandBookHead*> cells;
  for (engine::Transform* c : grid->transform()->children())
    if (auto* head = c->gameObject()->GetComponent<UI_HandBookHead>()) cells.push_back(head);
  // Highest quality first; equal qualities keep their row order.
  std::stable_sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->_quality > b->_quality; });
  // Sending each cell to the end in turn leaves the grid in sorted order: after A, B and C have
  // moved, A stands first and C last.
  for (UI_HandBookHead* head : cells) head->transform()->SetAsLastSibling();
}

void UI_HandBook::ResetHandBookHeads() {
  headResets += 1;
  for (auto& head : headList)
    if (head) head->ResetShow();
}

// ---------------------------------------------------------------- the screen

void UI_HandBook::ShowCells(bool shown) {
  for (auto& head : headList)
    if (head) head->gameObject()->SetActive(shown);
}

void UI_HandBook::BtnOpenSet() {
  AwakeCreatHeads();
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  else gameObject()->SetActive(true);
  b_iAmOpen = true;
  // Cells are inactive after building and after each close, so they must be shown on opening.
  ShowCells(true);
  // Invoking the button runs the same listeners as a press on the first page; without a button the
  // hero page is set directly.
  if (btn_firstPage) btn_firstPage->onClick.Invoke();
  else BtnPageSet("role");
}

void UI_HandBook::BtnCloseSet() {
  if (PlayFabManager::me) PlayFabManager::me->GetServer_HandBookAwakeStatus();
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
  b_iAmOpen = false;
  ShowCells(false);
}

void UI_HandBook::BtnPageSet(const std::string& type) {
  selectType = type;
  // Only heroes and talents give a bonus, so the attribute line is hidden for any other page.
  const bool bonusPage = type == "role" || type == "talent";
  if (bonusPage) {
    (void)type_awakeCount[type];
    SetTypeAttShow();
  }
  if (obj_attShow) obj_attShow->SetActive(bonusPage);
}

std::string UI_HandBook::AttCNName(const std::string& attName) const {
  return LG::St(attName == "damage" ? "L_att_dmgall" : "L_att_skilldmg");
}

void UI_HandBook::SetTypeAttShow() {
  if (selectType != "role" && selectType != "talent") return;
  // The factor 100 turns the fraction into percent: seven awakened talent stages give 0.007, shown
  // as 0.7%.
  const float percent =
      UIManager::FloatFixLast(AttFloat(selectType) * static_cast<float>(GetAwkCount(selectType)) * 100.0f, 1);
  const std::string text = AttCNName(AttName(selectType)) + "+" + engine::text::FloatToText(percent) + "%";
  if (tx_atts) tx_atts->SetText(text);
}

void UI_HandBook::AttDataSliderAction() {
  if (!tx_atts) return;
  if (auto* animator = tx_atts->gameObject()->GetComponent<engine::Animator>()) animator->SetTrigger("Awake");
}

// ---------------------------------------------------------------- the stage box

void UI_HandBook::ResetLeftQulaityBtn(UI_HandBookHead* head) {
  SaveManager* s = SaveManager::me;
  if (!head || !s) return;
  auto* byLine = s->dicHandBook_Type_Line_QIDOrStatus.Find(head->status);
  auto* stages = byLine ? byLine->Find(head->_line) : nullptr;
  // A line without recorded stages leaves the box as it was built.
  if (!stages) return;
  engine::GameObject* box = head->awakeBox.get();
  // Each reached stage is awakenable on its own, the highest first.
  for (int k = kStages - 1; k >= 0; --k) {
    const int* st = stages->Find(k);
    if (!st || *st != kReached) continue;
    QuaButtonShow(box, "canAwake");
    GetQuaNeed(box, head->status, k);
    // The button must know the offered stage, which changes as others are awakened.
    if (auto* btn = Child(box, "btn_levelUp")) btn->GetComponent<UI_HandBookAwakeBtn>()->_qID = k;
    // A reached stage implies the lower ones, so 0, 0, 1, 0 is saved as 1, 1, 1, 0. Awakened ones
    // keep their 2: once stage 2 is awakened, 1, 1, 2, 0 makes the next call offer stage 1.
    for (int below = 0; below < k; ++below) {
      int& lower = (*stages)[below];
      if (lower <= 0) lower = kReached;
    }
    return;
  }
  // None to awaken: the lowest stage not yet reached is the next goal.
  for (int k = 0; k < kStages; ++k) {
    const int* st = stages->Find(k);
    if (st && *st == kAwakened) continue;
    QuaButtonShow(box, "lockMe");
    // States 2, 2, 0, 0 show the need of stage 2, which for a hero is three stars of tier 1.
    GetQuaNeed(box, head->status, k);
    return;
  }
  QuaButtonShow(box, "over");
}

// Hides the finished mark and the awaken button first, then shows the parts of the wanted state.
// canAwake keeps lockMe active as well, because the need text and the stars are its children. The
// status "canAwake" is shorter than the object's name, "canAwake(True)".
void UI_HandBook::QuaButtonShow(engine::GameObject* box, const std::string& status) {
  engine::GameObject* over = Child(box, "over");
  engine::GameObject* can = Child(box, "canAwake(True)");
  engine::GameObject* lock = Child(box, "lockMe");
  if (over) over->SetActive(false);
  if (can) can->transform()->localScale = engine::Vector3(0, 0, 0);
  if (status == "over") {
    if (over) over->SetActive(true);
    if (lock) lock->SetActive(false);
  } else if (status == "lockMe") {
    if (lock) lock->SetActive(true);
  } else if (status == "canAwake") {
    if (lock) lock->SetActive(true);
    if (can) can->transform()->localScale = engine::Vector3(1, 1, 1);
  }
}

void UI_HandBook::GetQuaNeed(engine::GameObject* box, const std::string& type, int qID) {
  engine::GameObject* lock = Child(box, "lockMe");
  engine::GameObject* stars = Child(box, "stars");
  engine::GameObject* need = Child(box, "tx_need");
  auto* text = need ? need->GetComponent<engine::Text>() : nullptr;
  struct Need {
    int count, tier;
  };
  // Indexed by stage, with the count and tier handed to ShowTargetStar. The hero entries match
  // kHeroThreshold, as three times the tier plus the count gives 1, 3, 6 and 9. Talent stage 0 has
  // a count of 0 and shows no stars.
  static constexpr Need kRole[kStages] = {{1, 0}, {3, 0}, {3, 1}, {3, 2}};
  static constexpr Need kTalent[kStages] = {{0, 0}, {1, 2}, {2, 2}, {3, 2}};
  const bool known = (type == "role" || type == "talent") && qID >= 0 && qID < kStages;
  // An unknown type or a stage outside 0 to 3 clears the text and hides the stars, so no need of
  // an earlier call stays visible.
  if (!lock || !known) {
    if (text) text->SetText("");
    if (stars) stars->SetActive(false);
    return;
  }
  if (text) text->SetText(LG::St("L_xuyao"));
  const Need n = type == "role" ? kRole[qID] : kTalent[qID];
  const bool shown = n.count > 0;
  if (stars) stars->SetActive(shown);
  if (shown && stars && UIManager::uiManager) UIManager::uiManager->ShowTargetStar(n.count, n.tier, stars->transform());
}

// ---------------------------------------------------------------- badges

void UI_HandBook::ShowOutRedPoint(UI_HandBookHead* head, const std::string& type) {
  // Only turns badges on; CheckShowPageRedPoint can turn the page and entry badges off again.
  if (redPoint_Out) redPoint_Out->SetActive(true);
  if (type == "role" && redPoint_pageRole) redPoint_pageRole->SetActive(true);
  if (type == "talent" && redPoint_pageTalent) redPoint_pageTalent->SetActive(true);
  if (head) head->RedPointShow();
}

// True when at least one stage is reached but not awakened. Then the badges light up, and a null
// head merely skips the cell's own. Nothing is turned off when no stage qualifies.
bool UI_HandBook::CanAwakeShowRedPoint(UI_HandBookHead* head, const std::string& type, int line) {
  const auto* stages = Get_QID_Status(type, line);
  bool can = false;
  for (int k = 0; stages && k < kStages; ++k)
    if (const int* st = stages->Find(k); st && *st == kReached) can = true;
  if (can) ShowOutRedPoint(head, type);
  return can;
}

void UI_HandBook::CheckShowPageRedPoint(const std::string& type) {
  // The entry badge stays while any cell of either page can still awaken.
  bool any = false;
  for (const char* page : {"role", "talent"}) {
    engine::GameObject* grid = std::string(page) == "role" ? grid_role.get() : grid_talent.get();
    bool found = false;
    // Stops at the first cell with a reached stage, since one is enough for the page's badge.
    for (int i = 0; grid && !found && i < grid->transform()->childCount(); ++i)
      if (auto* head = grid->transform()->GetChild(i)->gameObject()->GetComponent<UI_HandBookHead>()) {
        const auto* stages = Get_QID_Status(page, head->_line);
        for (int k = 0; stages && k < kStages; ++k)
          if (const int* st = stages->Find(k); st && *st == kReached) found = true;
      }
    engine::GameObject* badge = std::string(page) == "role" ? redPoint_pageRole.get() : redPoint_pageTalent.get();
    // Both pages are scanned for the entry badge, but only one page badge is set: the hero page's
    // for type role, the talent page's for anything else.
    if (badge && (page == type || (type != "role" && std::string(page) == "talent"))) badge->SetActive(found);
    any = any || found;
  }
  if (redPoint_Out) redPoint_Out->SetActive(any);
}
