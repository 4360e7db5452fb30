#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UICamera.h"
#include "game/core/PinchinPinchOut.h"
#include "game/core/StateBaseClass.h"
#include "game/core/TouchHelper.h"
#include "game/core/TouchManager.h"
#include "game/save/GameSaveData.h"
#include "support/Headless.h"

using namespace eng;
using game::GameSaveData;
using game::PinchinPinchOut;
using game::StateBaseClass;
using game::TouchHelper;
using game::TouchManager;
using testing_support::HeadlessTest;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Touch positions lie on the interface camera's own plane (depth 0), wherever
// the camera sits along z: only x and y carry the touch.
void ExpectVec(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-2f);
    EXPECT_NEAR(got.y, want.y, 1e-2f);
}

// The scene's touch setup on a screen of half the reference size: the interface
// camera maps one world unit to one native pixel, so a screen point (x, y) is the
// world position (2x, 2y).
class TouchTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Screen::SetSize(375, 667);
        GameSaveData::SetSelectMainGameMode(GameSaveData::MainGameMode::TITLE);
        world().BeginAwakeBatch();
        GameObject* camGo = GameObject::Create("UICamera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({375, 667, 0});
        camera = camGo->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 667;
        auto* ui = camGo->AddComponent<UICamera>();
        GameObject* go = GameObject::Create("TouchManager");
        tm = go->AddComponent<TouchManager>();
        tm->myCamera = camera;
        tm->mLayoutCamera = ui;
        helper = GameObject::Create("TouchHelper")->AddComponent<TouchHelper>();
        pinch = GameObject::Create("PinchinPinchOut")->AddComponent<PinchinPinchOut>();
        world().EndAwakeBatch();
    }
    void TearDown() override {
        GameSaveData::SetSelectMainGameMode(GameSaveData::MainGameMode::TITLE);
        HeadlessTest::TearDown();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    Camera* camera = nullptr;
    TouchManager* tm = nullptr;
    TouchHelper* helper = nullptr;
    PinchinPinchOut* pinch = nullptr;
};

// ---------------------------------------------------------------- TouchManager

