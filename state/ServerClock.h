#pragma once
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

// The server's time as it moves on: the last server time the client received
// (SaveManager::serverNowTime), carried forward by the engine's unscaled clock
// from the moment it arrived, so that it runs on while the game does and is
// judged the way the server judges (its clock runs on the same time).
class ServerClock {
 public:
  // Called where a server time is received (dashed "yyyy-MM-dd HH:mm:ss").
  static void Received(const std::string& serverTime);
  // Now on the server; nullopt before any server time was received.
  static std::optional<engine::DateTime> Now();
  // Now on the server as "yyyy-MM-dd HH:mm:ss"; empty before any server time.
  static std::string NowText();
};
