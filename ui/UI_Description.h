#pragma once
#include <string>

#include "engine/core/Component.h"

// A tooltip source on an icon: what kind of thing it describes, its table line and text.
class UI_Description : public engine::Component {
 public:
  std::string type;
  int _line = 0;
  std::string des;
};
