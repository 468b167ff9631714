#pragma once
#include <functional>
#include <string>

#include "backend/PlayFabManager.h"

// One flush's call: how it is sent, resent and ended.
struct PlayFabManager::QueuedSend {
  ChangeQueue queue{};
  std::string functionName;
  Json args;
  std::string requestId;
  int limit = 4;  // resent while the shared counter is not above it
  bool resends = true;        // false: a failure only logs
  bool countsAnswer = true;   // an answer sets the shared counter to 0
  bool generateEvent = true;
  bool routine = false;       // masks, waits, then sends; a resend runs it again
  bool waitOneFrame = false;
  std::function<void()> beforeSend;
  std::function<bool()> waitWhile;
  std::string failLine;       // error line before each resend, followed by the count
  // Also run with "0" when the service refuses the call itself: its entries are refused.
  std::function<void(const CloudResult&)> onAnswer;
  std::function<void()> onEachFailure;
  std::function<void()> onGiveUp;  // failed past the limit, or without resends
};
