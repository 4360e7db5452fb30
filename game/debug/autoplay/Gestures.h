// A queue of finger steps for a screen player: a drag is a touch down, one
// move a frame and a lift; a tap is a touch down and up; a wait lets frames
// pass. Points are interface units. Play() carries out one step a frame
// through the AutoPlayer's touch helpers.
#pragma once

#include <deque>
#include <vector>

#include "engine/math/Math.h"

namespace game {

class AutoPlayer;

class Gestures {
public:
    void Drag(const std::vector<eng::Vector2>& points);
    void Tap(eng::Vector2 point);
    void Wait(int frames);
    bool Empty() const { return steps_.empty(); }
    void Clear() { steps_.clear(); }
    // One step; true while steps remain.
    bool Play(AutoPlayer& player);

private:
    enum class Kind { Down, Move, Up, Tap, Wait };
    struct Step {
        Kind kind;
        eng::Vector2 at;
    };
    std::deque<Step> steps_;
};

}  // namespace game
