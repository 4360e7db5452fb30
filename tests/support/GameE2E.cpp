/*
 * Pins the clock, boots the game and plays it through scripted touches, aimed by projecting
 * interface objects onto the screen. Boot has to come first, because taps and level starts look up
 * live scene objects.
 */
#include "support/GameE2E.h"

#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UICamera.h"
#include "game/flow/GameManager.h"
#include "game/flow/TitleScene.h"
#include "game/stage/MainScene.h"
#include "support/GameBoot.h"

namespace testing_support {

void GameE2ETest::TearDown() {
    HeadlessTest::TearDown();
    // The pin is global, so it is lifted for the next test, after the application is gone.
    eng::LocalClock::Unpin();
}

void GameE2ETest::Boot(const eng::CivilTime& now, const std::function<void()>& save) {
    eng::LocalClock::Pin(now);
    BootGameToTitle(app, dir.path(), save);
    if (HasFatalFailure()) return;
    Frames(2);
}

void GameE2ETest::Tap(const eng::GameObject* target) {
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->activeInHierarchy()) << target->name() << " is not shown";
    const eng::Vector3 s = eng::UICamera::Find()->camera()->WorldToScreenPoint(target->transform()->Position());
    // A new finger id per tap, 11 for the first. The frame in between lets the game see the press
    // before the release.
    eng::InputScript::BeginTouch(++finger, {s.x, s.y});
    Frames(1);
    eng::InputScript::EndTouch(finger);
    // 0.4 s is 24 frames.
    Seconds(0.4f);
}

void GameE2ETest::StartLevel() {
    auto* title = eng::FindObjectOfType<game::TitleScene>();
    ASSERT_NE(title, nullptr);
    if (title->rootObj->activeInHierarchy())
        Tap(title->rootObj->transform()->Find("PlayButton")->gameObject());
    else
        Tap(game::MainScene::Instance()->startButton.Get());
    ASSERT_EQ(game::GameManager::Instance()->CurrentState(), game::GameManager::MAIN);
}

}  // namespace testing_support
