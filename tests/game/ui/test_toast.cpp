/*
 * Follows two queued toast messages through fade-in, hold and fade-out, using frame counts at 60 a
 * second as the clock. The toast writes colour and text to two small labels defined here, and the
 * test reads their fields directly.
 */
#include <gtest/gtest.h>

#include "engine/scene/Colored.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Texted.h"
#include "game/ui/ToastManager.h"
#include "support/Headless.h"

using namespace game;
using eng::GameObject;

namespace {

// Implements the colour and text interfaces with plain public fields, so that the toast can drive
// it and nothing has to be drawn.
class Label : public eng::Component, public eng::Colored, public eng::Texted {
public:
    eng::Color GetColor() const override { return color; }
    void SetColor(const eng::Color& c) override { color = c; }
    const std::string& GetText() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    eng::Color color = eng::Color::White();
    std::string text;
};

class ToastTest : public testing_support::HeadlessTest {};

TEST_F(ToastTest, QueuedMessagesFadeOneAfterAnother) {
    world().BeginAwakeBatch();
    GameObject* go = GameObject::Create("Toast");
    auto* back = GameObject::Create("Back", go->transform())->AddComponent<Label>();
    back->color = eng::Color(0.1f, 0.1f, 0.1f, 1);
    auto* text = GameObject::Create("Text", go->transform())->AddComponent<Label>();
    auto* toast = go->AddComponent<ToastManager>();
    toast->mBackFade = back;
    toast->mToastText = text;
    toast->FADE_TIME = 0.5f;
    toast->FADE_ALPHA = 0.5f;
    toast->FADE_INTERVAL = 1.0f;
    world().EndAwakeBatch();
    // The backdrop was given alpha 1, so waking alone has hidden it.
    EXPECT_FLOAT_EQ(back->color.a, 0);

    toast->ShowToast("first");
    // Queued while the first is showing, so it must not replace the text yet.
    toast->ShowToast("second");
    EXPECT_EQ(text->text, "first");
    Frames(15);  // a quarter second into the fade-in
    // Half of the 0.5 s fade is over, so the backdrop is at half of FADE_ALPHA and the words at
    // half of full alpha.
    EXPECT_NEAR(back->color.a, 0.25f, 0.02f);
    EXPECT_NEAR(text->color.a, 0.5f, 0.04f);
    Frames(20);  // held at the backdrop's alpha, words opaque
    EXPECT_FLOAT_EQ(back->color.a, 0.5f);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    EXPECT_FLOAT_EQ(text->color.r, 1.0f);  // the words keep their colour
    // By now 127 frames have run. The first message takes 30 in, 60 held and 30 out, 120 in all,
    // so the second is about 7 frames into its fade-in.
    Frames(60 + 32);  // hold, then fade out
    EXPECT_EQ(text->text, "second");
    // The message on show stays in the list until it is finished, so the count is 1 and not 0.
    EXPECT_EQ(toast->mTextList.size(), 1u);
    EXPECT_EQ(toast->mFadeState, ToastManager::IN);  // the second is fading in
    EXPECT_LT(back->color.a, 0.25f);
}

}  // namespace
