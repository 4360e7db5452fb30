// Interface objects kept over points of the shop: a pin that skips the work
// while nothing moved must still land exactly where a fresh placement would,
// whichever of its inputs changed; and the guide arrows' bobbing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UICamera.h"
#include "game/carwash/MetaUIManager.h"
#include "game/carwash/StagePin.h"
#include "support/Headless.h"

using namespace game;
using eng::Vector3;

namespace {

// The sign, placed by the pin, and its twin, placed from scratch, hang under the same band, so
// their local positions can be compared directly.
class OverStageTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ui = eng::GameObject::Create("UICamera")->AddComponent<eng::UICamera>();
        // (375, 667) is the middle of the 750 x 1334 reference area, so the interface camera looks
        // at its centre.
        ui->transform()->SetPosition({375, 667, -100});
        shop = eng::GameObject::Create("ShopCamera")->AddComponent<eng::Camera>();
        shop->fieldOfView = 40;
        shop->transform()->SetPosition({0, 12, -14});
        shop->transform()->SetEulerAngles({40, 10, 0});
        // The signs' band is turned and scaled, so its matrix matters.
        band = eng::GameObject::Create("Band")->transform();
        band->SetLocalPosition({20, -30, 4});
        band->SetLocalEulerAngles({0, 0, 8});
        band->SetLocalScale({1.5f, 1.5f, 1});
        sign = eng::GameObject::Create("Sign", band)->transform();
        twin = eng::GameObject::Create("Twin", band)->transform();
    }
    void TearDown() override {
        // The screen size outlives a test and one of the changes below sets it to 600 x 900, so it
        // is put back before the next test.
        eng::Screen::SetSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
        HeadlessTest::TearDown();
    }
    // The placement worked out from scratch with the cameras' own calls.
    void PlaceFresh(eng::Transform* t, const Vector3& world) const {
        // Two steps: the shop camera turns the world point into screen pixels, then the interface
        // camera turns those pixels into interface units. The depth of the screen point is dropped
        // on the way.
        const Vector3 screen = shop->WorldToScreenPoint(world);
        t->SetPosition(ui->ScreenToInterface({screen.x, screen.y}));
        // The local position is read back only after the world position is set, because that write
        // goes through the band's matrix and changes the local values. Flattening z afterwards
        // keeps the object in the band's own plane.
        Vector3 local = t->LocalPosition();
        local.z = 0;
        t->SetLocalPosition(local);
    }

    eng::UICamera* ui = nullptr;
    eng::Camera* shop = nullptr;
    eng::Transform* band = nullptr;
    eng::Transform* sign = nullptr;
    eng::Transform* twin = nullptr;
};

TEST_F(OverStageTest, APinLandsWhereAFreshPlacementDoesWhateverMoved) {
    // The lambdas capture the point by reference, so "the point moves" changes the very value that
    // both placements read.
    Vector3 point{2, 0.5f, 3};
    struct Change {
        std::string what;
        std::function<void()> apply;
    };
    // The changes add up: each one starts from the state the previous ones left, so moving an
    // entry changes what the later ones test. The two entries that do nothing cover a pin's first
    // placement and a repeat with all inputs as they were.
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"the shop camera moves", [&] { shop->transform()->SetPosition({0.5f, 12, -13}); }},
        {"the shop camera turns", [&] { shop->transform()->SetEulerAngles({45, 0, 0}); }},
        {"the shop camera zooms", [&] { shop->fieldOfView = 30; }},
        {"the shop camera's viewport shrinks", [&] { shop->rect = {0.1f, 0, 0.8f, 1}; }},
        {"only the interface camera moves", [&] { ui->transform()->SetPosition({380, 660, -100}); }},
        {"only the interface camera's depth changes", [&] { ui->transform()->SetPosition({380, 660, -50}); }},
        {"the interface shows more units", [&] { ui->camera()->orthographicSize = 700; }},
        {"the screen changes shape", [&] { eng::Screen::SetSize(600, 900); }},
        {"the band moves", [&] { band->SetLocalPosition({25, -30, 4}); }},
        {"something else moves the sign", [&] { sign->SetLocalPosition({1, 2, 3}); }},
        {"the point moves", [&] { point = {2.5f, 0.5f, 3}; }},
        {"nothing again", [] {}},
    };
    // One pin serves the whole list, so whatever it remembers from one change is still there at
    // the next. A new pin in each pass would never have anything to skip.
    StagePin pin;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        pin.Place(sign, point, StagePin::Views::Of(shop, ui));
        PlaceFresh(twin, point);
        // After "something else moves the sign" the cameras and the point are unchanged, yet the
        // sign stands at (1, 2, 3). It matches the twin only if the pin also notices the sign's
        // own position.
        EXPECT_EQ(sign->LocalPosition(), twin->LocalPosition());
        EXPECT_EQ(sign->Position(), twin->Position());
    }
}

TEST_F(OverStageTest, NoCameraPlacesNothing) {
    // A position no placement would leave: even its z of 3 would become 0, so a stray write shows.
    sign->SetLocalPosition({1, 2, 3});
    StagePin pin;
    pin.Place(sign, {2, 0.5f, 3}, StagePin::Views::Of(nullptr, ui));
    pin.Place(sign, {2, 0.5f, 3}, StagePin::Views::Of(shop, nullptr));
    EXPECT_EQ(sign->LocalPosition(), Vector3(1, 2, 3));
}

// The stations hide their arrows every frame; an arrow shown again must bob
// again, and a hidden one must stop.
TEST_F(OverStageTest, ArrowsBobWhileShownOnly) {
    auto* manager = eng::GameObject::Create("MetaUIManager")->AddComponent<MetaUIManager>();
    for (int i = 0; i < MetaUIManager::ARROW_MAX_NUM; ++i) {
        eng::GameObject* arrow = eng::GameObject::Create("Arrow");
        eng::GameObject::Create("Bob", arrow->transform());
        arrow->SetActive(false);
        manager->arrowObjects.emplace_back(arrow);
    }
    // The bobbing runs on the arrow's first child, not on the arrow itself, so that is where the
    // tween and the movement are looked for.
    eng::GameObject* bob = manager->arrowObjects[MetaUIManager::ARROW_UPGRADE_AREA]->transform()->GetChild(0)->gameObject();
    // The second round shows that the repeated hiding of the first does not keep the arrow from
    // bobbing again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        manager->ShowArrow(MetaUIManager::ARROW_UPGRADE_AREA, {0, 0, 0}, false);
        Frames(3);
        EXPECT_TRUE(eng::Tween::IsTweening(bob));
        // The child starts at height 0 and the bob takes it downwards first.
        EXPECT_LT(bob->transform()->LocalPosition().y, 0);
        for (int frame = 0; frame < 3; ++frame) {
            manager->HideArrow(MetaUIManager::ARROW_UPGRADE_AREA);
            Frames(1);
        }
        EXPECT_FALSE(eng::Tween::IsTweening(bob));
        EXPECT_FALSE(manager->IsShowArrow(MetaUIManager::ARROW_UPGRADE_AREA));
    }
}

}  // namespace
