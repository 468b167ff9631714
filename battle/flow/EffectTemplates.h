#pragma once

// The builder of battle effect templates ("battle.effect"): a particle model,
// and a sound (EffectAudio) when the template names a clip under "audio".
namespace EffectTemplates {
void Register();
}
