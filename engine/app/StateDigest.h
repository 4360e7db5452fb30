// Digests of the game state that a recording checks its replay against: the
// transforms of every live object of the scene, and the settings store.
//
// Objects tagged "EditorOnly" are tools, not the game (the autoplayer that pressed
// the buttons of a recorded run is not there when it is replayed); they and their
// children are left out. Inactive objects are left out too: what is switched off
// does not show, and switching it on again changes the digest.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/prefs/SettingsStore.h"

namespace eng {

class World;

inline constexpr std::string_view kEditorOnlyTag = "EditorOnly";

struct SceneDigest {
    uint64_t hash = 0;
    uint64_t objects = 0;  // transforms that went into it
};

// Every live, active object, depth first from the roots in creation order: its
// name, local position, rotation and scale.
SceneDigest DigestScene(const World& world);
// Every entry of a store snapshot: key, kind and value.
uint64_t DigestStore(const std::vector<PrefEntry>& entries);

}  // namespace eng