TEST_F(TouchTest, OneFingerThroughDownMoveAndUp) {
    EXPECT_NEAR(tm->mNativeScale.x, 0.5f, 1e-6f);
    EXPECT_NEAR(tm->mNativeScale.y, 0.5f, 1e-6f);
    Frames(1);
    EXPECT_FALSE(tm->TouchFlg(0));

    InputScript::BeginTouch(1, {100, 200});
    Frames(1);
    EXPECT_TRUE(tm->CheckTouchDown(0));
    EXPECT_FALSE(tm->TouchFlg(1));
    ExpectVec(tm->GetTouchPos(TouchManager::DOWN, 0), {200, 400, 0});
    ExpectVec(tm->GetTouchPos(TouchManager::MOVE, 0), {200, 400, 0});  // MOVE holds the latest from the start
    ExpectVec(tm->GetTouchPos(TouchManager::MAX, 0), {200, 400, 0});
    ExpectVec(tm->GetDeltaPos(0), {0, 0, 0});
    EXPECT_NEAR(tm->GetTouchTime(0), kFrame, 1e-6f);
    ExpectVec(tm->GetTouchPosToNativeScale(TouchManager::DOWN, 0), {100, 200, 0});

    // Held still: MOVE every frame with a zero delta.
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        EXPECT_TRUE(tm->CheckTouchMove(0));
        ExpectVec(tm->GetDeltaPos(0), {0, 0, 0});
    }
    EXPECT_NEAR(tm->GetTouchTime(0), 4 * kFrame, 1e-5f);

    InputScript::MoveTouch(1, {130, 160});
    Frames(1);
    EXPECT_TRUE(tm->CheckTouchMove(0));
    ExpectVec(tm->GetDeltaPos(0), {60, -80, 0});
    ExpectVec(tm->GetTouchPosPrev(TouchManager::MAX, 0), {200, 400, 0});
    EXPECT_NEAR(tm->MoveLength(0), 100, 1e-2f);
    ExpectVec(tm->MoveDir(0), {0.6f, -0.8f, 0});
    EXPECT_NEAR(tm->MoveVec2Length(0).x, 60, 1e-2f);
    EXPECT_NEAR(tm->MoveVec2Length(0).y, 80, 1e-2f);

    // At UP the delta is still the last MOVE frame's movement (the flick speed).
    InputScript::EndTouch(1, {150, 160});
    Frames(1);
    EXPECT_TRUE(tm->CheckTouchUp(0));
    EXPECT_TRUE(tm->CheckTouchFlg(TouchManager::UP, 0));
    ExpectVec(tm->GetDeltaPos(0), {60, -80, 0});
    ExpectVec(tm->GetTouchPos(TouchManager::UP, 0), {300, 320, 0});
    ExpectVec(tm->GetTouchPos(TouchManager::MAX, 0), {300, 320, 0});

    // Idle: MAX asks for a phase there is none of; the columns are stale.
    Frames(1);
    EXPECT_FALSE(tm->TouchFlg(0));
    ExpectVec(tm->GetTouchPos(TouchManager::MAX, 0), {0, 0, 0});
    ExpectVec(tm->GetTouchPosPrev(TouchManager::MAX, 0), {0, 0, 0});
    ExpectVec(tm->GetTouchPos(TouchManager::DOWN, 0), {200, 400, 0});
    ExpectVec(tm->GetTouchPos(TouchManager::UP, 0), {300, 320, 0});

    // Slots outside 0..3 are answered, not crashed on.
    EXPECT_FALSE(tm->CheckTouchDown(7));
    ExpectVec(tm->GetTouchPos(TouchManager::DOWN, -1), {0, 0, 0});
}

TEST_F(TouchTest, LiftingTheFirstOfTwoFingersMovesTheSecondIntoSlotZero) {
    InputScript::BeginTouch(1, {50, 50});
    Frames(1);
    InputScript::BeginTouch(2, {300, 600});
    Frames(1);
    EXPECT_TRUE(tm->CheckTouchMove(0));
    EXPECT_TRUE(tm->CheckTouchDown(1));
    EXPECT_EQ(tm->GetTouchCount(), 2);
    EXPECT_TRUE(tm->IsMultiTouch());

    InputScript::EndTouch(1);
    Frames(1);
    EXPECT_TRUE(tm->CheckTouchUp(0));
    EXPECT_TRUE(tm->CheckTouchMove(1));

    Frames(1);
    EXPECT_TRUE(tm->CheckTouchMove(0));  // no DOWN in slot 0 for the second finger
    EXPECT_FALSE(tm->TouchFlg(1));
    ExpectVec(tm->GetTouchPos(TouchManager::MOVE, 0), {600, 1200, 0});
    ExpectVec(tm->GetTouchPos(TouchManager::DOWN, 0), {100, 100, 0});  // still the first finger's landing
    EXPECT_FALSE(tm->IsMultiTouch());
}

TEST_F(TouchTest, TouchCountIsCappedAtTheSlots) {
    for (int id = 0; id < 5; ++id) InputScript::BeginTouch(id, {10.0f * id, 10});
    Frames(1);
    EXPECT_EQ(tm->GetTouchCount(), TouchManager::TOUCH_MAX);
    for (int s = 0; s < TouchManager::TOUCH_MAX; ++s) EXPECT_TRUE(tm->CheckTouchDown(s));
    EXPECT_EQ(helper->GetTouchCount(), 5);
}

