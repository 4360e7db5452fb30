// One screen's player for --autoplay. The main stage is played by AutoPlayer
// itself; every other screen (a shop, a bonus window, a mini-game, the car wash)
// brings a player of its own, listed in AutoPlayScreens.cpp. Each frame the
// AutoPlayer asks its screen players in list order whether their screen is in
// front; the first that says so plays that frame, and the main stage waits.
//
// A screen player touches the game only through the AutoPlayer's touch helpers
// (taps and drags on interface or screen positions), never by calling handlers,
// and prints one line per visit through Say, with figures read from the store.
#pragma once

#include <memory>
#include <vector>

namespace game {

class AutoPlayer;

class AutoPlayScreen {
public:
    virtual ~AutoPlayScreen() = default;
    // A short name for the log ("skinshop", "daily").
    virtual const char* Name() const = 0;
    // True while this screen is in front and wants the finger this frame.
    virtual bool InFront(AutoPlayer& player) = 0;
    // One frame of play on the screen.
    virtual void Play(AutoPlayer& player) = 0;
};

// Every screen player, in the order they are asked (AutoPlayScreens.cpp). Shared,
// because a behaviour is copyable (Instantiate clones it); a copy plays on.
std::vector<std::shared_ptr<AutoPlayScreen>> MakeAutoPlayScreens();

}  // namespace game
