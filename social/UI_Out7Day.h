#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// The seven day heads of a sign-in track.
class UI_Out7Day : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> dayHead;
  engine::Ref<engine::Text> tx_title;
  int _canGetchildID = -1;

  // A pop-up with seven day heads and their parts, under `parent`.
  static UI_Out7Day* Build(engine::Transform* parent);

  void CallMeSetTitle(int daliyType);
  void SetDayHead(int _day, int _packLine, const std::string& status, std::function<void()> action);
  void Status_NowCanGet(int _day, std::function<void()> action);
  void Status_GetOver(int _day);
  void Status_Normal(int _day);
  void SetToGetOver();
  void BtnCloseSet();

  // The text of a day's count, and the hero it shows (-1 for none), from a pack id.
  struct DayShow {
    std::string count;
    int hero = -1;
  };
  static DayShow ReadPackId(const std::string& id);

 private:
  engine::GameObject* Child(int day, const char* name) const;
};
