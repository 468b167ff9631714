#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::testing {

// A fresh process with an 800x600 screen and one overlay canvas.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::ResetAll();
    Screen::SetResolution(800, 600);
    canvasGo_ = GameObject::Create<RectTransform>("Canvas");
    canvas_ = canvasGo_->AddComponent<Canvas>();
  }
  void TearDown() override { ProcessState::ResetAll(); }

  RectTransform* root() const { return static_cast<RectTransform*>(canvasGo_->transform()); }

  // A widget of the given size whose centre sits at a screen point (canvas scale 1).
  template <class T = Image>
  T* Widget(const std::string& name, Vector2 center, Vector2 size, Transform* parent = nullptr) {
    auto* go = GameObject::Create<RectTransform>(name, parent ? parent : root());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetPosition({center.x, center.y, 0});
    return go->AddComponent<T>();
  }

  static void Frames(int n) { Engine::Get().StepFrames(n); }

  GameObject* canvasGo_ = nullptr;
  Canvas* canvas_ = nullptr;
};

}  // namespace engine::testing