TEST_F(TouchTest, AreaAndVectorHelpers) {
    InputScript::BeginTouch(1, {50, 100});  // world (100, 200)
    Frames(1);
    struct Area {
        Vector3 center;
        Vector2 size;
        bool inside;
    };
    // Edges count (x maps exactly through the camera, so the edges are tested there).
    const Area areas[] = {
        {{100, 200, 0}, {10, 10}, true},  {{110, 200, 5}, {20, 2}, true},  // left edge; z ignored
        {{90, 200, 0}, {20, 2}, true},    {{100, 200, 0}, {0, 2}, true},   // right edge; no width
        {{111, 200, 0}, {20, 2}, false},  {{100, 300, 0}, {50, 50}, false},
    };
    for (const Area& a : areas) EXPECT_EQ(tm->CheckTouchInArea(a.center, a.size, 0), a.inside) << a.center.x;

    struct Angle {
        Vector3 to;
        float degrees;
    };
    const Angle angles[] = {{{1, 0, 0}, 0}, {{0, 1, 0}, 90}, {{-1, 0, 0}, 180}, {{0, -1, 0}, 270}, {{1, -1, 0}, 315}};
    for (const Angle& a : angles) EXPECT_NEAR(TouchManager::Rot({0, 0, 0}, a.to), a.degrees, 1e-3f);

    ExpectVec(tm->DirVec3({1, 1, 1}, {1, 1, 1}), {0, 0, 0});
    const Vector2 d2 = tm->DirVec2({0, 0, 0}, {3, 0, 4});  // x and y of the 3D unit vector
    EXPECT_NEAR(d2.x, 0.6f, 1e-5f);
    EXPECT_NEAR(d2.y, 0.0f, 1e-5f);
    EXPECT_NEAR(TouchManager::Length({0, 0, 0}, {3, 4, 0}), 5, 1e-5f);
    ExpectVec(tm->MoveDir(0), {0, 0, 0});  // not moved: no direction
}

// A button-sized box in front of the interface camera, centred on world (cx, cy).
GameObject* Box(const char* name, float cx, float cy, float size = 100) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({cx, cy, 100});
    go->AddComponent<BoxCollider>()->size = {size, size, 10};
    return go;
}

TEST_F(TouchTest, RayHitsFollowTheSlotThroughItsUpFrame) {
    GameObject* button = Box("button", 200, 400);  // screen (100, 200)
    GameObject* other = Box("other", 600, 1000);   // screen (300, 500)

    InputScript::BeginTouch(1, {100, 200});
    Frames(1);
    EXPECT_TRUE(tm->CheckHitObject(button, 0));
    EXPECT_FALSE(tm->CheckHitObject(other, 0));
    ExpectVec(tm->GetHitObj(0).point, {200, 400, 95});  // the box's face toward the camera
    EXPECT_TRUE(tm->GetHitObj(0).collider->gameObject() == button);

    InputScript::BeginTouch(2, {300, 500});
    Frames(1);
    EXPECT_TRUE(tm->CheckHitObject(other, 1));
    EXPECT_TRUE(tm->CheckHitObject(button, -1));
    EXPECT_TRUE(tm->CheckHitObject(other, -1));

    InputScript::MoveTouch(1, {10, 10});  // off the button
    InputScript::EndTouch(2);
    Frames(1);
    EXPECT_FALSE(tm->CheckHitObject(button, 0));
    EXPECT_FALSE(tm->CheckHitObject(button, -1));
    EXPECT_TRUE(tm->CheckHitObject(other, -1));  // slot 1's UP frame still counts
    EXPECT_FALSE(tm->CheckHitObject(nullptr, -1));

    Frames(1);
    EXPECT_FALSE(tm->CheckHitObject(other, -1));
    EXPECT_FALSE(tm->CheckHitObject(other, 1));
    EXPECT_TRUE(tm->GetHitObj(1).collider);  // the record itself stays, like the positions
    EXPECT_FALSE(tm->CheckRayHit(1));         // idle: nothing to cast through

    // A button that is gone is never hit, even through a kept record.
    InputScript::MoveTouch(1, {100, 200});
    Frames(1);
    ASSERT_TRUE(tm->CheckHitObject(button, 0));
    Destroy(button);
    Frames(1);
    EXPECT_FALSE(tm->GetHitObj(0).collider);
    button = Box("button again", 200, 400);
    EXPECT_TRUE(tm->CheckRayHit(0));  // cast now, not at the next refresh
    EXPECT_TRUE(tm->CheckHitObject(button, 0));

    // Layers that ignore ray casts are not hit.
    button->SetLayer(Layer::IgnoreRaycast);
    EXPECT_FALSE(tm->CheckRayHit(0));
}

