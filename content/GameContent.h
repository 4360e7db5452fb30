// Registers the game's scenes and templates by name.
#pragma once

namespace content {

// Safe to call more than once.
void RegisterGameContent();

// The scene the headless application boots into.
inline constexpr const char* kBootScene = "Scene_Loading";
// The platform showcase (content/showcase): a crusher over a scrolling belt.
inline constexpr const char* kShowcaseScene = "Scene_Showcase";

// For now the windowed game (and --screenshot) boots the showcase; headless
// runs keep booting the game's own boot scene.
inline const char* BootScene(bool windowed) { return windowed ? kShowcaseScene : kBootScene; }

}  // namespace content
