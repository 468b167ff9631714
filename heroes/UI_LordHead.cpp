/*
 * Builds the avatar cells and switches each between its three looks. ResetMe gives a cell its id
 * and wires the use button, then ReCheckStatus picks the look from the owned list and the id in
 * use, both kept by SaveManager. A tap on the icon uncovers the use button; that button runs
 * ToTeam, which hands the id to the bag, and the bag calls ReCheckStatus on its shown cells so
 * that the former choice loses its mark.
 */
#include "heroes/UI_LordHead.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "heroes/UI_LordHeadBag.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

// Creates a named child and puts T on it. A selectable first gets an Image on the same object, to
// give it something to be tapped on.
template <class T>
T* Part(const std::string& name, engine::Transform* parent, bool active = true) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent, active);
  if constexpr (std::is_base_of_v<engine::Selectable, T>) go->AddComponent<engine::Image>();
  return go->AddComponent<T>();
}

// The cell: a tappable icon, the mask and selected marks, a red point and the use button.
engine::GameObject* BuildCell(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(tmpl.name, parent);
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({120, 120});
  auto* cell = go->AddComponent<UI_LordHead>();
  cell->im_icon = Part<engine::Image>("im_icon", go->transform());
  auto* tap = cell->im_icon->gameObject()->AddComponent<engine::Button>();
  engine::Ref<UI_LordHead> self(cell);
  // A tap opens an owned avatar's use button; one not owned stays masked.
  tap->onClick.AddListener([self] {
    if (!self) return;
    // The red point goes at the first tap, even on a locked cell.
    self->RedPointSet(false);
    if (!self->lvLock) self->OpenMe();
  });
  cell->im_mask = Part<engine::Image>("im_mask", go->transform(), false);
  // The mask is laid over the icon and must let taps through, or a masked cell could not be
  // opened.
  cell->im_mask->raycastTarget = false;
  cell->im_selected = Part<engine::Image>("im_selected", go->transform(), false);
  cell->im_selected->raycastTarget = false;
  cell->redPoint = engine::GameObject::Create<engine::RectTransform>("redPoint", go->transform(), false);
  cell->btn_change = Part<engine::Button>("btn_change", go->transform());
  return go;
}

const bool kRegistered = engine::Templates::Register(UI_LordHead::kCellBuilder, BuildCell);

}  // namespace

void UI_LordHead::ResetMe(int id) {
  _myID = id;
  if (btn_change) {
    btn_change->gameObject()->SetActive(true);
    // ResetMe can run again on the same cell; without this, one tap would call ToTeam once for
    // each earlier reset.
    btn_change->onClick.RemoveAllListeners();
    engine::Ref<UI_LordHead> self(this);
    btn_change->onClick.AddListener([self] {
      if (self) self->ToTeam();
    });
  }
  if (im_icon) im_icon->sprite = UIManager::GetLordHeadSprite(id);
  ReCheckStatus();
}

void UI_LordHead::ReCheckStatus() {
  const SaveManager* s = SaveManager::me;
  if (!s) return;
  const auto& owned = s->list_haveLordHeadIDs;
  // Avatar 0 needs no entry in the owned list, so it stays usable even when that list is empty.
  if (_myID != 0 && std::find(owned.begin(), owned.end(), _myID) == owned.end()) LockMe();
  else if (_myID == s->_lordHeadID) SelectMe();
  else UnSelectMe();
}

void UI_LordHead::ToTeam() {
  UI_LordHeadBag* bag = UI_LordHeadBag::me;
  if (bag && UIManager::uiManager) UIManager::uiManager->SetClosePannel(bag->gameObject());
  if (bag) bag->SetUseHead(_myID);
  // Marks this cell even when there is no bag to recheck it.
  SelectMe();
}

void UI_LordHead::Look(bool mask, bool selectedMark, bool useButton) {
  if (im_mask) im_mask->gameObject()->SetActive(mask);
  if (im_selected) im_selected->gameObject()->SetActive(selectedMark);
  if (btn_change) btn_change->gameObject()->SetActive(useButton);
}

void UI_LordHead::SelectMe() { Look(true, true, false); }

void UI_LordHead::UnSelectMe() {
  lvLock = false;
  Look(false, false, true);
}

// lvLock is what stops the tap; the mask alone does not, as the avatar in use is masked too.
void UI_LordHead::LockMe() {
  Look(true, false, false);
  lvLock = true;
}

void UI_LordHead::RedPointSet(bool show) {
  if (redPoint) redPoint->SetActive(show);
}

// Does nothing on a cell already open. On the avatar in use it takes off the mask and the mark and
// brings back the use button.
void UI_LordHead::OpenMe() {
  if (masked()) Look(false, false, true);
}
