// How the autoplay player plays one mini-game type: each time its last
// gestures are done it looks at the field (the objects the type spawned, where
// its tool is) and queues the next drags and taps, in interface units, for the
// finger to carry out. One strategy per type (MiniGameStrategies.cpp).
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "game/debug/autoplay/Gestures.h"

namespace game {

class MiniGameBase;

class MiniGameStrategy {
public:
    virtual ~MiniGameStrategy() = default;
    virtual void Plan(MiniGameBase& game, Gestures& out) = 0;

protected:
    // A field point (x, z) where the finger must be to touch it.
    static eng::Vector2 ToInterface(const MiniGameBase& game, eng::Vector2 field);
    // The finger's points along a field path through `waypoints`, at most
    // `step` field units apart (one point a frame).
    static std::vector<eng::Vector2> Path(const MiniGameBase& game, const std::vector<eng::Vector2>& waypoints,
                                          float step);
    // The finger kept still at the path's end for `frames` frames.
    static void Hold(std::vector<eng::Vector2>& path, int frames);
};

// The strategy of a type, or null for a type nobody taught the player.
std::unique_ptr<MiniGameStrategy> MakeMiniGameStrategy(int type);

}  // namespace game
