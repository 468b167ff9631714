/*
 * Marks one tab as selected: it moves the light into the given button, sets the listed texts and
 * images to the base colour, then highlights the button's own texts. The reset has to come first,
 * because those texts may be in the same lists.
 */
#include "ui/UI_Toggles.h"

#include "content/BundleManager.h"

void UI_Toggles::BtnSwitchChange(engine::GameObject* btn) {
  if (!btn) return;
  if (grid) grid->localPosition = engine::Vector3(gridResetV2.x, gridResetV2.y, 0);
  if (btnSwitchLight) {
    engine::Transform* light = btnSwitchLight->transform();
    light->SetParent(btn->transform(), false);
    light->SetAsFirstSibling();
    light->localPosition = engine::Vector3(localV2.x, localV2.y, 0);
  }
  // Fonts change only when the option is on, both font names are set and the bundle loads;
  // otherwise the colours still change alone.
  bool fonts = false;
  if (b_changeTMFONT && !toggle_NoSelectTM.empty() && !toggle_selectTM.empty() && BundleManager::me)
    fonts = static_cast<bool>(BundleManager::me->LoadOneAB(kFontBundle));
  for (const auto& t : toggleTexts) {
    if (!t) continue;
    t->color = baseColor;
    if (fonts) t->fontAsset = toggle_NoSelectTM;
  }
  for (const auto& t : togglePlainTexts)
    if (t) t->color = baseColor;
  for (const auto& i : toggleImages)
    if (i) i->color = baseColor;
  if (auto* rich = btn->GetComponentInChildren<engine::RichText>(true)) {
    rich->color = toColor;
    if (fonts) rich->fontAsset = toggle_selectTM;
  }
  if (auto* plain = btn->GetComponentInChildren<engine::Text>(true)) plain->color = toColor;
  if (!toggleImages.empty() && btn->transform()->childCount() > 0)
    if (auto* image = btn->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()) image->color = toColor;
}
