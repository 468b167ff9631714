#include "state/ServerClock.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "state/SaveManager.h"

namespace {
struct Anchor {
  std::string text;  // the server time received last
  std::optional<engine::DateTime> at;
  double unscaled = 0;  // the engine's unscaled clock when it arrived
};
Anchor& Last() {
  static Anchor anchor;
  return anchor;
}
const bool kRegistered = engine::ProcessState::Register([] { Last() = Anchor{}; });
}  // namespace

void ServerClock::Received(const std::string& serverTime) {
  Anchor& a = Last();
  a.text = serverTime;
  a.at = engine::DateTime::Parse(serverTime);
  a.unscaled = engine::Time::clock().unscaledSinceStart;
}

std::optional<engine::DateTime> ServerClock::Now() {
  const SaveManager* s = SaveManager::me;
  if (!s || s->serverNowTime.empty()) return std::nullopt;
  // A server time set without word (a test, an older path) counts from its first reading.
  if (Last().text != s->serverNowTime) Received(s->serverNowTime);
  const Anchor& a = Last();
  if (!a.at) return std::nullopt;
  const double passed = engine::Time::clock().unscaledSinceStart - a.unscaled;
  return a.at->AddSeconds(passed);
}

std::string ServerClock::NowText() {
  const auto now = Now();
  return now ? now->ToText() : std::string();
}
