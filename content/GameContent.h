// Registers the game's scenes and templates by name.
#pragma once

namespace content {

// Safe to call more than once.
void RegisterGameContent();

// The game's version, as --version prints it and recordings carry it.
inline constexpr const char* kGameVersion = CRUSHLINE_VERSION;

// The scene the game boots into.
inline constexpr const char* kBootScene = "Scene_Loading";
// The platform showcase (content/showcase): a crusher over a scrolling belt,
// booted with --scene Scene_Showcase.
inline constexpr const char* kShowcaseScene = "Scene_Showcase";

}  // namespace content
