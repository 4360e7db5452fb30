// The car-wash shop played headless through the real touch path: boot to the
// title, in through the title's car control, the joystick dragged by a finger.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "support/Headless.h"

namespace game {
class MetaCharacter;
class MetaGameScene;
}  // namespace game

namespace testing_support {

class CarWashTest : public HeadlessTest {
protected:
    void TearDown() override;

    // A fresh game on a store in a temp folder; `save` writes what the player
    // comes back with before the game starts. The shop's tour counts as done
    // unless `withTour` is set.
    void Boot(const std::function<void()>& save = {});
    // From the title through the car control, as a player goes in.
    void EnterShop();
    void PressHome();
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    void Tap(const eng::GameObject* target);
    void TapAt(eng::Vector2 interfacePoint);

    // The joystick: a finger down at `from` (interface units), dragged to `to`.
    void StickDown(eng::Vector2 from = {375, 330});
    void StickTo(eng::Vector2 to);
    void StickUp();
    // Holds the stick pushed toward `dir` (a direction on the screen) for `seconds`.
    void Walk(eng::Vector2 dir, float seconds);
    // The character's place on the shop's floor plan (x right, z up the screen).
    eng::Vector2 CharacterOnPlan() const;
    // Walks the character to a place of the plan and lets go of the stick.
    bool WalkTo(eng::Vector2 planPoint, float timeout = 20);
    // Runs frames until `done` holds; false after `seconds` of game time.
    bool WaitFor(const std::function<bool()>& done, float seconds);

    game::MetaGameScene* scene = nullptr;
    game::MetaCharacter* chara = nullptr;
    TempDir dir;
    int finger = 300;
    bool stickHeld = false;
    bool withTour = false;
};

}  // namespace testing_support
