/*
 * Fills a gift-pack label once with the time its pack type allows. Start finds the text and starts
 * a coroutine that waits for the server time; MinutesFor then turns that time and openDay into
 * minutes. Each readable call also refreshes the three end texts, whatever the pack type.
 */
#include "store/UI_TimeTextShow.h"

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "state/SaveManager.h"

namespace {
constexpr double kDaySeconds = 86400;

std::optional<engine::DateTime> Parse(const std::string& text) {
  return engine::DateTime::Parse(SaveManager::JSTimeFixToDashTime(text));
}

// The same day of the next month, one day earlier (the month's offer ends there).
engine::DateTime MonthEnd(const engine::DateTime& open) {
  // December rolls over into January of the next year: 2021-12-13 gives 2022-01-12, while
  // 2021-07-13 gives 2021-08-12.
  const int month = open.Month() == 12 ? 1 : open.Month() + 1;
  const int year = open.Month() == 12 ? open.Year() + 1 : open.Year();
  return engine::DateTime::FromParts(year, month, open.Day(), open.Hour(), open.Minute(), open.Second())
      .AddSeconds(-kDaySeconds);
}
}  // namespace

void UI_TimeTextShow::Start() {
  if (!tx_time) tx_time = gameObject()->GetComponentInChildren<engine::Text>();
  StartCoroutine(ShowWhenTimeKnown());
}

engine::Routine UI_TimeTextShow::ShowWhenTimeKnown() {
  while (!SaveManager::me || SaveManager::me->serverNowTime.empty()) co_await engine::NextFrame{};
  const int minutes = MinutesFor(SaveManager::me->serverNowTime);
  if (minutes > 0 && tx_time) tx_time->SetText(SaveManager::MinutesReturnDateNoMin(minutes));
}

int UI_TimeTextShow::MinutesFor(const std::string& nowText) {
  const auto now = Parse(nowText);
  const auto open = Parse(openDay);
  if (!now || !open) {
    engine::Debug::LogWarning("礼包时间无法读取：" + nowText + " / " + openDay);
    return 0;
  }
  // The midnight after now: at 10:00 this leaves 14 hours, 840 minutes.
  const engine::DateTime dayEnd = now->Date().AddSeconds(kDaySeconds);
  const int d = now->DayOfWeek();
  // Adds 7 - d days and keeps the time of day: Monday (1) gives 6 days, Wednesday (3) gives 4.
  const engine::DateTime weekEnd = now->AddSeconds((1 - d) * kDaySeconds + 6 * kDaySeconds);
  const engine::DateTime monthEnd = MonthEnd(*open);
  endDayS = dayEnd.ToText();
  endWeekS = weekEnd.ToText();
  endMonthS = monthEnd.ToText();
  auto between = [](const engine::DateTime& a, const engine::DateTime& b) {
    return static_cast<int>(std::llabs(engine::WholeMinutesBetween(a, b)));
  };
  switch (packType) {
    case GfitPackType::dayPack:
    case GfitPackType::offer136Pack:
      return between(*now, dayEnd);
    case GfitPackType::weekPack:
      return between(*now, weekEnd);
    case GfitPackType::monthPack:
      // Measured from openDay, so now has no part in it: 2021-07-13 to 2021-08-12 is 30 days,
      // 43200 minutes.
      return between(*open, monthEnd);
    default:
      return 0;
  }
}
