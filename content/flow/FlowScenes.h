// The two engine scenes and the content-scene template of the game flow.
#pragma once

namespace content {

// "Scene_Loading" (the publisher wrapper with its loading label), "Scene_Game"
// (scene manager, fades, the shared managers) and the template
// "Scene_MainGame" (the state machine and the four screens).
void RegisterFlowScenes();

}  // namespace content
