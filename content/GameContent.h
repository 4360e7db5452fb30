// Registers the game's scenes and templates by name.
#pragma once

namespace content {

// Safe to call more than once.
void RegisterGameContent();

// The scene the application boots into.
inline constexpr const char* kBootScene = "Scene_Loading";

}  // namespace content
