#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// The login loading bar's caption, cycled by the bar's animation.
class LoginLoadBarAction : public engine::Component {
 public:
  LoginLoadBarAction();
  engine::Ref<engine::TextBase> tx_des;
  int _id = 0;
  std::vector<std::string> listS;

  // The next caption; the first again after the last.
  void ShowNext();
};
