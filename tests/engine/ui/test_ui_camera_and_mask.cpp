#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIMask.h"
#include "support/Headless.h"

using namespace eng;
using testing_support::HeadlessTest;

class UICameraTest : public HeadlessTest {
protected:
    void TearDown() override {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        HeadlessTest::TearDown();
    }
};

TEST_F(UICameraTest, LetterboxedCameraMapsScreenPixelsToNativeUnits) {
    Screen::SetSize(1080, 2400);
    auto* ui = GameObject::Create("UICamera")->AddComponent<UICamera>();
    Camera* cam = ui->camera();
    ASSERT_TRUE(cam);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(ui->nativeWidth, 750);
    EXPECT_EQ(ui->nativeHeight, 1334);
    // Bands above and below: the drawn area is 1080 x 1920.96, starting 239.5 pixels up.
    const Rect px = cam->pixelRect();
    EXPECT_NEAR(px.width, 1080, 0.5f);
    EXPECT_NEAR(px.height, 1.44f * 1334, 0.5f);
    const Vector3 lowerLeft = ui->ScreenToInterface({px.x, px.y});
    const Vector3 upperRight = ui->ScreenToInterface({px.xMax(), px.yMax()});
    EXPECT_NEAR(lowerLeft.x, 0, 0.01f);
    EXPECT_NEAR(lowerLeft.y, 0, 0.01f);
    EXPECT_NEAR(upperRight.x, 750, 0.01f);
    EXPECT_NEAR(upperRight.y, 1334, 0.01f);

    // A wider window refits at the end of the next frame.
    Screen::SetSize(1080, 1350);
    Frames(1);
    EXPECT_EQ(ui->nativeWidth, 1000);
    EXPECT_NEAR(cam->rect.x, 0.03148f, 1e-4f);
}

TEST_F(UICameraTest, AnchorsHugTheEdgesOfWhatTheCameraShows) {
    Screen::SetSize(1080, 1350);  // a wide interface: 1000 units across, 125 on each side of the reference
    auto* ui = GameObject::Create("UICamera")->AddComponent<UICamera>();
    auto* go = GameObject::Create("TopRight");
    go->transform()->SetPosition({0, 0, 5});
    auto* anchor = go->AddComponent<UIAnchor>();
    anchor->anchorPoint = Anchor::UpperRight;
    anchor->offset = {-20, -30};
    Frames(1);
    EXPECT_NEAR(go->transform()->Position().x, 855, 0.01f);
    EXPECT_NEAR(go->transform()->Position().y, 1304, 0.01f);
    EXPECT_FLOAT_EQ(go->transform()->Position().z, 5);

    // A tall screen filled edge to edge: the top moves up by half the extra height.
    ui->fitMode = UIFitMode::FullScreen;
    Screen::SetSize(750, 1500);  // 750 x 1500 units
    Frames(1);
    EXPECT_EQ(ui->nativeHeight, 1500);
    EXPECT_NEAR(ui->ShownArea().y, -83, 0.01f);
    EXPECT_NEAR(go->transform()->Position().x, 730, 0.01f);
    EXPECT_NEAR(go->transform()->Position().y, 1417 - 30, 0.01f);
    // The reference area stays in the middle of the screen.
    const Vector3 centre = ui->camera()->WorldToScreenPoint({375, 667, 0});
    EXPECT_NEAR(centre.x, 375, 0.5f);
    EXPECT_NEAR(centre.y, 750, 0.5f);
}

TEST(UIMaskMath, VisiblePartOfARendererUnderAMask) {
    const Rect bar(0, 0, 100, 10);
    struct Case {
        Rect mask;
        bool touches;
        Rect visible;
    };
    const Case cases[] = {
        {Rect(200, 0, 50, 10), false, {}},                   // apart
        {Rect(60, -5, 100, 20), true, Rect(0, 0, 60, 10)},   // covers the right 40 %
        {Rect(-50, -5, 80, 20), true, Rect(30, 0, 70, 10)},  // covers the left 30 %
        {Rect(-1, -1, 200, 200), true, Rect(0, 0, 0, 0)},    // covers it all
        {Rect(0, 6, 100, 10), true, Rect(0, 0, 100, 6)},     // covers the top
        {Rect(20, -5, 10, 20), true, Rect(30, 0, 70, 10)},   // a slot in the middle: the larger side stays
    };
    for (const Case& c : cases) {
        const auto v = UIMask::VisiblePart(bar, c.mask);
        ASSERT_EQ(v.has_value(), c.touches);
        if (v) {
            EXPECT_FLOAT_EQ(v->x, c.visible.x);
            EXPECT_FLOAT_EQ(v->y, c.visible.y);
            EXPECT_FLOAT_EQ(v->width, c.visible.width);
            EXPECT_FLOAT_EQ(v->height, c.visible.height);
        }
    }
}

