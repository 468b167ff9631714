#pragma once
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The books recommended for the hero selected in the hero screen, at most four rows.
class UI_RecomendTalent : public engine::Component {
 public:
  UI_RecomendTalent() { receivesFrameCallbacks_ = false; }
  static constexpr int kMaxRows = 4;
  engine::Ref<engine::GameObject> grid;
  engine::Asset<engine::Template> UI_recomendChildCach;
  std::vector<int> recommendLines;

  void BtnCallMe();

 private:
  void Clear();
  void Creat();
};
