/*
 * Turns queued finger steps into AutoPlayer calls, first in, first out: Drag, Tap and Wait append,
 * and each Play call takes one step off the front.
 */
#include "game/debug/autoplay/Gestures.h"

#include "game/debug/AutoPlayer.h"

namespace game {

// Three points queue Down, Move, Move, Up; a single point queues Down and Up with no move between.
void Gestures::Drag(const std::vector<eng::Vector2>& points) {
    if (points.empty()) return;
    steps_.push_back({Kind::Down, points.front()});
    for (size_t i = 1; i < points.size(); ++i) steps_.push_back({Kind::Move, points[i]});
    steps_.push_back({Kind::Up, points.back()});
}

void Gestures::Tap(eng::Vector2 point) {
    steps_.push_back({Kind::Tap, point});
    steps_.push_back({Kind::Wait, point});  // the lift of the tap
}

void Gestures::Wait(int frames) {
    for (int i = 0; i < frames; ++i) steps_.push_back({Kind::Wait, {0, 0}});
}

bool Gestures::Play(AutoPlayer& player) {
    if (steps_.empty()) return false;
    const Step s = steps_.front();
    steps_.pop_front();
    switch (s.kind) {
        case Kind::Down: player.TouchDown(s.at); break;
        case Kind::Move: player.TouchMove(s.at); break;
        case Kind::Up: player.TouchUp(); break;
        case Kind::Tap: player.TapScreen(s.at); break;
        case Kind::Wait: break;
    }
    // The call that plays the last step already returns false.
    return !steps_.empty();
}

}  // namespace game