TEST_F(UICameraTest, MasksSetClipRectanglesAndLetThemGo) {
    auto atlas = SpriteCollection::Create("t", 16, 16, {SpriteDefinition{"bar", 0, 0, 16, 16, {2, 2, 2, 2}}});
    ASSERT_TRUE(atlas);
    // A progress bar: the bar, and a mask whose parent slides over the unfilled share.
    auto* root = GameObject::Create("Gauge");
    root->transform()->SetPosition({375, 600, 0});
    auto* barGo = GameObject::Create("Bar", root->transform());
    auto* bar = barGo->AddComponent<SlicedSprite>();
    bar->SetSprite(atlas, "bar");
    bar->SetDimensions({400, 40});
    auto* label = GameObject::Create("Percent", root->transform())->AddComponent<SlicedSprite>();
    label->SetSprite(atlas, "bar");
    label->transform()->SetLocalPosition({0, 0, -1});  // in front of the mask
    auto* maskParent = GameObject::Create("MaskParent", root->transform());
    auto* mask = GameObject::Create("Mask", maskParent->transform())->AddComponent<UIMask>();
    mask->size = {400, 60};
    // 30 % done: the mask covers the right 70 %.
    const float a = 0.7f;
    maskParent->transform()->SetLocalScale({a, 1, 1});
    maskParent->transform()->SetLocalPosition({400 * 0.5f * (1 - a), 0, 0});

    Frames(1);
    ASSERT_TRUE(bar->clipRect().has_value());
    EXPECT_NEAR(bar->clipRect()->x, 175, 0.01f);
    EXPECT_NEAR(bar->clipRect()->width, 120, 0.01f);
    EXPECT_FALSE(label->clipRect().has_value());

    // Switching the mask off gives the whole bar back on the next frame.
    mask->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(bar->clipRect().has_value());

    // A clipping mask limits its own children to its rectangle.
    auto* window = GameObject::Create("Window");
    window->transform()->SetPosition({100, 100, 0});
    auto* clip = window->AddComponent<UIMask>();
    clip->mode = UIMask::Mode::Clip;
    clip->size = {50, 20};
    auto* item = GameObject::Create("Item", window->transform())->AddComponent<Sprite>();
    item->SetSprite(atlas, "bar");
    Frames(1);
    ASSERT_TRUE(item->clipRect().has_value());
    EXPECT_EQ(*item->clipRect(), Rect(75, 90, 50, 20));
}

// A mask keeps the list of renderers under it between frames; what joins,
// leaves, is switched off or destroyed under it must still count from the
// next frame on.
TEST_F(UICameraTest, MasksFollowWhatComesAndGoesUnderThem) {
    auto atlas = SpriteCollection::Create("t", 16, 16, {SpriteDefinition{"bar", 0, 0, 16, 16, {2, 2, 2, 2}}});
    ASSERT_TRUE(atlas);
    auto* window = GameObject::Create("Window");
    window->transform()->SetPosition({100, 100, 0});
    auto* clip = window->AddComponent<UIMask>();
    clip->mode = UIMask::Mode::Clip;
    clip->size = {50, 20};
    auto item = [&](const char* name, Transform* parent) {
        auto* s = GameObject::Create(name, parent)->AddComponent<Sprite>();
        s->SetSprite(atlas, "bar");
        return s;
    };
    Sprite* first = item("First", window->transform());
    Frames(1);
    EXPECT_TRUE(first->clipRect().has_value());

    Sprite* joined = item("Joined", window->transform());    // a new child
    Sprite* outside = item("Outside", nullptr);
    Frames(1);
    EXPECT_TRUE(joined->clipRect().has_value()) << "a child added after the first frame";
    EXPECT_FALSE(outside->clipRect().has_value());

    outside->transform()->SetParent(first->transform(), false);  // moved in, one level down
    joined->transform()->SetParent(nullptr, false);              // moved out
    Frames(1);
    EXPECT_TRUE(outside->clipRect().has_value()) << "moved under the mask";
    EXPECT_FALSE(joined->clipRect().has_value()) << "moved away from the mask";

    first->gameObject()->SetActive(false);  // takes `outside` with it
    Frames(1);
    EXPECT_FALSE(first->clipRect().has_value()) << "switched off";
    EXPECT_FALSE(outside->clipRect().has_value()) << "under an object switched off";
    first->gameObject()->SetActive(true);
    Destroy(outside->gameObject());
    Frames(2);  // destroyed at the end of the first; no stale pointer is touched on the second
    EXPECT_TRUE(first->clipRect().has_value());

    // A copy of the window clips its own children, not the original's.
    GameObject* copy = Instantiate(window);
    Frames(1);
    for (Sprite* s : copy->GetComponentsInChildren<Sprite>()) EXPECT_TRUE(s->clipRect().has_value()) << s->name();
    EXPECT_TRUE(first->clipRect().has_value());
}
