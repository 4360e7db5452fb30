// The scroll view and its bar, driven by scripted touches through the touch
// manager on a reference-sized screen (one screen pixel is one interface unit).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UICamera.h"
#include "game/core/TouchManager.h"
#include "game/ui/ScrollBarManager.h"
#include "game/ui/ScrollManager.h"
#include "support/Headless.h"

using namespace eng;
using game::ScrollBarManager;
using game::ScrollManager;

namespace {

constexpr Vector2 kCentre{375, 667};

class ScrollTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Screen::SetSize(750, 1334);
        world().BeginAwakeBatch();
        GameObject* camGo = GameObject::Create("UICamera");
        camGo->SetLayer(Layer::UI);
        camGo->transform()->SetPosition({375, 667, -100});
        auto* cam = camGo->AddComponent<Camera>();
        cam->orthographic = true;
        auto* ui = camGo->AddComponent<UICamera>();
        auto* touch = GameObject::Create("TouchManager")->AddComponent<game::TouchManager>();
        touch->myCamera = cam;
        touch->mLayoutCamera = ui;
        GameObject* view = GameObject::Create("View");
        view->transform()->SetPosition({kCentre.x, kCentre.y, 0});
        content = GameObject::Create("Content", view->transform())->transform();
        scroll = view->AddComponent<ScrollManager>();
        scroll->scrollObj = content;
        scroll->scrollTourchArea = {300, -300, -300, 300};
        world().EndAwakeBatch();
        Frames(1);
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    // A finger that lands at `from` and moves by `step` each frame, `n` times;
    // `hold` still frames before it lifts.
    void Drag(Vector2 from, Vector2 step, int n, int hold = 3) {
        InputScript::BeginTouch(1, from);
        Frames(1);
        Vector2 at = from;
        for (int i = 0; i < n; ++i) {
            at += step;
            InputScript::MoveTouch(1, at);
            Frames(1);
        }
        for (int i = 0; i < hold; ++i) {
            InputScript::MoveTouch(1, at);
            Frames(1);
        }
        InputScript::EndTouch(1);
        Frames(1);
    }
    float X() const { return content->LocalPosition().x; }
    // Runs until the view rests (no scroll, no glide), at most `frames` frames.
    void Settle(int frames = 600) {
        for (int i = 0; i < frames && (scroll->IsScrollFlg() || scroll->IsGliding()); ++i) Frames(1);
    }

    Transform* content = nullptr;
    ScrollManager* scroll = nullptr;
};

