/*
 * Reacts to the pointer on a button with sound, highlight and a selection light. Enter and exit
 * act just when mouseInOut is set and must mirror each other for every light type, while release
 * always runs. Highlight objects can be shared between buttons: they are moved to the current one,
 * not created.
 */
#include "ui/UI_ButtonFeedBack.h"

#include "engine/audio/AudioSource.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

void UI_ButtonFeedBack::Start() {
  myImage = GetComponent<engine::Image>();
  // Remembers the colour at start, which exit restores; a colour set later by other code is lost
  // on the next exit.
  if (myImage) saveColor = myImage->color;
}

void UI_ButtonFeedBack::RestartSound(const engine::Ref<engine::GameObject>& sound) {
  // The global mute is checked first, so no source is restarted while sound is off.
  if (SaveManager::audioStop || !sound) return;
  auto* source = sound->GetComponent<engine::AudioSource>();
  if (!source) return;
  source->Stop();
  source->Play();
}

void UI_ButtonFeedBack::OnPointerEnter(engine::PointerEventData&) {
  if (!mouseInOut) return;
  RestartSound(InAudio);
  switch (buttonLightType) {
    case ButtonLightType::image:
      // Copies local coordinates, so the image lines up just when it and the button have
      // equivalent parents.
      if (selectImage) selectImage->transform()->localPosition = transform()->localPosition;
      break;
    case ButtonLightType::color:
      if (myImage) myImage->color = selectColor;
      break;
    case ButtonLightType::toChid:
      if (selectObj) {
        engine::Transform* t = selectObj->transform();
        // The highlight becomes a child, and as first sibling it is drawn behind the button's
        // other children.
        t->SetParent(transform(), false);
        t->SetAsFirstSibling();
        t->localScale = engine::Vector3::one();
        t->localPosition = engine::Vector3(toVector2.x, toVector2.y, 0);
      }
      break;
    case ButtonLightType::none: break;
  }
}

void UI_ButtonFeedBack::OnPointerExit(engine::PointerEventData&) {
  if (!mouseInOut) return;
  switch (buttonLightType) {
    case ButtonLightType::image:
      if (selectImage) selectImage->transform()->localPosition = removeV3;
      break;
    case ButtonLightType::color:
      if (myImage) myImage->color = saveColor;
      break;
    case ButtonLightType::toChid:
      // Moved away but still parented here until another button takes it.
      if (selectObj) selectObj->transform()->localPosition = removeV3;
      break;
    case ButtonLightType::none: break;
  }
}

void UI_ButtonFeedBack::OnPointerUp(engine::PointerEventData&) {
  RestartSound(UpAudio);
  if (tweenAniON) UIManager::TweenAnimActive(transform());
  if (selectLightAniON && obj_selectLight) {
    engine::Transform* t = obj_selectLight->transform();
    t->SetParent(transform(), false);
    t->localScale = engine::Vector3::one();
    t->localPosition = engine::Vector3(v2_selectLigth.x, v2_selectLigth.y, 0);
    // Without this flag the light keeps the place SetParent gave it among the children.
    if (b_firstSlider) t->SetAsFirstSibling();
  }
}
