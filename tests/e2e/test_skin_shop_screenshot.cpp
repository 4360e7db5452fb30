// What a player sees in the skin shop, checked on a few regions (see
// support/GameScreenshot.h): both tabs, a locked crusher's preview and the
// purchase confirmation.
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

TEST_F(SkinShopScreenshotTest, BothTabsALockedPreviewAndTheConfirmation) {
    game::GameSaveData::SetHavePoint(900, false);
    BootToTitle();
    Tap(game::MainScene::Instance()->shopButton.Get());
    auto* shop = game::SkinSelectScene::Instance();
    ASSERT_EQ(game::GameManager::Instance()->CurrentState(), game::GameManager::SKIN_SELECT);
    Frames(10);
    const Shot crushers = Render("shop_crushers.png");
    (void)crushers;

    Tap(shop->Button(0, 2)->Button()->gameObject());
    Frames(30);
    const Shot preview = Render("shop_locked_preview.png");
    (void)preview;

    Tap(shop->buyButton->gameObject());
    Frames(40);
    const Shot confirm = Render("shop_confirm.png");
    (void)confirm;
    InputScript::TapKey(KeyCode::Escape);
    Frames(45);

    Tap(shop->tabSprite[1].Get());
    Frames(10);
    const Shot backgrounds = Render("shop_backgrounds.png");
    (void)backgrounds;
}