TEST_F(ScrollTest, AShortTouchIsATapAndADragMovesTheContentWithOrAgainstTheFinger) {
    scroll->SetEndAnchorPos(-600, 0, 0);
    // 9 units of travel never start the scroll.
    Drag(kCentre, {-3, 0}, 3);
    EXPECT_FALSE(scroll->IsScrollFlg());
    EXPECT_FALSE(scroll->IsScrollMove());
    EXPECT_FLOAT_EQ(X(), 0);

    struct Case {
        ScrollManager::SCROLL_TYPE type;
        float end;
        float sign;  // of the content's movement for a finger moving left
    };
    for (const Case c : {Case{ScrollManager::LEFT, -600, -1}, Case{ScrollManager::RIGHT, 600, 1}}) {
        scroll->scrollTypeHorizon = c.type;
        scroll->SetEndAnchorPos(c.end, 0, 0);
        scroll->MovePos(0.0f, 0.0f, 0.0f);
        Drag(kCentre, {-10, 0}, 20);
        // The first 10 units only start the scroll; then the content follows at 0.9.
        EXPECT_NEAR(X() * c.sign, 0.9f * 190, 12) << c.type;
        EXPECT_TRUE(scroll->IsScrollMove());
        Settle();
        EXPECT_FALSE(scroll->IsScrollFlg());
    }
    // A drag that starts outside the touch area moves nothing.
    scroll->scrollTypeHorizon = ScrollManager::LEFT;
    scroll->SetEndAnchorPos(-600, 0, 0);
    scroll->MovePos(0.0f, 0.0f, 0.0f);
    Drag({kCentre.x, kCentre.y + 320}, {-10, 0}, 20);
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(ScrollTest, AFlickCoastsToTheBoundWithinTheMarginAndGlidesBackInside) {
    scroll->SetEndAnchorPos(-300, 0, 0);
    // Released while still moving fast.
    Drag(kCentre, {-40, 0}, 5, 0);
    std::vector<float> xs{X()};
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        xs.push_back(X());
    }
    float lowest = 0;
    for (float x : xs) lowest = std::min(lowest, x);
    EXPECT_LT(lowest, -300.0f);  // it overshot into the margin
    EXPECT_GE(lowest, -310.0f - 1e-3f);
    // It coasts: each frame's move is 0.9 of the last while inside the bounds.
    const float d1 = xs[1] - xs[0], d2 = xs[2] - xs[1];
    ASSERT_LT(d1, 0);
    EXPECT_NEAR(d2 / d1, 0.9f, 0.02f);
    // And it ends exactly on the bound, checking touches again.
    EXPECT_FLOAT_EQ(X(), -300);
    EXPECT_FALSE(scroll->IsGliding());
    EXPECT_FALSE(scroll->IsScrollFlg());
    // Past the start the elastic margin holds it too, and it comes back.
    Drag(kCentre, {40, 0}, 14);
    EXPECT_LE(X(), 10.0f + 1e-3f);
    Settle();
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(ScrollTest, WithAnchorsAReleasePagesToTheNeighbourInTheDragsDirection) {
    scroll->SetAutoScrollAnchor(std::vector<Vector3>{{0, 0, 0}, {-300, 0, 0}, {-600, 0, 0}});
    scroll->SetEndAnchorPos(-600, 0, 0);
    struct Case {
        float fingerStep;  // per frame, 8 frames after the 10 units that start it
        float expect;
    };
    // Content moved about 20 toward smaller x, 20 toward larger x, or under 10.
    for (const Case c : {Case{-2.8f, -600}, Case{2.8f, 0}, Case{-1.0f, -300}}) {
        scroll->MovePos(1);
        Frames(2);
        ASSERT_EQ(scroll->GetNowAnchorNo(), 1);
        InputScript::BeginTouch(1, kCentre);
        Frames(1);
        InputScript::MoveTouch(1, {kCentre.x + (c.fingerStep < 0 ? -10.0f : 10.0f), kCentre.y});
        Frames(1);
        Vector2 at{kCentre.x + (c.fingerStep < 0 ? -10.0f : 10.0f), kCentre.y};
        for (int i = 0; i < 8; ++i) {
            at.x += c.fingerStep;
            InputScript::MoveTouch(1, at);
            Frames(1);
        }
        InputScript::EndTouch(1);
        Frames(1);
        Settle();
        EXPECT_FLOAT_EQ(X(), c.expect) << "finger step " << c.fingerStep;
    }
    // An anchor number out of range is clamped.
    scroll->MovePos(7);
    EXPECT_FLOAT_EQ(X(), -600);
    scroll->MovePos(-2);
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(ScrollTest, ProgressPlacementAndBoundsOnEveryAxis) {
    struct Case {
        ScrollManager::SCROLL_DIR dir;
        ScrollManager::SCROLL_TYPE type;
        Vector3 end;
    };
    const Case cases[] = {
        {ScrollManager::VERTIVAL, ScrollManager::UP, {0, 400, 0}},   {ScrollManager::VERTIVAL, ScrollManager::DOWN, {0, -400, 0}},
        {ScrollManager::HORIZONTAL, ScrollManager::LEFT, {-400, 0, 0}}, {ScrollManager::HORIZONTAL, ScrollManager::RIGHT, {400, 0, 0}},
        {ScrollManager::BACK, ScrollManager::FAR, {0, 0, 400}},       {ScrollManager::BACK, ScrollManager::NEAR, {0, 0, -400}},
    };
    for (const Case& c : cases) {
        scroll->scrollTypeVertical = c.dir == ScrollManager::VERTIVAL ? c.type : ScrollManager::NONE;
        scroll->scrollTypeHorizon = c.dir == ScrollManager::HORIZONTAL ? c.type : ScrollManager::NONE;
        scroll->scrollTypeDepth = c.dir == ScrollManager::BACK ? c.type : ScrollManager::NONE;
        content->SetLocalPosition({0, 0, 0});
        scroll->SetEndAnchorPos(c.end);
        scroll->SetScrollPosPer(c.dir, 0);
        EXPECT_FLOAT_EQ(scroll->GetNowScrollPer(c.dir, c.type), 0) << c.type;
        // At rest on the start the view counts as at a bound.
        EXPECT_TRUE(scroll->IsOutScrollArea()) << c.type;
        scroll->SetScrollPosPer(c.dir, 0.5f);
        EXPECT_FLOAT_EQ(scroll->GetNowScrollPer(c.dir, c.type), 0.5f) << c.type;
        EXPECT_FALSE(scroll->IsOutScrollArea()) << c.type;
        scroll->SetScrollPosPer(c.dir, 1);
        EXPECT_FLOAT_EQ(scroll->GetNowScrollPer(c.dir, c.type), 1) << c.type;
        EXPECT_NEAR(glm::distance(content->LocalPosition(), c.end), 0, 1e-3f) << c.type;
        // Beyond the end: clamped with no margin, and within the margin with it.
        const Vector3 past = c.end * 1.5f;
        EXPECT_NEAR(glm::distance(scroll->CheckScrollArea(past, false), c.end), 0, 1e-3f) << c.type;
    }
    // A view with no travel reads its progress over a length of 1.
    scroll->scrollTypeVertical = ScrollManager::NONE;
    scroll->scrollTypeDepth = ScrollManager::NONE;
    scroll->scrollTypeHorizon = ScrollManager::LEFT;
    scroll->SetEndAnchorPos(0, 0, 0);
    scroll->MovePos(-5.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(X(), 0);  // clamped into a travel of nothing
    EXPECT_FLOAT_EQ(scroll->GetNowScrollPer(ScrollManager::HORIZONTAL, ScrollManager::LEFT), 0);
}

TEST_F(ScrollTest, ADisabledViewIgnoresTouchesButAGlideGoesOn) {
    scroll->SetEndAnchorPos(-600, 0, 0);
    scroll->SetDisableFlg(true);
    Drag(kCentre, {-10, 0}, 20);
    EXPECT_FLOAT_EQ(X(), 0);
    scroll->ForcingMove(-200.0f, 0.0f, 0.0f);
    Settle();
    EXPECT_FLOAT_EQ(X(), -200);
    scroll->SetDisableFlg(false);
    ScrollManager::SetAllDisableFlg(true);
    Drag(kCentre, {-10, 0}, 20);
    EXPECT_FLOAT_EQ(X(), -200);
    ScrollManager::SetAllDisableFlg(false);
}

// The bar: a knob between two ends, each with a collider for the touch test.
class ScrollBarTest : public ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        world().BeginAwakeBatch();
        GameObject* barGo = GameObject::Create("Bar");
        barGo->SetLayer(Layer::UI);
        barGo->transform()->SetPosition({375, 200, 0});
        bar = barGo->AddComponent<ScrollBarManager>();
        auto end = [&](const char* name, float x) {
            GameObject* go = GameObject::Create(name, barGo->transform());
            go->transform()->SetLocalPosition({x, 0, 0});
            return go->transform();
        };
        bar->scrollStartAnchor = end("Start", -200);
        bar->scrollEndAnchor = end("End", 200);
        GameObject* track = GameObject::Create("Track", barGo->transform());
        track->transform()->SetLocalPosition({0, 0, 1});
        track->SetLayer(Layer::UI);
        track->AddComponent<BoxCollider>()->size = {420, 40, 1};
        bar->background = track->transform();
        GameObject* knob = GameObject::Create("Knob", barGo->transform());
        knob->SetLayer(Layer::UI);
        knob->AddComponent<BoxCollider>()->size = {60, 50, 1};
        bar->knob = knob->transform();
        world().EndAwakeBatch();
        scroll->isScrollBar = true;
        scroll->scrollBarManager = bar;
        scroll->SetEndAnchorPos(-800, 0, 0);
        Frames(2);
    }
    float KnobX() const { return bar->knob->Position().x; }
    ScrollBarManager* bar = nullptr;
};

TEST_F(ScrollBarTest, TheKnobMirrorsTheListAndDrivesItWhenHeldOrTapped) {
    EXPECT_FLOAT_EQ(KnobX(), 175);
    scroll->SetScrollPosPer(ScrollManager::HORIZONTAL, 0.25f);
    Frames(1);
    EXPECT_NEAR(KnobX(), 175 + 100, 1e-3f);
    EXPECT_NEAR(bar->GetScrollValue(), 0.25f, 1e-4f);

    // Dragging the knob moves the list with it and never past the bar's ends.
    InputScript::BeginTouch(2, {KnobX(), 200});
    Frames(1);
    EXPECT_TRUE(bar->GetIsKnobTouch());
    InputScript::MoveTouch(2, {KnobX() + 100, 200});
    Frames(1);
    EXPECT_TRUE(bar->GetIsKnobSlide());
    Frames(1);
    EXPECT_FALSE(bar->GetIsKnobSlide());  // held still
    EXPECT_NEAR(X(), -400, 1);
    InputScript::MoveTouch(2, {740, 200});
    Frames(2);
    EXPECT_FLOAT_EQ(KnobX(), 575);
    EXPECT_NEAR(X(), -800, 1);
    InputScript::EndTouch(2);
    Frames(1);
    EXPECT_FALSE(bar->GetIsKnobTouch());
    Settle();
    EXPECT_FLOAT_EQ(X(), -800);

    // A touch on the bar beside the knob takes the knob there.
    InputScript::BeginTouch(3, {275, 200});
    Frames(2);
    EXPECT_NEAR(KnobX(), 275, 1e-3f);
    EXPECT_NEAR(X(), -200, 1);
    InputScript::EndTouch(3);
    Frames(1);
    Settle();
    EXPECT_NEAR(X(), -200, 1);
}

}  // namespace
