/*
 * Swaps the hp bar between red and normal pictures, keeping b_lowSprite in step with the choice.
 */
#include "battle/hud/UI_HpSlider.h"

#include "engine/ui/Graphic.h"

void UI_HpSlider::BloodChangeToRed() {
  b_lowSprite = true;
  if (blood) blood->sprite = redBlood;
  if (bloodBG) bloodBG->sprite = redBg;
}

void UI_HpSlider::BloodChangeToReset() {
  b_lowSprite = false;
  if (blood) blood->sprite = normalBlood;
  if (bloodBG) bloodBG->sprite = normalBG;
}
