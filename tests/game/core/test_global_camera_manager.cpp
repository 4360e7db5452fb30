/*
 * Checks how GlobalCameraManager fits the game's picture to a screen and hands the resulting
 * viewport to the interface camera. SetInit computes a native size and a normalised rectangle from
 * the screen size, and SetCameraGlobalRect then applies that rectangle to a camera. Other tests
 * cover the scale factors, the screen direction and the background colour set by CameraLocalizer.
 * The screen size is global, so the fixture restores it after each test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UICamera.h"
#include "game/core/CameraLocalizer.h"
#include "game/core/GlobalCameraManager.h"
#include "support/Headless.h"

using namespace eng;
using game::GlobalCameraManager;
using testing_support::HeadlessTest;

class GlobalCameraManagerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        manager = GameObject::Create("GlobalCameraManager")->AddComponent<GlobalCameraManager>();
        camera = GameObject::Create("UICamera")->AddComponent<UICamera>();
    }
    void TearDown() override {
        // Without this, a size set by one test would carry over into whichever test runs next.
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        HeadlessTest::TearDown();
    }
    GlobalCameraManager* manager = nullptr;
    UICamera* camera = nullptr;
};

TEST_F(GlobalCameraManagerTest, FittingExamples) {
    struct Case {
        int w, h;
        bool fullScreen;
        int nativeW, nativeH;
        Rect rect;
        bool verticalFull;
    };
    // On 1080 x 2400 one native pixel is 1080 / 750 = 1.44 screen pixels, so 1334 of them fill
    // 1920.96 / 2400 = 0.8004 of the height, with half of the rest, 0.0998, below. Full screen
    // extends the native height instead: 2400 / 1.44 = 1666.67, cut to 1666. On 1080 x 1350 the
    // height fills and 1334 * 0.8 would be 1067, but the width stays at 1000, which leaves bars of
    // 0.0315 at the sides.
    const Case cases[] = {
        {750, 1334, false, 750, 1334, {0, 0, 1, 1}, false},
        {750, 1334, true, 750, 1334, {0, 0, 1, 1}, false},
        {1080, 2400, false, 750, 1334, {0, 0.0998f, 1, 0.8004f}, false},
        {1080, 2400, true, 750, 1666, {0, 0, 1, 1}, false},
        {1080, 1350, false, 1000, 1334, {0.03148f, 0, 0.93703f, 1}, true},
        // Only just wider than the reference: the wide branch, yet edge to edge.
        {1080, 1920, false, 750, 1334, {0, 0, 1, 1}, true},
        {1536, 2048, false, 1000, 1334, {0.00025f, 0, 0.9995f, 1}, true},
        {1536, 2048, true, 1000, 1334, {0, 0, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + (c.fullScreen ? " full screen" : ""));
        // The same manager serves every case, so each SetInit has to replace the whole previous
        // fitting, isVerticalFull included.
        manager->SetInit(c.w, c.h, camera, c.fullScreen);
        EXPECT_EQ(manager->GameWidth(), static_cast<float>(c.nativeW));
        EXPECT_EQ(manager->GameHeight(), static_cast<float>(c.nativeH));
        EXPECT_EQ(manager->GetNativeWidth(), static_cast<float>(c.nativeW));
        EXPECT_EQ(manager->GetNativeHeight(), static_cast<float>(c.nativeH));
        EXPECT_EQ(manager->isVerticalFull, c.verticalFull);
        const Rect r = manager->GetGlobalRect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-4f);
        EXPECT_NEAR(r.y, c.rect.y, 1e-4f);
        EXPECT_NEAR(r.width, c.rect.width, 1e-4f);
        EXPECT_NEAR(r.height, c.rect.height, 1e-4f);
    }
    // The previous fitting moves into the Buf fields.
    manager->SetInit(1080, 2400, camera, true);
    // The Buf fields go back one step only: they now hold the 750 x 1666 of the call before.
    manager->SetInit(1536, 2048, camera, false);
    EXPECT_EQ(manager->GameWidthBuf(), 750.0f);
    EXPECT_EQ(manager->GameHeightBuf(), 1666.0f);
}

TEST_F(GlobalCameraManagerTest, TheGameTakesTheCameraOverAndGivesItTheViewport) {
    Screen::SetSize(1080, 2400);
    manager->SetInit(1080, 2400, camera, false);
    // Has to follow SetInit, whose rectangle it writes into the camera. From here on the manager
    // also answers GetMainCamera with this camera.
    manager->SetCameraGlobalRect(camera);
    Camera* plain = manager->GetMainCamera<Camera>();
    // An ASSERT, because plain is dereferenced below.
    ASSERT_EQ(plain, camera->camera());
    EXPECT_EQ(manager->GetMainCamera<UICamera>(), camera);
    EXPECT_NEAR(plain->rect.y, 0.0998f, 1e-4f);
    // Resizing no longer refits: the game's own fitting stays until its next SetInit.
    Screen::SetSize(1080, 1350);
    Frames(1);
    // SetInit would give a width of 1000 for 1080 x 1350, so a remaining 750 shows that the old
    // fitting was kept.
    EXPECT_EQ(camera->nativeWidth, 750);
    EXPECT_NEAR(plain->rect.y, 0.0998f, 1e-4f);
    // One world unit is still one native pixel inside the drawn area.
    Screen::SetSize(1080, 2400);
    // The pixel rectangle depends on the current screen size, so the size is set back first. Its
    // right edge, 1080 / 1.44, is native x 750.
    const Rect px = plain->pixelRect();
    EXPECT_NEAR(camera->ScreenToInterface({px.xMax(), px.yMax()}).x, 750, 0.01f);
}

TEST_F(GlobalCameraManagerTest, AspectDataAndScreenDirection) {
    Screen::SetSize(1080, 2400);
    manager->mScreenHeight = 2400;
    manager->mScreenHeightBuf = 1334;
    // Works from the two height fields set by hand above and from the current screen: 2400 / 1334
    // is about 1.8, the layout scale is its inverse, and the ratio is 1080 / 2400 = 0.45.
    manager->SettingAspectData(false);
    EXPECT_FLOAT_EQ(manager->ScreenChangeScale(), 2400.0f / 1334.0f);
    EXPECT_FLOAT_EQ(manager->LayoutChangeScale(), 1334.0f / 2400.0f);
    EXPECT_FLOAT_EQ(manager->ScreenRatio(), 0.45f);
    EXPECT_FLOAT_EQ(manager->ScreenScaleMag(), 1.0f);  // max(0.45 - 0.5558, 0) + 1

    // No previous height: the change scale is infinite and the layout scale 0.
    manager->mScreenHeightBuf = 0;
    // The divisions have to be done in floating point: 2400 / 0 then gives infinity and 0 / 2400
    // gives 0, whereas an integer division by zero is undefined.
    manager->SettingAspectData(false);
    EXPECT_EQ(manager->ScreenChangeScale(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(manager->LayoutChangeScale(), 0.0f);

    EXPECT_TRUE(manager->IsPortrait());
    EXPECT_FALSE(manager->CheckChangingScreenDir());
    Screen::SetSize(2400, 1080);
    // The screen is now landscape while the manager still expects portrait.
    EXPECT_TRUE(manager->CheckChangingScreenDir());
    manager->nowOrientation = GlobalCameraManager::AUTO;
    // With AUTO either direction is acceptable, so the same landscape screen no longer counts as a
    // change.
    EXPECT_FALSE(manager->CheckChangingScreenDir());
}

// The localizer sits on the camera's own object. The two colours differ so that picking the wrong
// language would show.
TEST_F(GlobalCameraManagerTest, CameraLocalizerShowsTheEnglishBackground) {
    auto* loc = camera->gameObject()->AddComponent<game::CameraLocalizer>();
    loc->m_EnglishColor = Color(0.2f, 0.4f, 0.6f, 1);
    loc->m_JapaneseColor = Color(1, 0, 0, 1);
    Frames(1);
    EXPECT_EQ(camera->camera()->backgroundColor, Color(0.2f, 0.4f, 0.6f, 1));
    // Takes effect at once, with no frame in between.
    loc->SetBackColor(Color::Black());
    EXPECT_EQ(camera->camera()->backgroundColor, Color::Black());
}
