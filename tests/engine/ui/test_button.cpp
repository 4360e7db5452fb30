#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "support/Headless.h"

using namespace eng;
using testing_support::HeadlessTest;

// A play button at (375, 200) of the 750 x 1334 interface, 300 x 110, sending
// "Play" to a receiver that counts.
class ButtonTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Screen::SetSize(750, 1334);
        atlas = SpriteCollection::Create("buttons", 64, 64,
                                         {SpriteDefinition{"up", 0, 0, 32, 32, {8, 8, 8, 8}},
                                          SpriteDefinition{"down", 32, 0, 32, 32, {8, 8, 8, 8}}});
        GameObject* camGo = GameObject::Create("UICamera");
        camGo->transform()->SetPosition({0, 0, -100});
        camGo->AddComponent<Camera>()->cullingMask = 1u << Layer::UI;
        ui = camGo->AddComponent<UICamera>();
        button = MakeButton("Play", {375, 200, 0});
        auto* receiver = GameObject::Create("Receiver");
        receiver->AddComponent<MessageHandlers>()->On("Play", [this] { ++clicks; });
        button->targetObject = receiver;
        button->messageName = "Play";
    }
    void TearDown() override {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        HeadlessTest::TearDown();
    }
    UIButton* MakeButton(const char* name, Vector3 at) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* s = go->AddComponent<SlicedSprite>();
        s->SetSprite(atlas, "up");
        s->SetDimensions({300, 110});
        return go->AddComponent<UIButton>();
    }
    void Tap(Vector2 down, Vector2 up) {
        InputScript::BeginTouch(1, down);
        Frames(1);
        if (up != down) {
            InputScript::MoveTouch(1, up);
            Frames(1);
        }
        InputScript::EndTouch(1, up);
        Frames(1);
    }

    std::shared_ptr<SpriteCollection> atlas;
    UICamera* ui = nullptr;
    UIButton* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ARayThroughTheInterfaceCameraFindsTheButtonAndTheMessageWaitsForThePress) {
    // Its collider is the picture's size, on the interface layer.
    auto* box = button->GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size, Vector3(300, 110, 1));
    EXPECT_EQ(button->gameObject()->layer(), Layer::UI);

    InputScript::BeginTouch(1, {400, 230});
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    Frames(3);  // 0.05 s of scaling
    EXPECT_NEAR(button->transform()->LocalScale().x, 1.1f, 1e-4f);
    InputScript::EndTouch(1, {400, 230});
    Frames(1);
    Frames(15);  // 0.25 s after the release: not yet
    EXPECT_EQ(clicks, 0);
    Frames(5);  // past 0.3 s
    EXPECT_EQ(clicks, 1);
    Frames(30);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_NEAR(button->transform()->LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(ButtonTest, ReleasingOutsideOrPressingElsewhereSendsNothing) {
    Tap({375, 200}, {375, 700});  // dragged off before lifting
    Frames(60);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(button->transform()->LocalScale().x, 1.0f, 1e-4f);

    Tap({375, 400}, {375, 200});  // began off the button
    Frames(60);
    EXPECT_EQ(clicks, 0);

    InputScript::BeginTouch(1, {375, 200});
    Frames(1);
    InputScript::CancelTouch(1);
    Frames(60);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, LetterboxedScreenAndAButtonInFront) {
    // On a tall phone the interface sits in a band; native (375, 200) is at
    // pixel (540, 240 + 1.44 * 200).
    Screen::SetSize(1080, 2400);
    Frames(1);
    const float bandY = (2400 - 1.44f * 1334) / 2;
    Tap({540, bandY + 1.44f * 200}, {540, bandY + 1.44f * 200});
    Frames(30);
    EXPECT_EQ(clicks, 1);
    Tap({540, 200}, {540, 200});  // the screen point (540, 200) is native 375, ~-27: below the button
    Frames(30);
    EXPECT_EQ(clicks, 1);

    // A button nearer the camera takes the touch; the one behind it does not fire.
    UIButton* front = MakeButton("Front", {375, 200, -5});
    int frontClicks = 0;
    front->gameObject()->AddComponent<MessageHandlers>()->On("Go", [&] { ++frontClicks; });
    front->targetObject = front->gameObject();
    front->messageName = "Go";
    Tap({540, bandY + 1.44f * 200}, {540, bandY + 1.44f * 200});
    Frames(30);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, StatePicturesSwapWhenNamed) {
    button->buttonUpSprite = "up";
    button->buttonDownSprite = "down";
    button->UpdateSpriteIds();
    auto* sprite = button->GetComponent<BaseSprite>();
    InputScript::BeginTouch(1, {375, 200});
    Frames(1);
    EXPECT_EQ(sprite->SpriteName(), "down");
    InputScript::EndTouch(1, {375, 200});
    Frames(30);
    EXPECT_EQ(sprite->SpriteName(), "up");
}

// Dialogs make their buttons from a template: the copy has its own mesh and
// collider and answers touches on its own.
TEST_F(ButtonTest, ACopiedButtonWorksOnItsOwn) {
    GameObject* copy = Instantiate(button->gameObject());
    copy->transform()->SetPosition({375, 600, 0});
    auto* copyButton = copy->GetComponent<UIButton>();
    auto* copySprite = copy->GetComponent<SlicedSprite>();
    ASSERT_TRUE(copyButton && copySprite);
    EXPECT_NE(copySprite->mesh, button->GetComponent<SlicedSprite>()->mesh);
    EXPECT_EQ(copySprite->SpriteName(), "up");
    EXPECT_EQ(copySprite->GetBounds().size(), Vector3(300, 110, 0));
    EXPECT_NE(copy->GetComponent<BoxCollider>(), button->GetComponent<BoxCollider>());

    Tap({375, 600}, {375, 600});
    Frames(30);
    EXPECT_EQ(clicks, 1);  // the copy sends to the same receiver
    EXPECT_FALSE(button->IsPressed());
}