TEST_F(TouchTest, HitThroughAnotherCamera) {
    // A 3D camera looking at a cube at the origin; the interface camera is the
    // one the touch positions are measured in.
    GameObject* camGo = GameObject::Create("Camera3D");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam3d = camGo->AddComponent<Camera>();
    GameObject* cube = GameObject::Create("cube");
    cube->AddComponent<BoxCollider>();

    InputScript::BeginTouch(1, {187.5f, 333.5f});  // the screen's centre
    InputScript::BeginTouch(2, {10, 10});
    Frames(1);
    EXPECT_TRUE(tm->CheckHitObject(cam3d, cube, 0));
    EXPECT_FALSE(tm->CheckHitObject(cam3d, cube, 1));
    EXPECT_FALSE(tm->CheckHitObject(cube, 0));  // the slot's own ray goes through the interface camera
    EXPECT_FALSE(tm->CheckHitObject(cam3d, cube, 2));  // idle slot
    EXPECT_FALSE(tm->CheckHitObject(nullptr, cube, 0));
}

// ---------------------------------------------------------------- TouchHelper

TEST_F(TouchTest, HelperSplitsTheScreenByWhereTheFingerWentDown) {
    // Native height 1334: the upper half begins at world y 667 (screen y 333.5).
    InputScript::BeginTouch(1, {100, 100});
    Frames(1);
    EXPECT_TRUE(helper->CheckTouchDown(TouchHelper::BOTTOM));
    EXPECT_FALSE(helper->CheckTouchDown(TouchHelper::TOP));
    ExpectVec(helper->GetTouchPos(TouchHelper::BOTTOM), {100, 100, 0});
    ExpectVec(helper->GetTouchPos(TouchHelper::TOP), {100, 100, 0});  // none up there: the first touch

    InputScript::MoveTouch(1, {100, 600});
    InputScript::BeginTouch(2, {200, 500});
    Frames(1);
    EXPECT_TRUE(helper->CheckTouchDown(TouchHelper::TOP));  // the second finger, in slot 1
    EXPECT_FALSE(helper->CheckTouchDown(TouchHelper::BOTTOM));
    ExpectVec(helper->GetTouchPos(TouchHelper::TOP), {100, 600, 0});

    InputScript::EndTouch(1);  // went down in the lower half, lifted in the upper
    Frames(1);
    EXPECT_TRUE(helper->CheckTouchUp(TouchHelper::BOTTOM));
    EXPECT_FALSE(helper->CheckTouchUp(TouchHelper::TOP));

    StateBaseClass::SetPauseFlg(StateBaseClass::GAME);
    InputScript::EndTouch(2);
    Frames(1);
    EXPECT_FALSE(helper->CheckTouchUp(TouchHelper::TOP));
    StateBaseClass::SetPauseFlg(StateBaseClass::NONE);
}

TEST_F(TouchTest, HelperInTheMainGameCountsEveryFingerForBothHalves) {
    GameSaveData::SetSelectMainGameMode(GameSaveData::MainGameMode::MAIN);
    InputScript::BeginTouch(1, {100, 600});
    Frames(1);
    InputScript::BeginTouch(2, {100, 50});  // slot 1
    Frames(1);
    for (TouchHelper::TouchType h : {TouchHelper::BOTTOM, TouchHelper::TOP}) EXPECT_TRUE(helper->CheckTouchDown(h));
    InputScript::EndTouch(2);
    Frames(1);
    for (TouchHelper::TouchType h : {TouchHelper::BOTTOM, TouchHelper::TOP}) {
        EXPECT_TRUE(helper->CheckTouchUp(h));
        EXPECT_FALSE(helper->CheckTouchDown(h));
    }
}

