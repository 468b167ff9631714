#pragma once

// The main scene's look objects of the demo: the scenery "3_Scence" with one
// renderer of each shader kind the repair knows, a flickering light and a
// turning prop, and the repair component itself.
namespace SceneLook {

void Build();

}  // namespace SceneLook
