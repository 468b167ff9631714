#pragma once
#include <string>

// The operators' scene: the exchange-rate tool's panel, its update button with
// the caption and the time of the last upload. It is never on a player's road:
// the tool's login replaces the session.
namespace OperatorScene {

inline constexpr int kOperatorScene = 90;
inline constexpr const char* kOperatorSceneName = "Operator";

// The scene's objects; settingsFile is the tool's rate-service settings file.
void Build(const std::string& settingsFile);
// Registers the scene under its index.
void Register(const std::string& settingsFile);

}  // namespace OperatorScene
