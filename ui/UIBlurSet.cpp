/*
 * Turns one late update into one snapshot and then switches the component off, so it must be
 * enabled again for the next. Without a material or target image it stays enabled and tries again
 * on the next update.
 */
#include "ui/UIBlurSet.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

bool UIBlurSet::CanTakeSnapshot() { return Material() != nullptr && im_BG; }

void UIBlurSet::LateUpdate() {
  auto* cam = GetComponent<engine::Camera>();
  RenderImage(cam ? cam->pixelWidth() : engine::Screen::width(), cam ? cam->pixelHeight() : engine::Screen::height());
}

void UIBlurSet::RenderImage(int sourceWidth, int sourceHeight) {
  engine::Material* mat = Material();
  if (!mat || !im_BG) return;
  buffer0.reset();
  const int w = sourceWidth / downSample;
  const int h = sourceHeight / downSample;
  buffer0 = RenderTexture{"UIBlur_" + std::to_string(++taken_), w, h};
  lastPassSizes.clear();
  for (int i = 0; i < iterations; ++i) {
    // With the default settings the passes get 1.0, 1.6 and 2.2.
    mat->SetFloat(_BlurSize, blurSize * static_cast<float>(i) + 1.0f);
    lastPassSizes.push_back(mat->GetFloat(_BlurSize));
  }
  im_BG->texture = buffer0->name;
  SetEnabled(false);
}
