#pragma once
#include <string>

#include "data/RowEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

// The label on a gift-pack slot: how long the pack's offer still runs, by its type.
class UI_TimeTextShow : public engine::Component {
 public:
  GfitPackType packType = GfitPackType::no;
  engine::Ref<engine::Text> tx_time;
  std::string openDay = "2021-07-13 00:00:00";
  std::string endDayS, endWeekS, endMonthS;

  // The minutes shown for `now` (server time); 0 shows nothing.
  int MinutesFor(const std::string& now);

 protected:
  void Start() override;

 private:
  engine::Routine ShowWhenTimeKnown();
};
