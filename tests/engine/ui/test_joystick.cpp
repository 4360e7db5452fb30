/*
 * Drives a floating joystick with scripted touches in a headless scene and reads back whether it
 * is held, which way it points and where its parts sit. The fixture builds a UI camera, a button
 * and a stick with a base and a knob. The tests begin, move or end a touch, then run a frame so
 * the stick can take the input up before they read it.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "support/Headless.h"

using namespace eng;
using testing_support::HeadlessTest;

// A stick of radius 100 on a 750 x 1334 interface shown one to one, and a
// button at (600, 1200).
class JoystickTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Screen::SetSize(750, 1334);
        GameObject* camGo = GameObject::Create("UICamera");
        camGo->transform()->SetPosition({0, 0, -100});
        camGo->AddComponent<Camera>()->cullingMask = 1u << Layer::UI;
        camGo->AddComponent<UICamera>();
        auto atlas = SpriteCollection::Create("pad", 64, 64, {SpriteDefinition{"dot", 0, 0, 32, 32, {0, 0, 0, 0}}});
        GameObject* button = GameObject::Create("Button");
        button->transform()->SetPosition({600, 1200, 0});
        button->AddComponent<Sprite>()->SetSprite(atlas, "dot");
        button->AddComponent<UIButton>();

        GameObject* go = GameObject::Create("Joystick");
        go->SetLayer(Layer::UI);
        stick = go->AddComponent<FloatingJoystick>();
        GameObject* base = GameObject::Create("Base", go->transform());
        // The knob is a child of the base, so its local position is its offset from the base,
        // which is what the radius check measures.
        GameObject* knob = GameObject::Create("Knob", base->transform());
        stick->background = base->transform();
        stick->handle = knob->transform();
        Frames(1);
    }
    void TearDown() override {
        // The screen size is static and outlives the fixture, so it goes back to the default for
        // whichever test runs next.
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        HeadlessTest::TearDown();
    }
    FloatingJoystick* stick = nullptr;
};

TEST_F(JoystickTest, TheBaseLandsWhereTheFingerDoesAndTheKnobStaysWithinItsRadius) {
    EXPECT_FALSE(stick->background->gameObject()->activeSelf());
    InputScript::BeginTouch(1, {300, 400});
    Frames(1);
    ASSERT_TRUE(stick->IsHeld());
    EXPECT_TRUE(stick->background->gameObject()->activeSelf());
    EXPECT_NEAR(stick->background->Position().x, 300, 0.01f);
    EXPECT_NEAR(stick->background->Position().y, 400, 0.01f);
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));

    struct Case {
        Vector2 finger;
        Vector2 direction;
    };
    // Directions are offsets from the landing point (300, 400) divided by the radius of 100 and
    // cut to length 1. (350, 400) is 50 to the right, giving 0.5; (300, 900) is 500 up, giving 1
    // and not 5; (0, 100) is (-300, -300) away, which shortens to -0.7071 on both axes. That last
    // case also shows that the base stayed put when the finger ran far past the radius.
    const Case cases[] = {{{350, 400}, {0.5f, 0}}, {{300, 320}, {0, -0.8f}}, {{300, 900}, {0, 1}}, {{0, 100}, {-0.7071f, -0.7071f}}};
    for (const Case& c : cases) {
        InputScript::MoveTouch(1, c.finger);
        Frames(1);
        EXPECT_NEAR(stick->Horizontal(), c.direction.x, 1e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(stick->Vertical(), c.direction.y, 1e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_LE(glm::length(Vector2(stick->handle->LocalPosition())), 100.01f);
    }
    InputScript::EndTouch(1);
    Frames(1);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    EXPECT_FALSE(stick->background->gameObject()->activeSelf());
}

TEST_F(JoystickTest, AFingerOnAControlIsNotTakenAndHidingTheStickLetsGo) {
    InputScript::BeginTouch(1, {600, 1200});
    Frames(1);
    EXPECT_FALSE(stick->IsHeld());
    // The finger slides well clear of the button and still is not taken: what counts is where the
    // touch began.
    InputScript::MoveTouch(1, {500, 1100});
    Frames(1);
    EXPECT_FALSE(stick->IsHeld());
    InputScript::EndTouch(1);
    Frames(1);

    InputScript::BeginTouch(2, {200, 200});
    Frames(1);
    InputScript::MoveTouch(2, {300, 200});
    Frames(1);
    ASSERT_EQ(stick->Horizontal(), 1.0f);
    stick->gameObject()->SetActive(false);
    // No frame runs between hiding the stick and this check, so the direction must read zero at
    // once, not at the next update.
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    // Back on screen, the finger still down is not taken again.
    stick->gameObject()->SetActive(true);
    // Touch 2 was never ended, so this is a move and not a new press.
    InputScript::MoveTouch(2, {350, 200});
    Frames(1);
    EXPECT_FALSE(stick->IsHeld());
}
