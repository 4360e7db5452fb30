// The title's profile panel: the player's name and flag. The name label reads
// "Player Name" while no name is given.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class ProfileScript : public eng::Behaviour {
public:
    static inline const std::string PLACEHOLDER = "Player Name";

    // The name label (a texted component).
    eng::Ref<eng::Component> nameText;

    // The label shows no name: empty, or the placeholder.
    bool IsBlankSpace() const;
};

}  // namespace game
