/*
 * Groups references to the texts, images and content object of one button, with no behaviour
 * beyond turning off frame callbacks in its constructor.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// The parts of a hero-choice button.
class ButtonChoice : public engine::Component {
 public:
  ButtonChoice() { receivesFrameCallbacks_ = false; }
  engine::Ref<engine::TextBase> cost, haveCount;
  engine::Ref<engine::Image> mettleImage, jobImage, chPoint, detail;
  engine::Ref<engine::GameObject> content;
};
