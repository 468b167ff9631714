/*
 * Declares the button feedback component and the ways it can highlight. The public fields
 * configure it, and the pointer handlers read them at each event, so changes take effect at the
 * next one. The private colour and image are filled in Start.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

// The numbers are fixed explicitly, so stored values keep their meaning if the order changes.
enum class ButtonLightType { image = 0, color = 1, toChid = 2, none = 3 };

// Feedback of a button: a highlight while the pointer is over it (with mouseInOut), and on
// release a sound, its tween and a selection light moved onto it.
class UI_ButtonFeedBack : public engine::Component,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler,
                          public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::GameObject> UpAudio, InAudio;
  bool tweenAniON = true;
  bool mouseInOut = false;
  ButtonLightType buttonLightType = ButtonLightType::none;
  // Used by the image type, which moves it without changing its parent; selectObj below is
  // reparented by toChid.
  engine::Ref<engine::GameObject> selectImage;
  engine::Color selectColor = engine::Color::white();
  engine::Ref<engine::GameObject> selectObj;
  engine::Vector2 toVector2;
  bool selectLightAniON = false;
  bool b_firstSlider = false;
  engine::Ref<engine::GameObject> obj_selectLight;
  engine::Vector2 v2_selectLigth;

  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void Start() override;

 private:
  static void RestartSound(const engine::Ref<engine::GameObject>& sound);

  // Exit parks the highlight at this local position instead of deactivating it, so enter just has
  // to move it back.
  engine::Vector3 removeV3{4000, 0, 0};
  // Stays empty when the button has no image, and the colour highlight then does nothing.
  engine::Ref<engine::Image> myImage;
  engine::Color saveColor = engine::Color::white();
};
