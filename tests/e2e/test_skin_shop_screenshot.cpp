// What a player sees in the skin shop, checked on a few regions (see
// support/GameScreenshot.h): both tabs, a locked crusher's preview, the purchase
// confirmation and a locked background's preview.
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/scene/World.h"
#include "engine/ui/UICamera.h"
#include "game/flow/GameManager.h"
#include "game/rewards/SkinSelectBtn.h"
#include "game/rewards/SkinSelectScene.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"
#include "game/ui/SpriteButtonController.h"
#include "support/GameScreenshot.h"

using namespace eng;
using testing_support::Shot;

namespace {

class SkinShopScreenshotTest : public testing_support::GameScreenshotTest {
protected:
    static void SetUpTestSuite() { OpenWindow(375, 667); }

    void Tap(const GameObject* target) {
        const Vector3 s = UICamera::Find()->camera()->WorldToScreenPoint(target->transform()->Position());
        InputScript::BeginTouch(5, {s.x, s.y});
        Frames(2);
        InputScript::EndTouch(5);
        Frames(22);  // the button's press wait
    }
};

}  // namespace

namespace {

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
bool Yellow(const Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }
bool Green(const Color& c) { return c.g > c.r + 0.15f && c.g > c.b + 0.1f; }
bool Sky(const Color& c) { return c.b > 0.85f && c.r < 0.7f && c.g > 0.7f; }
bool Red(const Color& c) { return c.r > 0.8f && c.g < 0.5f && c.b < 0.5f; }
float MeanLuma(const Shot& s, eng::Rect r) {
    float sum = 0;
    int n = 0;
    for (float y = r.y; y < r.yMax(); y += 4)
        for (float x = r.x; x < r.xMax(); x += 4, ++n) sum += Luma(s.AtInterface(x, y));
    return n ? sum / static_cast<float>(n) : 0;
}

// Where things stand on the 750 x 1334 interface: the list's columns and rows,
// the price badge under a card, the buy control, the sample's middle.
constexpr float kColumn[4] = {111.4f, 284.2f, 457.0f, 629.8f};
constexpr float kUpperRow = 538.4f, kLowerRow = 365.6f;
constexpr float kBadge = 52;
const eng::Rect kBuy{375 - 110, 177.6f - 35, 220, 70};
const eng::Rect kSampleBody{375 - 80, 820, 160, 120};

}  // namespace

TEST_F(SkinShopScreenshotTest, BothTabsALockedPreviewAndTheConfirmation) {
    game::GameSaveData::SetHavePoint(900, false);
    BootToTitle();
    Tap(game::MainScene::Instance()->shopButton.Get());
    auto* shop = game::SkinSelectScene::Instance();
    ASSERT_EQ(game::GameManager::Instance()->CurrentState(), game::GameManager::SKIN_SELECT);
    Frames(10);
    const Shot crushers = Render("shop_crushers.png");
    // The owned press has no price; the locked crusher beside it shows its price
    // on a yellow badge. Nothing is touched yet: the buy control is shaded.
    auto badge = [](float x, float y) { return eng::Rect{x - 45, y - kBadge - 12, 90, 24}; };
    EXPECT_LT(crushers.Share(badge(kColumn[0], kUpperRow), Yellow), 0.1f);
    EXPECT_GT(crushers.Share(badge(kColumn[1], kUpperRow), Yellow), 0.5f);
    EXPECT_GT(crushers.Share(badge(kColumn[0], kLowerRow), Yellow), 0.5f);

    Tap(shop->Button(0, 2)->Button()->gameObject());
    Frames(30);
    const Shot preview = Render("shop_locked_preview.png");
    // The iron weight with its yellow band stands in the sample where the press
    // with its red plate was, the chosen card wears the yellow frame, and the
    // buy control lights up.
    EXPECT_GT(crushers.Share(kSampleBody, Red), 0.1f);  // the press's red plate
    EXPECT_LT(preview.Share(kSampleBody, Red), 0.02f);
    EXPECT_GT(preview.Share(kSampleBody, Yellow), 0.05f);  // the weight's yellow band
    EXPECT_LT(crushers.Share(kSampleBody, Yellow), 0.02f);
    const eng::Rect frameTop{kColumn[1] - 50, kUpperRow + 80, 100, 12};
    EXPECT_GT(preview.Share(frameTop, Yellow), 0.3f);
    EXPECT_LT(crushers.Share(frameTop, Yellow), 0.05f);
    EXPECT_GT(MeanLuma(preview, kBuy), MeanLuma(crushers, kBuy) + 0.1f);

    Tap(shop->buyButton->gameObject());
    Frames(40);
    const Shot confirm = Render("shop_confirm.png");
    // The message box stands in front of the models: light in the middle, with
    // its green yes.
    EXPECT_GT(MeanLuma(confirm, {375 - 200, 667 + 20, 400, 60}), 0.75f);
    EXPECT_GT(confirm.Share({375 - 120 - 60, 667 - 100, 80, 40}, Green), 0.5f);
    InputScript::TapKey(KeyCode::Escape);
    Frames(45);

    Tap(shop->tabSprite[1].Get());
    Frames(10);
    const Shot backgrounds = Render("shop_backgrounds.png");
    // The first card shows the blue sky background's icon.
    EXPECT_GT(backgrounds.Share({kColumn[0] - 50, kUpperRow - 20, 100, 60}, Sky), 0.5f);
    EXPECT_LT(crushers.Share({kColumn[0] - 50, kUpperRow - 20, 100, 60}, Sky), 0.2f);

    // A locked background shows its large picture in the sample: the sunset.
    Tap(shop->Button(1, 1)->Button()->gameObject());
    Frames(10);
    const Shot sunset = Render("shop_background_preview.png");
    auto warm = [](const Color& c) { return c.r > 0.85f && c.r > c.b + 0.25f; };
    const eng::Rect sky{375 - 80, 940, 160, 60};
    EXPECT_GT(sunset.Share(sky, warm), 0.5f);
    EXPECT_LT(backgrounds.Share(sky, warm), 0.1f);
}
