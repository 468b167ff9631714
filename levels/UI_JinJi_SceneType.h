#pragma once
#include <vector>

#include "engine/core/Component.h"

// A scene-type marker of the JinJi map: the area it stands on (its colliders on
// layer 13) fights in one of these battle scenes.
class UI_JinJi_SceneType : public engine::Component {
 public:
  int _myType = 0;
  std::vector<int> _dataLines;
};
