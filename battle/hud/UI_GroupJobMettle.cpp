/*
 * Keeps one icon per synergy in two maps, one for "job" and one for "mettle", and moves the icons
 * between the bar and a hidden holder. SetIcon creates or refreshes an icon, ResetIcon updates or
 * removes it, and both leave the parking to FreezeToUnShow. The iAmAwake flag on each icon's
 * UI_ActivationAwakeCheck is the shared state: it decides what SetCloseShow puts away and whether
 * the red point stays lit.
 */
#include "battle/hud/UI_GroupJobMettle.h"

#include "battle/flow/IdleModeManager.h"
#include "battle/hud/UI_GroupJobMettleOpen.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "ui/UI_ActivationAwakeCheck.h"
#include "ui/UI_Description.h"
#include "ui/UIManager.h"

namespace {
const engine::Color kAwakeSecondCount = engine::Color32(160, 220, 240, 255);
const engine::Color kParkedSecondCount = engine::Color32(92, 130, 140, 255);

engine::TextBase* TextOf(engine::GameObject* icon, const std::string& name) {
  engine::Transform* t = UIManager::GetChild(icon->transform(), name);
  return t ? t->gameObject()->GetComponent<engine::TextBase>() : nullptr;
}

void Tint(engine::Graphic* g, const engine::Color& c) {
  if (g) g->color = c;
}
}  // namespace

void UI_GroupJobMettle::Awake() { me = this; }

// Clears the shared pointer only if it is still this bar, so a newer bar that has already woken
// keeps its place.
void UI_GroupJobMettle::OnDestroy() {
  if (me == this) me = nullptr;
}

engine::OrderedMap<int, engine::Ref<engine::GameObject>>* UI_GroupJobMettle::MapOf(const std::string& kind) {
  if (kind == "job") return &dicJobIcon;
  if (kind == "mettle") return &dicMettleIcon;
  return nullptr;
}

// The holder is the first child of UnshowPannel. When it is null, icons simply stay under their
// present parent.
engine::Transform* UI_GroupJobMettle::Holder() const {
  if (!UnshowPannel || UnshowPannel->transform()->childCount() == 0) return nullptr;
  return UnshowPannel->transform()->GetChild(0);
}

// The toggle must be a direct child of the bar; without one the bar counts as closed.
bool UI_GroupJobMettle::BarOpen() const {
  for (engine::Transform* child : transform()->children())
    if (auto* toggle = child->gameObject()->GetComponent<UI_GroupJobMettleOpen>()) return toggle->Opening;
  return false;
}

void UI_GroupJobMettle::SetIcon(int _index, int _typeID, int _selectedId, int _matchCount, const std::string& kind,
                                const engine::Sprite& sprite, bool MoveIcon, int _iconLight) {
  type = kind;
  // If this call then freezes the icon and no other on the bar is awake, FreezeToUnShow turns the
  // red point off again.
  if (IdleModeManager::b_inBattle && !BarOpen() && redPoint) redPoint->SetActive(true);
  auto* map = MapOf(kind);
  if (!map) return;
  engine::GameObject* icon = nullptr;
  // An entry whose reference is empty counts as missing, so a new icon is built and replaces it
  // under the same id.
  if (auto* found = map->Find(_typeID); found && *found) icon = found->get();
  if (!icon) {
    icon = engine::Templates::Instantiate(iconTemplate, transform());
    if (!icon) return;
    // Row, kind and picture are set only on creation; later calls for the same id ignore _index
    // and sprite and change just counts, light and state.
    if (auto* d = icon->GetComponent<UI_Description>()) {
      d->_line = _index;
      d->type = kind;
    }
    if (icon->transform()->childCount() > 0)
      if (auto* image = icon->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()) image->sprite = sprite;
    (*map)[_typeID] = engine::Ref<engine::GameObject>(icon);
  }
  IconUpdate(icon, _selectedId, _matchCount, MoveIcon, _iconLight);
}

void UI_GroupJobMettle::IconUpdate(engine::GameObject* icon, int _selectedId, int _matchCount, bool awake,
                                   int _iconLight) {
  if (awake)
    AwakeToShow(icon);
  else
    FreezeToUnShow(icon);
  SetIconLight(icon, _iconLight);
  icon->transform()->localScale = engine::Vector3::one();
  SetCounts(icon, _matchCount, _selectedId);
}

void UI_GroupJobMettle::SetCounts(engine::GameObject* icon, int _matchCount, int _toReach) {
  if (auto* t = TextOf(icon, "TextCount1")) t->SetText(std::to_string(_matchCount));
  if (auto* t = TextOf(icon, "TextCount2")) t->SetText("/" + std::to_string(_toReach));
}

