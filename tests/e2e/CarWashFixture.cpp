/*
 * Turns test steps into synthetic touches and stepped frames, converting interface points to
 * screen positions through the UI camera. Boot has to come first, then EnterShop, which sets the
 * character that the walking helpers read. Taps and the stick share one finger counter, so a tap
 * while the stick is down would leave later stick calls addressing the wrong touch.
 */
#include "e2e/CarWashFixture.h"

#include "content/GameContent.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UICamera.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaGameScene.h"
#include "game/carwash/MetaStageManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/stage/MainScene.h"

namespace testing_support {

using namespace game;

void CarWashTest::TearDown() {
    // A failed assertion can leave a test with the stick still down. StickUp steps a frame, so it
    // runs before the base class tears down.
    if (stickHeld) StickUp();
    HeadlessTest::TearDown();
}

void CarWashTest::Boot(const std::function<void()>& save) {
    // A test may boot twice to play a restart. The old application goes before the new one is
    // built, while the temp folder stays, so saved values carry over.
    app.reset();
    eng::AppOptions o = QuietOptions();
    o.inMemoryStore = false;
    o.dataDir = dir.path();
    app = std::make_unique<eng::Application>(o);
    // The shop's guided tour only where a test asks for it.
    if (!withTour) eng::Prefs::SetInt("IS_PLAY_META_TUTORIAL", 1);
    // Runs once the application and its store exist but before the game boots and reads them.
    // Coming after the tour flag, it can also override that.
    if (save) save();
    content::RegisterGameContent();
    ASSERT_TRUE(app->Boot(content::kBootScene));
    // An initialised main screen can still be behind the fade, so both are awaited, for at most
    // 300 frames.
    ASSERT_TRUE(app->RunUntil(
        [] {
            auto* main = eng::FindObjectOfType<MainScene>();
            auto* sm = eng::FindObjectOfType<SceneManager>();
            return main && main->initCount > 0 && sm && !sm->GetFadeFlg();
        },
        300));
    scene = eng::FindObjectOfType<MetaGameScene>();
    ASSERT_NE(scene, nullptr);
}

void CarWashTest::TapAt(eng::Vector2 p) {
    const eng::Vector3 s = eng::UICamera::Find()->camera()->WorldToScreenPoint({p.x, p.y, 0});
    // Each touch gets a new id, and press and release fall in separate frames.
    eng::InputScript::BeginTouch(++finger, {s.x, s.y});
    Frames(1);
    eng::InputScript::EndTouch(finger);
    Frames(1);
}

void CarWashTest::Tap(const eng::GameObject* target) {
    ASSERT_NE(target, nullptr);
    const eng::Vector3 w = target->transform()->Position();
    TapAt({w.x, w.y});
}

void CarWashTest::EnterShop() {
    Tap(MainScene::Instance()->metaGameButton.Get());
    Seconds(0.4f);
    ASSERT_EQ(GameManager::Instance()->CurrentState(), GameManager::METAGAME);
    // Fetched again on each entry, since a pointer from before a reboot would dangle.
    chara = MetaCharacter::Instance();
    ASSERT_NE(chara, nullptr);
}

void CarWashTest::PressHome() {
    Tap(CommonUIManager::Instance()->homeButtonObj.Get());
    Seconds(0.4f);
}

void CarWashTest::StickDown(eng::Vector2 from) {
    const eng::Vector3 s = eng::UICamera::Find()->camera()->WorldToScreenPoint({from.x, from.y, 0});
    eng::InputScript::BeginTouch(++finger, {s.x, s.y});
    stickHeld = true;
    Frames(1);
}

void CarWashTest::StickTo(eng::Vector2 to) {
    const eng::Vector3 s = eng::UICamera::Find()->camera()->WorldToScreenPoint({to.x, to.y, 0});
    eng::InputScript::MoveTouch(finger, {s.x, s.y});
    Frames(1);
}

void CarWashTest::StickUp() {
    eng::InputScript::EndTouch(finger);
    stickHeld = false;
    Frames(1);
}

void CarWashTest::Walk(eng::Vector2 dir, float seconds) {
    const eng::Vector2 from{375, 330};
    StickDown(from);
    // Normalizing makes the push 120 units whatever the length of `dir`, which must not be zero.
    // For {3, 4} the offset is {72, 96}.
    StickTo(from + glm::normalize(dir) * 120.0f);
    Seconds(seconds);
    StickUp();
}

eng::Vector2 CarWashTest::CharacterOnPlan() const {
    const eng::Transform* stage = MetaStageManager::Instance()->transform();
    // In the stage's local space the floor is the x-z plane, so the height is dropped.
    const eng::Vector3 p = stage->InverseTransformPoint(chara->transform()->Position());
    return {p.x, p.z};
}

bool CarWashTest::WaitFor(const std::function<bool()>& done, float seconds) {
    return app->RunUntil(done, static_cast<int64_t>(seconds * 60));
}

bool CarWashTest::WalkTo(eng::Vector2 target, float timeout) {
    const eng::Vector2 from{375, 330};
    StickDown(from);
    for (int f = 0; f < static_cast<int>(timeout * 60); ++f) {
        const eng::Vector2 d = target - CharacterOnPlan();
        // Testing the distance before steering also keeps a zero vector out of normalize below.
        if (glm::length(d) < 0.25f) {
            StickUp();
            Seconds(0.1f);
            return true;
        }
        // Near the goal the finger eases off, so the character slows down onto it.
        const float reach = std::min(1.0f, glm::length(d) / 1.5f) * 120.0f;
        // The push shrinks within 1.5 units of the target: 0.75 away gives 60. At 0.3 it would be
        // 24, but the floor of 30 keeps the stick pushed.
        StickTo(from + glm::normalize(d) * std::max(reach, 30.0f));
    }
    StickUp();
    return false;
}

}  // namespace testing_support
