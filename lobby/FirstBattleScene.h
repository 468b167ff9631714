#pragma once
#include <nlohmann/json.hpp>

// The first battles' scene data: the scripted cells of `NewGameManager`, its
// run flag, the new-game sounds and the battle's story dialogue box, read from
// the optional "firstBattle" member of a battle scene description.
namespace FirstBattleScene {

inline constexpr const char* kTalkAudioBuilder = "lobby.talkaudio";

// Builds what the member asks for; a scene without it gets nothing. Cell names
// that name no cell of the scene are logged and skipped.
void Build(const nlohmann::json& description);

// Registers the builder of the spoken dialogue lines (a sound that plays once).
void Register();

// What a player reading the screen does on one frame of a first battle: the
// showing story text, picture tip or new-hero card is read and dismissed.
// True when something was tapped.
bool TapThrough();

}  // namespace FirstBattleScene