TEST_F(TouchTest, DoubleTapsPerHalf) {
    auto tap = [&](Vector2 at, int framesAfter) {
        InputScript::BeginTouch(1, at);
        Frames(1);
        InputScript::EndTouch(1);
        Frames(framesAfter);
    };
    // The first tap after creation only opens a window that closes at once.
    tap({100, 500}, 1);
    tap({100, 500}, 1);
    EXPECT_FALSE(helper->CheckDoubleTouch(TouchHelper::TOP));

    Frames(30);
    tap({100, 500}, 3);
    tap({100, 500}, 1);  // within 0.2 s
    EXPECT_TRUE(helper->CheckDoubleTouch(TouchHelper::TOP));
    EXPECT_FALSE(helper->CheckDoubleTouch(TouchHelper::TOP));  // once per double tap
    EXPECT_FALSE(helper->CheckDoubleTouch(TouchHelper::BOTTOM));

    Frames(30);
    tap({100, 100}, 15);  // 0.25 s: too slow
    tap({100, 100}, 1);
    EXPECT_FALSE(helper->CheckDoubleTouch(TouchHelper::BOTTOM));
    tap({100, 100}, 1);  // the slow second tap opened a window of its own
    EXPECT_TRUE(helper->CheckDoubleTouch(TouchHelper::BOTTOM));
}

// ---------------------------------------------------------------- PinchinPinchOut

TEST_F(TouchTest, PinchZoomsTheShopCameraWithinItsLimits) {
    GameObject* shopCamGo = GameObject::Create("MetaCamera");
    auto* shopCam = shopCamGo->AddComponent<Camera>();
    shopCam->orthographic = true;
    pinch->metaCamera = shopCam;
    GameObject* h0 = GameObject::Create("h0");
    GameObject* h1 = GameObject::Create("h1");
    pinch->handles = {h0, h1};

    struct Case {
        float startSize;
        float fromDist, toDist;
        float scale;
        float size;
    };
    const Case cases[] = {
        {10, 300, 500, 2, 4},      // defaultCameraScale - 6
        {12, 300, 500, 2, 6},
        {8, 300, 500, 2, 4},       // never below 4
        {18, 500, 300, -2, 20},    // pinching together zooms out, never above 20
        {10, 300, 300, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startSize);
        shopCam->orthographicSize = c.startSize;
        InputScript::BeginTouch(1, {100, 50});
        InputScript::BeginTouch(2, {100, 50 + c.fromDist});
        Frames(1);
        EXPECT_TRUE(pinch->CheckPichInOut());
        EXPECT_NEAR(pinch->backDist, c.fromDist, 1e-2f);
        EXPECT_TRUE(h0->activeSelf());
        InputScript::MoveTouch(2, {100, 50 + c.toDist});
        Frames(1);
        EXPECT_NEAR(pinch->GetPichScale(), c.scale, 1e-3f);
        EXPECT_FLOAT_EQ(pinch->defaultCameraScale, c.startSize);
        EXPECT_NEAR(shopCam->orthographicSize, c.size, 1e-3f);
        ExpectVec(h1->transform()->Position(), {100, 50 + c.toDist, 0});

        InputScript::EndTouch(1);
        InputScript::EndTouch(2);
        Frames(2);
        EXPECT_FALSE(pinch->CheckPichInOut());
        EXPECT_FALSE(h0->activeSelf());
        EXPECT_FALSE(h1->activeSelf());
    }
}

}  // namespace
