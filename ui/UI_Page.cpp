/*
 * Makes a tab's button call SetMe, which moves the shared highlight under the tab and plays the
 * tab's sound.
 */
#include "ui/UI_Page.h"

#include "engine/ui/Selectable.h"
#include "ui/AudioControl.h"

void UI_Page::Start() {
  auto* button = gameObject()->GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<UI_Page> self(this);
  button->onClick.AddPersistentListener([self] {
    if (self) self->SetMe();
  });
}

void UI_Page::SetMe() {
  if (selecLight) {
    engine::Transform* light = selecLight->transform();
    light->SetParent(transform(), false);
    // Set after the change of parent, because the offset is meant relative to this tab.
    light->localPosition = engine::Vector3(v2_fix.x, v2_fix.y, 0);
    light->localScale = engine::Vector3::one();
    if (b_firstSibling) light->SetAsFirstSibling();
    else light->SetAsLastSibling();
  }
  if (auidoObj && AudioControl::me) AudioControl::me->GoAuodio(auidoObj.get());
}
