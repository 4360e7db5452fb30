// Pieces the bonus screens share: a window over the title or the stage (a
// dimmed backdrop that also catches the taps meant for what is behind it, a
// panel with its header) and the coin burst prefab.
//
// Windows sit nearer the interface camera (z -20) than the stage's controls
// and the common buttons, so a tap finds them first; their backdrop draws
// below the coin counter, so a gain counts up in view.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

namespace content::bonus {

// Drawing orders of the windows' layers.
inline constexpr int kBackdropOrder = 90;
inline constexpr int kPanelOrder = 91;
inline constexpr int kCoinOrder = 610;

struct Window {
    eng::GameObject* root = nullptr;  // centred on the reference screen, hidden
    eng::Transform* panel = nullptr;  // the panel's contents go here
};

// `title` goes on a blue header at the panel's top edge.
Window MakeWindow(const char* name, eng::Transform* parent, eng::Vector2 panelSize, const char* title);

// A bold white label with the dark outline the bonus screens use.
eng::Label* MakeOutlinedLabel(const char* name, const std::string& text, int size, eng::Vector3 pos,
                              eng::Transform* parent, int order, eng::Color color = eng::Color::White());

// A prefab of GiftCoinAnimation: 16 coins and the ring of spots they jump to.
eng::GameObject* MakeCoinBurstPrefab(const char* name);

}  // namespace content::bonus
