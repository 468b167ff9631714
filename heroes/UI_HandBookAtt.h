#pragma once
#include <memory>

#include "data/StringStringDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The handbook's attribute summary: a row per line of the text table, laid out
// one after the other once the panel has shown for a moment.
class UI_HandBookAtt : public engine::Component {
 public:
  static constexpr float kFirstDelay = 1.7f;
  static constexpr float kRowWait = 0.1f;
  static constexpr float kBaseHeight = 150;
  static constexpr float kRowGap = 82;
  // The rows' parent; each row is a text with a child text.
  engine::Ref<engine::GameObject> grid;
  std::shared_ptr<StringStringDataClassObject> dataHandbookAtt;

  void AwkSet();

 protected:
  void Start() override;

 private:
  engine::Routine AwkSetIE();
  engine::Routine LaterAwkSet();
};
