/*
 * Checks the option button's dialog and hint bubble, and the wobbling mark, by stepping frames at
 * 60 a second. The button makes its dialog from a template under an anchor and holds a reference
 * that turns empty once the closed dialog is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"
#include "game/flow/OptionButton.h"
#include "game/flow/SceneManager.h"
#include "support/Headless.h"

using namespace game;
using eng::GameObject;

namespace {

class OptionButtonTest : public testing_support::HeadlessTest {};

TEST_F(OptionButtonTest, MakesItsDialogOnFirstPressAndDestroysItWhenItCloses) {
    world().BeginAwakeBatch();
    GameObject::Create("SceneManager")->AddComponent<SceneManager>();
    GameObject* tmpl = GameObject::CreatePrefab("OptionDialogTemplate");
    auto* d = tmpl->AddComponent<OptionDialog>();
    d->dialog = GameObject::Create("Panel", tmpl->transform());
    d->dialog->SetActive(false);  // a dialog's panel waits hidden
    auto* button = GameObject::Create("OptionButton")->AddComponent<OptionButton>();
    button->dialogTemplate = tmpl;
    button->dialogAnchor = GameObject::Create("Anchor")->transform();
    world().EndAwakeBatch();
    Frames(1);

    button->OpenDialog();
    OptionDialog* made = button->dialog.Get();
    ASSERT_NE(made, nullptr);
    // The id is kept because the object behind this pointer is gone by the time the second dialog
    // is compared with it.
    const eng::ObjectId madeId = made->GetInstanceId();
    EXPECT_TRUE(made->IsOpen());
    EXPECT_TRUE(made->transform()->IsChildOf(button->dialogAnchor.Get()));
    // The close button becomes active during these frames, and the click relies on that.
    Frames(40);
    ASSERT_TRUE(made->IsBtnActive());
    made->ClickCloseBtn();
    Frames(40);
    EXPECT_FALSE(button->dialog);
    // A fresh one the next time.
    button->OpenDialog();
    EXPECT_TRUE(button->dialog);
    EXPECT_FALSE(button->dialog->GetInstanceId() == madeId);
}

TEST_F(OptionButtonTest, HintBubblePulsesThenFadesAndGoes) {
    world().BeginAwakeBatch();
    GameObject* bubble = GameObject::Create("Bubble");
    bubble->AddComponent<eng::Sprite>();  // the bubble's picture takes the fade
    auto* button = GameObject::Create("OptionButton")->AddComponent<OptionButton>();
    button->pop_auto = bubble;
    world().EndAwakeBatch();
    // No frame has run yet, so the pulse does not wait for one.
    EXPECT_TRUE(eng::Tween::IsTweening(bubble));
    // The bubble is still there after 14 seconds and gone by 16.
    Frames(60 * 14);
    EXPECT_TRUE(button->pop_auto);
    Frames(60 * 2);
    EXPECT_FALSE(button->pop_auto);
}

TEST_F(OptionButtonTest, ExclamationMarkWobblesUntilStopped) {
    auto* mark = GameObject::Create("Mark")->AddComponent<ExclamationMarkScript>();
    Frames(1);
    mark->PlayShake();
    Frames(60);  // still waiting out the first 1.5 s
    EXPECT_NEAR(mark->transform()->LocalEulerAngles().z, 0, 1e-3);
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float z = mark->transform()->LocalEulerAngles().z;
        // An angle above 180 is a tilt the other way: 350 counts as 10.
        peak = std::max(peak, z > 180 ? 360 - z : z);
    }
    EXPECT_GT(peak, 5.0f);
    mark->StopShake();
    // Long enough for another wobble to show if stopping had left one running.
    Frames(200);
    EXPECT_NEAR(mark->transform()->LocalEulerAngles().z, 0, 1e-3);
    EXPECT_FALSE(eng::Tween::IsTweening(mark->gameObject()));
}

}  // namespace
