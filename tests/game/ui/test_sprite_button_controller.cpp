/*
 * Drives a button wrapper in a live scene and reads the result off the toolkit components it works
 * with. Scripted touches pass through the UI camera to the toolkit button, whose click message
 * returns to the wrapper and from there to the registered callbacks. A second test covers the
 * wrapper's hold on the sprite beside it and on a caption label, and what it answers with no
 * sprite at all. The pictures come from a two-entry atlas held by the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputScript.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UICamera.h"
#include "game/ui/SpriteButtonController.h"
#include "support/Headless.h"

using namespace eng;
using game::SpriteButtonController;
using testing_support::HeadlessTest;

class SpriteButtonControllerTest : public HeadlessTest {
protected:
    // The screen size is set through static calls, so a size left behind by one test would shift
    // the layout of the next.
    void TearDown() override {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        HeadlessTest::TearDown();
    }
    std::shared_ptr<SpriteCollection> atlas = SpriteCollection::Create(
        "buttons", 64, 64, {SpriteDefinition{"btn", 0, 0, 32, 32, {8, 8, 8, 8}}, SpriteDefinition{"alt", 32, 0, 32, 32}});
};

TEST_F(SpriteButtonControllerTest, SetsTheToolkitButtonUpAndTurnsItsMessageIntoCallbacks) {
    Screen::SetSize(750, 1334);
    GameObject* camGo = GameObject::Create("UICamera");
    camGo->transform()->SetPosition({0, 0, -100});
    camGo->AddComponent<UICamera>();

    // Inside the batch the fields can be written after AddComponent and still be in place when the
    // controller wakes and hands them to the button.
    world().BeginAwakeBatch();
    auto* go = GameObject::Create("Start");
    // The touches below use the same 375, 300, so the button is hit only while one world unit
    // equals one pixel under this camera.
    go->transform()->SetPosition({375, 300, 0});
    go->AddComponent<SlicedSprite>()->SetSprite(atlas, "btn");
    auto* ctrl = go->AddComponent<SpriteButtonController>();
    ctrl->pressedWaitTime = 0.1f;
    ctrl->targetScale = 1.2f;
    world().EndAwakeBatch();

    UIButton* b = ctrl->Button();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->targetObject.Get(), go);
    EXPECT_EQ(b->messageName, "ButtonClick");
    EXPECT_FLOAT_EQ(b->pressedWaitTime, 0.1f);
    EXPECT_FLOAT_EQ(b->targetScale, 1.2f);
    EXPECT_TRUE(b->buttonUpSprite.empty() && b->buttonDownSprite.empty() && b->buttonPressedSprite.empty());

    std::vector<int> calls;
    ctrl->AddClickEvent([&] { calls.push_back(1); });
    // AddClickEvent returns the handle that RemoveClickEvent takes; dropping the middle callback
    // shows that the others stay and keep their order.
    const int second = ctrl->AddClickEvent([&] { calls.push_back(2); });
    ctrl->AddClickEvent([&] { calls.push_back(3); });
    ctrl->RemoveClickEvent(second);

    InputScript::BeginTouch(1, {375, 300});
    // The press needs a frame of its own before the release, so that the button sees both.
    Frames(1);
    InputScript::EndTouch(1, {375, 300});
    // Ten frames at 60 a second are about 0.17 s, longer than the 0.1 s pressedWaitTime, so the
    // click has been sent by then.
    Frames(10);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    // Another message name reaches other receivers, not the callbacks.
    int other = 0;
    go->AddComponent<MessageHandlers>()->On("Other", [&] { ++other; });
    ctrl->SetMessageName("Other");
    InputScript::BeginTouch(1, {375, 300});
    Frames(1);
    InputScript::EndTouch(1, {375, 300});
    Frames(10);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(calls.size(), 2u);

    // Without a handle the call removes all callbacks, so a direct ButtonClick adds nothing to the
    // two recorded calls.
    ctrl->RemoveClickEvent();
    ctrl->ButtonClick();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SpriteButtonControllerTest, PictureAndCaptionFollowTheWrapper) {
    auto* go = GameObject::Create("Option");
    auto* sliced = go->AddComponent<SlicedSprite>();
    sliced->SetSprite(atlas, "btn");
    auto* caption = GameObject::Create("Caption", go->transform())->AddComponent<Label>();
    caption->SetColor(Color(1, 0.5f, 0, 1));
    auto* ctrl = go->AddComponent<SpriteButtonController>();
    ctrl->text = caption;

    EXPECT_EQ(ctrl->TextureName(), "btn");
    EXPECT_EQ(ctrl->spriteType, SpriteButtonController::SLICED);
    ctrl->SetTextureName("alt");
    EXPECT_EQ(sliced->SpriteName(), "alt");
    ctrl->SetColorA(0.25f);
    EXPECT_FLOAT_EQ(sliced->alpha(), 0.25f);
    EXPECT_EQ(caption->GetColor(), Color(1, 0.5f, 0, 0.25f));  // the caption keeps its colour
    // colorTemp ends with the caption's colour and the new alpha.
    EXPECT_EQ(ctrl->colorTemp, Color(1, 0.5f, 0, 0.25f));

    // A button without a picture answers white and ignores colour writes.
    auto* bare = GameObject::Create("Bare")->AddComponent<SpriteButtonController>();
    EXPECT_EQ(bare->Color(), Color::White());
    // The fallbacks differ: the whole colour reads as white, while a single channel reads as 0.
    EXPECT_EQ(bare->ColorR(), 0.0f);
    bare->SetColor(Color::Black());
    EXPECT_EQ(bare->TextureName(), "");
    EXPECT_EQ(bare->spriteType, SpriteButtonController::NONE);
}
