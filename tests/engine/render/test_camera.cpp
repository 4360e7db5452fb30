/*
 * Checks that a camera converts between screen pixels and world points in both projections, that
 * its rays point the right way, and that the main camera is found by tag. The expected numbers
 * rest on the fixed screen size set before each test.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "support/Headless.h"

using namespace eng;
using testing_support::HeadlessTest;

// The screen size is static state, so it is set before each test and put back to the defaults
// afterwards.
class CameraTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Screen::SetSize(750, 1334);
    }
    void TearDown() override {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        HeadlessTest::TearDown();
    }
};

// The interface camera: orthographic, half the reference height, centred on the
// reference screen, so one world unit is one pixel with the origin lower left.
TEST_F(CameraTest, OrthographicInterfaceCameraMapsPixelsToUnits) {
    GameObject* go = GameObject::Create("UICamera");
    go->transform()->SetPosition({375, 667, -100});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    // Half the height in world units: 2 * 667 = 1334 units over 1334 pixels gives one unit per
    // pixel.
    cam->orthographicSize = 667;

    // The third value is the distance in front of the camera: 100 from z = -100 lands on z = 0.
    const Vector3 w = cam->ScreenToWorldPoint({100, 200, 100});
    EXPECT_NEAR(w.x, 100, 1e-3);
    EXPECT_NEAR(w.y, 200, 1e-3);
    EXPECT_NEAR(w.z, 0, 1e-3);
    const Vector3 s = cam->WorldToScreenPoint({600, 1000, 0});
    EXPECT_NEAR(s.x, 600, 1e-2);
    EXPECT_NEAR(s.y, 1000, 1e-2);
    EXPECT_NEAR(s.z, 100, 1e-3);
    const Ray r = cam->ScreenPointToRay({10, 20, 0});
    EXPECT_NEAR(r.direction.z, 1, 1e-5);
    EXPECT_NEAR(r.origin.x, 10, 1e-3);
}

TEST_F(CameraTest, PerspectiveRoundTripAndCentreRay) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 10, -10});
    go->transform()->SetEulerAngles({45, 0, 0});
    auto* cam = go->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);

    const Vector3 world{1.5f, 0.5f, 2.0f};
    const Vector3 screen = cam->WorldToScreenPoint(world);
    // The screen point carries its depth in z, and without it the pixel alone would not fix one
    // world point.
    const Vector3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world.x, 1e-3);
    EXPECT_NEAR(back.y, world.y, 1e-3);
    EXPECT_NEAR(back.z, world.z, 1e-3);

    // Half of 750 by 1334, the centre pixel, so the ray must follow the camera's forward axis.
    const Ray r = cam->ScreenPointToRay({375, 667, 0});
    const Vector3 f = go->transform()->Forward();
    EXPECT_NEAR(glm::dot(r.direction, f), 1, 1e-4);

    // The tag is unchanged, but an inactive object no longer counts as the main camera.
    go->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
