// The small moves every bonus screen makes on its controls: show or hide an
// object that may be missing, write a label, play the button sound, ask
// whether a rewarded video could be shown.
#pragma once

#include <string>

#include "engine/scene/GameObject.h"

namespace game::rewards {

void SetActive(const eng::Ref<eng::GameObject>& go, bool active);
void SetText(const eng::Ref<eng::Component>& label, const std::string& text);
void PlayButtonSound();
bool VideoAvailable();

}  // namespace game::rewards