// A false off leaves the icon awake or frozen as it was; it does not wake it.
void UI_GroupJobMettle::ResetIcon(int _typeID, int _maxCount, int _matchCount, const std::string& kind, int _iconLight,
                                  bool off) {
  auto* map = MapOf(kind);
  if (!map) return;
  auto* found = map->Find(_typeID);
  if (!found || !*found) return;
  // The plain pointer is taken before Remove, because found points into the map entry that Remove
  // drops.
  engine::GameObject* icon = found->get();
  if (_matchCount <= 0) {
    map->Remove(_typeID);
    engine::Object::Destroy(icon);
    return;
  }
  SetCounts(icon, _matchCount, _maxCount);
  SetIconLight(icon, _iconLight);
  if (off) FreezeToUnShow(icon);
}

// Searches the job map only, so a mettle id finds nothing, or the job icon that happens to have
// the same number.
void UI_GroupJobMettle::IconMoveToUnshow(int _typeID) {
  if (auto* found = dicJobIcon.Find(_typeID); found && *found) FreezeToUnShow(found->get());
}

// 0 hides the ball, 1 lights the first lamp, 2 lights both. Above 2 the ball is shown but its
// lamps keep their last pictures.
void UI_GroupJobMettle::SetIconLight(engine::GameObject* icon, int _iconLight) {
  engine::Transform* ball = UIManager::GetChild(icon->transform(), "AwakeBall");
  if (!ball) {
    engine::Debug::LogError("找不到子物体AwakeBall");
    return;
  }
  if (_iconLight < 1) {
    ball->gameObject()->SetActive(false);
    return;
  }
  ball->gameObject()->SetActive(true);
  if (_iconLight > 2 || ball->childCount() < 2) return;
  if (auto* first = ball->GetChild(0)->gameObject()->GetComponent<engine::Image>()) first->sprite = light_on;
  if (auto* second = ball->GetChild(1)->gameObject()->GetComponent<engine::Image>())
    second->sprite = _iconLight == 2 ? light_on : light_off;
}

// Undoes FreezeToUnShow: the icon returns to the bar, gets its colours back and has its animator
// enabled before the triggers are set.
void UI_GroupJobMettle::AwakeToShow(engine::GameObject* icon) {
  icon->transform()->SetParent(transform(), false);
  auto* check = icon->GetComponent<UI_ActivationAwakeCheck>();
  if (check) {
    Tint(check->icon.get(), engine::Color::white());
    Tint(check->tx_count1.get(), engine::Color::white());
    Tint(check->tx_count2.get(), kAwakeSecondCount);
    check->iAmAwake = true;
  }
  if (auto* animator = icon->GetComponent<engine::Animator>()) {
    animator->SetEnabled(true);
    animator->ResetTrigger("Awake");
    animator->SetTrigger("Wait");
    animator->SetTrigger("Awake");
  }
}

void UI_GroupJobMettle::FreezeToUnShow(engine::GameObject* icon) {
  // While the bar is open a frozen icon stays on it in grey; SetCloseShow parks it later.
  if (!BarOpen())
    if (engine::Transform* holder = Holder()) icon->transform()->SetParent(holder, false);
  if (auto* check = icon->GetComponent<UI_ActivationAwakeCheck>()) {
    Tint(check->icon.get(), engine::Color::gray());
    Tint(check->tx_count1.get(), engine::Color::gray());
    Tint(check->tx_count2.get(), kParkedSecondCount);
    check->iAmAwake = false;
  }
  if (auto* animator = icon->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  // iAmAwake must be cleared before this scan, or an icon left on an open bar would itself keep
  // the red point lit.
  bool anyAwake = false;
  for (engine::Transform* child : transform()->children())
    if (auto* c = child->gameObject()->GetComponent<UI_ActivationAwakeCheck>(); c && c->iAmAwake) anyAwake = true;
  if (!anyAwake && redPoint) redPoint->SetActive(false);
}

// Moves the parked icons without waking them: they stay grey with iAmAwake false, which is how
// SetCloseShow finds them again.
void UI_GroupJobMettle::SetOpenShow() {
  engine::Transform* holder = Holder();
  if (!holder) return;
  // Works on a copy of the child list, since each SetParent takes a child out of the holder.
  const std::vector<engine::Transform*> parked = holder->children();
  for (engine::Transform* t : parked) t->SetParent(transform(), false);
}

void UI_GroupJobMettle::SetCloseShow() {
  engine::Transform* holder = Holder();
  if (!holder) return;
  const std::vector<engine::Transform*> onBar = transform()->children();
  // Children without the check component are left on the bar, as are awake icons.
  for (engine::Transform* t : onBar)
    if (auto* c = t->gameObject()->GetComponent<UI_ActivationAwakeCheck>(); c && !c->iAmAwake)
      t->SetParent(holder, false);
}
