/*
 * Builds item cells in code and handles their press and count. BuildCell is registered under
 * kCellBuilder during static initialisation and fills the references that the methods of UI_Item
 * use; Start later ties the button to DownPointer.
 */
#include "heroes/UI_Item.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector2 size, bool active = true) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent, active);
  // The unchecked cast holds because Create was asked for a RectTransform.
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(size);
  return go;
}

engine::GameObject* BuildCell(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Child(tmpl.name, parent, {140, 140});
  auto* cell = go->AddComponent<UI_Item>();
  cell->im_qualityBG = go->AddComponent<engine::Image>();
  // Must sit on the same object as the UI_Item, where Start looks for it.
  go->AddComponent<engine::Button>();
  engine::Transform* t = go->transform();
  cell->im_icon = Child("im_icon", t, {120, 120})->AddComponent<engine::Image>();
  // Takes the icon out of pointer hits, leaving the press to the frame behind it.
  cell->im_icon->raycastTarget = false;
  cell->tx_count = Child("tx_count", t, {140, 30})->AddComponent<engine::Text>();
  cell->tx_title = Child("tx_title", t, {160, 30})->AddComponent<engine::Text>();
  cell->redPoint = Child("redPoint", t, {30, 30}, false);
  return go;
}

const bool kRegistered = engine::Templates::Register(UI_Item::kCellBuilder, BuildCell);

}  // namespace

void UI_Item::Start() {
  // A second run would add another listener to the same button.
  if (bound_) return;
  bound_ = true;
  if (auto* button = GetComponent<engine::Button>()) {
    engine::Ref<UI_Item> self(this);
    button->onClick.AddPersistentListener([self] {
      if (self) self->DownPointer();
    });
  }
}

void UI_Item::ShowRedPoint() {
  if (redPoint) redPoint->SetActive(true);
}

void UI_Item::DownPointer() {
  if (redPoint && redPoint->activeSelf()) redPoint->SetActive(false);
}

void UI_Item::SetCount(int count) {
  // Kept even when the cell has no count text.
  shownCount = count;
  if (tx_count) tx_count->SetText(std::to_string(count));
}
